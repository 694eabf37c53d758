#pragma once

#include <array>
#include <vector>

#include "character/PartsType.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class SpriteManager;

// The editor character as it is drawn at one moment: the current-character
// state, every layer and worn item with its picture, tint, place and drawing
// order, the blink, and the marks of the editor's lists. Putting one back
// draws the character exactly as it was, whatever order the painters left
// behind in between (a hidden lens stays hidden, a moved outline stays moved).
struct CharacterLook {
    // The editor's lists: the base categories, accessories and extra items.
    static constexpr size_t kEditorLists = 18;

    struct Layer {
        // A layer of the character; empty for a worn accessory or extra item,
        // which is found again through its button.
        engine::Ref<engine::Object> object;
        int acc = -1;
        int etc = -1;
        bool active = false;
        engine::Vec3 position{}, angles{}, scale{1, 1, 1};
        engine::Vec2 size{};
        bool hasPicture = false;
        engine::SpriteRef sprite;
        engine::Color color{};
        bool operator==(const Layer&) const = default;
    };

    std::array<int, kBasePartsCount> base{};
    std::vector<int> acc, etc;
    int hairColor = 0;
    std::array<int, 2> lensColor{};
    int lensSelect = 0;
    int topDepth = 0;
    // In drawing order.
    std::vector<Layer> layers;
    int blinkEyeLine = 0;
    bool blinkOn = false;
    // Per editor list, the button whose selection mark shows (-1: none).
    std::array<int, kEditorLists> selected{};
    // Per category, the button whose mark a reset hides (-1: none).
    std::array<int, 20> remembered{};

    bool operator==(const CharacterLook&) const = default;

    static CharacterLook Take(const SpriteManager& model);
    // Puts the whole look back on the editor character.
    void Restore(SpriteManager& model) const;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class SpriteManager;
struct CharacterSlot;

// The basic studio's board at one moment: every placed object in drawing
// order with what makes it look as it does, and the background. Putting one
// back keeps the objects that are still there and makes again those that
// were thrown away or cleared, so the board is drawn exactly as it was.
struct BoardLook {
    enum class Kind { Character, Deco, TextImage, TextBox };

    struct Piece {
        Kind kind = Kind::Deco;
        engine::Ref<engine::Object> object;
        // Its place in the list of its kind (placement order).
        int listPos = 0;
        engine::Vec3 position{}, scale{1, 1, 1};
        // A character copy: what it was painted from (shared with the copy).
        std::shared_ptr<const CharacterSlot> character;
        // A decoration or a text image: its item, mirroring and tint.
        int item = 0;
        engine::Vec3 pictureAngles{};
        engine::Color color{};
        // A text box: its text, colour and size.
        std::string text;
        engine::Vec3 handle{}, handleStart{}, sizeStart{};
        bool operator==(const Piece&) const = default;
    };

    std::vector<Piece> pieces;
    engine::SpriteRef pattern;
    // Which buttons of the background list show their selection mark.
    std::vector<bool> patternMarks;

    bool operator==(const BoardLook&) const = default;

    static BoardLook Take(const SpriteManager& model);
    void Restore(SpriteManager& model) const;

    // The text box's text as given, for the look before an edit.
    void SetText(const engine::Object* root, const std::string& text);
};

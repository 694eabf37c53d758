#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/TextInput.h"

class CharacterImage;

// One entry of the slot list: the preview of the slot's character (or the
// placeholder of an empty slot), its name field and its buttons.
class UICharacterListInfo : public engine::Component {
public:
    int32_t iCharacterListIndex = 0;
    // Load, save and delete buttons and the name field.
    engine::Ref<engine::Object> g_SlotCommon;
    // The select button of the special studio.
    engine::Ref<engine::Object> g_CharSelect_SpecialStudio;
    engine::Ref<engine::Object> g_DefaultCharacter;
    engine::Ref<CharacterImage> _characterImage;
    engine::Ref<engine::TextInput> _charName;

    // The entry shows the name it has stored each time it appears.
    void OnEnabled() override { LoadCharacterName(); }

    void LoadCharacterName();
    // Bound to the end of the name field's edit: the typed text becomes the
    // slot's name (a cancelled edit puts the stored name back instead).
    void SetCharacterName();
    // Bound to the special studio's select button.
    void SetFrameCharacter();

    void SetCharacter_Empty();
    void SetCharacter_Full();
    void SetCharacter_Full_SpecialStudio();

    // The preview's place and size in the entry.
    static constexpr float kFullScale = 0.7f, kFullY = -171.1f;
    static constexpr float kSpecialScale = 0.8f, kSpecialY = -193.0f;

private:
    bool HasSlot(const char* operation) const;
    void ShowPreview(float scale, float y);
};

/*
 * Drives one entry of the slot list: its name field, its preview picture and the parts shown for
 * an empty, full or selectable slot. UICharacterList sets iCharacterListIndex and then calls one
 * of the SetCharacter_ methods, while the name and select actions work on that same number through
 * SpriteData and SpriteManager.
 */
#include "persistence/UICharacterListInfo.h"

#include <string>

#include "app/Sound_EffectManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "engine/Log.h"
#include "persistence/SpriteData.h"

namespace {

// An empty reference is skipped, so an entry may lack some of these parts.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* p = o.Get()) p->SetActive(shown);
}

}  // namespace

// Used by the user's actions, where a missing slot deserves a warning; LoadCharacterName makes the
// same check silently.
bool UICharacterListInfo::HasSlot(const char* operation) const {
    if (SpriteData::IsSlotNumber(iCharacterListIndex)) return true;
    engine::Log::Warning(std::string(operation) + ": the slot list entry has no save slot " +
                         std::to_string(iCharacterListIndex) + ", ignored");
    return false;
}

void UICharacterListInfo::LoadCharacterName() {
    engine::TextInput* field = _charName.Get();
    // Entries appear before the list gives them their number; nothing to show yet.
    if (!field || !SpriteData::IsSlotNumber(iCharacterListIndex)) return;
    field->SetTextWithoutNotify(SpriteData::GetNameData(iCharacterListIndex));
}

// A cancelled edit puts the saved name back into the field. An unchanged name returns early and so
// costs no store write; anything else goes to the array and the store, even for an empty slot.
void UICharacterListInfo::SetCharacterName() {
    engine::TextInput* field = _charName.Get();
    if (!field || !HasSlot("SetCharacterName")) return;
    if (field->wasCanceled) {
        LoadCharacterName();
        return;
    }
    if (field->Text() == SpriteData::GetNameData(iCharacterListIndex)) return;
    SpriteData::SetNameData(iCharacterListIndex, field->Text());
}

// The button sound comes before the checks, so a press is heard even when nothing is copied.
void UICharacterListInfo::SetFrameCharacter() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    if (!HasSlot("SetFrameCharacter")) return;
    SpriteManager* model = SpriteManager::_incetance;
    if (!model) {
        engine::Log::Warning("SetFrameCharacter: there is no character model to take the copy");
        return;
    }
    model->SetCharacterCopy_SpecialStudio(iCharacterListIndex);
}

// Scale and height come from the caller because the editor and the special studio show the same
// picture at different sizes. The object is already active when SetCharacterImage is called.
void UICharacterListInfo::ShowPreview(float scale, float y) {
    CharacterImage* image = _characterImage.Get();
    if (!image) return;
    engine::Object* o = image->GetObject();
    o->localScale = {scale, scale, 1};
    o->localPosition = {0, y, 0};
    o->SetActive(true);
    image->SetCharacterImage(iCharacterListIndex);
}

// Only the picture's object is switched off; its content stays until ShowPreview sets it again.
void UICharacterListInfo::SetCharacter_Empty() {
    Show(g_SlotCommon, true);
    Show(g_CharSelect_SpecialStudio, false);
    Show(g_DefaultCharacter, true);
    if (CharacterImage* image = _characterImage.Get()) image->GetObject()->SetActive(false);
}

void UICharacterListInfo::SetCharacter_Full() {
    Show(g_SlotCommon, true);
    Show(g_CharSelect_SpecialStudio, false);
    Show(g_DefaultCharacter, false);
    ShowPreview(kFullScale, kFullY);
}

// The reverse of SetCharacter_Full for the first two parts: the common slot controls give way to
// the select button.
void UICharacterListInfo::SetCharacter_Full_SpecialStudio() {
    Show(g_SlotCommon, false);
    Show(g_CharSelect_SpecialStudio, true);
    Show(g_DefaultCharacter, false);
    ShowPreview(kSpecialScale, kSpecialY);
}

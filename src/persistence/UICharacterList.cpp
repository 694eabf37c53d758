/*
 * Prepares the entries of the slot list for the current scene mode and keeps their names right
 * when a slot is deleted. Each time the list is enabled, InitCharacterList numbers the entries,
 * reads the slot states from SpriteData and shows or hides each one. Between those rebuilds, the
 * subscription made at creation refreshes the name of a deleted slot and ends when the list is
 * destroyed.
 */
#include "persistence/UICharacterList.h"

#include <algorithm>
#include <string>

#include "character/SpriteManager.h"
#include "engine/Log.h"
#include "persistence/SpriteData.h"
#include "persistence/UICharacterListInfo.h"

void UICharacterList::OnCreated() {
    // A deleted slot's entry shows "Name" again at once, before the rest of
    // the record is cleared.
    engine::Ref<UICharacterList> self(this);
    // The handler holds a reference, not a bare pointer, and asks it again at each call, so a list
    // that is gone is skipped.
    deletedSubscription_ = SpriteData::SubscribeSlotDeleted([self](int slot) {
        if (UICharacterList* list = self.Get())
            if (UICharacterListInfo* entry = list->Entry(slot)) entry->LoadCharacterName();
    });
}

void UICharacterList::OnDestroyed() {
    if (deletedSubscription_ >= 0) SpriteData::UnsubscribeSlotDeleted(deletedSubscription_);
    deletedSubscription_ = -1;
}

// Gives null both for a number outside the vector and for an entry whose reference is empty, so
// callers need just one test.
UICharacterListInfo* UICharacterList::Entry(int _slotIndex) const {
    if (_slotIndex < 0 || _slotIndex >= static_cast<int>(_uiCharacterListInfo.size())) return nullptr;
    return _uiCharacterListInfo[static_cast<size_t>(_slotIndex)].Get();
}

void UICharacterList::InitCharacterList() {
    SpriteManager* model = _spriteManager.Get();
    if (!model) model = SpriteManager::_incetance;
    // Without any model the list falls back to the editor's mode and shows all slots.
    const SpriteManager::E_GAMESCENE mode = model ? model->e_GameScene : SpriteManager::NORMAL;
    // Entry 0 is not a slot, hence the minus one: 41 entries give 40 slots, 11 give 10. The size
    // is made an int first, so an empty vector gives -1 and the loop does not run.
    const int count = std::min(static_cast<int>(_uiCharacterListInfo.size()) - 1, SpriteData::kSlotCount);
    for (int i = 1; i <= count; ++i) {
        UICharacterListInfo* entry = Entry(i);
        if (!entry) continue;
        engine::Object* o = entry->GetObject();
        // Hidden first, so an entry that neither branch below wants stays hidden. The number must
        // be set before SetCharacter_Full, which passes it on to the preview.
        o->SetActive(false);
        entry->iCharacterListIndex = i;
        const int32_t state = SpriteData::GetCharacterSaveSlot(i);
        const bool full = state == 1;
        if (mode == SpriteManager::NORMAL) {
            // A state that is neither empty nor full can only come from a
            // damaged store; the entry still shows, as an empty slot.
            if (state != 0 && !full)
                engine::Log::Warning("Save slot " + std::to_string(i) + " has state " +
                                     std::to_string(state) + "; shown as empty");
            if (full)
                entry->SetCharacter_Full();
            else
                entry->SetCharacter_Empty();
            o->SetActive(true);
        } else if (mode == SpriteManager::STUDIO_SPECIAL && full) {
            entry->SetCharacter_Full_SpecialStudio();
            o->SetActive(true);
        }
    }
}

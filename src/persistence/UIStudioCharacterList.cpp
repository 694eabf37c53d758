/*
 * Matches the entries with the save slots: the position gives the slot number, and an entry is
 * active only while its slot is full.
 */
#include "persistence/UIStudioCharacterList.h"

#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "persistence/SpriteData.h"
#include "persistence/UIStudioCharacterInfo.h"

SpriteManager* UIStudioCharacterList::Model() const {
    if (SpriteManager* model = _spriteManager.Get()) return model;
    return SpriteManager::_incetance;
}

void UIStudioCharacterList::InitStudioCharacterList() {
    for (size_t i = 0; i < _studioCharacterInfo.size(); ++i) {
        UIStudioCharacterInfo* entry = _studioCharacterInfo[i].Get();
        if (!entry) continue;
        const int slot = static_cast<int>(i);
        entry->iSlotIndex = slot;
        // There is no slot 0: that entry reads as empty.
        const bool full = SpriteData::IsSlotNumber(slot) && SpriteData::GetCharacterSaveSlot(slot) == 1;
        // Entries are switched both ways, so a rerun hides a slot emptied since the last one and
        // shows one filled since.
        entry->GetObject()->SetActive(full);
        if (!full) continue;
        if (CharacterImage* image = entry->_characterImage.Get()) image->SetCharacterImage(slot);
    }
}

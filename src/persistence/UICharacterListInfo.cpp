#include "persistence/UICharacterListInfo.h"

void UICharacterListInfo::SetCharacter_Empty() {
    // The row's pictures and name come with the slot window's layout.
}

#include "persistence/UICharacterList.h"

void UICharacterList::InitCharacterList() {
    // The rows come with the slot window's layout.
}

#pragma once

#include "engine/Component.h"

// One row of the character slot window.
class UICharacterListInfo : public engine::Component {
public:
    // The slot number (1..40) the row shows.
    int iCharacterListIndex = 0;

    // Shows the row as an empty slot.
    void SetCharacter_Empty();
};

#pragma once

#include "engine/Component.h"

// The character slot window's list of 40 rows.
class UICharacterList : public engine::Component {
public:
    // Rebuilds every row from the slot arrays.
    void InitCharacterList();
};

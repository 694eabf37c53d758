#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class UIFrameManager;

// One frame kind of the special studio: its places and the characters in them.
class UIFrameInfo : public engine::Component {
public:
    static constexpr int kPlaces = 5;

    engine::Ref<UIFrameManager> _uiFrameManager;
    // The character copy now in each place, or empty.
    std::vector<engine::Ref<engine::Object>> g_CurrentCharacter =
        std::vector<engine::Ref<engine::Object>>(kPlaces);
    // Where a copy for each place is attached.
    std::vector<engine::Ref<engine::Object>> t_CharacterParent_Frame =
        std::vector<engine::Ref<engine::Object>>(kPlaces);
};

#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class UIPartsList;

// The screen manager of the game scene. For now it holds the item lists the
// character model and the buttons reach; the screens themselves come later.
class UIManager : public engine::Component {
public:
    static inline UIManager* _uiManager = nullptr;

    // The editor's lists, indexed by part category 0..17.
    std::array<engine::Ref<UIPartsList>, 18> _uiPartList;
    // The studios' lists by tab number; entries may be empty.
    std::vector<engine::Ref<UIPartsList>> _uiPartList_Basic;
    std::vector<engine::Ref<UIPartsList>> _uiPartList_Special;
    // The lens-select button's three state pictures (both, left, right).
    std::array<engine::Ref<engine::Object>, 3> g_LensSelectButtonImage;

    void OnCreated() override;
    void OnDestroyed() override;
};

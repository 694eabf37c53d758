#pragma once

#include <vector>

#include "character/PartsType.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class BeautyButtonManager;

// One list of item buttons; a button's position is its item index.
class UIPartsList : public engine::Component {
public:
    using PartsType = ::PartsType;

    PartsType _partsType = PartsType::BODY_SKIN;
    // A position may be empty.
    std::vector<engine::Ref<BeautyButtonManager>> _beautyButtonManager;
    engine::Ref<engine::Object> g_NewTapImage;

    // Moves the selection mark to the button of this item.
    bool InitList(int _itemIndex);
    // Hides the new marks of the list's buttons.
    void TapHide();

    // The button at a position, or null.
    BeautyButtonManager* ButtonAt(int _itemIndex) const;

    // The grid the shown buttons flow through, in reading order: a hidden
    // button takes no cell, and a button shown later (a won special item)
    // takes its place by item index. columns 0 leaves the buttons where they are.
    struct Grid {
        int columns = 0;
        float pitch = 0;
        float margin = 0;
        float minHeight = 0;  // the content never gets shorter than its viewport
    };
    void SetGrid(const Grid& grid);
    // Places the shown buttons and sizes the list's object to hold them.
    void FlowButtons();

    void OnEnabled() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    bool numbered_ = false;
    Grid grid_;
    std::vector<bool> flowed_;  // which buttons were shown at the last flow
    std::vector<bool> ShownButtons() const;
    // Whether a button was shown or hidden since the last flow (asked every frame: allocates nothing).
    bool ShownChanged() const;
    // Hair and lens buttons show their items in the colour being worn.
    int shownColour_ = -1;
    int WornColour() const;
    void ShowWornColour();
};

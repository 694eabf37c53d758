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

    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool numbered_ = false;
};

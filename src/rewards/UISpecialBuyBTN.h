#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class UIShopManager;
class UIShopSpecial;

// One item button in a set's list of the points shop.
class UISpecialBuyBTN : public engine::Component {
public:
    int iSpecialTypeIndex = 0;    // the set, 1 or 2
    int iSpecialButtonIndex = 0;  // the button, from 1
    engine::Ref<UIShopManager> _uiShopManager;
    engine::Ref<UIShopSpecial> _uiShopSpecial;

    // The set and button awaiting confirmation; the button is 0 when none.
    static inline int m_iSpecialTypeIndex = 0;
    static inline int m_iSpecialItemSelectIndex = 0;

    void SetPopup();
};

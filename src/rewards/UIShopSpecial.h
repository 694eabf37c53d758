#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class UIManager;
class UIShopManager;

// The points shop: each set's item list with its owned marks, the buy
// confirmation and the notice that the points do not suffice.
class UIShopSpecial : public engine::Component {
public:
    // Prices by button (index 0 unused).
    static constexpr std::array<int, 30> GetSpecialItemprice01 = {0, 7, 7, 7, 7, 5, 5, 5, 3, 3};
    static constexpr std::array<int, 30> GetSpecialItemprice02 = {0, 7, 7, 7, 7, 5, 5, 5, 3, 3, 3, 3};
    // The price of button b of set s; 0 outside the tables.
    static int PriceOf(int set, int button);

    std::vector<engine::Ref<engine::Object>> g_BuyCheck_Pack01;  // 9 owned marks of set 1
    std::vector<engine::Ref<engine::Object>> g_BuyCheck_Pack02;  // 11 owned marks of set 2
    engine::Ref<engine::Object> g_ShopSpecialBuyPopup;
    engine::Ref<engine::Object> g_PointAlert;
    engine::Ref<UIShopManager> _uiShopManager;
    engine::Ref<UIManager> _uiManager;

    void OnEnabled() override;
    void OnDisabled() override;

    void ShowSpecialBuyPopup();
    void SetPopup_BuyConfirm();
    // The buy confirmation's cancel button.
    void HideSpecialBuyPopup();
    void PriceAlert();
    void PriceAlertHide();
    void InitOpenItemList();

    // The owned mark of button b (from 1) of set s, or null.
    engine::Object* BuyCheck(int set, int button) const;
};

/*
 * Checks a press on one item button and either opens the buy popup for it or shows the notice that
 * points are short.
 */
#include "rewards/UISpecialBuyBTN.h"

#include "engine/Object.h"
#include "rewards/UIShopManager.h"
#include "rewards/UIShopSpecial.h"

void UISpecialBuyBTN::SetPopup() {
    UIShopSpecial* shop = _uiShopSpecial.Get();
    if (!shop) return;
    const int s = iSpecialTypeIndex;
    const int b = iSpecialButtonIndex;
    if (s != 1 && s != 2) {
        shop->PriceAlert();
        return;
    }
    // A visible owned mark means the player already has the item, so the press is ignored.
    if (engine::Object* mark = shop->BuyCheck(s, b); mark && mark->ActiveSelf()) return;
    if (UIShopManager::CurrentSpecialPoint() >= UIShopSpecial::PriceOf(s, b)) {
        m_iSpecialTypeIndex = s;
        m_iSpecialItemSelectIndex = b;
        shop->ShowSpecialBuyPopup();
    } else {
        shop->PriceAlert();
    }
}

/*
 * Sells special items for points and marks the ones already owned. An item button records its set
 * and number in UISpecialBuyBTN and opens the popup; SetPopup_BuyConfirm reads them back, checks
 * the points again and, if they suffice, has UIShopManager take the price and store the item.
 * InitOpenItemList turns on the owned marks from the stored flags, both when the page opens and
 * when the shop manager shows a new item.
 */
#include "rewards/UIShopSpecial.h"

#include <fmt/format.h>

#include "app/Sound_EffectManager.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "rewards/SpecialItemTable.h"
#include "rewards/UIShopManager.h"
#include "rewards/UISpecialBuyBTN.h"

using engine::Object;

namespace {
void PlayClick() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
}
}  // namespace

// Buttons past a set's last item still lie within the 30 entries and read 0: button 11 costs 3 in
// set 2 but 0 in set 1.
int UIShopSpecial::PriceOf(int set, int button) {
    if (button < 0 || button >= 30) return 0;
    if (set == 1) return GetSpecialItemprice01[static_cast<size_t>(button)];
    if (set == 2) return GetSpecialItemprice02[static_cast<size_t>(button)];
    return 0;
}

Object* UIShopSpecial::BuyCheck(int set, int button) const {
    const auto& marks = set == 1 ? g_BuyCheck_Pack01 : g_BuyCheck_Pack02;
    // Marks are stored from 0 while buttons count from 1, so button 9 is entry 8; the price tables
    // use the button number as it is.
    if ((set != 1 && set != 2) || button < 1 || static_cast<size_t>(button) > marks.size()) return nullptr;
    return marks[static_cast<size_t>(button - 1)].Get();
}

void UIShopSpecial::OnEnabled() {
    InitOpenItemList();
}

// Leaving the shop drops a pending hide of the notice, so the notice goes now.
void UIShopSpecial::OnDisabled() {
    PriceAlertHide();
}

void UIShopSpecial::ShowSpecialBuyPopup() {
    PlayClick();
    if (Object* popup = g_ShopSpecialBuyPopup.Get()) popup->SetActive(true);
}

void UIShopSpecial::HideSpecialBuyPopup() {
    PlayClick();
    if (Object* popup = g_ShopSpecialBuyPopup.Get()) popup->SetActive(false);
    UISpecialBuyBTN::m_iSpecialItemSelectIndex = 0;
}

void UIShopSpecial::SetPopup_BuyConfirm() {
    PlayClick();
    const int s = UISpecialBuyBTN::m_iSpecialTypeIndex;
    const int b = UISpecialBuyBTN::m_iSpecialItemSelectIndex;
    UIShopManager* shop = _uiShopManager.Get();
    const int price = PriceOf(s, b);
    // A cleared selection (0) buys nothing, so confirming again after a purchase cannot pay twice.
    if (shop && b != 0) {
        if (UIShopManager::CurrentSpecialPoint() < price) {
            // The points were enough when the confirmation opened; they are not
            // now, so nothing is bought rather than points going below zero.
            engine::Log::Warning(fmt::format("Special item {} of set {} costs {}; only {} points left", b, s,
                                             price, UIShopManager::CurrentSpecialPoint()));
            PriceAlert();
        } else {
            // The points paid and the item owned land in one transaction.
            engine::StoreGroup group(engine::KeyValueStore::Current());
            // The price is at most the current points here, so 8 points less 7 leaves 1 and
            // nothing is clamped.
            shop->SetSpecialPoint(-price);
            shop->SetSpecialBuyItem_Result(s, b);
        }
    }
    if (Object* popup = g_ShopSpecialBuyPopup.Get()) popup->SetActive(false);
    UISpecialBuyBTN::m_iSpecialItemSelectIndex = 0;
}

void UIShopSpecial::PriceAlert() {
    if (Object* alert = g_PointAlert.Get()) alert->SetActive(true);
    Invoke([this] { PriceAlertHide(); }, 0.16);
}

void UIShopSpecial::PriceAlertHide() {
    if (Object* alert = g_PointAlert.Get()) alert->SetActive(false);
}

void UIShopSpecial::InitOpenItemList() {
    // Marks are only switched on here, never off.
    for (const SpecialItem& item : kSpecialItems) {
        if (!UIShopManager::IsOwned(item)) continue;
        if (Object* mark = BuyCheck(item.set, item.button)) mark->SetActive(true);
    }
    UIShopManager::OpenOwnedItemsInLists();
}

/*
 * Runs the shop's special page: it draws an item after a rewarded video, grants bought items and
 * keeps the special points. A draw starts in SetSpecialAdsItem, which notes the set and asks for
 * the video; the advert manager later calls SetSpecialAdsItem_Result, which rolls a grade, picks
 * an item and stores it as owned, or pays points for one already owned. A purchase arrives at
 * SetSpecialBuyItem_Result, which takes no points itself. Both end in SetSpecialItem, which shows
 * the result and rereads the stored flags, so ownership must be written before it is called.
 */
#include "rewards/UIShopManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"
#include "character/BeautyButtonManager.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "persistence/PlainStore.h"
#include "rewards/AdManager.h"
#include "rewards/SpecialItemTable.h"
#include "rewards/UIShopSpecial.h"

using engine::Log;
using engine::Object;

VELUMI_DEFINE_KEYS(VELUMI_SHOP_KEYS, UIShopManager, PlainStore)

int32_t UIShopManager::ValueOf(std::string_view key) {
// Each listed key becomes one comparison with its name, such as "SPECIAL_POINT", followed by a
// call of the accessor of that name. A table row whose key is not in the list reads 0 here, so it
// would never count as owned.
#define VELUMI_READ_SHOP_KEY(C, S, KEY, T) \
    if (key == #KEY) return KEY();
    VELUMI_SHOP_KEYS(VELUMI_READ_SHOP_KEY, , )
#undef VELUMI_READ_SHOP_KEY
    return 0;
}

namespace {

// The draw's own order of each set's items by grade.
// clang-format off
constexpr const char* kDrawOrder[2][3][4] = {
    {{"SPECIAL_BGITEM_60", "SPECIAL_BGITEM_61"},
     {"SPECIAL_ACC_84", "SPECIAL_SOCKS_36", "SPECIAL_SHOES_54"},
     {"SPECIAL_OUTER_59", "SPECIAL_TOP_100", "SPECIAL_PANTS_59", "SPECIAL_SKIRT_54"}},
    {{"SPECIAL_SHOES_77", "SPECIAL_SHOES_78", "SPECIAL_ACC_120", "SPECIAL_ACC_121"},
     {"SPECIAL_OUTER_102", "SPECIAL_TOP_110", "SPECIAL_PANTS_87"},
     {"SPECIAL_ONEPICE_56", "SPECIAL_FHAIR_54", "SPECIAL_FHAIR_55", "SPECIAL_BHAIR_46"}},
};
// clang-format on

const SpecialItem* ItemByKey(std::string_view key) {
    for (const SpecialItem& item : kSpecialItems)
        if (key == item.key) return &item;
    return nullptr;
}

void PlayClick() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
}

void Show(const engine::Ref<Object>& ref, bool shown) {
    if (Object* o = ref.Get()) o->SetActive(shown);
}

void SetText(const engine::Ref<Object>& ref, const std::string& text) {
    if (Object* o = ref.Get())
        if (auto* label = o->GetComponent<engine::TextLabel>()) label->text = text;
}

// An index below 0 or past the end gives a null sprite, so a short table leaves the picture empty
// instead of being read outside its bounds.
template <class T>
engine::SpriteRef At(const std::vector<T>& table, int index) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
    return table[static_cast<size_t>(index)];
}

// The item's picture from the model's tables: hair in colour set 3, a deco
// item's first frame.
engine::SpriteRef ItemPicture(PartsType type, int item) {
    SpriteManager* model = SpriteManager::_incetance;
    if (!model) return nullptr;
    switch (type) {
        case PartsType::CLOTH_TOP:
            return At(model->sprite_HaveClothTop, item);
        case PartsType::CLOTH_PANTS:
            return At(model->sprite_HaveClothPants, item);
        case PartsType::CLOTH_SKIRT:
            return At(model->sprite_HaveClothSkirt, item);
        case PartsType::CLOTH_ONEPIECE:
            return At(model->sprite_HaveClothOnepiece, item);
        case PartsType::CLOTH_OUTER:
            return At(model->sprite_HaveClothOuter, item);
        case PartsType::CLOTH_SOCKS:
            return At(model->sprite_HaveClothSocks, item);
        case PartsType::CLOTH_SHOES:
            return At(model->sprite_HaveClothShoes, item);
        case PartsType::ACC:
            return At(model->sprite_HaveAcc, item);
        case PartsType::FRONT_HAIR:
            return model->c_HaveFrontHair.size() > 3
                       ? At(model->c_HaveFrontHair[3].sprite_HaveFrontHair, item)
                       : nullptr;
        case PartsType::BACK_HAIR:
            return model->c_HaveBackHair.size() > 3 ? At(model->c_HaveBackHair[3].sprite_HaveBackHair, item)
                                                    : nullptr;
        case PartsType::BACKGROUND_DECO:
            if (item < 0 || static_cast<size_t>(item) >= model->c_HaveBackDeco.size()) return nullptr;
            return At(model->c_HaveBackDeco[static_cast<size_t>(item)].sprite_HaveBackDeco, 0);
        default:
            return nullptr;
    }
}

void SetIcon(const engine::Ref<engine::Picture>& ref, PartsType type, int item) {
    engine::Picture* icon = ref.Get();
    if (!icon) return;
    icon->sprite = ItemPicture(type, item);
    icon->SetNativeSize();
    const float scale = type == PartsType::FRONT_HAIR ? 0.45f : type == PartsType::BACK_HAIR ? 0.35f : 0.65f;
    icon->GetObject()->localScale = {scale, scale, 1};
}

}  // namespace

int32_t UIShopManager::CurrentSpecialPoint() {
    const int32_t points = SPECIAL_POINT();
    if (points < 0 || points > kMaxSpecialPoint) {
        Log::Warning(
            fmt::format("SPECIAL_POINT holds {}, outside 0 to {}; read as 0", points, kMaxSpecialPoint));
        return 0;
    }
    return points;
}

bool UIShopManager::IsOwned(const SpecialItem& item) {
    const int32_t flag = ValueOf(item.key);
    if (flag != 0 && flag != 1)
        Log::Warning(fmt::format("{} holds {}, neither 0 nor 1; read as not owned", item.key, flag));
    return flag == 1;
}

const SpecialItem* UIShopManager::FindItem(int set, int button) {
    for (const SpecialItem& item : kSpecialItems)
        if (item.set == set && item.button == button) return &item;
    return nullptr;
}

// Rows of the draw table with fewer than four keys are filled up with null pointers, and only real
// keys are counted: set 1, grade 1 has 2 and set 2, grade 2 has 3. An unknown set or grade counts
// 0, which makes DrawItem return null before it indexes the table.
int UIShopManager::DrawCount(int set, int grade) {
    if (set < 1 || set > 2 || grade < 1 || grade > 3) return 0;
    int n = 0;
    for (const char* key : kDrawOrder[set - 1][grade - 1]) n += key != nullptr;
    return n;
}

const SpecialItem* UIShopManager::DrawItem(int set, int grade, int k) {
    if (k < 0 || k >= DrawCount(set, grade)) return nullptr;
    // The draw order is not the shop's button order: set 1, grade 3, k 1 is SPECIAL_TOP_100, which
    // is button 3 in the shop.
    return ItemByKey(kDrawOrder[set - 1][grade - 1][k]);
}

// Rolls 1 to 49 give grade 1, 50 to 79 grade 2 and 80 to 100 grade 3, so with even rolls the
// chances are 49, 30 and 21 in 100.
int UIShopManager::GradeOf(int roll) {
    return roll <= 49 ? 1 : roll <= 79 ? 2 : 3;
}

UIPartsList* UIShopManager::ListFor(PartsType partsType) {
    UIManager* screens = UIManager::_uiManager;
    if (!screens) return nullptr;
    // Deco lists are found by their own category among the basic lists. For the other categories
    // the enum value is the index into _uiPartList, so that vector must follow the order of
    // PartsType.
    if (partsType == PartsType::BACKGROUND_DECO) {
        for (const auto& ref : screens->_uiPartList_Basic)
            if (UIPartsList* list = ref.Get(); list && list->_partsType == partsType) return list;
        return nullptr;
    }
    const auto category = static_cast<size_t>(partsType);
    return category < screens->_uiPartList.size() ? screens->_uiPartList[category].Get() : nullptr;
}

void UIShopManager::OpenOwnedItemsInLists() {
    for (const SpecialItem& item : kSpecialItems) {
        if (!IsOwned(item)) continue;
        UIPartsList* list = ListFor(item.partsType);
        if (BeautyButtonManager* button = list ? list->ButtonAt(item.itemIndex) : nullptr)
            button->GetObject()->SetActive(true);
    }
}

void UIShopManager::OnCreated() {
    _incetance = this;
}

void UIShopManager::OnDestroyed() {
    // Cleared only if it still points here, so a newer instance that has registered itself stays.
    if (_incetance == this) _incetance = nullptr;
}

void UIShopManager::OnEnabled() {
    InitShop();
    Show(g_UIShop_Special, true);
    for (const auto& cover : g_SpecialLookBook) Show(cover, true);
    CloseItemLists();
}

void UIShopManager::OnDisabled() {
    CloseItemLists();
    for (const auto& cover : g_SpecialLookBook) Show(cover, true);
}

void UIShopManager::CloseItemLists() {
    for (const auto& list : g_UIShop_Special_ItemList) Show(list, false);
}

void UIShopManager::WritePointLabel() {
    SetText(text_MaxSpecialPoint, "x" + std::to_string(CurrentSpecialPoint()));
}

void UIShopManager::InitShop() {
    WritePointLabel();
}

void UIShopManager::ShowSpecial() {
    PlayClick();
    Show(g_UIShop_Special, true);
    for (const auto& cover : g_SpecialLookBook) Show(cover, true);
    CloseItemLists();
}

void UIShopManager::ShowSpecial_ItemList(int index) {
    PlayClick();
    // Sets count from 1 and the arrays from 0, so set 2 uses entry 1. The click sounds even for a
    // number that is refused.
    if (index < 1 || index > 2) return;
    Show(g_SpecialLookBook[static_cast<size_t>(index - 1)], false);
    Show(g_UIShop_Special_ItemList[static_cast<size_t>(index - 1)], true);
}

void UIShopManager::HideSpecial_ItemList(int index) {
    PlayClick();
    if (index < 1 || index > 2) return;
    Show(g_UIShop_Special_ItemList[static_cast<size_t>(index - 1)], false);
    Show(g_SpecialLookBook[static_cast<size_t>(index - 1)], true);
}

void UIShopManager::SetSpecialAdsItem(int index) {
    PlayClick();
    // Both values are set before the video is asked for, because SetViewAds reads them only once
    // the reward has arrived.
    m_iSpecialAdsIndex = index;
    AdManager::m_iRewardVideoType = 4;
    if (AdManager* ads = AdManager::_incetance) ads->ShowRewardedVideo();
}

void UIShopManager::SetSpecialAdsItem_Result(int index) {
    Show(g_SpecialItemAdsPopup, true);
    if (index != 1 && index != 2) {
        Show(g_SpecialItemAds_Type01, false);
        Show(g_SpecialItemAds_Type02, false);
        return;
    }
    engine::World& world = engine::World::Current();
    // For example, in set 2 a roll of 63 gives grade 2, and k 1 among its three items is
    // SPECIAL_TOP_110.
    const int roll = world.RandomInt(1, 101);
    const int grade = GradeOf(roll);
    const int k = world.RandomInt(0, DrawCount(index, grade));
    const SpecialItem* item = DrawItem(index, grade, k);
    if (!item) return;
    // The item owned or the points given land in one transaction.
    engine::StoreGroup group(engine::KeyValueStore::Current());
    int type = 2;
    // Ownership is read before the flag is written: a new item becomes type 1, while a repeat
    // stays type 2 and is turned into points by SetSpecialItem. That write belongs to the group
    // too, because the group lives to the end of this method.
    if (!IsOwned(*item)) {
        PlainStore::SetInt(item->key, 1);
        type = 1;
    }
    SetSpecialItem(type, item->partsType, item->itemIndex, grade);
}

void UIShopManager::SetSpecialItem(int _type, PartsType _partsType, int _itemIndex, int _itemGrade) {
    Show(g_SpecialItemAds_Type01, false);
    Show(g_SpecialItemAds_Type02, false);
    // Both result panels are already hidden here, so a bad grade leaves no earlier result on
    // screen. Past this check, grade minus 1 is a valid index into the three-entry arrays.
    if (_itemGrade < 1 || _itemGrade > 3) {
        Log::Warning(fmt::format("Special item grade {} is not 1 to 3; nothing shown", _itemGrade));
        return;
    }
    const engine::SpriteRef background = Have_ItemGradeBG[static_cast<size_t>(_itemGrade - 1)];
    if (_type == 2) {
        Show(g_SpecialItemAds_Type02, true);
        if (engine::Picture* bg = img_ItemBG_Type02.Get()) bg->sprite = background;
        const int gained = iGetSpecialPoint[static_cast<size_t>(_itemGrade - 1)];
        SetText(text_SpecialPoint, "x" + std::to_string(gained));
        SetSpecialPoint(gained);
    } else {
        // Either way the buttons of owned items are opened from the stored flags. The points shop
        // also turns on its owned marks, so it is preferred when present.
        if (UIShopSpecial* special = _uiShopSpecial.Get())
            special->InitOpenItemList();
        else
            OpenOwnedItemsInLists();
        Show(g_SpecialItemAds_Type01, true);
        if (engine::Picture* bg = img_ItemBG_Type01.Get()) bg->sprite = background;
        if (UIPartsList* list = ListFor(_partsType)) {
            if (Object* badge = list->g_NewTapImage.Get()) badge->SetActive(true);
            if (BeautyButtonManager* button = list->ButtonAt(_itemIndex)) {
                button->GetObject()->SetActive(true);
                button->ShowNewImage();
            }
        }
    }
    SetIcon(img_ItemIcon_Type01, _partsType, _itemIndex);
    SetIcon(img_ItemIcon_Type02, _partsType, _itemIndex);
}

// Takes a change, not a new total, and it is negative when paying. The sum is made in 64 bits so
// it cannot overflow, then kept in range: 999999 plus 3 is stored as 1000000. A stored value out
// of range counts as 0, so adding 2 replaces it with 2.
void UIShopManager::SetSpecialPoint(int _point) {
    const int64_t total = static_cast<int64_t>(CurrentSpecialPoint()) + _point;
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(total, 0, kMaxSpecialPoint));
    if (clamped != total) Log::Warning(fmt::format("Special points would be {}; kept at {}", total, clamped));
    SPECIAL_POINT(clamped);
    WritePointLabel();
}

// The caller must have checked and taken the price already, inside one store group if payment and
// item are to land together.
void UIShopManager::SetSpecialBuyItem_Result(int index, int _buttonIndex) {
    const SpecialItem* item = FindItem(index, _buttonIndex);
    if (!item) {
        Log::Warning(fmt::format("No special item {} in set {}; nothing bought", _buttonIndex, index));
        return;
    }
    PlainStore::SetInt(item->key, 1);
    SetSpecialItem(1, item->partsType, item->itemIndex, item->grade);
}

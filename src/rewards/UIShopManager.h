#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "character/PartsType.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "persistence/KeyAccessors.h"

struct SpecialItem;
class UIPartsList;
class UIShopSpecial;

// The shop window's special page: the two sets of special items, the draw
// after a rewarded video and the special points. Its keys are stored plainly,
// without guard entries.
class UIShopManager : public engine::Component {
public:
// clang-format off
#define VELUMI_SHOP_KEYS(X, C, S)                                                                                  \
    X(C, S, SPECIAL_POINT, Int)                                                                                    \
    X(C, S, SPECIAL_BGITEM_60, Int) X(C, S, SPECIAL_BGITEM_61, Int) X(C, S, SPECIAL_ACC_84, Int)                   \
    X(C, S, SPECIAL_ACC_120, Int) X(C, S, SPECIAL_ACC_121, Int) X(C, S, SPECIAL_SOCKS_36, Int)                     \
    X(C, S, SPECIAL_SHOES_54, Int) X(C, S, SPECIAL_SHOES_77, Int) X(C, S, SPECIAL_SHOES_78, Int)                   \
    X(C, S, SPECIAL_OUTER_59, Int) X(C, S, SPECIAL_OUTER_102, Int) X(C, S, SPECIAL_TOP_100, Int)                   \
    X(C, S, SPECIAL_TOP_110, Int) X(C, S, SPECIAL_PANTS_59, Int) X(C, S, SPECIAL_PANTS_87, Int)                    \
    X(C, S, SPECIAL_SKIRT_54, Int) X(C, S, SPECIAL_ONEPICE_56, Int) X(C, S, SPECIAL_FHAIR_54, Int)                 \
    X(C, S, SPECIAL_FHAIR_55, Int) X(C, S, SPECIAL_BHAIR_46, Int)
    // clang-format on
    VELUMI_DECLARE_KEYS(VELUMI_SHOP_KEYS)

    // The value of the shop key with this name (the accessor of that key); 0
    // for a name that is not one of the shop's keys.
    static int32_t ValueOf(std::string_view key);

    // Points above this are no value the game can have written.
    static constexpr int32_t kMaxSpecialPoint = 1000000;
    // The stored points, or 0 (logged) when the stored value is negative or
    // out of range; the stored value is left as it is.
    static int32_t CurrentSpecialPoint();
    // Only 1 is owned; any value but 0 and 1 is logged and read as not owned.
    static bool IsOwned(const SpecialItem& item);
    // The row of set `set`, button `button`; null when there is none.
    static const SpecialItem* FindItem(int set, int button);
    // The k-th item of a grade in a set, in the draw's own order; null outside.
    static const SpecialItem* DrawItem(int set, int grade, int k);
    static int DrawCount(int set, int grade);
    // Grade of a roll from 1 to 100.
    static int GradeOf(int roll);
    // Shows every owned item's button in its item list (the editor's, or the
    // studio's deco list); hides nothing.
    static void OpenOwnedItemsInLists();
    // The list that offers items of this category, or null.
    static UIPartsList* ListFor(PartsType partsType);

    static inline UIShopManager* _incetance = nullptr;
    // The set whose draw button was pressed last.
    static inline int m_iSpecialAdsIndex = 0;

    engine::Ref<engine::Object> text_MaxSpecialPoint;
    std::array<engine::Ref<engine::Object>, 2> g_SpecialLookBook;
    std::array<engine::Ref<engine::Object>, 2> g_UIShop_Special_ItemList;
    engine::Ref<engine::Object> g_UIShop_Special;
    engine::Ref<engine::Object> g_SpecialItemAdsPopup;
    engine::Ref<engine::Object> g_SpecialItemAds_Type01;
    engine::Ref<engine::Picture> img_ItemBG_Type01;
    engine::Ref<engine::Picture> img_ItemIcon_Type01;
    engine::Ref<engine::Object> g_SpecialItemAds_Type02;
    engine::Ref<engine::Picture> img_ItemBG_Type02;
    engine::Ref<engine::Picture> img_ItemIcon_Type02;
    engine::Ref<engine::Object> text_SpecialPoint;
    std::array<engine::SpriteRef, 3> Have_ItemGradeBG;
    std::array<int, 3> iGetSpecialPoint = {1, 2, 3};
    engine::Ref<UIShopSpecial> _uiShopSpecial;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void InitShop();
    void ShowSpecial();
    void ShowSpecial_ItemList(int index);
    void HideSpecial_ItemList(int index);
    void SetSpecialAdsItem(int index);
    void SetSpecialAdsItem_Result(int index);
    void SetSpecialItem(int _type, PartsType _partsType, int _itemIndex, int _itemGrade);
    void SetSpecialPoint(int _point);
    void SetSpecialBuyItem_Result(int index, int _buttonIndex);

private:
    void CloseItemLists();
    void WritePointLabel();
};

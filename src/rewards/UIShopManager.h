#pragma once

#include <cstdint>
#include <string_view>

// The points shop. Its keys are stored plainly, without guard entries.
class UIShopManager {
public:
// clang-format off
#define VELUMI_SHOP_KEYS(X)                                                                                       \
    X(SPECIAL_POINT)                                                                                              \
    X(SPECIAL_BGITEM_60) X(SPECIAL_BGITEM_61) X(SPECIAL_ACC_84) X(SPECIAL_ACC_120) X(SPECIAL_ACC_121)           \
    X(SPECIAL_SOCKS_36) X(SPECIAL_SHOES_54) X(SPECIAL_SHOES_77) X(SPECIAL_SHOES_78) X(SPECIAL_OUTER_59)         \
    X(SPECIAL_OUTER_102) X(SPECIAL_TOP_100) X(SPECIAL_TOP_110) X(SPECIAL_PANTS_59) X(SPECIAL_PANTS_87)          \
    X(SPECIAL_SKIRT_54) X(SPECIAL_ONEPICE_56) X(SPECIAL_FHAIR_54) X(SPECIAL_FHAIR_55) X(SPECIAL_BHAIR_46)
// clang-format on
#define VELUMI_DECLARE_SHOP_KEY(KEY) \
    static int32_t KEY();            \
    static void KEY(int32_t value);
    VELUMI_SHOP_KEYS(VELUMI_DECLARE_SHOP_KEY)
#undef VELUMI_DECLARE_SHOP_KEY

    // The value of the shop key with this name (the accessor of that key); 0
    // for a name that is not one of the shop's keys.
    static int32_t ValueOf(std::string_view key);
};

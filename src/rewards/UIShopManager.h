#pragma once

#include <cstdint>
#include <string_view>

#include "persistence/KeyAccessors.h"

// The points shop. Its keys are stored plainly, without guard entries.
class UIShopManager {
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
};

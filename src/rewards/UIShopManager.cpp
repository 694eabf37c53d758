#include "rewards/UIShopManager.h"

#include "persistence/PlainStore.h"

VELUMI_DEFINE_KEYS(VELUMI_SHOP_KEYS, UIShopManager, PlainStore)

int32_t UIShopManager::ValueOf(std::string_view key) {
#define VELUMI_READ_SHOP_KEY(C, S, KEY, T) \
    if (key == #KEY) return KEY();
    VELUMI_SHOP_KEYS(VELUMI_READ_SHOP_KEY, , )
#undef VELUMI_READ_SHOP_KEY
    return 0;
}

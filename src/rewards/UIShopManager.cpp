#include "rewards/UIShopManager.h"

#include "engine/KeyValueStore.h"

#define VELUMI_DEFINE_SHOP_KEY(KEY)                           \
    int32_t UIShopManager::KEY() {                            \
        return engine::KeyValueStore::Current().GetInt(#KEY); \
    }                                                         \
    void UIShopManager::KEY(int32_t value) {                  \
        engine::KeyValueStore::Current().SetInt(#KEY, value); \
    }
VELUMI_SHOP_KEYS(VELUMI_DEFINE_SHOP_KEY)
#undef VELUMI_DEFINE_SHOP_KEY

int32_t UIShopManager::ValueOf(std::string_view key) {
#define VELUMI_READ_SHOP_KEY(KEY) \
    if (key == #KEY) return KEY();
    VELUMI_SHOP_KEYS(VELUMI_READ_SHOP_KEY)
#undef VELUMI_READ_SHOP_KEY
    return 0;
}

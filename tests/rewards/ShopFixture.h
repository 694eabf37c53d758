#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/UIManager.h"
#include "character/BeautyButtonManager.h"
#include "character/CharacterFixture.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "platform/ContentManifest.h"
#include "platform/FakeRewardedAds.h"
#include "rewards/AdManager.h"
#include "rewards/SpecialItemTable.h"
#include "rewards/UIShopManager.h"
#include "rewards/UIShopSpecial.h"
#include "rewards/UISpecialBuyBTN.h"
#include "scenes/ShopLayout.h"

// The shop as the game lays it out, over a model whose pictures tell their
// table and item apart ("<table>_<item>", item + 1 wide, a height per table)
// and item lists that hold a button for each special item.
class ShopTest : public ::testing::Test {
protected:
    static engine::SpriteRef Pic(const std::string& table, int item, int height) {
        return FixtureCatalogue::Pic(table, item, height);
    }
    static std::vector<engine::SpriteRef> Table(const std::string& table, int count, int height) {
        return FixtureCatalogue::Table(table, count, height);
    }

    // The raw pointers are taken before the unique pointers are moved away; the current store and
    // advert service own the objects from then on. The four static indices outlive a test, so
    // without the resets a selection or advert type left by one test would reach the next.
    void SetUp() override {
        auto store = std::make_unique<engine::MemoryStore>();
        store_ = store.get();
        engine::KeyValueStore::SetCurrent(std::move(store));
        auto ads = std::make_unique<FakeRewardedAds>();
        ads_ = ads.get();
        RewardedAds::SetCurrent(std::move(ads));
        AdManager::m_iRewardVideoType = 0;
        UIShopManager::m_iSpecialAdsIndex = 0;
        UISpecialBuyBTN::m_iSpecialTypeIndex = 0;
        UISpecialBuyBTN::m_iSpecialItemSelectIndex = 0;
        BuildScene();
    }
    // The world shuts down while the advert service is still in place; after the second line ads_
    // must not be used.
    void TearDown() override {
        world_.Shutdown();
        RewardedAds::SetCurrent(nullptr);
    }

    // Objects are created and their fields filled between BeginBatch and EndBatch, so the single
    // step at the end is the first that the finished scene gets.
    void BuildScene() {
        world_.BeginBatch();
        engine::Object* scene = engine::Object::Create("Canvas");
        model_ = engine::Object::Create("_spriteManager", scene)->AddComponent<SpriteManager>();
        // Each table must be longer than the highest item drawn from it: SPECIAL_TOP_110 needs at
        // least 111 pictures here. The differing heights let a test tell from an icon's size which
        // table it came from.
        model_->sprite_HaveClothTop = Table("top", 120, 13);
        model_->sprite_HaveClothPants = Table("pants", 100, 14);
        model_->sprite_HaveClothSkirt = Table("skirt", 60, 15);
        model_->sprite_HaveClothOnepiece = Table("onepiece", 60, 16);
        model_->sprite_HaveClothOuter = Table("outer", 110, 18);
        model_->sprite_HaveClothSocks = Table("socks", 40, 19);
        model_->sprite_HaveClothShoes = Table("shoes", 80, 20);
        model_->sprite_HaveAcc = Table("acc", 130, 21);
        // Five tables each, c0 to c4; the tests expect hair icons to come from c3.
        for (int c = 0; c < 5; ++c) {
            model_->c_HaveFrontHair.push_back({Table("fronthair_c" + std::to_string(c), 60, 6)});
            model_->c_HaveBackHair.push_back({Table("backhair_c" + std::to_string(c), 50, 7)});
        }
        // Indices 0 to 61, so the last one serves SPECIAL_BGITEM_61. Each deco has two pictures,
        // and the icon is expected to be the first, deco_f0.
        for (int d = 0; d < 62; ++d)
            model_->c_HaveBackDeco.push_back({{Pic("deco_f0", d, 22), Pic("deco_f1", d, 23)}});

        screens_ = engine::Object::Create("_uiManager", scene)->AddComponent<UIManager>();
        for (const SpecialItem& item : kSpecialItems) {
            UIPartsList* list = ListOf(item.partsType, scene);
            // Grows and never shrinks, so the items may come in any order: index 54 needs 55
            // slots, and a lower index afterwards leaves them alone. Slots that belong to no
            // special item stay empty.
            if (list->_beautyButtonManager.size() <= static_cast<size_t>(item.itemIndex))
                list->_beautyButtonManager.resize(static_cast<size_t>(item.itemIndex) + 1);
            engine::Object* b = engine::Object::Create(std::string(item.key), list->GetObject());
            auto* button = b->AddComponent<BeautyButtonManager>();
            button->_partsType = item.partsType;
            button->_uiPartsList = list;
            button->g_NewImage = engine::Object::Create("g_NewImage", b);
            button->g_NewImage.Get()->SetActive(false);
            // Button and badge start hidden, so a test that finds them shown knows that the shop
            // turned them on.
            b->SetActive(false);
            list->_beautyButtonManager[static_cast<size_t>(item.itemIndex)] = button;
        }

        // The content sits inside a window of its own, because tests open and close the shop by
        // switching the content's parent.
        roots_.shop = engine::Object::Create("Content", engine::Object::Create("g_uiShop", scene));
        roots_.result = engine::Object::Create("g_SpecialItemAdsPopup", scene);
        roots_.resultContent = engine::Object::Create("Content", roots_.result);
        roots_.result->SetActive(false);
        roots_.buy = engine::Object::Create("g_ShopSpecialBuyPopup", scene);
        roots_.buyContent = engine::Object::Create("Content", roots_.buy);
        roots_.buy->SetActive(false);
        shop_ = ShopLayout::Build(scene, roots_, content_);
        special_ = shop_->_uiShopSpecial.Get();
        world_.EndBatch();
        world_.Step();
    }

    // Finds the list for a type or makes it on first use, so items of one type share a list.
    // Background decos live in slot 2 of the basic lists; other types use their own number as the
    // index into _uiPartList, which is not grown here and must already have that slot.
    UIPartsList* ListOf(PartsType type, engine::Object* scene) {
        if (type == PartsType::BACKGROUND_DECO) {
            auto& lists = screens_->_uiPartList_Basic;
            if (lists.size() < 3) lists.resize(3);
            if (!lists[2].Get()) {
                auto* list = engine::Object::Create("DecoList", scene)->AddComponent<UIPartsList>();
                list->_partsType = type;
                list->g_NewTapImage = engine::Object::Create("g_NewTapImage", list->GetObject());
                list->g_NewTapImage.Get()->SetActive(false);
                lists[2] = list;
            }
            return screens_->_uiPartList_Basic[2].Get();
        }
        auto& ref = screens_->_uiPartList[static_cast<size_t>(type)];
        if (!ref.Get()) {
            auto* list = engine::Object::Create("List_" + std::to_string(static_cast<int>(type)), scene)
                             ->AddComponent<UIPartsList>();
            list->_partsType = type;
            list->g_NewTapImage = engine::Object::Create("g_NewTapImage", list->GetObject());
            list->g_NewTapImage.Get()->SetActive(false);
            ref = list;
        }
        return ref.Get();
    }

    // A mistyped key throws and so fails the test, instead of quietly checking some other item.
    static const SpecialItem& Item(const char* key) {
        for (const SpecialItem& item : kSpecialItems)
            if (std::string(item.key) == key) return item;
        throw std::logic_error(key);
    }
    // Goes through the shop's own ListFor rather than ListOf, so a test also fails if the shop
    // looks in the wrong list. The list and the button must exist, which BuildScene sees to for
    // each special item.
    BeautyButtonManager* ButtonOf(const SpecialItem& item) {
        return UIShopManager::ListFor(item.partsType)->ButtonAt(item.itemIndex);
    }
    bool Offered(const SpecialItem& item) { return ButtonOf(item)->GetObject()->ActiveSelf(); }
    bool Badged(const SpecialItem& item) { return ButtonOf(item)->g_NewImage.Get()->ActiveSelf(); }
    std::string Text(const engine::Ref<engine::Object>& o) {
        return o.Get()->GetComponent<engine::TextLabel>()->text;
    }
    engine::Object* Find(const std::string& path) { return world_.FindObject(path); }

    // Declared first and so destroyed last, after the log capture and the other members.
    engine::World world_;
    engine::LogCapture log_;
    // These pointers borrow: the services belong to their current holders and the components to
    // the scene, so none is deleted here.
    engine::MemoryStore* store_ = nullptr;
    FakeRewardedAds* ads_ = nullptr;
    SpriteManager* model_ = nullptr;
    UIManager* screens_ = nullptr;
    UIShopManager* shop_ = nullptr;
    UIShopSpecial* special_ = nullptr;
    ShopLayout::Roots roots_;
    ContentManifest content_;
};

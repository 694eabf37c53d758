// A player's game killed while buying: a child process buys special items
// without pause (and starts over with fresh points once all are owned) and is
// killed at a random moment. The points paid and the item owned must land
// together: the points left plus the prices of the owned items always make
// the starting points.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SqliteStore.h"
#include "engine/World.h"
#include "persistence/PlainStore.h"
#include "rewards/SpecialItemTable.h"
#include "rewards/UIShopManager.h"
#include "rewards/UIShopSpecial.h"
#include "rewards/UISpecialBuyBTN.h"

namespace {

namespace fs = std::filesystem;

// StartOver writes this total and CheckStore expects it back.
constexpr int kStartPoints = 200;

// The group makes the cleared flags and the refilled points land together. Killed between separate
// writes, a store with 193 points and one item of price 7 could be left with 193 points and no
// item.
void StartOver() {
    engine::StoreGroup group(engine::KeyValueStore::Current());
    for (const SpecialItem& item : kSpecialItems) PlainStore::SetInt(item.key, 0);
    UIShopManager::SPECIAL_POINT(kStartPoints);
}

// Runs in the child and ends by being killed. It plays no popup: it sets the selection a buy
// button would set and confirms at once.
[[noreturn]] void BuyForever(const std::string& path, unsigned seed) {
    engine::Log::SetQuiet(true);
    engine::World world;
    // The store is opened after the fork, because an SQLite connection must not be carried from a
    // parent into its child.
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::SqliteStore>(path));
    engine::Object* host = engine::Object::Create("Shop");
    auto* shop = host->AddComponent<UIShopManager>();
    auto* special = host->AddComponent<UIShopSpecial>();
    special->_uiShopManager = shop;
    // A later round goes on from whatever the killed child before it left, so kills also fall on
    // half-full collections.
    if (!engine::KeyValueStore::Current().HasKey("SPECIAL_POINT")) StartOver();
    std::mt19937 random(seed);
    for (;;) {
        std::vector<const SpecialItem*> open;
        for (const SpecialItem& item : kSpecialItems)
            if (!UIShopManager::IsOwned(item)) open.push_back(&item);
        if (open.empty()) {
            StartOver();
            continue;
        }
        const SpecialItem* item = open[random() % open.size()];
        // Set anew for every purchase, as the confirmation clears the selection.
        UISpecialBuyBTN::m_iSpecialTypeIndex = item->set;
        UISpecialBuyBTN::m_iSpecialItemSelectIndex = item->button;
        special->SetPopup_BuyConfirm();
    }
}

// With one item of price 7 bought, 193 + 7 gives 200. Points paid without the item would give 193,
// the item without payment 207. A failed ASSERT leaves just this function, so the caller has to
// look at HasFailure.
void CheckStore(const std::string& path, int round) {
    SCOPED_TRACE("round " + std::to_string(round));
    engine::SqliteStore store(path);
    ASSERT_FALSE(store.InMemoryOnly());
    if (!store.HasKey("SPECIAL_POINT")) return;  // killed before the first write
    int total = store.GetInt("SPECIAL_POINT");
    for (const SpecialItem& item : kSpecialItems) {
        const int flag = store.GetInt(item.key);
        ASSERT_TRUE(flag == 0 || flag == 1) << item.key;
        total += flag * item.price;
    }
    EXPECT_EQ(total, kStartPoints);
}

TEST(ShopCrash, AKilledGameNeverLosesPointsNorGivesItemsAway) {
    const fs::path dir = fs::temp_directory_path() / ("velumi-shop-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "velumi.db").string();
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child draws its seed from its own copy of the generator, so it is the same number
        // the parent's sleep is taken from, and the parent's generator moves on once a round.
        if (child == 0) BuyForever(path, static_cast<unsigned>(random()));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the parent opens its database.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
        CheckStore(path, round);
        if (HasFailure()) break;
    }
    // With an error code, a failed clean-up does not throw and fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

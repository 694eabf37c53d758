// The shop's special page played through the real game: the rewarded advert
// before the draw, the draw's outcome in the store, buying with points, the
// owned marks and the new-item badges in the editor.

#include <algorithm>

#include "ScenarioTest.h"
#include "engine/SqliteStore.h"

using e2e::Outcome;
using e2e::ScenarioTest;
using nlohmann::json;

namespace {

// Plays the shop through scripts of taps and expectations handed to Play or PlayFromIntro, then
// checks the run's exit code and its dumps, which are indexed in the order the script asked for
// them. The keys below mark the special items in the store, and the helpers of the fixture read
// them and the log. Two tests share the advert script, which has to start with the shop closed.
// Tests that need points or owned items write a store file first and let go of it before the game
// opens it.
const char* const kSpecialKeys[] = {
    "SPECIAL_OUTER_59", "SPECIAL_PANTS_59", "SPECIAL_TOP_100",    "SPECIAL_SKIRT_54",  "SPECIAL_ACC_84",
    "SPECIAL_SOCKS_36", "SPECIAL_SHOES_54", "SPECIAL_BGITEM_60",  "SPECIAL_BGITEM_61", "SPECIAL_FHAIR_54",
    "SPECIAL_FHAIR_55", "SPECIAL_BHAIR_46", "SPECIAL_ONEPICE_56", "SPECIAL_OUTER_102", "SPECIAL_TOP_110",
    "SPECIAL_PANTS_87", "SPECIAL_SHOES_77", "SPECIAL_SHOES_78",   "SPECIAL_ACC_120",   "SPECIAL_ACC_121"};

// Opens the shop, asks for the draw before the first advert has loaded, asks
// again once it has, watches it to the end and closes it.
const char* const kWatchAdvert = R"(tap Button_IconMain
tap ShowShop
tap SetSpecialAdsItem_1
frames 2
expect g_RewardedAdvert hidden
wait 1
tap SetSpecialAdsItem_1
expect g_RewardedAdvert shown
expect AdvertClose hidden
wait 1.1
expect AdvertClose shown
expect g_SpecialItemAdsPopup shown
tap AdvertClose
frames 2
expect g_RewardedAdvert hidden
)";

class ShopScenario : public ScenarioTest {
protected:
    // The advert runs 1 s instead of 5.
    void SetUp() override {
        ScenarioTest::SetUp();
        // Set after the base SetUp so that nothing there can replace it. The trailing space lets a
        // test append another setting.
        environment = "VELUMI_ADS_SECONDS=1 ";
    }
    static std::vector<std::string> LogTexts(const json& log) {
        std::vector<std::string> out;
        for (const json& line : log) out.push_back(line["text"].get<std::string>());
        return out;
    }
    // Gives the position of the first line equal to the whole text, or -1 when there is none, so
    // callers must rule out -1 before comparing positions.
    static long Index(const std::vector<std::string>& lines, const std::string& text) {
        auto it = std::find(lines.begin(), lines.end(), text);
        return it == lines.end() ? -1 : it - lines.begin();
    }
    // A key missing from the dump counts as 0, so an item never drawn adds nothing to a sum.
    static int Int(const json& store, const char* key) {
        return store.contains(key) ? store[key].get<int>() : 0;
    }
};

TEST_F(ShopScenario, AWatchedAdvertDrawsANewItemOnce) {
    // The fixed seed makes the draw repeatable. The last tap comes right after the popup closes
    // and must not open a second advert.
    Outcome run = Play(std::string("seed 11\n") + kWatchAdvert + R"(tap HideSpecialItemAdsPopup
tap SetSpecialAdsItem_1
frames 2
expect g_RewardedAdvert hidden
dump store
dump log
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    int owned = 0;
    for (const char* key : kSpecialKeys) owned += Int(run.dumps[0], key);
    // The sum covers all the keys, so two items drawn, or one key counted up to 2, would fail
    // here.
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(Int(run.dumps[0], "SPECIAL_POINT"), 0);

    const auto lines = LogTexts(run.dumps[1]);
    EXPECT_GE(std::count(lines.begin(), lines.end(), "Loading the rewarded ad."), 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ads Complete"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "RegisterEventHandlers OnAdFullScreenContentOpened 2222222222222222222222222"),
              1);
    const long rewarded = Index(lines, "Rewarded ad rewarded the user. Type: Reward, amount: 1.");
    // Without this check a missing reward line at -1 would let the order test below pass, since
    // even position 0 is greater.
    ASSERT_GE(rewarded, 0);
    EXPECT_GT(Index(lines, "Ads Complete"), rewarded);
}

TEST_F(ShopScenario, AnOwnedItemDrawnAgainGivesPoints) {
    const std::string store = File("owned.db").string();
    {
        // The block closes this store before the game opens the same file.
        engine::SqliteStore s(store);
        // With every item owned, whichever one the draw picks is a repeat.
        for (const char* key : kSpecialKeys) s.SetInt(key, 1);
        s.SetInt("SPECIAL_POINT", 5);
    }
    Outcome run = PlayFromIntro("store " + store + "\nseed 3\nstart\n" + kWatchAdvert +
                                R"(expect g_SpecialItemAds_Type02 shown
expect g_SpecialItemAds_Type01 hidden
dump store
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    const int points = Int(run.dumps[0], "SPECIAL_POINT");
    // From the 5 points stored above, a repeat adds 1 to 3, which gives 6 to 8.
    EXPECT_TRUE(points >= 6 && points <= 8) << points;
    // The repeat leaves the mark at 1 and does not count it up to 2.
    for (const char* key : kSpecialKeys) EXPECT_EQ(Int(run.dumps[0], key), 1) << key;
}

TEST_F(ShopScenario, BuyingWithPointsSellsOutAndBadgesTheItem) {
    const std::string store = File("points.db").string();
    // The temporary store is gone at the end of this statement, before the game starts.
    engine::SqliteStore(store).SetInt("SPECIAL_POINT", 7);
    // The first purchase uses up the points, so the second item brings the alert, which is gone
    // again within 8 frames. Tapping the sold item then opens neither popup nor alert. The badge
    // shows on the first visit to the tab and is gone after switching away and back.
    Outcome run = PlayFromIntro("store " + store + R"(
start
tap Button_IconMain
tap ShowShop
tap ShowSpecial_ItemList_1
expect g_BuyCheck_Pack01_01 hidden
tap SpecialBuy_1_01
expect g_ShopSpecialBuyPopup shown
tap SetPopup_BuyConfirm
expect g_ShopSpecialBuyPopup hidden
expect g_BuyCheck_Pack01_01 shown
tap SpecialBuy_1_09
expect g_PointAlert shown
expect g_ShopSpecialBuyPopup hidden
frames 8
expect g_PointAlert hidden
tap SpecialBuy_1_01
expect g_ShopSpecialBuyPopup hidden
expect g_PointAlert hidden
tap HideShop
tap Tab_14
expect CLOTH_OUTER_59 shown
expect CLOTH_OUTER_59/g_NewImage shown
tap Tab_1
tap Tab_14
expect CLOTH_OUTER_59/g_NewImage hidden
expect CLOTH_OUTER_102 hidden
restart
start
tap Tab_14
expect CLOTH_OUTER_59 shown
dump store
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    // The dump follows the restart, so both values come from the file: 7 points went down to 0 and
    // the item stayed owned.
    EXPECT_EQ(Int(run.dumps[0], "SPECIAL_POINT"), 0);
    EXPECT_EQ(Int(run.dumps[0], "SPECIAL_OUTER_59"), 1);
}

TEST_F(ShopScenario, AnAdvertThatNeverLoadsLeavesTheGameGoing) {
    // Appended, so the advert length from SetUp stays in force.
    environment += "VELUMI_ADS_FAILURE=load ";
    Outcome run = Play(R"(tap Button_IconMain
tap ShowShop
wait 1
tap SetSpecialAdsItem_2
wait 1
tap SetSpecialAdsItem_2
wait 1
expect g_RewardedAdvert hidden
expect g_SpecialItemAdsPopup hidden
tap ShowSpecial_ItemList_2
expect g_UIShop_Special_ItemList_2 shown
dump log
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lines = LogTexts(run.dumps.at(0));
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(),
                   "Rewarded ad failed to load an ad with error : No fill: the desktop advert is set to "
                   "fail loading"),
        3);
    // As many loads start as fail, so each start has its failure and the game does not go on
    // retrying without end.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Loading the rewarded ad."), 3);
}

}  // namespace

/*
 * Plays the two ways to a special item, the random draw and the purchase with points, and checks
 * what each leaves in the store and on screen. Draws are steered by scripted random numbers,
 * except in the odds test, which seeds the real generator. Purchases go in two steps, a buy button
 * that stores the selection and a confirmation that pays, and the tests change points or selection
 * between them. The rest covers bad stored values, opening and closing the window, and the advert
 * that leads to a draw.
 */
#include <climits>
#include <cstdio>
#include <map>

#include "persistence/PlainStore.h"

#include "ShopFixture.h"
#include "engine/TextLabel.h"

using engine::Log;

namespace {

// The world hands out the scripted numbers in order: first the roll that sets the grade, then k,
// the place of the item among those of that set and grade. Assigning the list also drops numbers
// left by an earlier draw.
void Draw(engine::World& world, UIShopManager* shop, int set, int roll, int k) {
    world.scriptedInts = {roll, k};
    shop->SetSpecialAdsItem_Result(set);
}

TEST(SpecialDraw, GradesByRoll) {
    // Both ends of each range: 1 to 49 is grade 1, 50 to 79 grade 2 and 80 to 100 grade 3, which
    // makes 49, 30 and 21 rolls out of 100.
    const std::pair<int, int> cases[] = {{1, 1}, {49, 1}, {50, 2}, {79, 2}, {80, 3}, {100, 3}};
    for (auto [roll, grade] : cases) EXPECT_EQ(UIShopManager::GradeOf(roll), grade) << roll;
}

TEST_F(ShopTest, ANewItemIsOwnedOfferedAndBadged) {
    const SpecialItem& hair = Item("SPECIAL_FHAIR_54");
    const int commits = store_->CommitCount();
    // Roll 80 is the lowest of grade 3, and place 1 there in set 2 is SPECIAL_FHAIR_54.
    Draw(world_, shop_, 2, 80, 1);
    EXPECT_EQ(UIShopManager::SPECIAL_FHAIR_54(), 1);
    // A single commit for the whole draw, so a kill cannot leave half of it.
    EXPECT_EQ(store_->CommitCount(), commits + 1);
    EXPECT_TRUE(roots_.result->ActiveSelf());
    EXPECT_TRUE(shop_->g_SpecialItemAds_Type01.Get()->ActiveSelf());
    EXPECT_FALSE(shop_->g_SpecialItemAds_Type02.Get()->ActiveSelf());
    // Backgrounds are indexed from 0, so grade 3 uses entry 2.
    EXPECT_EQ(shop_->img_ItemBG_Type01.Get()->sprite, shop_->Have_ItemGradeBG[2]);
    engine::Picture* icon = shop_->img_ItemIcon_Type01.Get();
    EXPECT_EQ(icon->sprite->name, "fronthair_c3_54");
    // The fixture's pictures are item + 1 wide, so 55 proves that the icon took the size of
    // picture 54.
    EXPECT_EQ(icon->GetObject()->size.x, 55);
    EXPECT_FLOAT_EQ(icon->GetObject()->localScale.x, 0.45f);

    EXPECT_TRUE(Offered(hair));
    EXPECT_TRUE(Badged(hair));
    EXPECT_TRUE(UIShopManager::ListFor(PartsType::FRONT_HAIR)->g_NewTapImage.Get()->ActiveSelf());
    EXPECT_TRUE(special_->BuyCheck(2, 1)->ActiveSelf());
    // The neighbouring item of the same type must stay untouched.
    EXPECT_FALSE(Offered(Item("SPECIAL_FHAIR_55")));
    EXPECT_FALSE(special_->BuyCheck(2, 2)->ActiveSelf());
}

TEST_F(ShopTest, AnOwnedItemDrawnAgainGivesPoints) {
    UIShopManager::SPECIAL_OUTER_59(1);
    UIShopManager::SPECIAL_POINT(4);
    // Counted after the setup writes, so the one commit below is the draw's own.
    const int commits = store_->CommitCount();
    // Roll 100 is grade 3 and pays 3 points for the duplicate: 4 + 3 = 7.
    Draw(world_, shop_, 1, 100, 0);
    EXPECT_EQ(store_->CommitCount(), commits + 1);
    EXPECT_TRUE(shop_->g_SpecialItemAds_Type02.Get()->ActiveSelf());
    EXPECT_FALSE(shop_->g_SpecialItemAds_Type01.Get()->ActiveSelf());
    EXPECT_EQ(Text(shop_->text_SpecialPoint), "x3");
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 7);
    EXPECT_EQ(Text(shop_->text_MaxSpecialPoint), "x7");
    EXPECT_EQ(UIShopManager::SPECIAL_OUTER_59(), 1);

    // Grades 1 and 2 give 1 and 2 points.
    UIShopManager::SPECIAL_BGITEM_61(1);
    Draw(world_, shop_, 1, 49, 1);
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 8);
    UIShopManager::SPECIAL_TOP_110(1);
    // The roll of 49 brought 7 + 1 = 8, and 50, the lowest of grade 2, adds 2 to make 10.
    Draw(world_, shop_, 2, 50, 1);
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 10);
}

TEST_F(ShopTest, IconsTakeTheirCategorysScaleAndPicture) {
    struct Case {
        int set, roll, k;
        const char* picture;
        float scale;
    };
    // Back hair is scaled by 0.35, front hair by 0.45 and the other categories here by 0.65.
    const Case cases[] = {
        {2, 100, 3, "backhair_c3_46", 0.35f}, {2, 100, 1, "fronthair_c3_54", 0.45f},
        {1, 60, 0, "acc_84", 0.65f},          {1, 1, 1, "deco_f0_61", 0.65f},
        {2, 100, 0, "onepiece_56", 0.65f},    {1, 60, 1, "socks_36", 0.65f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Draw(world_, shop_, c.set, c.roll, c.k);
        // Both panels must carry the picture, whichever of them the draw shows.
        for (auto* icon : {shop_->img_ItemIcon_Type01.Get(), shop_->img_ItemIcon_Type02.Get()}) {
            ASSERT_NE(icon->sprite, nullptr);
            EXPECT_EQ(icon->sprite->name, c.picture);
            EXPECT_FLOAT_EQ(icon->GetObject()->localScale.x, c.scale);
            EXPECT_EQ(icon->GetObject()->size.y, static_cast<float>(icon->sprite->height));
        }
    }
}

TEST_F(ShopTest, ADrawForNoSetShowsTheEmptyPopup) {
    const int commits = store_->CommitCount();
    // Sets are 1 and 2; these lie just outside on both sides, with a negative one.
    for (int set : {0, 3, -1}) {
        Draw(world_, shop_, set, 1, 0);
        EXPECT_TRUE(roots_.result->ActiveSelf());
        EXPECT_FALSE(shop_->g_SpecialItemAds_Type01.Get()->ActiveSelf());
        EXPECT_FALSE(shop_->g_SpecialItemAds_Type02.Get()->ActiveSelf());
    }
    EXPECT_EQ(store_->CommitCount(), commits);
    // Draw refills the list each time, so two numbers left mean that the last draw took none: the
    // set is refused before any roll.
    EXPECT_EQ(world_.scriptedInts.size(), 2u);
}

// Many seeds, one draw each from an empty collection, so every draw owns one
// item: the grades come out at 49, 30 and 21 percent and each grade's items
// equally often.
TEST_F(ShopTest, DrawsFollowTheOdds) {
    // Keeps 30000 draws from flooding the log.
    Log::SetQuiet(true);
    constexpr int kDraws = 30000;
    std::map<std::string, int> won;
    for (int seed = 1; seed <= kDraws; ++seed) {
        // The seeds are fixed, so the counts come out the same on each run and the tolerances
        // cannot fail by chance.
        world_.SeedRandom(static_cast<uint32_t>(seed));
        // Odd seeds draw from set 2 and even ones from set 1, 15000 each.
        shop_->SetSpecialAdsItem_Result(seed % 2 + 1);
        int owned = 0;
        for (const SpecialItem& item : kSpecialItems) {
            if (UIShopManager::ValueOf(item.key) != 1) continue;
            ++owned;
            ++won[item.key];
            // Taking the item away again keeps the next draw from being a duplicate, which would
            // pay points instead of giving an item.
            PlainStore::SetInt(item.key, 0);
        }
        ASSERT_EQ(owned, 1) << "seed " << seed;
    }
    Log::SetQuiet(false);
    // No points at the end confirms that no draw met an owned item.
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 0);
    const double odds[3] = {0.49, 0.30, 0.21};
    double perGrade[3] = {0, 0, 0};
    for (const SpecialItem& item : kSpecialItems) {
        perGrade[item.grade - 1] += won[item.key];
        // Half the draws are of each set.
        const double share = odds[item.grade - 1] / UIShopManager::DrawCount(item.set, item.grade) / 2;
        // A grade 3 item that shares its set and grade with two others would have 0.21 / 3 / 2 =
        // 0.035 of all draws. An item never won counts as 0, since the map creates its entry here.
        EXPECT_NEAR(won[item.key] / static_cast<double>(kDraws), share, 0.012) << item.key;
    }
    for (int g = 0; g < 3; ++g) EXPECT_NEAR(perGrade[g] / kDraws, odds[g], 0.015) << "grade " << g + 1;
}

}  // namespace

namespace {

// The button number is padded to two digits, as in SpecialBuy_2_03. Returns null when the shop has
// no such button.
UISpecialBuyBTN* BuyButton(engine::World& world, int set, int button) {
    char name[32];
    std::snprintf(name, sizeof name, "SpecialBuy_%d_%02d", set, button);
    engine::Object* o = world.FindObject(name);
    return o ? o->GetComponent<UISpecialBuyBTN>() : nullptr;
}

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNothing) {
    UIShopManager::SPECIAL_POINT(7);
    shop_->ShowSpecial_ItemList(2);
    UISpecialBuyBTN* button = BuyButton(world_, 2, 3);
    ASSERT_NE(button, nullptr);
    // Pressing the button just stores the selection and opens the question; nothing is paid yet.
    button->SetPopup();
    EXPECT_TRUE(roots_.buy->ActiveSelf());
    EXPECT_EQ(UISpecialBuyBTN::m_iSpecialTypeIndex, 2);
    EXPECT_EQ(UISpecialBuyBTN::m_iSpecialItemSelectIndex, 3);
    EXPECT_EQ(UIShopManager::SPECIAL_BHAIR_46(), 0);

    const int commits = store_->CommitCount();
    special_->SetPopup_BuyConfirm();
    // Payment and item share one commit, which is what keeps the points and the owned items in
    // step if the game is killed.
    EXPECT_EQ(store_->CommitCount(), commits + 1);
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 0);
    EXPECT_EQ(UIShopManager::SPECIAL_BHAIR_46(), 1);
    EXPECT_EQ(Text(shop_->text_MaxSpecialPoint), "x0");
    EXPECT_FALSE(roots_.buy->ActiveSelf());
    // The selection is cleared, so confirming again cannot buy again.
    EXPECT_EQ(UISpecialBuyBTN::m_iSpecialItemSelectIndex, 0);
    EXPECT_TRUE(special_->BuyCheck(2, 3)->ActiveSelf());
    EXPECT_TRUE(Offered(Item("SPECIAL_BHAIR_46")));
    EXPECT_TRUE(Badged(Item("SPECIAL_BHAIR_46")));
    EXPECT_TRUE(shop_->g_SpecialItemAds_Type01.Get()->ActiveSelf());

    // Sold out: pressing it again opens nothing.
    UIShopManager::SPECIAL_POINT(50);
    button->SetPopup();
    EXPECT_FALSE(roots_.buy->ActiveSelf());
    // With 50 points the price is no obstacle, so the button does nothing because the item is
    // owned, and the notice about points must stay away too.
    EXPECT_FALSE(special_->g_PointAlert.Get()->ActiveSelf());
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 50);
}

TEST_F(ShopTest, TooFewPointsShowTheNoticeBriefly) {
    UIShopManager::SPECIAL_POINT(4);
    BuyButton(world_, 1, 1)->SetPopup();
    EXPECT_FALSE(roots_.buy->ActiveSelf());
    engine::Object* alert = special_->g_PointAlert.Get();
    EXPECT_TRUE(alert->ActiveSelf());
    world_.Step();
    EXPECT_TRUE(alert->ActiveSelf());
    // At 45 frames a second, 7 frames are about 0.156 s and 8 about 0.178 s, so the eighth is the
    // first past the limit.
    for (int i = 0; i < 7; ++i) world_.Step();  // 8 frames: past 0.16 s
    EXPECT_FALSE(alert->ActiveSelf());
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 4);
    EXPECT_EQ(UIShopManager::SPECIAL_OUTER_59(), 0);

    // Enough for a cheaper item: its confirmation opens.
    BuyButton(world_, 1, 8)->SetPopup();
    EXPECT_TRUE(roots_.buy->ActiveSelf());
}

TEST_F(ShopTest, AButtonOfNoSetShowsTheNotice) {
    // Plenty of points, so the notice below can come just from the unknown set.
    UIShopManager::SPECIAL_POINT(100);
    UISpecialBuyBTN* button = BuyButton(world_, 1, 1);
    button->iSpecialTypeIndex = 3;
    button->SetPopup();
    EXPECT_TRUE(special_->g_PointAlert.Get()->ActiveSelf());
    EXPECT_FALSE(roots_.buy->ActiveSelf());
}

TEST_F(ShopTest, PointsSpentWhileTheQuestionWasOpenBuyNothing) {
    UIShopManager::SPECIAL_POINT(7);
    BuyButton(world_, 1, 1)->SetPopup();
    // The price is checked again on confirming: 7 points were enough to open the question, 2 are
    // not enough to pay.
    UIShopManager::SPECIAL_POINT(2);
    special_->SetPopup_BuyConfirm();
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 2);
    EXPECT_EQ(UIShopManager::SPECIAL_OUTER_59(), 0);
    EXPECT_TRUE(special_->g_PointAlert.Get()->ActiveSelf());
    EXPECT_FALSE(roots_.buy->ActiveSelf());
    // A confirmation with nothing awaiting it buys nothing.
    UIShopManager::SPECIAL_POINT(100);
    // 100 points would pay for the item if it were still selected, so this shows that the refused
    // purchase dropped the selection as well.
    special_->SetPopup_BuyConfirm();
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 100);
}

TEST_F(ShopTest, BadStoredValuesReadAsDefaults) {
    struct Case {
        int32_t stored;
        bool bad;
    };
    // One step outside each end of the range, the lowest integer, and the highest value still
    // accepted.
    for (Case c : {Case{-5, true}, Case{UIShopManager::kMaxSpecialPoint + 1, true}, Case{INT32_MIN, true},
                   Case{UIShopManager::kMaxSpecialPoint, false}}) {
        // Without this, a warning from the case before could be taken for this one's.
        Log::ClearCaptured();
        // The setter stores any number as given; the range is judged on reading, by
        // CurrentSpecialPoint.
        UIShopManager::SPECIAL_POINT(c.stored);
        EXPECT_EQ(UIShopManager::CurrentSpecialPoint(), c.bad ? 0 : c.stored) << c.stored;
        EXPECT_EQ(
            log_.Has("SPECIAL_POINT holds " + std::to_string(c.stored) + ", outside 0 to 1000000; read as 0"),
            c.bad);
        // The bad value buys nothing and stays as it was.
        BuyButton(world_, 2, 11)->SetPopup();
        EXPECT_EQ(roots_.buy->ActiveSelf(), !c.bad);
        // Closed by hand, so the next case does not find the popup still open.
        roots_.buy->SetActive(false);
        EXPECT_EQ(UIShopManager::SPECIAL_POINT(), c.stored);
    }

    // A text where the points belong reads as 0 too.
    store_->SetString("SPECIAL_POINT", "lots");
    EXPECT_EQ(UIShopManager::CurrentSpecialPoint(), 0);

    // A flag that is neither 0 nor 1 is not owned: its item stays hidden and
    // drawing it makes it the player's.
    UIShopManager::SPECIAL_PANTS_59(7);
    special_->InitOpenItemList();
    EXPECT_TRUE(log_.Has("SPECIAL_PANTS_59 holds 7, neither 0 nor 1; read as not owned"));
    EXPECT_FALSE(Offered(Item("SPECIAL_PANTS_59")));
    EXPECT_FALSE(special_->BuyCheck(1, 2)->ActiveSelf());
    // Replaces the text stored above, so the draw starts from a known 0.
    UIShopManager::SPECIAL_POINT(0);
    Draw(world_, shop_, 1, 90, 2);
    EXPECT_EQ(UIShopManager::SPECIAL_PANTS_59(), 1);
    // A flag of 7 taken as owned would have paid 3 points for this grade 3 roll.
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 0);
}

TEST_F(ShopTest, OwnedItemsAreOfferedWhenTheShopOpensAndNothingIsHidden) {
    UIShopManager::SPECIAL_ACC_120(1);
    UIShopManager::SPECIAL_BGITEM_60(1);
    ButtonOf(Item("SPECIAL_TOP_100"))->GetObject()->SetActive(true);  // shown by something else
    // Shows the buttons of owned items but hides none, so a button switched on elsewhere stays on.
    special_->InitOpenItemList();
    EXPECT_TRUE(Offered(Item("SPECIAL_ACC_120")));
    EXPECT_TRUE(Offered(Item("SPECIAL_BGITEM_60")));
    EXPECT_TRUE(special_->BuyCheck(2, 10)->ActiveSelf());
    EXPECT_TRUE(special_->BuyCheck(1, 8)->ActiveSelf());
    // The badge marks an item just won or bought; one owned before the shop opened gets none.
    EXPECT_FALSE(Badged(Item("SPECIAL_ACC_120")));
    EXPECT_TRUE(Offered(Item("SPECIAL_TOP_100")));
    EXPECT_FALSE(Offered(Item("SPECIAL_ACC_121")));
}

TEST_F(ShopTest, TheShopOpensOnTheCoversAndClosesItsLists) {
    engine::Object* window = roots_.shop->Parent();
    UIShopManager::SPECIAL_POINT(12);
    // Switching the window off and on plays the player opening the shop, which refreshes the
    // points and returns to the covers.
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_EQ(Text(shop_->text_MaxSpecialPoint), "x12");
    auto shown = [](const engine::Ref<engine::Object>& o) { return o.Get()->ActiveSelf(); };
    EXPECT_TRUE(shown(shop_->g_SpecialLookBook[0]) && shown(shop_->g_SpecialLookBook[1]));
    EXPECT_FALSE(shown(shop_->g_UIShop_Special_ItemList[0]) || shown(shop_->g_UIShop_Special_ItemList[1]));

    // Sets count from 1 and the arrays from 0, so set 2 is entry 1; set 1 must not move.
    shop_->ShowSpecial_ItemList(2);
    EXPECT_FALSE(shown(shop_->g_SpecialLookBook[1]));
    EXPECT_TRUE(shown(shop_->g_UIShop_Special_ItemList[1]));
    EXPECT_TRUE(shown(shop_->g_SpecialLookBook[0]));
    shop_->HideSpecial_ItemList(2);
    EXPECT_TRUE(shown(shop_->g_SpecialLookBook[1]));
    EXPECT_FALSE(shown(shop_->g_UIShop_Special_ItemList[1]));

    shop_->ShowSpecial_ItemList(1);
    // Closed with a list still open: the next opening must not start inside it.
    window->SetActive(false);
    EXPECT_FALSE(shown(shop_->g_UIShop_Special_ItemList[0]));
    shop_->ShowSpecial_ItemList(5);  // no such set: nothing moves
    EXPECT_TRUE(shown(shop_->g_SpecialLookBook[0]));
}

TEST_F(ShopTest, TheAdvertButtonAsksForTheDraw) {
    AdManager* ads = AdManager::_incetance;
    ASSERT_NE(ads, nullptr);
    // An advert has to be loaded first, or asking for one would have nothing to show.
    auto ad = ads_->AnswerLoad();
    shop_->SetSpecialAdsItem(2);
    EXPECT_EQ(UIShopManager::m_iSpecialAdsIndex, 2);
    // Type 4 stands while the shop waits for its reward and is back to 0 once the draw is done.
    EXPECT_EQ(AdManager::m_iRewardVideoType, 4);
    EXPECT_EQ(ad->Shows(), 1);
    ad->EarnReward();
    // Grade 3, place 0 of set 2, which is SPECIAL_ONEPICE_56. Setting the numbers after the reward
    // is early enough, because the draw waits for the next step.
    world_.scriptedInts = {100, 0};
    EXPECT_FALSE(roots_.result->ActiveSelf());
    world_.Step();
    EXPECT_TRUE(roots_.result->ActiveSelf());
    EXPECT_EQ(UIShopManager::SPECIAL_ONEPICE_56(), 1);
    EXPECT_EQ(AdManager::m_iRewardVideoType, 0);
}

}  // namespace

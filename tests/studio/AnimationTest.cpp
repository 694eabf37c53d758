#include "engine/Picture.h"
#include "studio/StudioFixture.h"

using engine::Vec3;

namespace {

struct Animation : StudioWorld {
    void SetUp() override {
        StudioWorld::SetUp();
        EnterBasic();
    }
};

TEST_F(Animation, PictureCyclingDecorationsShowEachFrameForItsDelay) {
    // Decoration 22 cycles through its pictures; the loop picks it up on its next pass.
    model->SetCharacter_BackDeco(22, nullptr);
    const auto& frames = model->c_HaveBackDeco[22].sprite_HaveBackDeco;
    ASSERT_GE(frames.size(), 3u);
    DecoObject* deco = SpriteManager::lst_CurrentBackDeco_StudioBasic[0].Get();
    std::vector<engine::SpriteRef> seen;
    for (int f = 0; f < 45 * 3; ++f) {
        world.Step();
        if (seen.empty() || seen.back() != deco->sprite_Image->sprite)
            seen.push_back(deco->sprite_Image->sprite);
    }
    // In order, round and round.
    ASSERT_GE(seen.size(), frames.size() + 2);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].get(), frames[i % frames.size()].get()) << i;
    // Each picture for 0.22 s: 3 seconds show about 13 of them.
    EXPECT_NEAR(static_cast<double>(seen.size()), 3.0 / 0.22, 1.5);
}

TEST_F(Animation, BobbingDecorationsRestAndDropInTurn) {
    model->SetCharacter_BackDeco(7, nullptr);
    model->SetCharacter_BackDeco(5, nullptr);  // a still one
    DecoObject* bob = SpriteManager::lst_CurrentBackDeco_StudioBasic[0].Get();
    DecoObject* still = SpriteManager::lst_CurrentBackDeco_StudioBasic[1].Get();
    Vec3 home = bob->v3_originPos;
    int low = 0, high = 0;
    for (int f = 0; f < 45 * 4; ++f) {
        world.Step();
        Vec3 p = bob->t_transform->localPosition;
        if (p == home)
            ++high;
        else if (p == home + Vec3{0, -2.5f, 0})
            ++low;
        else
            ADD_FAILURE() << p.y;
        EXPECT_EQ(still->t_transform->localPosition, still->v3_originPos);
    }
    // Half of the time at home, half of it 2.5 lower.
    EXPECT_NEAR(low, high, 45 * 0.4 + 2);
    EXPECT_GT(low, 45);
}

TEST_F(Animation, DecorationsThrownAwayMidCycleAreLeftAlone) {
    model->SetCharacter_BackDeco(3, nullptr);
    model->SetCharacter_BackDeco(6, nullptr);
    Seconds(0.3);
    trash->iTapIndex = 2;
    trash->SetClick();
    Seconds(2);
    EXPECT_EQ(TheBoard()->ChildCount(), 0u);
}

TEST_F(Animation, EveryCopyOnTheBoardBlinksAtTheSameMoment) {
    for (int i = 0; i < 3; ++i) model->SetCharacterCopy_BasicStudio(1 + i % 2);
    std::vector<engine::SpriteRef> open;
    for (auto& c : SpriteManager::lst_CurrentCharacter_StudioBasic)
        open.push_back(c.Get()->sprite_EyeLine->sprite);
    // The frame at which each copy first closes its eyes (a blink may be doubled, one copy at a time).
    std::vector<int> firstClosed(open.size(), -1);
    for (int f = 0; f < 45 * 5; ++f) {
        world.Step();
        for (size_t i = 0; i < open.size(); ++i)
            if (firstClosed[i] < 0 &&
                SpriteManager::lst_CurrentCharacter_StudioBasic[i].Get()->sprite_EyeLine->sprite != open[i])
                firstClosed[i] = f;
    }
    EXPECT_GE(firstClosed[0], 0);
    EXPECT_EQ(firstClosed[1], firstClosed[0]);
    EXPECT_EQ(firstClosed[2], firstClosed[0]);
}

}  // namespace

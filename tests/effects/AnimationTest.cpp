#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "effects/Animation2d.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Waits of n + 0.5 frames end after n + 1 frames at the fixed 1/45 s, so no
// check sits on a rounding edge.
constexpr float Frames(float n) {
    return n / 45.0f;
}

struct Strip {
    Object* root = nullptr;
    Animation2d* anim = nullptr;
    std::vector<Object*> frames;

    std::string Showing() const {
        std::string s;
        for (Object* f : frames) s += f->ActiveSelf() ? '1' : '0';
        return s;
    }
};

Strip MakeStrip(World& world, int type, std::string initial) {
    Strip s;
    world.BeginBatch();
    s.root = Object::Create("anim");
    for (size_t i = 0; i < initial.size(); ++i) {
        Object* f = Object::Create("frame" + std::to_string(i), s.root);
        f->SetActive(initial[i] == '1');
        s.frames.push_back(f);
    }
    s.anim = s.root->AddComponent<Animation2d>();
    s.anim->iAnimationType = type;
    s.anim->fStartDelay = Frames(4.5f);
    s.anim->fAnimationGapTime = Frames(10.5f);
    for (Object* f : s.frames) s.anim->g_AnimationImage.emplace_back(f);
    world.EndBatch();
    return s;
}

void StepTo(World& world, uint64_t frame) {
    while (world.FrameCount() < frame) world.Step();
}

struct AnimationCase {
    const char* name;
    int type;
    const char* initial;
    std::vector<std::pair<uint64_t, std::string>> expected;  // frame -> frames showing
};

}  // namespace

TEST(Animation2d, FramesFollowTheirTimesFromActivation) {
    const AnimationCase cases[] = {
        // Play once: delay 4.5 frames, then each frame for 10.5. The layout's frames
        // are not hidden first, and the last one goes when its time is up.
        {"once",
         0,
         "111",
         {{0, "111"},
          {4, "111"},
          {5, "111"},
          {15, "111"},
          {16, "011"},
          {27, "001"},
          {37, "001"},
          {38, "000"},
          {80, "000"}}},
        {"once from hidden", 0, "000", {{4, "000"}, {5, "100"}, {16, "010"}, {27, "001"}, {38, "000"}}},
        // Loop: everything hidden but the first at once, then round and round.
        {"loop", 2, "011", {{0, "100"}, {10, "100"}, {11, "010"}, {22, "001"}, {33, "100"}, {44, "010"}}},
        {"other type", 1, "101", {{0, "101"}, {40, "101"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Strip s = MakeStrip(world, c.type, c.initial);
        for (const auto& [frame, showing] : c.expected) {
            StepTo(world, frame);
            EXPECT_EQ(s.Showing(), showing) << "at frame " << frame;
        }
    }
}

TEST(Animation2d, SwitchingOffStopsItAndSwitchingOnStartsAgain) {
    World world;
    Strip s = MakeStrip(world, 2, "000");
    StepTo(world, 12);
    EXPECT_EQ(s.Showing(), "010");
    s.root->SetActive(false);
    StepTo(world, 40);
    EXPECT_EQ(s.Showing(), "010");
    s.root->SetActive(true);
    EXPECT_EQ(s.Showing(), "100");
    StepTo(world, 50);
    EXPECT_EQ(s.Showing(), "100");
    StepTo(world, 51);
    EXPECT_EQ(s.Showing(), "010");

    // A play-once strip switched on again waits its delay again.
    Strip once = MakeStrip(world, 0, "000");
    StepTo(world, 51 + 20);
    EXPECT_EQ(once.Showing(), "010");
    once.root->SetActive(false);
    once.root->SetActive(true);
    StepTo(world, 71 + 4);
    EXPECT_EQ(once.Showing(), "010");
    StepTo(world, 71 + 5);
    EXPECT_EQ(once.Showing(), "110");
}

TEST(Animation2d, MissingFramesAreSkipped) {
    World world;
    Strip s = MakeStrip(world, 2, "000");
    Destroy(s.frames[1]);
    s.frames.erase(s.frames.begin() + 1);
    StepTo(world, 34);
    EXPECT_EQ(s.Showing(), "10");
}

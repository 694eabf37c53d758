/*
 * Steps a world frame by frame to check when delayed calls run: once, when due, not after their
 * owner was switched off, and a frame later when queued from inside another call.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

using namespace engine;

namespace {
class Owner : public Component {};

void StepFrames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step();
}
}  // namespace

TEST(DelayedCalls, RunOnceAndAreDroppedWithTheirOwner) {
    World world;
    auto* s = Object::Create("s")->AddComponent<Owner>();
    int calls = 0;
    // At 45 frames a second, 1.5 s falls between frame 67 and frame 68 (1.511 s).
    s->Invoke([&] { ++calls; }, 1.5);
    StepFrames(world, 67);  // 1.489 s
    EXPECT_EQ(calls, 0);
    world.Step();
    EXPECT_EQ(calls, 1);
    StepFrames(world, 100);
    EXPECT_EQ(calls, 1);

    // Falls due on the fifth frame, while the owner is inactive.
    s->Invoke([&] { ++calls; }, 0.1);
    s->GetObject()->SetActive(false);
    StepFrames(world, 20);
    s->GetObject()->SetActive(true);
    StepFrames(world, 20);
    EXPECT_EQ(calls, 1);
}

TEST(DelayedCalls, ACallAddedByACallWaitsForALaterFrame) {
    World world;
    auto* s = Object::Create("s")->AddComponent<Owner>();
    std::vector<uint64_t> frames;
    s->Invoke(
        [&] {
            frames.push_back(world.FrameCount());
            s->Invoke([&] { frames.push_back(world.FrameCount()); }, 0);
        },
        0);
    StepFrames(world, 3);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

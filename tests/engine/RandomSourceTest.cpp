/*
 * Checks a World's random numbers: their ranges, that a seed repeats them, and that scripted
 * values replace them.
 */
#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include "engine/World.h"

using namespace engine;

TEST(RandomSource, RangesAndSeeding) {
    World world;
    world.SeedRandom(7);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        int v = world.RandomInt(3, 17);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 17);
        first.push_back(v);
        float f = world.RandomFloat(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    world.SeedRandom(7);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(world.RandomInt(3, 17), first[i]);
        // Keeps the order of calls the same as in the first loop.
        world.RandomFloat(0.5f, 1.5f);
    }
    EXPECT_EQ(world.RandomInt(4, 4), 4);
    world.scriptedInts = {9, 1};
    // Scripted values come out in order, even outside the range asked for.
    EXPECT_EQ(world.RandomInt(0, 2), 9);
    EXPECT_EQ(world.RandomInt(0, 2), 1);
}

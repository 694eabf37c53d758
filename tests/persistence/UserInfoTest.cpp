/*
 * Checks that a second UserInfo component gives way to the first, which stays the registered
 * instance.
 */
#include "persistence/UserInfo.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"

TEST(UserInfo, FirstInstanceStaysASecondIsDestroyed) {
    engine::World world;
    engine::LogCapture log;
    UserInfo* first = engine::Object::Create("UserInfo")->AddComponent<UserInfo>();
    EXPECT_EQ(UserInfo::Instance(), first);
    engine::Object::Create("UserInfo")->AddComponent<UserInfo>();
    // A whole frame passes first, so a destruction deferred within it is done.
    world.Step();
    EXPECT_TRUE(log.Has("A singleton already exists! Destroying new one."));
    EXPECT_EQ(UserInfo::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<UserInfo>().size(), 1u);
}

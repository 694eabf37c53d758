/*
 * Checks that the first Singleton component of a class stays the instance, that a later one is
 * destroyed with a warning, and that Instance makes a new object when none is left.
 */
#include "engine/Singleton.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

namespace {
class Jukebox : public Singleton<Jukebox> {};
}  // namespace

TEST(Singleton, KeepsTheFirstAndDestroysLaterOnes) {
    LogCapture log;
    World world;
    auto* first = Object::Create("Jukebox")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::_instance, first);
    Object* second = Object::Create("Jukebox2");
    second->AddComponent<Jukebox>();
    EXPECT_TRUE(log.Has("A singleton already exists! Destroying new one."));
    // The rejected object goes during this step, not at once.
    world.Step();
    EXPECT_EQ(world.FindObject("Jukebox2"), nullptr);
    EXPECT_EQ(Jukebox::Instance("Jukebox"), first);

    // Once gone, Instance makes a new object named after the class.
    Destroy(first->GetObject());
    world.Step();
    // The pointer is cleared with its object, so Instance cannot return a dead component.
    EXPECT_EQ(Jukebox::_instance, nullptr);
    Jukebox* made = Jukebox::Instance("Jukebox");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject()->Name(), "Jukebox");
}

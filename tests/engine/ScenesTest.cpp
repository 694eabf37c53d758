#include "engine/Scenes.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

TEST(Scenes, ObjectsKeptAcrossScenesSurviveALoad) {
    World::RegisterScene("First", [] { Object::Create("scenery"); });
    World::RegisterScene("Second", [] { Object::Create("other"); });
    World world;
    world.LoadSceneNow("First");
    Object* kept = Object::Create("music");
    KeepAcrossScenes(kept);

    auto load = world.LoadSceneAsync("Second");
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(world.FindObject("scenery"), nullptr);
    world.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(world.FindObject("scenery"), nullptr);
    EXPECT_NE(world.FindObject("other"), nullptr);
    EXPECT_EQ(world.FindObject("music"), kept);
    EXPECT_EQ(world.SceneName(), "Second");
}

TEST(Scenes, AnUnknownSceneIsLoggedAndTheCurrentOneStays) {
    LogCapture log;
    World::RegisterScene("Stays", [] { Object::Create("here"); });
    World world;
    world.LoadSceneNow("Stays");
    world.LoadScene("Nowhere");
    world.Step();
    EXPECT_TRUE(log.Has("There is no scene named Nowhere"));
    EXPECT_EQ(world.SceneName(), "Stays");
    EXPECT_NE(world.FindObject("here"), nullptr);
}

TEST(Scenes, OnlyARootObjectIsKept) {
    LogCapture log;
    World world;
    Object* root = Object::Create("root");
    Object* child = Object::Create("child", root);
    KeepAcrossScenes(child);
    EXPECT_TRUE(log.Has("Only a root object can be kept across scenes: child"));
    EXPECT_EQ(child->Parent(), root);
}

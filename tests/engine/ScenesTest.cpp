/*
 * Checks what replacing one scene with another does to the objects in a World. Builder functions
 * are registered by scene name before any World exists, then a World runs them either at once,
 * through LoadSceneNow, or during a later Step. The tests look objects up by name before and after
 * the switch to see which were dropped, kept or created.
 */
#include "engine/Scenes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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

    // The request alone changes nothing: the old scene stays whole and isDone stays false until
    // the next Step makes the switch.
    auto load = world.LoadSceneAsync("Second");
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(world.FindObject("scenery"), nullptr);
    world.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(world.FindObject("scenery"), nullptr);
    EXPECT_NE(world.FindObject("other"), nullptr);
    // Compares pointers, so the kept object must be the same one and not a copy made for the new
    // scene.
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
    // A refused request must also leave the hierarchy alone, with the child still under its
    // parent.
    EXPECT_EQ(child->Parent(), root);
}

namespace {
int created = 0;
struct CountsCreation : Component {
    void OnCreated() override { ++created; }
};
}  // namespace

// A scene built in steps comes over the frames after the load, its
// components created together once the last step has run; a load or a
// shutdown meanwhile drops the half-built scene and creates none of it.
TEST(Scenes, ASceneBuiltInStepsComesOverFramesAndALoadMeanwhileDropsIt) {
    World::RegisterScene("Before", [] { Object::Create("before"); });
    // The first step sleeps for the whole build budget, which pushes the second into the next
    // frame. Without the sleep both could run in one Step, and the half-built state checked below
    // would never be seen.
    Scenes::RegisterInSteps("InSteps", {[] {
                                            Object::Create("first")->AddComponent<CountsCreation>();
                                            // Longer than the budget leaves for another step.
                                            std::this_thread::sleep_for(
                                                std::chrono::duration<double>(Scenes::kBuildBudgetSeconds));
                                        },
                                        [] { Object::Create("second")->AddComponent<CountsCreation>(); }});
    World world;
    created = 0;
    world.LoadSceneNow("Before");
    world.LoadScene("InSteps");
    world.Step();
    EXPECT_TRUE(world.SceneBuilding());
    EXPECT_TRUE(world.ScreenHeld());
    EXPECT_EQ(world.FindObject("before"), nullptr);
    EXPECT_NE(world.FindObject("first"), nullptr);
    EXPECT_EQ(world.FindObject("second"), nullptr);
    // The first object can already be found, but its component has not had OnCreated; both calls
    // come after the second step, taking the count from 0 to 2.
    EXPECT_EQ(created, 0);
    world.Step();
    EXPECT_FALSE(world.SceneBuilding());
    EXPECT_NE(world.FindObject("second"), nullptr);
    EXPECT_EQ(created, 2);

    for (const char* meanwhile : {"load", "shutdown"}) {
        created = 0;
        world.LoadScene("InSteps");
        world.Step();
        ASSERT_TRUE(world.SceneBuilding()) << meanwhile;
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses, not text.
        if (std::string(meanwhile) == "load")
            world.LoadSceneNow("Before");
        else
            world.Shutdown();
        EXPECT_FALSE(world.SceneBuilding()) << meanwhile;
        EXPECT_EQ(world.FindObject("first"), nullptr) << meanwhile;
        // One more frame gives any leftover build step the chance to run, so a count still at 0
        // shows the build was really dropped.
        world.Step();
        EXPECT_EQ(created, 0) << meanwhile;
    }
    // Built at once, it is the same scene.
    world.LoadSceneNow("InSteps");
    EXPECT_NE(world.FindObject("first"), nullptr);
    EXPECT_NE(world.FindObject("second"), nullptr);
    EXPECT_EQ(created, 2);
}

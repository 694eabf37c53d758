#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "support/Recorder.h"

using namespace engine;

using Journal = std::vector<std::string>;

TEST(Lifecycle, SceneCreatesEverythingBeforeAnyStart) {
    Journal j;
    World::RegisterScene("LifecycleScene", [&] {
        Object* a = Object::Create("a");
        a->AddComponent<Recorder>(&j, "a");
        Object* b = Object::Create("b", a);
        b->AddComponent<Recorder>(&j, "b");
        Object* hidden = Object::Create("hidden");
        hidden->AddComponent<Recorder>(&j, "hidden");
        hidden->SetActive(false);
    });
    World world;
    world.LoadSceneNow("LifecycleScene");
    EXPECT_EQ(j, (Journal{"a:created", "b:created", "a:enabled", "b:enabled"}));
    j.clear();
    world.Step();
    EXPECT_EQ(j, (Journal{"a:start", "b:start"}));

    // An inactive object is created the first time it becomes active.
    j.clear();
    world.FindObject("hidden")->SetActive(true);
    EXPECT_EQ(j, (Journal{"hidden:created", "hidden:enabled"}));
}

TEST(Lifecycle, SwitchingAnAncestorEnablesAndDisablesTheSubtree) {
    Journal j;
    World world;
    Object* a = Object::Create("a");
    Object* b = Object::Create("b", a);
    Object* c = Object::Create("c", b);
    b->AddComponent<Recorder>(&j, "b");
    c->AddComponent<Recorder>(&j, "c");
    c->SetActive(false);
    j.clear();

    a->SetActive(false);
    EXPECT_EQ(j, (Journal{"b:disabled"}));  // c was off already
    j.clear();
    a->SetActive(true);
    EXPECT_EQ(j, (Journal{"b:enabled"}));
    j.clear();
    c->SetActive(true);
    EXPECT_EQ(j, (Journal{"c:enabled"}));
}

TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    Journal j;
    World world;
    auto* r = Object::Create("a")->AddComponent<Recorder>(&j, "a");
    r->logUpdates = true;
    j.clear();
    world.Step();
    world.Step();
    r->GetObject()->SetActive(false);
    r->GetObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(j, (Journal{"a:start", "a:update", "a:update", "a:disabled", "a:enabled", "a:update"}));
}

TEST(Lifecycle, ADisabledComponentIsNotUpdated) {
    Journal j;
    World world;
    auto* r = Object::Create("a")->AddComponent<Recorder>(&j, "a");
    r->logUpdates = true;
    world.Step();
    j.clear();
    r->SetEnabled(false);
    world.Step();
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(j, (Journal{"a:disabled", "a:enabled", "a:update"}));
}

TEST(Lifecycle, DestroyRunsDisabledThenDestroyedAtTheEndOfTheFrame) {
    Journal j;
    World world;
    Object* a = Object::Create("a");
    a->AddComponent<Recorder>(&j, "a");
    Object::Create("child", a)->AddComponent<Recorder>(&j, "child");
    world.Step();
    j.clear();
    Destroy(a);
    EXPECT_TRUE(j.empty());
    world.Step();
    EXPECT_EQ(j, (Journal{"a:disabled", "child:disabled", "a:destroyed", "child:destroyed"}));
}

TEST(Lifecycle, ObjectsKeptAcrossScenesSurviveALoad) {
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

namespace {
class Jukebox : public Singleton<Jukebox> {};
}  // namespace

TEST(Lifecycle, SingletonKeepsTheFirstAndDestroysLaterOnes) {
    LogCapture log;
    World world;
    auto* first = Object::Create("Jukebox")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::_instance, first);
    Object* second = Object::Create("Jukebox2");
    second->AddComponent<Jukebox>();
    EXPECT_TRUE(log.Has("A singleton already exists! Destroying new one."));
    world.Step();
    EXPECT_EQ(world.FindObject("Jukebox2"), nullptr);
    EXPECT_EQ(Jukebox::Instance("Jukebox"), first);

    // Once gone, Instance makes a new object named after the class.
    Destroy(first->GetObject());
    world.Step();
    EXPECT_EQ(Jukebox::_instance, nullptr);
    Jukebox* made = Jukebox::Instance("Jukebox");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject()->Name(), "Jukebox");
}

TEST(Lifecycle, RandomRangesAndSeeding) {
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
        world.RandomFloat(0.5f, 1.5f);
    }
    EXPECT_EQ(world.RandomInt(4, 4), 4);
    world.scriptedInts = {9, 1};
    EXPECT_EQ(world.RandomInt(0, 2), 9);
    EXPECT_EQ(world.RandomInt(0, 2), 1);
}

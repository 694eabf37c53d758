#include <gtest/gtest.h>

#include "engine/Log.h"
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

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

namespace {

// No update of its own.
class Plain : public Component {};

// Only a late update of its own.
class LateOnly : public Component {
public:
    explicit LateOnly(Journal* j) : journal(j) {}
    void OnLateUpdate() override { journal->push_back("late"); }
    Journal* journal;
};

// Switches another component on and one off in its update.
class Switcher : public Component {
public:
    void OnUpdate() override {
        if (on) on->SetEnabled(true);
        if (off) off->SetEnabled(false);
        on = off = nullptr;
    }
    Component* on = nullptr;
    Component* off = nullptr;
};

}  // namespace

// Components without an update of their own are left out of the frames'
// updates; the others keep theirs, in the order they were made, whether
// they were off at first, have only a late update, or were made among
// components that went.
TEST(Lifecycle, OnlyComponentsWithUpdatesOfTheirOwnAreUpdatedInOrder) {
    Journal j;
    World world;
    Object* plain = Object::Create("plain");
    plain->AddComponent<Plain>();
    auto* a = Object::Create("a")->AddComponent<Recorder>(&j, "a");
    auto* late = Object::Create("late")->AddComponent<LateOnly>(&j);
    auto* off = Object::Create("off")->AddComponent<Recorder>(&j, "off");
    Object* gone = Object::Create("gone");
    gone->AddComponent<Plain>();
    auto* b = Object::Create("b")->AddComponent<Recorder>(&j, "b");
    for (auto* r : {a, off, b}) r->logUpdates = true;
    off->SetEnabled(false);
    world.Step();
    world.Step();
    Destroy(gone);
    world.Step();
    off->SetEnabled(true);
    j.clear();
    world.Step();
    EXPECT_EQ(j, (Journal{"off:start", "a:update", "off:update", "b:update", "late"}));
    (void)late;
    (void)plain;
}

// What an update switches on or off counts in the same pass, for the
// components made after it.
TEST(Lifecycle, AComponentSwitchedByAnUpdateCountsInTheSamePass) {
    Journal j;
    World world;
    auto* first = Object::Create("first")->AddComponent<Recorder>(&j, "first");
    auto* switcher = Object::Create("switcher")->AddComponent<Switcher>();
    auto* later = Object::Create("later")->AddComponent<Recorder>(&j, "later");
    auto* last = Object::Create("last")->AddComponent<Recorder>(&j, "last");
    for (auto* r : {first, later, last}) r->logUpdates = true;
    world.Step();
    later->SetEnabled(false);
    world.Step();
    j.clear();
    switcher->on = later;
    switcher->off = last;
    world.Step();
    EXPECT_EQ(j, (Journal{"first:update", "later:enabled", "last:disabled", "later:update"}));
    j.clear();
    world.Step();
    EXPECT_EQ(j, (Journal{"first:update", "later:update"}));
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

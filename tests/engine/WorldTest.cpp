#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

// The order of one frame, as the game relies on it.
namespace {

using Journal = std::vector<std::string>;

class Step : public Component {
public:
    Step(Journal* j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    Object* destroyOnUpdate = nullptr;

    void OnUpdate() override {
        Note("update");
        if (destroyOnUpdate) Destroy(std::exchange(destroyOnUpdate, nullptr));
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    Routine Outer() {
        co_await NextFrame();
        Note("outer");
        StartRoutine(Inner());
    }
    Routine Inner() {
        Note("inner starts");
        co_await Wait(0);
        Note("inner resumes");
    }

    void Note(const std::string& what) {
        j_->push_back(tag_ + ":" + what + "@" + std::to_string(World::Current().FrameCount()));
    }

private:
    Journal* j_;
    std::string tag_;
};

}  // namespace

TEST(World, ARoutineStartedDuringAResumeWaitsForTheNextFrame) {
    Journal j;  // outlives the world, whose shutdown still writes to it
    World world;
    auto* s = Object::Create("s")->AddComponent<Step>(&j, "s");
    world.Step();  // starts the component
    j.clear();
    s->StartRoutine(s->Outer());
    world.Step();
    world.Step();
    std::erase_if(j, [](const std::string& e) {
        return e.find("update") != std::string::npos || e.find("late") != std::string::npos;
    });
    EXPECT_EQ(j, (Journal{"s:outer@2", "s:inner starts@2", "s:inner resumes@3"}));
}

TEST(World, DestructionComesLastAfterTheDrawing) {
    Journal j;  // outlives the world, whose shutdown still writes to it
    World world;
    auto* killer = Object::Create("killer")->AddComponent<Step>(&j, "killer");
    Object* victim = Object::Create("victim");
    victim->AddComponent<Step>(&j, "victim");
    world.onDraw = [&] { j.push_back("draw"); };
    world.Step();
    j.clear();
    killer->destroyOnUpdate = victim;
    world.Step();
    // The victim is marked in the killer's update: it still gets this frame's
    // updates and is drawn, and goes only after the drawing.
    EXPECT_EQ(j, (Journal{"killer:update@2", "victim:update@2", "killer:late@2", "victim:late@2", "draw",
                          "victim:disabled@2", "victim:destroyed@2"}));
    EXPECT_EQ(world.FindObject("victim"), nullptr);
}

TEST(World, CallsPostedFromAnotherThreadRunFirstInTheNextFrame) {
    Journal j;  // outlives the world, whose shutdown still writes to it
    World world;
    Object::Create("s")->AddComponent<Step>(&j, "s");
    world.Step();
    j.clear();
    std::thread([&] { world.Post([&] { j.push_back("posted"); }); }).join();
    EXPECT_TRUE(j.empty());
    world.Step();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0], "posted");
    EXPECT_EQ(j[1], "s:update@2");
}

TEST(World, ASceneLoadedDuringAFrameReplacesItAfterTheDestruction) {
    Journal j;
    World::RegisterScene("WorldTestNext", [&] { j.push_back("next built"); });
    World world;
    Object* old = Object::Create("old");
    old->AddComponent<Step>(&j, "old");
    world.Step();
    j.clear();
    world.LoadScene("WorldTestNext");
    EXPECT_NE(world.FindObject("old"), nullptr);
    world.Step();
    EXPECT_EQ(j, (Journal{"old:update@2", "old:late@2", "old:disabled@2", "old:destroyed@2", "next built"}));
    EXPECT_EQ(world.SceneName(), "WorldTestNext");
}

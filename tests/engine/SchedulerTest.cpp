/*
 * Checks when routines, coroutines owned by a component, run and when they end. A Stepper adds a
 * note with the frame number each time one of its routines gets going again, and the tests step a
 * World by hand and compare the notes with the frames worked out from the wait times. StartRoutine
 * runs a routine up to its first wait, and later Step calls carry it on.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

using namespace engine;

namespace {

// Notes the frame at which each step of its routines runs.
class Stepper : public Component {
public:
    std::vector<std::string> notes;

    Routine Steps(double first, double second) {
        notes.push_back("a@" + std::to_string(Time::frameCount()));
        co_await Wait(first);
        notes.push_back("b@" + std::to_string(Time::frameCount()));
        co_await Wait(second);
        notes.push_back("c@" + std::to_string(Time::frameCount()));
    }

    // The tag is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary string would dangle after the first wait.
    Routine Frames(std::string tag) {
        co_await NextFrame();
        notes.push_back(tag + "@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        notes.push_back(tag + "-end@" + std::to_string(Time::frameCount()));
    }
};

void StepFrames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step();
}

}  // namespace

TEST(Scheduler, RunAtOnceToTheFirstWaitThenOnTheFirstFrameAfterTheTime) {
    World world;
    auto* s = Object::Create("s")->AddComponent<Stepper>();
    s->StartRoutine(s->Steps(0.06, 0.1));
    EXPECT_EQ(s->notes, (std::vector<std::string>{"a@0"}));
    // 0.06 s at 1/45 s a frame is passed at frame 3 (0.0667 s); 0.1 s more at frame 8 (0.178 s).
    StepFrames(world, 10);
    EXPECT_EQ(s->notes, (std::vector<std::string>{"a@0", "b@3", "c@8"}));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST(Scheduler, ManyRunSideBySideAndEachCanBeStopped) {
    World world;
    auto* s = Object::Create("s")->AddComponent<Stepper>();
    s->StartRoutine(s->Steps(0.5, 0.5));
    RoutineHandle second = s->StartRoutine(s->Steps(0.1, 10));
    StepFrames(world, 10);  // 0.22 s
    s->StopRoutine(second);
    StepFrames(world, 40);
    // At 1/45 s a frame, 0.5 s is 22.5 frames, so the first routine resumes at frame 23 and again
    // at 46. The second resumes at frame 5 and is stopped at frame 10 during its 10 s wait, so it
    // never adds a c.
    EXPECT_EQ(s->notes, (std::vector<std::string>{"a@0", "a@0", "b@5", "b@23", "c@46"}));
}

TEST(Scheduler, NextFrameAndEndOfFrame) {
    World world;
    auto* s = Object::Create("s")->AddComponent<Stepper>();
    bool drawnBeforeEnd = false;
    // Exactly one note at drawing time means the NextFrame wait has ended and the EndOfFrame wait
    // has not, which puts drawing between the two.
    world.onDraw = [&] { drawnBeforeEnd = s->notes.size() == 1; };
    s->StartRoutine(s->Frames("x"));
    world.Step();
    EXPECT_TRUE(drawnBeforeEnd);
    EXPECT_EQ(s->notes, (std::vector<std::string>{"x@1", "x-end@1"}));
}

TEST(Scheduler, DeactivatingOrDestroyingTheOwnerStopsThem) {
    World world;
    auto* s = Object::Create("s")->AddComponent<Stepper>();
    s->StartRoutine(s->Steps(0.1, 0.1));
    s->GetObject()->SetActive(false);
    // Made active again before any frame runs, so the single note shows that deactivating ended
    // the routine for good rather than pausing it.
    s->GetObject()->SetActive(true);
    StepFrames(world, 20);
    EXPECT_EQ(s->notes.size(), 1u);

    // Switching only the component off keeps its routines going.
    s->StartRoutine(s->Steps(0.1, 0.1));
    s->SetEnabled(false);
    StepFrames(world, 20);
    // One note from the stopped routine plus three from this one, whose 0.2 s of waits fit in 20
    // frames (0.44 s).
    EXPECT_EQ(s->notes.size(), 4u);

    auto* t = Object::Create("t")->AddComponent<Stepper>();
    t->StartRoutine(t->Steps(0.1, 0.1));
    Destroy(t->GetObject());
    StepFrames(world, 20);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST(Scheduler, AnInactiveObjectCannotStartOne) {
    World world;
    auto* s = Object::Create("s")->AddComponent<Stepper>();
    s->GetObject()->SetActive(false);
    EXPECT_FALSE(s->StartRoutine(s->Steps(0.1, 0.1)).Valid());
    // Steps notes its a before its first wait, so no notes means the refused routine's body never
    // began.
    EXPECT_TRUE(s->notes.empty());
}

// Finished routines leave their places (and frames) to the next ones: a
// routine in a reused place runs its whole course, and stopping the old
// routine's handle leaves it alone.
TEST(Scheduler, ARoutineStartedWhereAFinishedOneWasRunsItsOwnCourse) {
    World world;
    auto* s = Object::Create("s")->AddComponent<Stepper>();
    RoutineHandle first = s->StartRoutine(s->Steps(0, 0));
    StepFrames(world, 3);
    ASSERT_EQ(world.RunningRoutineCount(), 0u);
    s->notes.clear();
    RoutineHandle second = s->StartRoutine(s->Steps(0.06, 0.1));
    EXPECT_NE(first, second);
    s->StopRoutine(first);
    StepFrames(world, 10);
    // Starting at frame 3, 0.06 s is passed three frames later at 6, and 0.1 s more, 4.5 frames,
    // at 11.
    EXPECT_EQ(s->notes, (std::vector<std::string>{"a@3", "b@6", "c@11"}));
}

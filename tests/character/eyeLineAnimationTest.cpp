#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/World.h"

using engine::Object;
using engine::World;

namespace {

std::string FrameName(int eyeLine, int frame) {
    return "eye" + std::to_string(eyeLine) + "_f" + std::to_string(frame);
}

// An eye line with the given number of frames, each a picture of its own name and size.
SpriteManager::cls_HaveEyeLine EyeLine(int eyeLine, int frames) {
    SpriteManager::cls_HaveEyeLine record;
    for (int f = 0; f < frames; ++f)
        record.sprite_HaveEyeLine.push_back(
            engine::Sprite::Solid(FrameName(eyeLine, f), 40 + eyeLine, 10 + f));
    return record;
}

// The frame on which a wait of `seconds`, begun on frame `from`, resumes.
int ResumeFrame(int from, double seconds) {
    // Counting begins one frame on, so even a wait of 0 takes a frame. With a step of 0.02 s, a
    // wait of 0.05 s from frame 0 passes over 0.02 and 0.04 and resumes on frame 3.
    int n = from + 1;
    while (n * World::kFixedStep < from * World::kFixedStep + seconds) ++n;
    return n;
}

// When each blink picture is set: (frame of the world, frame of the eye line).
using Timeline = std::vector<std::pair<int, int>>;

// Appends one run of 0, 1, 2, 1, 0 beginning on frame `start`; returns the frame its last wait ends on.
int AddBlink(Timeline& t, int start) {
    // A component outside any object, read for its defaults alone, so the timeline moves with
    // them.
    const eyeLineAnimation defaults;
    int at = start;
    for (int k = 0; k < 5; ++k) {
        // The picture is set before its wait, so the returned frame comes after the fifth wait,
        // when no picture is set.
        t.push_back({at, defaults.iFrameNum[k]});
        at = ResumeFrame(at, defaults.fFrameTime[k]);
    }
    return at;
}

class Blink : public ::testing::Test {
protected:
    static constexpr float kStartDelay = 0.25f;
    engine::LogCapture log;
    World world;
    SpriteManager* manager = nullptr;
    // Follows the newest layer made; Shown() reads through it.
    engine::Picture* layer = nullptr;
    eyeLineAnimation* blink = nullptr;
    // Shown before a blink so that its first, open-eye frame can be seen arriving.
    engine::SpriteRef marker = engine::Sprite::Solid("marker", 1, 1);

    void SetUp() override {
        manager = Object::Create("SpriteManager")->AddComponent<SpriteManager>();
        manager->c_HaveEyeLine = {EyeLine(0, 1), EyeLine(1, 3), EyeLine(2, 2)};
        // Published before the layer is made, since the component takes its model on being
        // switched on.
        SpriteManager::_incetance = manager;
        blink = MakeEyeLineLayer(1);
    }
    // The pointer is static, so it would otherwise carry over into the next test.
    void TearDown() override { SpriteManager::_incetance = nullptr; }

    eyeLineAnimation* MakeEyeLineLayer(int eyeLine) {
        Object* o = Object::Create("sprite_EyeLine");
        // Kept inactive while it is wired, so that switching it on finds the layer, delay and
        // index in place.
        o->SetActive(false);
        layer = o->AddComponent<engine::Picture>();
        auto* b = o->AddComponent<eyeLineAnimation>();
        b->_image_Sprite = layer;
        b->fStartDelay = kStartDelay;
        b->iEyeLineIndex = eyeLine;
        o->SetActive(true);
        return b;
    }

    std::string Shown() const { return layer->sprite ? layer->sprite->name : "(none)"; }

    // Takes a frame number of the world, not a count; a frame already reached means no step.
    void StepTo(int frame) {
        while (static_cast<int>(world.FrameCount()) < frame) world.Step();
    }

    // Steps through `frames` frames and checks the picture after each against the timeline.
    void ExpectTimeline(const Timeline& t, int eyeLine, int frames) {
        std::string expected = Shown();
        size_t next = 0;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            // Entries up to this frame are all taken, so one due at frame 0 is applied after the
            // first step.
            int now = static_cast<int>(world.FrameCount());
            while (next < t.size() && t[next].first <= now) expected = FrameName(eyeLine, t[next++].second);
            // On a mismatch this returns from the helper alone; the calling test goes on.
            ASSERT_EQ(Shown(), expected) << "frame " << now;
        }
    }

    int Warnings() const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.level == engine::Log::Level::Warning;
        return n;
    }
};

}  // namespace

TEST_F(Blink, SwitchingOnTakesTheCharacterModelAndOpensTheEyes) {
    EXPECT_EQ(blink->_spriteManager, manager);
    EXPECT_EQ(Shown(), FrameName(1, 0));

    // A component wired to its own model keeps it.
    SpriteManager* other = Object::Create("other")->AddComponent<SpriteManager>();
    // Position 1 holds the line named 8, so the picture tells which model was used while the index
    // stays 1.
    other->c_HaveEyeLine = {EyeLine(7, 1), EyeLine(8, 1)};
    blink->SetEnabled(false);
    blink->_spriteManager = other;
    blink->SetEnabled(true);
    EXPECT_EQ(Shown(), FrameName(8, 0));

    // Its model gone (a new game scene), the next switch-on takes the current one.
    engine::Destroy(other->GetObject());
    world.Step();
    EXPECT_FALSE(blink->_spriteManager);
    SpriteManager::_incetance = manager;
    blink->SetEnabled(false);
    blink->SetEnabled(true);
    EXPECT_EQ(blink->_spriteManager, manager);
    EXPECT_EQ(Shown(), FrameName(1, 0));
}

TEST_F(Blink, EyeLinesWithFewerThanThreeFramesNeverBlink) {
    for (int eyeLine : {0, 2}) {
        blink->iEyeLineIndex = eyeLine;
        layer->sprite = marker;
        blink->ShowAnim();
        EXPECT_EQ(world.RunningRoutineCount(), 0u) << eyeLine;
        StepTo(static_cast<int>(world.FrameCount()) + 60);
        EXPECT_EQ(Shown(), "marker") << eyeLine;
    }
    EXPECT_EQ(Warnings(), 0);
}

// The draw decides: 1 blinks once, 0 blinks again 0.05 s after the first blink ends.
TEST_F(Blink, BlinksThroughItsFramesAtTheirTimesAndEndsWithOpenEyes) {
    for (int draw : {1, 0}) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        const int request = static_cast<int>(world.FrameCount());
        Timeline t;
        int end = AddBlink(t, ResumeFrame(request, kStartDelay));
        if (draw == 0) end = AddBlink(t, ResumeFrame(end, 0.05));

        world.scriptedInts = {draw};
        layer->sprite = marker;
        blink->ShowAnim();
        ExpectTimeline(t, 1, end - request + 5);
        EXPECT_EQ(Shown(), FrameName(1, 0));
        // A second blink opens with the same frame 0, so the routine count, not the picture, shows
        // that none is under way.
        EXPECT_EQ(world.RunningRoutineCount(), 0u);
        EXPECT_TRUE(world.scriptedInts.empty());
    }
}

TEST_F(Blink, SwitchingOffAndOnMidBlinkOpensTheEyesAndTheBlinkGoesOn) {
    Timeline t;
    AddBlink(t, ResumeFrame(0, kStartDelay));
    world.scriptedInts = {1};
    blink->ShowAnim();

    StepTo(t[1].first);
    ASSERT_EQ(Shown(), FrameName(1, 1));
    blink->SetEnabled(false);
    EXPECT_EQ(Shown(), FrameName(1, 1));
    StepTo(t[2].first);
    EXPECT_EQ(Shown(), FrameName(1, 2)) << "the blink runs on while the component is off";

    blink->SetEnabled(true);
    EXPECT_EQ(Shown(), FrameName(1, 0));
    // The open eyes last until the frame before the next entry is due; one more step then shows
    // frame 1.
    StepTo(t[3].first - 1);
    EXPECT_EQ(Shown(), FrameName(1, 0));
    world.Step();
    EXPECT_EQ(Shown(), FrameName(1, 1));
    StepTo(t[4].first);
    EXPECT_EQ(Shown(), FrameName(1, 0));
}

TEST_F(Blink, HidingTheCharacterStopsTheBlink) {
    Timeline t;
    AddBlink(t, ResumeFrame(0, kStartDelay));
    world.scriptedInts = {0};
    blink->ShowAnim();
    StepTo(t[2].first);
    ASSERT_EQ(Shown(), FrameName(1, 2));

    blink->GetObject()->SetActive(false);
    StepTo(t[2].first + 60);
    EXPECT_EQ(Shown(), FrameName(1, 2));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);

    blink->GetObject()->SetActive(true);
    EXPECT_EQ(Shown(), FrameName(1, 0));
    // Sixty frames past the last check: switching the object back on does not resume the blink.
    StepTo(t[2].first + 120);
    EXPECT_EQ(Shown(), FrameName(1, 0));
}

TEST_F(Blink, ASwitchedOffComponentStartsNoBlink) {
    blink->SetEnabled(false);
    layer->sprite = marker;
    blink->ShowAnim();
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
    StepTo(60);
    EXPECT_EQ(Shown(), "marker");
}

TEST_F(Blink, GifAnimationBlinksOnceAtOnce) {
    Timeline t;
    const int end = AddBlink(t, 0);
    // Left in the queue unused; taken, it would have asked for a second blink.
    world.scriptedInts = {0};
    layer->sprite = marker;
    blink->GifAnimation();
    EXPECT_EQ(Shown(), FrameName(1, 0));
    ExpectTimeline(t, 1, end + 30);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
    EXPECT_EQ(world.scriptedInts.size(), 1u) << "an immediate blink draws nothing";
}

TEST_F(Blink, AnEyeLineOutsideTheCatalogueChangesNothing) {
    // The catalogue holds 0 to 2, so these lie one past each end.
    for (int eyeLine : {3, -1}) {
        SCOPED_TRACE("eye line " + std::to_string(eyeLine));
        engine::Log::ClearCaptured();
        layer->sprite = marker;
        blink->iEyeLineIndex = eyeLine;
        blink->SetEnabled(false);
        blink->SetEnabled(true);
        EXPECT_EQ(Shown(), "marker");
        EXPECT_EQ(Warnings(), 1);

        blink->ShowAnim();
        EXPECT_EQ(world.RunningRoutineCount(), 0u);
        EXPECT_EQ(Warnings(), 2);
        EXPECT_TRUE(log.Has("eyeLineAnimation on sprite_EyeLine: eye line " + std::to_string(eyeLine) +
                            " is not in the catalogue"));
    }
}

TEST_F(Blink, AFrameTheEyeLineLacksIsSkipped) {
    blink->iFrameNum = {0, 1, 5, 1, 0};
    Timeline t;
    AddBlink(t, ResumeFrame(0, kStartDelay));
    world.scriptedInts = {1};
    blink->ShowAnim();
    StepTo(t[2].first);
    EXPECT_EQ(Shown(), FrameName(1, 1));
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Has("eyeLineAnimation on sprite_EyeLine: eye line 1 has no frame 5"));
    StepTo(t[4].first);
    EXPECT_EQ(Shown(), FrameName(1, 0));
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(Blink, WithoutACharacterModelNothingChanges) {
    // Cleared before the layer is made; doing it after would leave the component with the model it
    // had taken.
    SpriteManager::_incetance = nullptr;
    eyeLineAnimation* orphan = MakeEyeLineLayer(1);
    EXPECT_EQ(orphan->_spriteManager, nullptr);
    EXPECT_EQ(Shown(), "(none)");
    EXPECT_EQ(Warnings(), 1);
    orphan->ShowAnim();
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

/*
 * Tests the main controller's run settings, touch cursors, blink timer and two decoration loops.
 * The fixture wires a model, a frame manager, one main character and the GameManager in a single
 * batch, so the components find their references when it ends. Tests then put characters or
 * decorations where the controller looks for them, step the world at its fixed step, and read the
 * sprites and positions left behind. The studio lists and the frame index are static and shared
 * between tests, so they are reset before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"
#include "effects/ObjectPool.h"
#include "engine/Device.h"
#include "engine/Picture.h"
#include "engine/World.h"
#include "persistence/StoreFixture.h"
#include "studio/DecoObject.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

using engine::Object;

namespace {

// The name is what the tests compare, so the frame on show is known without looking at pixels.
engine::SpriteRef Pic(const std::string& name) {
    return engine::Sprite::Solid(name, 4, 4);
}

// A main controller over a model whose one eye line has three frames, and
// characters and decorations made here as the studio makes them.
class Controller : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Device::SetScreenSize(720, 1280);
        world.BeginBatch();
        Object* camera = Object::Create("Main Camera");
        camera->SetTag("MainCamera");
        // Half the height of the 1280 pixel screen, so one world unit is one pixel and touch
        // positions convert by plain subtraction.
        camera->AddComponent<engine::Camera>()->orthographicSize = 640;
        model = Object::Create("_spriteManager")->AddComponent<SpriteManager>();
        model->c_HaveEyeLine.push_back({{Pic("open"), Pic("half"), Pic("closed")}});
        for (int f = 0; f < 5; ++f) decoFrames.push_back(Pic("deco_f" + std::to_string(f)));
        model->c_HaveBackDeco.push_back({decoFrames});
        frames = Object::Create("_uiFrameManager")->AddComponent<UIFrameManager>();
        model->_uiFrameManager = frames;
        for (size_t kind = 1; kind <= 3; ++kind)
            frames->_uiFrameInfo[kind] = Object::Create("frame")->AddComponent<UIFrameInfo>();
        main = Character("main");
        model->_mainCharacterImage = main;
        game = Object::Create("_gameManager")->AddComponent<GameManager>();
        game->_spriteManager = model;
        world.EndBatch();
        SpriteManager::lst_CurrentCharacter_StudioBasic.clear();
        SpriteManager::lst_CurrentBackDeco_StudioBasic.clear();
        UIFrameManager::m_iCurrentFrameCharIndex = 0;
    }
    void TearDown() override {
        // Emptied before Shutdown, so the static lists do not go on naming objects of a world that
        // is gone.
        SpriteManager::lst_CurrentCharacter_StudioBasic.clear();
        SpriteManager::lst_CurrentBackDeco_StudioBasic.clear();
        UIFrameManager::m_iCurrentFrameCharIndex = 0;
        world.Shutdown();
        engine::Device::Reset();
        StoreTest::TearDown();
    }

    // Builds a character with just the parts a blink needs: the eye picture, and the animation
    // that points to it and to the model's frames. It is not put in any list; the test decides
    // where it is placed.
    CharacterImage* Character(const std::string& name) {
        Object* o = Object::Create(name);
        auto* c = o->AddComponent<CharacterImage>();
        auto* eye = Object::Create("sprite_EyeLine", o)->AddComponent<engine::Picture>();
        auto* blink = o->AddComponent<eyeLineAnimation>();
        blink->_spriteManager = model;
        blink->_image_Sprite = eye;
        c->_eyeLineAniamtion = blink;
        c->sprite_EyeLine = eye;
        return c;
    }
    // Both "half" and "closed" count as shut, so a blink is seen from its second frame on. A
    // picture with no sprite yet counts as open.
    static bool EyesShut(CharacterImage* c) {
        const engine::SpriteRef& shown = c->sprite_EyeLine.Get()->sprite;
        return shown && shown->name != "open";
    }

    // When each character's eyes first close, in frames from now, over a span of seconds.
    std::vector<int> FirstBlinks(const std::vector<CharacterImage*>& who, double seconds) {
        // An entry stays -1 when that character's eyes do not close within the span; once set, it
        // keeps the first frame found.
        std::vector<int> at(who.size(), -1);
        int n = static_cast<int>(seconds / engine::World::kFixedStep);
        for (int f = 0; f < n; ++f) {
            world.Step();
            for (size_t i = 0; i < who.size(); ++i)
                if (at[i] < 0 && EyesShut(who[i])) at[i] = f;
        }
        return at;
    }

    // Makes a decoration at home with the first frame showing. It joins the studio list only after
    // the batch has ended, so a loop that is already running meets it fully wired.
    DecoObject* Deco(int type, engine::Vec3 home) {
        world.BeginBatch();
        Object* o = Object::Create("DecoItem");
        auto* d = o->AddComponent<DecoObject>();
        d->iDecoType = type;
        d->iDecoIndex = 0;
        d->sprite_Image = o->AddComponent<engine::Picture>();
        d->sprite_Image.Get()->sprite = decoFrames[0];
        d->t_transform = o;
        d->v3_originPos = home;
        o->localPosition = home;
        world.EndBatch();
        SpriteManager::lst_CurrentBackDeco_StudioBasic.push_back(d);
        return d;
    }
    void Run(double seconds) {
        // The small slack absorbs rounding in the summed steps. Without it, a span that is a whole
        // number of steps could end a hair short and run one step too many.
        for (double t = 0; t < seconds - 1e-9; t += engine::World::kFixedStep) world.Step();
    }

    // The blink starts at 4 s and shows the open eye for its first 0.06 s.
    static constexpr int kFirstShut = 183;

    engine::World world;
    SpriteManager* model = nullptr;
    UIFrameManager* frames = nullptr;
    CharacterImage* main = nullptr;
    GameManager* game = nullptr;
    std::vector<engine::SpriteRef> decoFrames;
};

}  // namespace

TEST_F(Controller, RunSettingsAreSetWhenTheSceneIsBuilt) {
    // The world has not been stepped yet, so the settings must be in place as soon as the batch
    // ends.
    EXPECT_EQ(world.targetFrameRate, 45);
    EXPECT_EQ(world.vSyncCount, 0);
    EXPECT_TRUE(world.screenNeverSleeps);
}

TEST_F(Controller, EachTouchTakesTheNextCursorOfThePoolWhereItLanded) {
    world.BeginBatch();
    auto* pool = Object::Create("_poolBaseCursur")->AddComponent<ObjectPool>();
    for (int i = 0; i < 3; ++i) {
        Object* cursor = Object::Create("cursor", pool->GetObject());
        cursor->SetActive(false);
        pool->g_Object.push_back(cursor);
    }
    game->_poolBaseCursur = pool;
    world.EndBatch();

    // Screen pixels (y down) of a 720 x 1280 screen; the world has y up from the middle.
    const std::vector<engine::Vec2> touches = {{360, 640}, {0, 0}, {720, 1280}, {100, 200}};
    for (engine::Vec2 at : touches) {
        // Down for one step and up for the next, so that each touch begins anew and takes one
        // cursor.
        world.SetPointer(at, true);
        world.Step();
        world.SetPointer(at, false);
        world.Step();
    }
    // pos keeps the last touch in screen pixels, not in world units.
    EXPECT_FLOAT_EQ(game->pos.x, 100);
    EXPECT_FLOAT_EQ(game->pos.y, 200);
    // The fourth touch took the first cursor again.
    engine::Vec3 first = pool->g_Object[0].Get()->WorldPosition();
    // Touch (100, 200) becomes x = 100 - 360 = -260 and y = 640 - 200 = 440.
    EXPECT_NEAR(first.x, -260, 0.01);
    EXPECT_NEAR(first.y, 440, 0.01);
    // The second touch at x = 0 gives 0 - 360 = -360, and the third at y = 1280 gives 640 - 1280 =
    // -640, so these two cursors kept their places.
    EXPECT_NEAR(pool->g_Object[1].Get()->WorldPosition().x, -360, 0.01);
    EXPECT_NEAR(pool->g_Object[2].Get()->WorldPosition().y, -640, 0.01);
    for (auto& cursor : pool->g_Object) EXPECT_TRUE(cursor.Get()->ActiveSelf());
}

TEST_F(Controller, InTheEditorOnlyTheMainCharacterBlinksEveryFourSeconds) {
    CharacterImage* placed = Character("copy");
    // Being in the studio list is not enough: the scene is left at its default here, and only the
    // main character may blink.
    SpriteManager::lst_CurrentCharacter_StudioBasic.push_back(placed);
    std::vector<int> at = FirstBlinks({main, placed}, 4.3);
    EXPECT_NEAR(at[0], kFirstShut, 1);
    EXPECT_EQ(at[1], -1);
}

TEST_F(Controller, TheBasicStudiosCharactersBlinkTogether) {
    model->e_GameScene = SpriteManager::STUDIO_BASIC;
    std::vector<CharacterImage*> placed = {Character("a"), Character("b"), Character("c")};
    for (auto* c : placed) SpriteManager::lst_CurrentCharacter_StudioBasic.push_back(c);
    std::vector<int> at = FirstBlinks({placed[0], placed[1], placed[2], main}, 4.3);
    EXPECT_NEAR(at[0], kFirstShut, 1);
    EXPECT_EQ(at[1], at[0]);
    EXPECT_EQ(at[2], at[0]);
    EXPECT_EQ(at[3], -1) << "the editor character is hidden in the studio";
}

TEST_F(Controller, TheSpecialStudioBlinksTheFrameOfTheLastTappedPlace) {
    model->e_GameScene = SpriteManager::STUDIO_SPECIAL;
    CharacterImage* inFrame1 = Character("one");
    CharacterImage* inFrame2 = Character("two");
    frames->_uiFrameInfo[1].Get()->g_CurrentCharacter[0] = inFrame1->GetObject();
    frames->_uiFrameInfo[2].Get()->g_CurrentCharacter[3] = inFrame2->GetObject();
    // The hundreds choose the frame: 250 / 100 = 2. The character sits in slot 3 of that frame, so
    // looking at slot 0 alone would miss it.
    UIFrameManager::m_iCurrentFrameCharIndex = 250;
    std::vector<int> at = FirstBlinks({inFrame1, inFrame2}, 4.3);
    EXPECT_EQ(at[0], -1);
    EXPECT_NEAR(at[1], kFirstShut, 1);

    // A code of 400 or more names no frame.
    UIFrameManager::m_iCurrentFrameCharIndex = 400;
    // This second span runs from 4.3 s to 8.6 s, so another blink falls due at 8 s. The first one
    // has to be over by now, or its shut eye would be found at frame 0.
    at = FirstBlinks({inFrame1, inFrame2}, 4.3);
    EXPECT_EQ(at, (std::vector<int>{-1, -1}));
}

TEST_F(Controller, AnAnimatedDecorationShowsEachFrameFor022Seconds) {
    DecoObject* deco = Deco(2, {0, 0, 0});
    game->PlayDecoAnimation();
    auto shown = [&] { return deco->sprite_Image.Get()->sprite->name; };
    // The waits add up to 0.1, 0.33, 0.56, 0.78, 1.0 and 1.22 s. With changes at 0.22, 0.44, 0.66,
    // 0.88 and 1.1 s, each look falls near the middle of a frame, away from the step that changes
    // it.
    const std::vector<std::pair<double, std::string>> timeline = {
        {0.1, "deco_f0"},  {0.23, "deco_f1"}, {0.23, "deco_f2"},
        {0.22, "deco_f3"}, {0.22, "deco_f4"}, {0.22, "deco_f0"},  // 1.1 s: the loop starts the frames again
    };
    for (const auto& [wait, picture] : timeline) {
        Run(wait);
        EXPECT_EQ(shown(), picture);
    }
}

TEST_F(Controller, ABobbingDecorationRestsAtHomeThenTwoAndAHalfLower) {
    DecoObject* deco = Deco(1, {10, 20, 0});
    game->PlayDecoAnimation_UPDOWN();
    auto y = [&] { return deco->t_transform.Get()->localPosition.y; };
    EXPECT_FLOAT_EQ(y(), 20);
    // The decoration rests about 0.4 s in each place, so 0.42 s is just past the drop to 20 - 2.5
    // = 17.5, and 0.4 s more is just past the return.
    Run(0.42);
    EXPECT_FLOAT_EQ(y(), 17.5);
    Run(0.4);
    EXPECT_FLOAT_EQ(y(), 20);
    // A restart of the loop (entering the studio again) keeps one loop going.
    game->PlayDecoAnimation_UPDOWN();
    Run(0.42);
    EXPECT_FLOAT_EQ(y(), 17.5);
    game->StopDecoAnimation_UPDOWN();
    Run(2);
    EXPECT_FLOAT_EQ(y(), 17.5) << "the last bob runs to its end, down; no new one lifts it";
}

TEST_F(Controller, WithNothingPlacedTheLoopsKeepLookingWithoutEffect) {
    game->PlayDecoAnimation();
    game->PlayDecoAnimation_UPDOWN();
    // Counted with both loops started. The same number a second later means that neither loop
    // ended on an empty list and that no routines piled up.
    size_t running = world.RunningRoutineCount();
    Run(1);
    EXPECT_EQ(world.RunningRoutineCount(), running);
    // A decoration placed later is picked up by the running loop.
    DecoObject* deco = Deco(1, {0, 0, 0});
    Run(0.45);
    EXPECT_FLOAT_EQ(deco->t_transform.Get()->localPosition.y, -2.5f);
}

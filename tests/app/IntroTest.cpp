/*
 * Runs the real intro scene from loading to the change to the game scene, and checks the stored
 * defaults, the music and effect volumes, the start button's delay, the drawn picture and the
 * objects kept between scenes. SetUp installs a recording audio device and registers both scenes,
 * which are then loaded by name. Load enters the intro and takes one step; Wait lets timed things
 * happen by stepping further. Values that the scene reads as it starts, such as the sound
 * switches, must be stored before Load.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "app/BGM_Sound.h"
#include "app/Global.h"
#include "app/IntroManager.h"
#include "app/Sound_Effect.h"
#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"
#include "character/SpriteManager.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/RecordingAudio.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "persistence/StoreFixture.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"

using engine::Object;

namespace {

// The real intro scene, on a memory store and a recording audio device.
class Intro : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        audio = &engine::RecordingAudio::Install();
        // The flag is static and outlives a world, so it is put back before and after each test.
        IntroManager::m_bStartFlag = false;
        IntroScene::Register();
        GameScene::Register();
    }
    void TearDown() override {
        // The world goes down while the audio device is still installed, so the sound objects do
        // not outlast what they play on.
        world.Shutdown();
        IntroManager::m_bStartFlag = false;
        engine::Audio::Close();
        StoreTest::TearDown();
    }

    void Load() {
        world.LoadSceneNow(IntroScene::kName);
        world.Step();
    }
    void Wait(double seconds) {
        // Rounding may add one step to the time asked for, so the timed checks keep clear of the
        // exact moment.
        for (double t = 0; t < seconds; t += engine::World::kFixedStep) world.Step();
    }
    IntroManager* Manager() const { return world.FindObjectOfType<IntroManager>(); }
    // A missing button counts as not shown, and so does one whose parent is hidden.
    bool StartShown() const {
        Object* start = world.FindObject("StartGame");
        return start && start->ActiveInHierarchy();
    }
    // Finds the first playing clip whose name starts with "bgm_". The answer -1 means no music at
    // all, which differs from music playing at volume 0.
    float MusicVolume() const {
        for (const auto& v : audio->Playing())
            if (v.clip.rfind("bgm_", 0) == 0) return v.volume;
        return -1;
    }
    // Reads the players' sources and not the playing clips, so the effect volume can be checked
    // before any effect has sounded.
    std::vector<float> EffectVolumes() const {
        std::vector<float> out;
        for (auto& player : Sound_EffectManager::_effectSoundManager->_soundEffect)
            out.push_back(player.Get()->_audioSource.Get()->volume);
        return out;
    }

    engine::World world;
    engine::RecordingAudio* audio = nullptr;
};

}  // namespace

TEST_F(Intro, FirstStartSetsUpTheSlotsAndPlaysTrackZeroWithEverythingOn) {
    Load();
    EXPECT_EQ(Global::NEW_PLAYER_01(), 1);
    EXPECT_EQ(Global::NEW_PLAYER_02(), 1);
    EXPECT_EQ(SpriteData::m_CharSaveName[40], "Name");
    EXPECT_EQ(audio->Clips(), std::vector<std::string>{"bgm_01"});
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    EXPECT_EQ(EffectVolumes(), std::vector<float>(IntroScene::kEffectPlayers, 1.0f));
    EXPECT_EQ(IntroManager::SELECT_LANGUAGE(), 0);
}

TEST_F(Intro, TheStartButtonShowsOneAndAHalfSecondsAfterTheSlotsAreIn) {
    Load();
    EXPECT_FALSE(StartShown());
    // 1.4 s and then 1.55 s stand on either side of the 1.5 s delay.
    Wait(1.4);
    EXPECT_FALSE(StartShown());
    EXPECT_FALSE(world.FindObject("g_GameStart_1")->ActiveSelf());
    Wait(0.15);
    EXPECT_TRUE(StartShown());
    EXPECT_TRUE(world.FindObject("g_GameStart_1")->ActiveSelf());
}

TEST_F(Intro, StoredSwitchesOffPlayTheMusicSilentlyAndMuteTheEffects) {
    // A stored 1 means off, for the music and the effects alike.
    Global::BGM_CHK(1);
    Global::SFX_CHK(1);
    Load();
    EXPECT_EQ(audio->Clips(), std::vector<std::string>{"bgm_01"}) << "music that is off still plays";
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(EffectVolumes(), std::vector<float>(IntroScene::kEffectPlayers, 0.0f));
}

TEST_F(Intro, OneOfTheTwoPicturesIsShownAsDrawn) {
    // The first start's guarded writes draw numbers of their own; later starts write nothing.
    Load();
    world.Shutdown();
    for (int drawn : {0, 1}) {
        SCOPED_TRACE(drawn);
        // One number is supplied for the load, so it decides the picture only if nothing else
        // draws before that.
        world.GetRandom().scriptedInts = {drawn};
        IntroManager::m_bStartFlag = false;
        Load();
        EXPECT_EQ(world.FindObject("g_IntroImage_0")->ActiveSelf(), drawn == 0);
        EXPECT_EQ(world.FindObject("g_IntroImage_1")->ActiveSelf(), drawn == 1);
        world.Shutdown();
    }
}

TEST_F(Intro, PressingStartTwiceLoadsTheGameOnceWithOneClickAndTheSoundGoesOn) {
    Load();
    Wait(1.6);
    IntroManager* intro = Manager();
    // Both presses come with no step between them, so the second arrives before the scene has
    // changed.
    intro->StartGame();
    intro->StartGame();
    world.Step();
    world.Step();
    EXPECT_EQ(world.SceneName(), GameScene::kName);
    EXPECT_EQ(audio->Count("click"), 1);
    // The kept objects came along; the music was never restarted.
    EXPECT_NE(world.FindObject("g_Global"), nullptr);
    EXPECT_NE(BGM_Sound::_instance, nullptr);
    EXPECT_NE(Sound_EffectManager::_effectSoundManager, nullptr);
    EXPECT_EQ(audio->Count("bgm_01"), 1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
}

// The scene's tree: names, switches, places, components, in order.
std::string TreeOf(const Object* o) {
    std::string out = o->Name() + (o->ActiveSelf() ? "+" : "-") + std::to_string(o->localPosition.x) + "," +
                      std::to_string(o->localPosition.y) + "[";
    for (const auto& c : o->Components()) {
        const engine::Component& component = *c;
        out += std::string(typeid(component).name()) + ";";
    }
    out += "](";
    for (size_t i = 0; i < o->ChildCount(); ++i) out += TreeOf(o->Child(i)) + " ";
    return out + ")";
}

// The start press builds the game scene over a few frames, none of it alive
// before the last step, and what it builds is the scene built at once.
TEST_F(Intro, TheStartPressBuildsTheGameOverFramesAsTheSceneBuiltAtOnce) {
    Load();
    Wait(1.6);
    Manager()->StartGame();
    int frames = 0;
    do {
        // The step comes before the first look, because the press only asks for the scene. The
        // limit of 100 frames ends the loop if building does not finish.
        world.Step();
        ++frames;
        if (world.SceneBuilding()) {
            EXPECT_EQ(SpriteManager::_incetance, nullptr) << "frame " << frames;
            EXPECT_EQ(UIManager::_uiManager, nullptr) << "frame " << frames;
        }
    } while (world.SceneBuilding() && frames < 100);
    // More than one frame shows that the work really was spread out.
    EXPECT_GT(frames, 1);
    ASSERT_EQ(world.SceneName(), GameScene::kName);
    ASSERT_NE(UIManager::_uiManager, nullptr);
    // What the builder made (singletons the components call up come apart).
    auto built = [this] {
        std::string out;
        for (const char* root : {"Main Camera", "Canvas"})
            if (Object* o = world.FindObject(root)) out += TreeOf(o);
        return out;
    };
    const std::string sliced = built();
    // Without this, two empty strings would count as equal trees in the comparison below.
    EXPECT_NE(sliced.find("g_uiCharacterList"), std::string::npos);
    world.Step();

    world.LoadSceneNow(GameScene::kName);
    EXPECT_EQ(built(), sliced);
}

TEST_F(Intro, ASecondIntroInTheSameRunKeepsTheFirstObjects) {
    Load();
    BGM_Sound* music = BGM_Sound::_instance;
    Sound_EffectManager* effects = Sound_EffectManager::_effectSoundManager;
    // Capture starts after the first intro, so the message can come only from the second one.
    engine::LogCapture log;
    world.LoadSceneNow(IntroScene::kName);
    world.Step();
    world.Step();
    EXPECT_TRUE(log.Has("A singleton already exists! Destroying new one."));
    EXPECT_EQ(BGM_Sound::_instance, music);
    EXPECT_EQ(Sound_EffectManager::_effectSoundManager, effects);
    EXPECT_EQ(world.FindObjectsOfType<Global>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<BGM_Sound>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Sound_EffectManager>(true).size(), 1u);
    EXPECT_EQ(audio->Count("bgm_01"), 1);
}

TEST_F(Intro, WithoutItsIntroManagerGlobalShowsNoStartButton) {
    world.BeginBatch();
    auto* intro = Object::Create("_introManager")->AddComponent<IntroManager>();
    Object* start = Object::Create("StartGame");
    start->SetActive(false);
    intro->g_GameStart = {start};
    // An IntroManager exists in this world but is not assigned to Global, which must not go
    // looking for it. The 3 s wait is twice the usual delay.
    Object::Create("g_Global")->AddComponent<Global>();
    world.EndBatch();
    Wait(3);
    EXPECT_FALSE(start->ActiveSelf());
}

/*
 * Tests the options window with its sound switches, track choice, language list, support mail and
 * achievements button, along with the sound players behind it. SetUp prepares the store, the
 * recording audio and the device; Build then creates and wires the objects in one batch and takes
 * one step. Tests that need a stored switch or language write it before Build, since it is read as
 * the components start. Results are checked in the store, in the window's marks and labels, and in
 * what the audio device recorded.
 */
#include <gtest/gtest.h>

#include "app/BGM_Sound.h"
#include "app/Global.h"
#include "app/IntroManager.h"
#include "app/OptionBtn.h"
#include "app/OptionManager.h"
#include "app/Sound_Effect.h"
#include "app/Sound_EffectManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/RecordingAudio.h"
#include "engine/World.h"
#include "persistence/StoreFixture.h"
#include "persistence/UserInfo.h"
#include "platform/FakeGameService.h"

using engine::Object;

namespace {

// Makes a silent mono clip; only its name and length matter. A click of 0.5 s has 0.5 * 22050 =
// 11025 samples, and that length decides how long its player stays busy.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
    return engine::AudioClip::FromSamples(name, std::vector<int16_t>(size_t(seconds * 22050), 0), 22050, 1);
}

// The sound objects of the intro and an options component with its marks,
// title, language list and two fixed labels, built as a scene is.
class Options : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        audio = &engine::RecordingAudio::Install();
        engine::Device::Reset();
        // The language is static, so one left by an earlier test would still be set when the
        // options start.
        UserInfo::m_szUserLanguage.clear();
    }
    void TearDown() override {
        engine::Audio::Close();
        engine::Device::Reset();
        // Takes out the service that a test may have installed, so the next test does not meet it.
        GameService::SetCurrent(nullptr);
        StoreTest::TearDown();
    }

    // Kept apart from SetUp so that a test can store its settings first. The references are set
    // inside the batch, before the components start.
    void Build() {
        world.BeginBatch();
        Object* musicObject = Object::Create("g_BGNSOUND");
        music = musicObject->AddComponent<BGM_Sound>();
        music->_audioSource = musicObject->AddComponent<engine::AudioSource>();
        // The order is the track index: 0 is bgm_01 and 2 is bgm_03. At 40 s a track outlasts the
        // steps any test here takes.
        for (const char* t : {"bgm_01", "bgm_02", "bgm_03"}) music->_bgm_Clip.push_back(Clip(t, 40));
        sound = Object::Create("g_EFFECTSOUND")->AddComponent<Sound_EffectManager>();
        // With just two players, a third click at the same time finds none free, which the effect
        // tests rely on.
        for (int i = 0; i < 2; ++i) sound->AddPlayer("player");
        sound->_ButtonBase01 = Clip("click", 0.5);

        Object* window = Object::Create("g_uiOption");
        for (auto* mark : {&bgmOn, &bgmOff, &sfxOn, &sfxOff}) *mark = Object::Create("mark", window);
        title = Object::Create("_ClipText", window)->AddComponent<engine::TextLabel>();
        list = Object::Create("_languageDropDown", window)->AddComponent<engine::Dropdown>();
        // Row 20 has a text in every language and row 26 only in Korean, so the two labels show
        // both a changed text and one that becomes empty.
        quit = UI_Localization_UITEXT::On(Object::Create("lbl_Quit", window), 20);
        receive = UI_Localization_UITEXT::On(Object::Create("lbl_Receive", window), 26);
        options = Object::Create("_optionManager")->AddComponent<OptionManager>();
        options->g_BGM_ON = bgmOn;
        options->g_BGM_OFF = bgmOff;
        options->g_SFX_ON = sfxOn;
        options->g_SFX_OFF = sfxOff;
        options->_ClipText = title;
        options->_languageDropDown = list;
        // Has to come after the labels are placed under the window, as it gathers those that a
        // language change refills.
        options->CollectLabels(window);
        world.EndBatch();
        world.Step();
    }
    // Gives -1 when no track is playing, so silent music and missing music are told apart.
    float MusicVolume() const {
        auto playing = audio->Playing();
        for (const auto& v : playing)
            if (v.clip.rfind("bgm_", 0) == 0) return v.volume;
        return -1;
    }
    std::string MusicPlaying() const {
        for (const auto& v : audio->Playing())
            if (v.clip.rfind("bgm_", 0) == 0) return v.clip;
        return "";
    }

    engine::World world;
    engine::RecordingAudio* audio = nullptr;
    BGM_Sound* music = nullptr;
    Sound_EffectManager* sound = nullptr;
    OptionManager* options = nullptr;
    Object *bgmOn = nullptr, *bgmOff = nullptr, *sfxOn = nullptr, *sfxOff = nullptr;
    engine::TextLabel* title = nullptr;
    engine::Dropdown* list = nullptr;
    UI_Localization_UITEXT* quit = nullptr;
    UI_Localization_UITEXT* receive = nullptr;
};

TEST_F(Options, FirstStartPlaysTrackZeroWithMusicAndEffectsOn) {
    Build();
    EXPECT_EQ(audio->Clips(), std::vector<std::string>{"bgm_01"});
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    EXPECT_TRUE(audio->Started()[0].loop);
    EXPECT_EQ(title->text, "\"Memo\"");
    EXPECT_TRUE(bgmOn->ActiveSelf());
    EXPECT_FALSE(bgmOff->ActiveSelf());
    EXPECT_TRUE(sfxOn->ActiveSelf());
    EXPECT_FALSE(sfxOff->ActiveSelf());
    // The start step writes the switches back as read.
    EXPECT_TRUE(Store().HasKey("BGM_CHK"));
    // A stored 0 means on and 1 means off.
    EXPECT_EQ(Global::SFX_CHK(), 0);
    // The member holds a clip, and calling it plays that clip on a free player.
    sound->_ButtonBase01();
    world.Step();
    EXPECT_FLOAT_EQ(audio->Playing().back().volume, 1.0f);
}

TEST_F(Options, MusicOffAtStartPlaysSilentlyAndComesBackWhereItWas) {
    Global::BGM_CHK(1);
    Build();
    world.Step();
    EXPECT_EQ(MusicPlaying(), "bgm_01");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(bgmOff->ActiveSelf());
    EXPECT_FALSE(bgmOn->ActiveSelf());

    // Switching on raises the volume of the track that has been running silently since the start,
    // so it goes on from where it is.
    options->BGM_ON_OFF();
    world.Step();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    EXPECT_EQ(Global::BGM_CHK(), 0);
    // Off and on again with no step between must still end in on.
    options->BGM_ON_OFF();
    options->BGM_ON_OFF();
    world.Step();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    EXPECT_EQ(audio->Count("bgm_01"), 1) << "switching never restarts the track";
}

TEST_F(Options, TrackStepsWrapAroundWithTheirQuotedTitles) {
    // One press of a track arrow: the stored index before it, the direction, and the index, title
    // and clip expected after it.
    struct Step {
        int stored;
        bool right;
        int expected;
        const char* title;
        const char* clip;
    };
    const Step steps[] = {
        {2, true, 0, "\"Memo\"", "bgm_01"},
        {0, false, 2, "\"Come Listen With Me\"", "bgm_03"},
        {0, true, 1, "\"Clockwise\"", "bgm_02"},
        {1, false, 0, "\"Memo\"", "bgm_01"},
        {7, false, 2, "\"Come Listen With Me\"", "bgm_03"},  // a damaged index reads as track 0
    };
    Build();
    for (const Step& s : steps) {
        // The index is written straight to the store, so the press must start from the stored
        // value and not from a track remembered earlier. From 0, left wraps to 2; from 2, right
        // wraps to 0. The stored 7 counts as 0, so left gives 2 as well.
        Global::BGM_INDEX(s.stored);
        s.right ? options->BGM_CHANGE_RIGHT() : options->BGM_CHANGE_LEFT();
        EXPECT_EQ(Global::BGM_INDEX(), s.expected) << s.stored;
        EXPECT_EQ(title->text, s.title);
        EXPECT_EQ(MusicPlaying(), s.clip);
    }
    // With music off the next track plays at volume 0.
    options->BGM_OFF();
    // The last case left index 2 stored, so this step right wraps to track 0.
    options->BGM_CHANGE_RIGHT();
    world.Step();
    EXPECT_EQ(MusicPlaying(), "bgm_01");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
}

TEST_F(Options, EffectsOffSilencesWhatPlaysAndWhatComes) {
    Build();
    sound->_ButtonBase01();
    sound->_ButtonBase01();
    sound->_ButtonBase01();  // both players busy: dropped
    EXPECT_EQ(audio->Count("click"), 2);
    options->SFX_ON_OFF();
    world.Step();
    EXPECT_EQ(Global::SFX_CHK(), 1);
    EXPECT_TRUE(sfxOff->ActiveSelf());
    EXPECT_FALSE(sfxOn->ActiveSelf());
    // Clicks already sounding must fall silent too, not just later ones.
    for (const auto& v : audio->Playing())
        if (v.clip == "click") {
            EXPECT_FLOAT_EQ(v.volume, 0.0f);
        }
    // At 45 steps a second this is about 0.67 s, longer than the 0.5 s click, so both players are
    // free again.
    for (int i = 0; i < 30; ++i) world.Step();
    sound->_ButtonBase01();
    EXPECT_FLOAT_EQ(audio->Started().back().volume, 0.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f) << "the music is a switch of its own";
}

TEST_F(Options, DelayedEffectHoldsItsPlayer) {
    Build();
    sound->PlaySound(sound->_ButtonBase01, 1.0f);
    sound->_ButtonBase01();  // the first player waits: the second one takes it
    // A player waiting out its delay already reports that it is playing; otherwise the second
    // click would take it and the delayed one would be lost.
    EXPECT_TRUE(sound->_soundEffect[0]->IsPlaying());
    EXPECT_TRUE(sound->_soundEffect[1]->IsPlaying());
    // Only the second player's click has sounded so far.
    EXPECT_EQ(audio->Count("click"), 1);
    // 46 steps at 45 a second are 1.02 s, just past the delay of 1 s.
    for (int i = 0; i < 46; ++i) world.Step();
    EXPECT_EQ(audio->Count("click"), 2);
    sound->PlaySound(nullptr);  // no clip: nothing
    // The three are the music and the two clicks.
    EXPECT_EQ(audio->Started().size(), 3u);
}

TEST_F(Options, ASecondMusicPlayerRemovesItself) {
    Build();
    engine::LogCapture log;
    auto* second = Object::Create("g_BGNSOUND")->AddComponent<BGM_Sound>();
    world.Step();
    EXPECT_TRUE(log.Has("A singleton already exists! Destroying new one."));
    EXPECT_EQ(BGM_Sound::_instance, music);
    // The accessor must return the first player as well, and must not make or adopt another one.
    EXPECT_EQ(BGM_Sound::Instance(), music);
    (void)second;
    EXPECT_EQ(audio->Count("bgm_01"), 1);
}

// One start of the options: the stored choice and the device's language, then the name, list
// entry, text, font and style expected from them.
struct Resolution {
    int stored;
    const char* device;
    const char* name;
    int entry;
    const char* quitText;
    const char* font;
    engine::TextStyle style;
};

TEST_F(Options, LanguageFollowsTheStoredChoiceElseTheDevice) {
    using engine::TextStyle;
    // A stored 0 follows the device, and a device language that is not in the table shows English.
    // Any other choice wins over the device: 3 on a Korean device gives Japanese. The list counts
    // from 0 and the stored index from 1, so choice 3 is entry 2.
    const Resolution cases[] = {
        {0, "Korean", "Korean", 1, "게임을 종료하시겠습니까?", "SansKR", TextStyle::Normal},
        {0, "German", "English", 0, "Do you want to exit the game?", "SansKR", TextStyle::Normal},
        {0, "Malay", "English", 0, "Do you want to exit the game?", "SansKR", TextStyle::Normal},
        {0, "Japanese", "Japanese", 2, "ゲームを終了しますか？", "SansJP", TextStyle::Bold},
        {0, "ChineseTraditional", "ChineseTraditional", 5, "您確定要退出遊戲嗎？", "SansTC", TextStyle::Bold},
        {0, "Portuguese", "Portuguese", 8, "Você quer sair do jogo?", "Sans", TextStyle::Bold},
        {3, "Korean", "Japanese", 2, "ゲームを終了しますか？", "SansJP", TextStyle::Bold},
        {4, "English", "Thai", 3, "คุณแน่ใจหรือไม่ว่าต้องการออกจากเกม?", "SansThai", TextStyle::Bold},
        {7, "English", "ChineseSimplified", 6, "您要结束游戏吗？", "SansSC", TextStyle::Bold},
        {10, "Korean", "Malaysia", 9, "Adakah anda mahu keluar\ndari permainan?", "Sans", TextStyle::Bold},
        {1, "Korean", "English", 0, "Do you want to exit the game?", "SansKR", TextStyle::Normal},
    };
    for (const Resolution& c : cases) {
        IntroManager::SELECT_LANGUAGE(c.stored);
        engine::Device::SetLanguageOverride(c.device);
        // The previous case left its language here, and this one has to work out its own.
        UserInfo::m_szUserLanguage.clear();
        Build();
        SCOPED_TRACE(std::string(c.device) + " stored " + std::to_string(c.stored));
        EXPECT_EQ(UserInfo::m_szUserLanguage, c.name);
        EXPECT_EQ(UserInfo::m_iSelectLanguageIndex, c.stored);
        EXPECT_EQ(list->Value(), c.entry);
        EXPECT_EQ(quit->lbl_Text->text, c.quitText);
        EXPECT_EQ(quit->lbl_Text->font, c.font);
        EXPECT_EQ(quit->lbl_Text->style, c.style);
        // Only the first case ends in Korean, the one language in which row 26 has a text.
        EXPECT_EQ(receive->lbl_Text->text, c.stored == 0 && std::string(c.device) == "Korean" ? "받기" : "");
        // Showing the device's language is no pick: the choice stays with the device.
        EXPECT_EQ(IntroManager::SELECT_LANGUAGE(), c.stored);
        // Clears the scene so that the next case can build its own in the same world; the music
        // and effect singletons would otherwise meet a second copy.
        world.Shutdown();
    }
}

TEST_F(Options, PickingALanguageStoresItAndRefillsEveryLabel) {
    engine::Device::SetLanguageOverride("Korean");
    Build();
    ASSERT_EQ(list->options.size(), 10u);
    // Entry 9 is stored as index 9 + 1 = 10, which is Malaysia.
    list->SetValue(9);
    EXPECT_EQ(IntroManager::SELECT_LANGUAGE(), 10);
    EXPECT_EQ(UserInfo::m_iSelectLanguageIndex, 10);
    EXPECT_EQ(UserInfo::m_szUserLanguage, "Malaysia");
    EXPECT_EQ(quit->lbl_Text->text, "Adakah anda mahu keluar\ndari permainan?");
    EXPECT_EQ(quit->lbl_Text->font, "Sans");
    EXPECT_EQ(quit->lbl_Text->style, engine::TextStyle::Bold);
    EXPECT_EQ(receive->lbl_Text->text, "");
    // A label left out of the list keeps what it was laid out with.
    auto* loose = Object::Create("lbl_Loose")->AddComponent<engine::TextLabel>();
    loose->text = "laid out";
    // Entry 1 is Korean, so the row that was empty in the last language gets its text back.
    list->SetValue(1);
    EXPECT_EQ(quit->lbl_Text->text, "게임을 종료하시겠습니까?");
    EXPECT_EQ(receive->lbl_Text->text, "받기");
    EXPECT_EQ(loose->text, "laid out");
}

TEST_F(Options, AStoredLanguageOutsideTheListShowsEnglishWithOneLogLine) {
    // 11 is the first index past the list. The device is set to Korean to show that a bad choice
    // gives English and does not fall back to the device's language.
    for (int stored : {11, -3, 250}) {
        IntroManager::SELECT_LANGUAGE(stored);
        engine::Device::SetLanguageOverride("Korean");
        engine::LogCapture log;
        Build();
        EXPECT_EQ(UserInfo::m_szUserLanguage, "English");
        EXPECT_EQ(list->Value(), 0);
        EXPECT_EQ(quit->lbl_Text->text, "Do you want to exit the game?");
        // Counts the lines of the whole build, so resolving the language twice with a message each
        // time would fail.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(
            log.Has("Stored language " + std::to_string(stored) + " is outside 0 to 10; showing English"));
        world.Shutdown();
    }
}

TEST(SupportMail, LinkCarriesTheEncodedSubjectAndBody) {
    // Everything in the subject and body that could be mistaken for part of the link is
    // percent-encoded: a space is %20, a comma %2C, a colon %3A and a line break %0D%0A.
    EXPECT_EQ(OptionBtn::SupportMailLink("1.0.3", "Phone-X1"),
              std::string("mailto:") + OptionBtn::kDefaultSupportAddress +
                  "?subject=Brindlecove%20Cs&body=%0D%0A%0D%0AgameName%20%3A%20Brindlecove%2C%"
                  "20ClinentVersion%20%3A"
                  "%201%2C%20appVersion%20%3A%201.0.3%2C%20Device%20%3A%20Phone-X1%0D%0A%0D%0A%0D%0A");
}

TEST_F(Options, SupportButtonOpensTheMailWithTheSetAddress) {
    Build();
    std::vector<std::string> opened;
    // Records the link in place of opening it, and returns true as if it had opened.
    engine::Device::SetLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine::Device::SetAppVersionOverride("1.0.3");
    // The ampersand must arrive as %26; left bare, it would end the body field of the link.
    engine::Device::SetModelNameOverride("Phone & Co X1");
    OptionBtn::SetSupportAddress("help@velumi.test");
    auto* button = Object::Create("OPTION_CS")->AddComponent<OptionBtn>();
    button->_BUTTON_TYPE = BUTTON_TYPE::OPTION_CS;
    button->Press();
    // The address is static. It is put back before the ASSERT, which leaves the test at once when
    // it fails.
    OptionBtn::SetSupportAddress(OptionBtn::kDefaultSupportAddress);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("mailto:help@velumi.test?subject=Brindlecove%20Cs&body=", 0), 0u);
    EXPECT_NE(opened[0].find("Device%20%3A%20Phone%20%26%20Co%20X1%0D%0A"), std::string::npos);
    EXPECT_EQ(audio->Count("click"), 1);

    // These types do nothing when pressed, so the number of opened links stays at 1.
    for (BUTTON_TYPE inert :
         {BUTTON_TYPE::NONE, BUTTON_TYPE::BGM, BUTTON_TYPE::VIBRATION, BUTTON_TYPE::PUSH}) {
        button->_BUTTON_TYPE = inert;
        button->Press();
    }
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Options, AchievementsSignInFirstAndStopOnFailure) {
    Build();
    auto fake = std::make_unique<FakeGameService>();
    // The service takes ownership in the next line; this plain pointer is good only while the fake
    // stays the current service.
    FakeGameService* service = fake.get();
    GameService::SetCurrent(std::move(fake));
    auto* button = Object::Create("OPTION_ACHIEVEMENT")->AddComponent<OptionBtn>();
    button->_BUTTON_TYPE = BUTTON_TYPE::OPTION_ACHIEVEMENT;

    engine::LogCapture log;
    service->signInSucceeds = false;
    button->Press();
    // The sign-in answer does not arrive inside Press but with the next step, so the checks are
    // made both before and after it.
    EXPECT_EQ(service->achievementScreens, 0);
    world.Step();
    EXPECT_TRUE(log.Has("Authentication failed."));
    EXPECT_EQ(service->achievementScreens, 0);

    service->signInSucceeds = true;
    service->userName = "Mina";
    button->Press();
    world.Step();
    EXPECT_TRUE(log.Has("Welcome Mina"));
    EXPECT_EQ(service->achievementScreens, 1);

    // Already signed in, so the screen opens within Press, with no step needed. The sign-in count
    // stays at 2: one failed and one successful.
    button->Press();
    EXPECT_TRUE(log.Has("We're already signed in"));
    EXPECT_EQ(service->achievementScreens, 2);
    EXPECT_EQ(service->signInCalls, 2);
}

}  // namespace

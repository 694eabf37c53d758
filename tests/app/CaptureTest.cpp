/*
 * Drives GameManager's capture and share calls in a small simulated world and checks the controls,
 * the notice, the recorded service calls and the files written. The fixture builds the scene and
 * installs fakes as the current services, keeping raw pointers to them. A typical test starts a
 * capture, steps the world until the answer has come back, then reads the fakes, the log and the
 * object states. Services, environment variables, platform and language are process-wide, so setup
 * and teardown must stay paired. The last two tests check the size and file name calculations
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"
#include "character/SpriteManager.h"
#include "effects/ObjectPool.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PngEncoder.h"
#include "engine/RecordingAudio.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "persistence/StoreFixture.h"
#include "persistence/UserInfo.h"
#include "platform/DesktopPhotoGallery.h"
#include "platform/FakePhotoGallery.h"
#include "platform/FakeScreenCapture.h"
#include "platform/FakeShareSheet.h"
#include "platform/PhotoGallery.h"
#include "platform/ScreenCapture.h"
#include "platform/ShareSheet.h"

namespace fs = std::filesystem;
using engine::Object;

namespace {

// The PNG's size as its header says.
std::pair<int, int> PngSize(const fs::path& file) {
    // The first 24 bytes hold the 8-byte signature, the header chunk's length and type, then width
    // and height. The buffer starts zeroed, so a file that cannot be opened gives {0, 0} and fails
    // the comparison.
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    // PNG numbers are big-endian: the bytes 00 00 00 48 at offset 16 give a width of 72.
    auto be = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    return {be(16), be(20)};
}

// A folder that does not exist gives an empty list, because the error code overload yields an end
// iterator instead of throwing. Directory order is unspecified, hence the sort.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A studio's camera view: the capture controls, the touch cursors, the
// shutter flash and the notice, with the capture services faked.
class Capturing : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("velumi-capture-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an aborted run could otherwise add to the
        // file counts.
        fs::remove_all(root);
        fs::create_directories(root);
        ::setenv("XDG_PICTURES_DIR", (root / "Pictures").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // same holds for the gallery and the share sheet; the three pointers are for use only
        // until TearDown replaces the services.
        auto fake = std::make_unique<FakeScreenCapture>();
        capture = fake.get();
        ScreenCapture::SetCurrent(std::move(fake));
        auto g = std::make_unique<FakePhotoGallery>();
        gallery = g.get();
        PhotoGallery::SetCurrent(std::move(g));
        auto s = std::make_unique<FakeShareSheet>();
        share = s.get();
        ShareSheet::SetCurrent(std::move(s));
        GameManager::m_ePlatform = GameManager::RuntimePlatform::Desktop;

        engine::Device::SetScreenSize(kScreenW, kScreenH);
        audio = &engine::RecordingAudio::Install();
        // The whole scene is built and wired inside one batch, so GameManager has all its
        // references by the time EndBatch is called.
        world.BeginBatch();
        sound = Object::Create("g_EFFECTSOUND")->AddComponent<Sound_EffectManager>();
        sound->AddPlayer("player");
        // 2205 zero samples at 22050 per second make a tenth of a second of silence. The tests
        // count plays by the clip name "shutter".
        sound->_CameraShutter =
            engine::AudioClip::FromSamples("shutter", std::vector<int16_t>(2205, 0), 22050, 1);
        Object* camera = Object::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>()->orthographicSize = kScreenH / 2.0f;
        model = Object::Create("_spriteManager")->AddComponent<SpriteManager>();
        screens = Object::Create("_uiManager")->AddComponent<UIManager>();
        screens->g_Panel_BottomCameraScene = Object::Create("g_Panel_BottomCameraScene");
        screens->g_uiStudioCamera = Object::Create("g_uiStudioCamera");
        screens->g_TouchCursur = Object::Create("g_TouchCursur");
        Object* poolObject = Object::Create("_poolBaseCursur", screens->g_TouchCursur.Get());
        pool = poolObject->AddComponent<ObjectPool>();
        for (int i = 0; i < 3; ++i) pool->g_Object.push_back(Object::Create("g_Object", poolObject));
        game = Object::Create("_gameManager")->AddComponent<GameManager>();
        game->_spriteManager = model;
        game->_uiManager = screens;
        game->_poolBaseCursur = pool;
        game->g_CameraShutterFade = Object::Create("g_CameraShutterFade");
        // Starts hidden, so finding it active later proves that a capture turned it on.
        game->g_CameraShutterFade.Get()->SetActive(false);
        Object* notice = Object::Create("g_CaptureNotice");
        Object::Create("Text", notice)->AddComponent<engine::TextLabel>();
        notice->SetActive(false);
        game->g_CaptureNotice = notice;
        world.EndBatch();
        model->e_GameScene = SpriteManager::STUDIO_BASIC;
    }
    void TearDown() override {
        // Pending pictures are finished first, because an encoder still writing would race with
        // the removal of the folder below.
        engine::PngEncoder::WaitIdle();
        world.Shutdown();
        engine::Audio::Close();
        // Comes after the world's shutdown: GameManager listens to the capture service while
        // active, so the service has to outlive it.
        ScreenCapture::SetCurrent(nullptr);
        PhotoGallery::SetCurrent(nullptr);
        ShareSheet::SetCurrent(nullptr);
        ShareSheet::SetNotice(nullptr);
        // The language is static and would otherwise carry over into the next test.
        UserInfo::m_szUserLanguage.clear();
        engine::Device::Reset();
        ::unsetenv("XDG_PICTURES_DIR");
        ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(root);
        StoreTest::TearDown();
    }

    bool ControlsShown() const {
        return screens->g_Panel_BottomCameraScene.Get()->ActiveSelf() &&
               screens->g_uiStudioCamera.Get()->ActiveSelf() && screens->g_TouchCursur.Get()->ActiveSelf();
    }
    bool ControlsHidden() const {
        return !screens->g_Panel_BottomCameraScene.Get()->ActiveSelf() &&
               !screens->g_uiStudioCamera.Get()->ActiveSelf() && !screens->g_TouchCursur.Get()->ActiveSelf();
    }
    // Frames until the picture has been drawn and written and every answer
    // handed over: each hand-over between the capture thread and the game
    // takes a frame, and the controls come back a moment after the picture.
    void Settle(double seconds = 0.2) {
        // The time is spent in each round, so the default 0.2 makes about 0.8 seconds of steps in
        // all. Waiting for the encoder and then stepping twice lets a finished file's answer reach
        // the game, and the next round covers whatever that answer starts.
        for (int round = 0; round < 4; ++round) {
            for (double t = 0; t < seconds; t += engine::World::kFixedStep) world.Step();
            engine::PngEncoder::WaitIdle();
            world.Step();
            world.Step();
        }
    }
    std::string NoticeText() const {
        return game->g_CaptureNotice.Get()->GetComponentInChildren<engine::TextLabel>(true)->text;
    }

    // Small enough to encode quickly, and with unequal sides so that swapped width and height
    // would show. Captures at twice this size are 72 by 128.
    static constexpr int kScreenW = 36;
    static constexpr int kScreenH = 64;
    engine::LogCapture log;
    engine::RecordingAudio* audio = nullptr;
    Sound_EffectManager* sound = nullptr;
    fs::path root;
    engine::World world;
    // Not owned here: the services hold the fakes and the world holds the scene objects. All are
    // null until SetUp has run.
    FakeScreenCapture* capture = nullptr;
    FakePhotoGallery* gallery = nullptr;
    FakeShareSheet* share = nullptr;
    SpriteManager* model = nullptr;
    UIManager* screens = nullptr;
    ObjectPool* pool = nullptr;
    GameManager* game = nullptr;
};

TEST_F(Capturing, SetCameraHidesTheControlsAndTheLibraryEventBringsThemBack) {
    // The pooled cursors are switched on first, otherwise finding them hidden afterwards would
    // prove nothing.
    for (auto& c : pool->g_Object) c.Get()->SetActive(true);
    game->SetCamera();
    EXPECT_TRUE(ControlsHidden());
    for (auto& c : pool->g_Object) EXPECT_FALSE(c.Get()->ActiveSelf());
    // The request reaches the service within the call itself, before any frame has run.
    ASSERT_EQ(capture->saves.size(), 1u);
    EXPECT_EQ(capture->saves[0].width, 2 * kScreenW);
    EXPECT_EQ(capture->saves[0].height, 2 * kScreenH);
    EXPECT_EQ(capture->saves[0].camera, engine::Camera::Main());
    EXPECT_EQ(capture->saves[0].type, ScreenCapture::ImageType::JPG);

    // The result arrives with the next step; until then there must be no sound, as the shutter
    // stands for a saved picture.
    EXPECT_EQ(audio->Count("shutter"), 0);
    world.Step();
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(game->g_CameraShutterFade.Get()->ActiveSelf());
    EXPECT_EQ(audio->Count("shutter"), 1);
    EXPECT_TRUE(engine::Log::WasLogged("Success : Saved to album"));
}

TEST_F(Capturing, ALibraryErrorBringsTheControlsBackWithoutTheShutter) {
    capture->saveSucceeds = false;
    game->SetCamera();
    world.Step();
    EXPECT_TRUE(ControlsShown());
    EXPECT_FALSE(game->g_CameraShutterFade.Get()->ActiveSelf());
    EXPECT_EQ(audio->Count("shutter"), 0);
    EXPECT_TRUE(engine::Log::WasLogged("Error : Capture failed"));
    // The next capture may start.
    game->SetCamera();
    // A second recorded save shows that the failure also ended the running capture; if it still
    // counted as running, this call would be refused.
    EXPECT_EQ(capture->saves.size(), 2u);
}

TEST_F(Capturing, ACaptureAskedForWhileOneRunsIsRefused) {
    // Holds the answer back so that the first capture stays open. Both ways of capturing must
    // respect it, so the two further calls add no save.
    capture->holdSave = true;
    game->SetCamera();
    game->SetCamera();
    game->SetCaptureByCamera();
    EXPECT_EQ(capture->saves.size(), 1u);
    EXPECT_TRUE(engine::Log::WasLogged("A capture is already being taken"));
    capture->Finish();
    EXPECT_TRUE(ControlsShown());
}

// The count must return to exactly one: zero would lose the results, and two would handle each
// result twice.
TEST_F(Capturing, TheControllerListensOnlyWhileActive) {
    EXPECT_EQ(capture->ListenerCount(), 1u);
    game->GetObject()->SetActive(false);
    EXPECT_EQ(capture->ListenerCount(), 0u);
    game->GetObject()->SetActive(true);
    EXPECT_EQ(capture->ListenerCount(), 1u);
}

TEST_F(Capturing, TheDesktopBranchWritesADatedPictureAtTwiceTheScreen) {
    game->SetCaptureByCamera();
    EXPECT_TRUE(ControlsShown()) << "the controls stay until the frame is drawn";
    // Unlike SetCamera, this path hides the controls in the following frame, not in the call.
    world.Step();
    EXPECT_TRUE(ControlsHidden());
    Settle();
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(game->g_CameraShutterFade.Get()->ActiveSelf());
    EXPECT_EQ(audio->Count("shutter"), 1);
    auto files = FilesIn(root / "Pictures" / "Velumi");
    ASSERT_EQ(files.size(), 1u);
    // Eight digits for the date and six for the time, with no suffix because the folder held no
    // earlier picture.
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(Screenshot_\d{8}_\d{6}\.png)")));
    EXPECT_EQ(PngSize(files[0]), std::make_pair(2 * kScreenW, 2 * kScreenH));
    EXPECT_TRUE(engine::Log::WasLogged("Image saved to: " + files[0].string()));
}

// The steps simulate time without waiting for it, so the three captures usually share a clock
// second and get the suffixes _2 and _3. The suffix is optional in the pattern because the clock
// may tick over between them; the count of three is the firm check.
TEST_F(Capturing, CapturesInTheSameSecondNeverReplaceEachOther) {
    for (int i = 0; i < 3; ++i) {
        game->SetCaptureByCamera();
        Settle();
    }
    auto files = FilesIn(root / "Pictures" / "Velumi");
    ASSERT_EQ(files.size(), 3u) << "no picture replaced another, no half file left";
    for (auto& f : files)
        EXPECT_TRUE(
            std::regex_match(f.filename().string(), std::regex(R"(Screenshot_\d{8}_\d{6}(_[23])?\.png)")))
            << f;
}

TEST_F(Capturing, AFolderThatCannotBeMadeBringsTheControlsBackWithANotice) {
    fs::create_directories(root / "Pictures");
    // A plain file at the folder's path makes creating the folder fail. The temporary stream
    // closes at the end of this statement, so the text is on disk before the capture starts.
    std::ofstream(root / "Pictures" / "Velumi") << "a file where the folder should be";
    game->SetCaptureByCamera();
    Settle();
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(game->g_CaptureNotice.Get()->ActiveSelf());
    const std::string dir = (root / "Pictures" / "Velumi").string();
    EXPECT_EQ(NoticeText(), "The picture could not be saved in " + dir);
    // The file in the way must survive with its text unchanged.
    std::ifstream kept(root / "Pictures" / "Velumi");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "a file where the folder should be");
    // The notice goes again by itself.
    Settle(GameManager::kNoticeTime + 0.1);
    EXPECT_FALSE(game->g_CaptureNotice.Get()->ActiveSelf());
}

TEST_F(Capturing, OnThePhoneADeniedPermissionOpensTheSettingsAndStillSaves) {
    GameManager::m_ePlatform = GameManager::RuntimePlatform::Phone;
    struct Case {
        int permission;
        bool canOpen;
        int settingsOpened;
    };
    int saves = 0;
    // Permission 0 is the denied case and 1 the granted one. Settings open only when permission is
    // denied and they can be opened, yet all three cases must save.
    for (Case c : {Case{0, true, 1}, Case{0, false, 0}, Case{1, true, 0}}) {
        gallery->permission = c.permission;
        gallery->canOpenSettings = c.canOpen;
        // Reset for each case, since the fake adds up its calls; the saves are left to grow and
        // are compared with a running total of 1, 2 and 3.
        gallery->settingsOpened = 0;
        game->SetCaptureByCamera();
        Settle();
        EXPECT_EQ(gallery->settingsOpened, c.settingsOpened) << c.permission << c.canOpen;
        ASSERT_EQ(gallery->saves.size(), static_cast<size_t>(++saves));
        EXPECT_EQ(gallery->saves.back().album, "Velumi");
        // The name is handed over with its placeholder still in it; filling in the date is left to
        // the gallery.
        EXPECT_EQ(gallery->saves.back().pattern, "Screenshot_{0}.png");
        EXPECT_EQ(gallery->saves.back().width, 2 * kScreenW);
        EXPECT_TRUE(ControlsShown());
    }
    GameManager::m_ePlatform = GameManager::RuntimePlatform::Desktop;
}

TEST_F(Capturing, SharesWriteTheSameFileWithTheTextOfTheLanguage) {
    struct Case {
        const char* language;
        const char* text;
    };
    // Korean gets an extra tag, while Japanese and an unset language both get the plain text.
    for (Case c : {Case{"Korean", "#velumi #벨루미"}, Case{"Japanese", "#velumi"}, Case{"", "#velumi"}}) {
        UserInfo::m_szUserLanguage = c.language;
        game->SetShared();
        EXPECT_TRUE(ControlsShown()) << "a share leaves the controls where they are";
        Settle();
        ASSERT_FALSE(share->shares.empty());
        EXPECT_EQ(share->shares.back().text, c.text) << c.language;
    }
    ASSERT_EQ(share->shares.size(), 3u);
    const fs::path file = root / "cache" / "velumi" / "shared img.png";
    for (auto& s : share->shares) EXPECT_EQ(s.file, file.string());
    // All shares use one fixed name, so each picture replaces the last and the folder never
    // collects old ones.
    EXPECT_EQ(FilesIn(file.parent_path()).size(), 1u);
    EXPECT_EQ(PngSize(file), std::make_pair(2 * kScreenW, 2 * kScreenH));
    // Three screenshots for three shares: each share takes a new picture instead of sending the
    // earlier file again.
    EXPECT_EQ(capture->screenshots.size(), 3u);
}

// The desktop's share tells the player, in the player's language, where the
// picture is and whether the text is on the clipboard.
TEST_F(Capturing, TheShareNoticeSpeaksThePlayersLanguage) {
    struct Case {
        const char* language;
        bool onClipboard;
        std::string notice;
    };
    const Case cases[] = {
        {"English", true,
         "Picture ready to share: /c/shared img.png\nThe text \"#velumi\" is on the clipboard."},
        {"English", false, "Picture ready to share: /c/shared img.png"},
        {"Korean", true,
         "공유할 사진이 준비되었습니다: /c/shared img.png\n문구 \"#velumi\"가 클립보드에 복사되었습니다."},
        {"French", false, "Image prête à partager : /c/shared img.png"},
    };
    for (const Case& c : cases) {
        UserInfo::m_szUserLanguage = c.language;
        // Calls the notice directly with a made-up path, so no picture is taken. No frame runs
        // between cases, so each text has to replace one that is still showing.
        ShareSheet::Tell({"/c/shared img.png", "#velumi", c.onClipboard});
        EXPECT_EQ(NoticeText(), c.notice) << c.language;
        EXPECT_TRUE(game->g_CaptureNotice.Get()->ActiveSelf());
    }
}

// Neither side may exceed 16384, and a larger picture is scaled down in proportion. 9000x1000
// doubles to 18000x2000; scaled by 16384/18000 that is 16384x1820. 1000x20000 is limited by its
// height and becomes 819x16384. 8192 doubles to exactly the limit, so it passes without a warning.
TEST(CaptureSize, TwiceTheScreenUnlessTheRendererCannotMakeIt) {
    engine::LogCapture log;
    struct Case {
        int sw, sh, w, h;
        bool warned;
    };
    for (Case c : {Case{1080, 1920, 2160, 3840, false}, Case{8192, 100, 16384, 200, false},
                   Case{9000, 1000, 16384, 1820, true}, Case{1000, 20000, 819, 16384, true}}) {
        // Drops the lines of the case before, because any line left in the log counts as a warning
        // below.
        engine::Log::ClearCaptured();
        int w = 0, h = 0;
        GameManager::CaptureSize(c.sw, c.sh, w, h);
        EXPECT_EQ(w, c.w) << c.sw << "x" << c.sh;
        EXPECT_EQ(h, c.h) << c.sw << "x" << c.sh;
        EXPECT_EQ(!log.Lines().empty(), c.warned);
    }
}

TEST(DatedName, TheLocalDateAndTimeFillThePattern) {
    const char* old = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = old ? old : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    std::tm t{};
    // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 59;
    // timegm reads the fields as UTC and the name uses local time; they agree only because the
    // zone was set to UTC above.
    EXPECT_EQ(DesktopPhotoGallery::DatedName("Screenshot_{0}.png", timegm(&t)),
              "Screenshot_20240131_235959.png");
    // An unset TZ means the system's zone, which an empty value does not, so the two cases are
    // restored differently.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace

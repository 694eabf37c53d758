/*
 * Drives the popup host, its OK button and the shop's popup button inside a small engine::World
 * built by hand. The fixture wires the host, a closed popup and the button in one batch; the tests
 * then hold the back key over several frames, or call ShowPopup and Press directly. The message
 * shown is remembered in the static m_iMessageIndex, and a quit shows up as a flag on
 * engine::Device, so SetUp resets both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/IntroManager.h"
#include "app/PopupManager.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "persistence/UserInfo.h"

using engine::Object;

namespace {

// A popup host with its popup and OK button, as the intro lays them out.
class Popups : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::Reset();
        PopupManager::m_iMessageIndex = 0;
        world.BeginBatch();
        host = Object::Create("PopupManager")->AddComponent<PopupManager>();
        popup = Object::Create("g_UiPopup", host->GetObject());
        // Starts closed, so an active popup in a test can come only from the code being exercised.
        popup->SetActive(false);
        host->g_UiPopup = popup;
        ok = Object::Create("Popup_OK", popup)->AddComponent<Popup_OK>();
        ok->g_Window = popup;
        world.EndBatch();
    }
    void TearDown() override {
        world.Shutdown();
        engine::Device::Reset();
    }
    // Runs the given number of frames with the key down and one more with it up, so the release is
    // seen by a frame too: HoldBack(6) steps the world seven times.
    void HoldBack(int frames) {
        world.SetBackKey(true);
        for (int i = 0; i < frames; ++i) world.Step();
        world.SetBackKey(false);
        world.Step();
    }

    engine::World world;
    PopupManager* host = nullptr;
    Object* popup = nullptr;
    Popup_OK* ok = nullptr;
};

}  // namespace

TEST_F(Popups, HoldingTheBackKeyOpensTheQuitQuestionAndOkQuits) {
    HoldBack(6);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(PopupManager::m_iMessageIndex, 1);
    // Opening the question must not quit by itself; the request comes from OK while message 1 is
    // showing.
    EXPECT_FALSE(engine::Device::QuitRequested());
    ok->Press();
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_TRUE(engine::Device::QuitRequested());
}

TEST_F(Popups, OkOfAnyOtherMessageLeavesThePopupOpen) {
    host->ShowPopup(2);
    ok->Press();
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_FALSE(engine::Device::QuitRequested());
    EXPECT_EQ(PopupManager::m_iMessageIndex, 2) << "the number stays until the next ShowPopup";
}

TEST_F(Popups, ASecondHostRemovesItselfAndTheFirstStays) {
    engine::LogCapture log;
    world.BeginBatch();
    auto* second = Object::Create("PopupManager")->AddComponent<PopupManager>();
    world.EndBatch();
    // Taken while the second host is still alive, because the raw pointer cannot be examined once
    // the step has removed it; the Ref turns false instead.
    engine::Ref<PopupManager> secondRef(second);
    world.Step();
    EXPECT_TRUE(log.Has("A singleton already exists! Destroying new one."));
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PopupManager::Instance(), host);
    // The host lives on through a scene load.
    engine::World::RegisterScene("PopupsNext", [] {});
    engine::Ref<PopupManager> hostRef(host);
    world.LoadSceneNow("PopupsNext");
    world.Step();
    EXPECT_TRUE(hostRef);
}

TEST_F(Popups, TheGameScenesScreenManagerAnswersTheBackKeyAlone) {
    world.BeginBatch();
    Object::Create("_uiManager")->AddComponent<UIManager>();
    world.EndBatch();
    HoldBack(3);
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST(ShopPopupButton, OpensItsPopupAndClosesItsWindowEitherMayBeUnset) {
    engine::World world;
    world.BeginBatch();
    Object* popup = Object::Create("popup");
    Object* window = Object::Create("window");
    popup->SetActive(false);
    auto* both = Object::Create("both")->AddComponent<ShopPopup>();
    both->g_Popup = popup;
    both->g_Window = window;
    // Its g_Window stays unset, so ShowWindow has to open the popup without a window to close, and
    // the unrelated window must stay open.
    auto* onlyPopup = Object::Create("only")->AddComponent<ShopPopup>();
    onlyPopup->g_Popup = popup;
    world.EndBatch();

    onlyPopup->ShowWindow();
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_TRUE(window->ActiveSelf());
    popup->SetActive(false);
    both->ShowWindow();
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_FALSE(window->ActiveSelf());
    world.Shutdown();
}

TEST_F(Popups, BeforeTheGameSceneTheQuitQuestionSpeaksTheLanguageItWillSettle) {
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
    const std::string before = UserInfo::m_szUserLanguage;
    // An empty language stands for the time before the game scene. ShowPopup has to work out a
    // language for itself and leave this field empty.
    UserInfo::m_szUserLanguage.clear();
    world.BeginBatch();
    auto* message = Object::Create("Message", popup)->AddComponent<engine::TextLabel>();
    UI_Localization_UITEXT::On(message->GetObject(), 20);
    world.EndBatch();
    struct Case {
        int stored;
        const char* device;
        const char* text;
        const char* font;
    };
    // A stored 0 lets the device decide, so Japanese gives the Japanese text. A stored 10 wins
    // over a Korean device, and German, which has no text of its own here, falls back to English.
    const Case cases[] = {
        {0, "Japanese", "ゲームを終了しますか？", "SansJP"},
        {10, "Korean", "Adakah anda mahu keluar\ndari permainan?", "Sans"},
        {0, "German", "Do you want to exit the game?", "SansKR"},
    };
    for (const Case& c : cases) {
        IntroManager::SELECT_LANGUAGE(c.stored);
        engine::Device::SetLanguageOverride(c.device);
        host->ShowPopup(1);
        EXPECT_EQ(message->text, c.text) << c.device;
        EXPECT_EQ(message->font, c.font) << c.device;
    }
    EXPECT_TRUE(UserInfo::m_szUserLanguage.empty()) << "only the game scene settles the language";
    UserInfo::m_szUserLanguage = before;
}

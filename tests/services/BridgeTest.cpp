/*
 * Checks both directions of the Android bridge: manager calls that end in a plugin method, and
 * messages that come back addressed by object and method name. A fake bridge with a recording
 * activity stands in for the device, and one test swaps in the desktop bridge, which has no
 * activity. Messages sent directly are handled within the call, while posted ones wait for the
 * next frame. The manager is a singleton, so a second one made by a scene change has to give way.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/World.h"
#include "platform/AndroidBridge.h"
#include "services/AndroidManager.h"

using engine::Log;
using engine::Object;
using engine::World;

namespace {

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<FakeAndroidBridge>();
        bridge_ = bridge.get();
        AndroidBridge::SetCurrent(std::move(bridge));
    }
    // The quit flag is process-wide and one test raises it, so it is cleared here to keep it from
    // reaching the next test.
    void TearDown() override {
        world_.Shutdown();
        AndroidBridge::SetCurrent(nullptr);
        engine::Device::ClearQuit();
    }
    AndroidManager* MakeBridge(const char* name = "AndroidManager") {
        return Object::Create(name)->AddComponent<AndroidManager>();
    }

    World world_;
    FakeAndroidBridge* bridge_ = nullptr;
    engine::LogCapture log_;
};

TEST_F(BridgeTest, EachCallReachesItsPluginMethod) {
    AndroidManager* bridge = MakeBridge();
    bridge->Test01();
    bridge->_ShowToast();
    bridge->_InviteKaKaoFriend();
    bridge->CallUUID();
    bridge->LoadLastMessage();
    // The plugin names differ from the C++ ones: Test01 arrives as Test001, CallUUID as SendUUID
    // and LoadLastMessage as GCMLoadLastMessage. Renaming either side breaks the match.
    EXPECT_EQ(bridge_->activity->calls, (std::vector<std::string>{"Test001", "ShowToast", "InviteKaKaoFriend",
                                                                  "SendUUID", "GCMLoadLastMessage"}));
}

TEST_F(BridgeTest, WithoutAnActivityEveryCallIsSkipped) {
    // This replaces the fake from SetUp, so bridge_ must not be used in the rest of this test.
    AndroidBridge::SetCurrent(std::make_unique<DesktopAndroidBridge>());
    AndroidManager* bridge = MakeBridge();
    EXPECT_EQ(bridge->activity, nullptr);
    bridge->Test01();
    bridge->_ShowToast();
    bridge->_InviteKaKaoFriend();
    bridge->CallUUID();
    bridge->LoadLastMessage();
    // The skipping is silent; not even a warning is logged.
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(BridgeTest, ASecondBridgeGoesAndTheFirstKeepsItsActivity) {
    AndroidManager* first = MakeBridge();
    auto activity = first->activity;
    // A marker value: it would be lost if the surviving manager were the new one or had been set
    // up again.
    first->_lastMessage = "kept";
    World::RegisterScene("BridgeNext",
                         [] { Object::Create("AndroidManager")->AddComponent<AndroidManager>(); });
    world_.LoadSceneNow("BridgeNext");
    world_.Step();
    EXPECT_TRUE(log_.Has("A singleton already exists! Destroying new one."));
    EXPECT_EQ(AndroidManager::_instance, first);
    EXPECT_EQ(first->activity, activity);
    EXPECT_EQ(first->_lastMessage, "kept");
    // One lookup in total means the second manager gave way before asking for the activity.
    EXPECT_EQ(bridge_->lookups, 1);
    EXPECT_EQ(world_.FindObjectsOfType<AndroidManager>(true).size(), 1u);
}

TEST_F(BridgeTest, InstanceMakesTheNamedObjectOnce) {
    AndroidManager* made = AndroidManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ObjectName(), "AndroidManager");
    EXPECT_EQ(AndroidManager::Instance(), made);
}

TEST_F(BridgeTest, CallbacksArriveByObjectAndMethodName) {
    AndroidManager* bridge = MakeBridge();
    EXPECT_TRUE(engine::SendMessage("AndroidManager", "OnLastMessageLoaded", "{\"msg\":1}"));
    EXPECT_EQ(bridge->_lastMessage, "{\"msg\":1}");

    EXPECT_TRUE(engine::SendMessage("AndroidManager", "OnRegistrationReviced", "reg-42"));
    EXPECT_EQ(bridge->_registrationId, "reg-42");
    // The id is appended to the fixed text with no separator, so an empty id leaves the bare text,
    // as checked below.
    EXPECT_TRUE(log_.Has("OnRegistrationRevicedreg-42"));

    // Cleared so that the earlier line with reg-42 cannot satisfy the next check.
    Log::ClearCaptured();
    EXPECT_TRUE(engine::SendMessage("AndroidManager", "OnRegistrationReviced", ""));
    EXPECT_EQ(bridge->_registrationId, "");
    EXPECT_TRUE(log_.Has("OnRegistrationReviced"));

    EXPECT_TRUE(engine::SendMessage("AndroidManager", "OnRegistrationFailed", ""));
    EXPECT_TRUE(log_.Has("lastMessage"));
    EXPECT_TRUE(engine::SendMessage("AndroidManager", "SetUUID", "u"));
    EXPECT_TRUE(engine::SendMessage("AndroidManager", "SetPushToken", "t"));
    // Neither the failure callback nor the two setters touch the stored message.
    EXPECT_EQ(bridge->_lastMessage, "{\"msg\":1}");
}

TEST_F(BridgeTest, UnknownObjectsAndMethodsAreLoggedAndIgnored) {
    AndroidManager* bridge = MakeBridge();
    EXPECT_FALSE(engine::SendMessage("Nobody", "OnLastMessageLoaded", "x"));
    EXPECT_TRUE(
        log_.Has("Message OnLastMessageLoaded for an object named Nobody that does not exist; ignored"));
    // Test02 exists as a C++ method but is not reachable by message. It would request a quit, so
    // the unset flag below shows that it did not run.
    EXPECT_FALSE(engine::SendMessage("AndroidManager", "Test02", ""));
    EXPECT_TRUE(log_.Has("Object AndroidManager has no method Test02; message ignored"));
    EXPECT_FALSE(engine::Device::QuitRequested());
    EXPECT_EQ(bridge->_lastMessage, "");
}

TEST_F(BridgeTest, MessagesFromAnotherThreadArriveInTheNextFrame) {
    AndroidManager* bridge = MakeBridge();
    std::thread plugin([] { engine::PostMessage("AndroidManager", "OnLastMessageLoaded", "from java"); });
    // Joining first proves the message was already posted when the next line still finds the text
    // empty; only the frame delivers it.
    plugin.join();
    EXPECT_EQ(bridge->_lastMessage, "");
    world_.Step();
    EXPECT_EQ(bridge->_lastMessage, "from java");
}

TEST_F(BridgeTest, TextHelpersAndQuit) {
    EXPECT_EQ(AndroidManager::JsonText("a b"), "\"a b\"");
    EXPECT_EQ(AndroidManager::JsonText(""), "\"\"");
    MakeBridge()->Test02();
    EXPECT_TRUE(engine::Device::QuitRequested());
}

}  // namespace

/*
 * Forwards calls by name to the plug-in's Android activity and receives its replies as named
 * messages. The constructor registers the reply handlers, OnCreated claims the singleton and
 * fetches the activity, and from then on CallPlugin can reach the plug-in.
 */
#include "services/AndroidManager.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "platform/AndroidBridge.h"

AndroidManager::AndroidManager() {
    // Replies are matched by these strings, so each must equal the name the plug-in sends,
    // "Reviced" included.
    AddMethod("OnLastMessageLoaded", [this](const std::string& data) { OnLastMessageLoaded(data); });
    AddMethod("OnRegistrationReviced", [this](const std::string& regId) { OnRegistrationReviced(regId); });
    AddMethod("OnRegistrationFailed", [this](const std::string&) { OnRegistrationFailed(); });
    AddMethod("SetUUID", [this](const std::string& uuid) { SetUUID(uuid); });
    AddMethod("SetPushToken", [this](const std::string& token) { SetPushToken(token); });
}

AndroidManager* AndroidManager::Instance() {
    return engine::SingletonInstance<AndroidManager>(_instance, "AndroidManager");
}

void AndroidManager::OnCreated() {
    // Only the object that wins the claim gets the activity; on another one it stays null and
    // CallPlugin does nothing.
    if (engine::ClaimSingleton<AndroidManager>(_instance, this))
        activity = AndroidBridge::Current().CurrentActivity();
}

void AndroidManager::OnDestroyed() {
    engine::ReleaseSingleton<AndroidManager>(_instance, this);
}

void AndroidManager::CallPlugin(std::string_view method) {
    if (activity) activity->Call(method);
}

void AndroidManager::Test01() {
    CallPlugin("Test001");
}
void AndroidManager::_ShowToast() {
    CallPlugin("ShowToast");
}
void AndroidManager::_InviteKaKaoFriend() {
    CallPlugin("InviteKaKaoFriend");
}
void AndroidManager::CallUUID() {
    CallPlugin("SendUUID");
}
void AndroidManager::LoadLastMessage() {
    CallPlugin("GCMLoadLastMessage");
}

void AndroidManager::Test02() {
    engine::Device::Quit();
}

// Adds the surrounding quotes and changes nothing inside: abc comes back as "abc".
std::string AndroidManager::JsonText(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Keeps just the latest message; a new one replaces it.
void AndroidManager::OnLastMessageLoaded(const std::string& data) {
    _lastMessage = data;
}

void AndroidManager::OnRegistrationReviced(const std::string& regId) {
    _registrationId = regId;
    engine::Log::Info("OnRegistrationReviced" + regId);
}

void AndroidManager::OnRegistrationFailed() {
    engine::Log::Info("lastMessage");
}

void AndroidManager::SetUUID(const std::string&) {}
void AndroidManager::SetPushToken(const std::string&) {}

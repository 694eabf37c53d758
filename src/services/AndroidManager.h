#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Messages.h"

class AndroidActivity;

// The bridge to the app's native Android plug-in, one for the whole run. The
// plug-in calls back by sending messages to the object named "AndroidManager".
class AndroidManager : public engine::Component, public engine::MessageReceiver {
public:
    AndroidManager();

    static inline AndroidManager* _instance = nullptr;
    static AndroidManager* Instance();

    void OnCreated() override;
    void OnDestroyed() override;

    // Calls into the plug-in; nothing happens without an activity.
    void Test01();
    void _ShowToast();
    void _InviteKaKaoFriend();
    void CallUUID();
    void LoadLastMessage();

    void Test02();
    static std::string JsonText(std::string_view text);

    // Callbacks from the plug-in.
    void OnLastMessageLoaded(const std::string& data);
    void OnRegistrationReviced(const std::string& regId);
    void OnRegistrationFailed();
    void SetUUID(const std::string& uuid);
    void SetPushToken(const std::string& pushtoken);

    std::shared_ptr<AndroidActivity> activity;
    std::string _lastMessage;
    std::string _registrationId;

private:
    void CallPlugin(std::string_view method);
};

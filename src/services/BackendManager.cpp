/*
 * Starts the backend service, logs the outcome and goes on to the guest login. The Google hash key
 * is asked for separately and logged when its callback runs.
 */
#include "services/BackendManager.h"

#include "engine/Log.h"
#include "platform/BackendService.h"
#include "services/BackendLogin.h"

void BackendManager::OnStart() {
    const BackendResult result = BackendService::Current().Initialize();
    if (result.success)
        engine::Log::Info("Initialize Success : " + result.text);
    else
        engine::Log::Error("Initialize Fail : " + result.text);
    BackendLogin::Instance().GuestLogin();
}

void BackendManager::GetHashKey() {
    BackendService::Current().GetGoogleHashKey(
        [](const std::string& hash) { engine::Log::Info("Google Hash Key : " + hash); });
}

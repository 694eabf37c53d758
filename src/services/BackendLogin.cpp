/*
 * Sends guest login, sign-up and login requests to the current backend service and logs how each
 * one ended.
 */
#include "services/BackendLogin.h"

#include "engine/Log.h"
#include "platform/BackendService.h"

// Created on the first call and then reused, so the reference stays valid between calls.
BackendLogin& BackendLogin::Instance() {
    if (!_instance) _instance = std::make_unique<BackendLogin>();
    return *_instance;
}

void BackendLogin::GuestLogin() {
    engine::Log::Info("GuestLogin 111111111111111111111111111");
    // Guest login returns its result directly, while the two calls below take a callback.
    const BackendResult result = BackendService::Current().GuestLogin("게스트 로그인으로 로그인함");
    engine::Log::Info((result.success ? "GuestLogin Success" : "GuestLogin Fail") + result.text);
}

namespace {
// Logs an account call's outcome when it arrives: "<what> Success. : " or, as
// an error, "<what> Fail. : ", then the backend's text.
BackendService::Done LogOutcome(std::string what) {
    // The closure owns its copy of the text, since it may run after LogOutcome has returned.
    return [what = std::move(what)](BackendResult r) {
        if (r.success)
            engine::Log::Info(what + " Success. : " + r.text);
        else
            engine::Log::Error(what + " Fail. : " + r.text);
    };
}
}  // namespace

void BackendLogin::CustomSignUp(std::string id, std::string pw) {
    engine::Log::Info("SignUp 요청합니다.");
    BackendService::Current().CustomSignUp(std::move(id), std::move(pw), LogOutcome("SignUp"));
}

void BackendLogin::CustomLogin(std::string id, std::string pw) {
    engine::Log::Info("Login 요청합니다.");
    BackendService::Current().CustomLogin(std::move(id), std::move(pw), LogOutcome("Login"));
}

void BackendLogin::UpdateNickname(const std::string&) {}

/*
 * Carries out a press on a special options button: a click plays the button sound, then the
 * button's type selects the support mail or the achievements screen. The mail path builds a mailto
 * link from the current support address, the app version and the device model and hands it to the
 * device. The achievements path goes through the game service and signs in first when needed.
 */
#include "app/OptionBtn.h"

#include <fmt/format.h>

#include "app/Sound_EffectManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "platform/GameService.h"
#include "util/Uri.h"

namespace {

constexpr const char* kGameName = "Brindlecove";
constexpr int kClientVersion = 1;

// The string is built on the first call and shared by the getter and the setter. SupportAddress
// returns a reference to it, so a reference kept by a caller shows a later change.
std::string& SupportAddressSetting() {
    static std::string address = OptionBtn::kDefaultSupportAddress;
    return address;
}

}  // namespace

const std::string& OptionBtn::SupportAddress() {
    return SupportAddressSetting();
}

void OptionBtn::SetSupportAddress(std::string address) {
    SupportAddressSetting() = std::move(address);
}

void OptionBtn::Press() {
    // Played before the type is looked at, so a button whose type falls to the default case still
    // clicks audibly.
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
    switch (_BUTTON_TYPE) {
        case BUTTON_TYPE::OPTION_CS:
            OpenSupportMail();
            break;
        case BUTTON_TYPE::OPTION_ACHIEVEMENT:
            ShowAchievements();
            break;
        default:
            break;
    }
}

std::string OptionBtn::SupportMailLink(const std::string& appVersion, const std::string& model) {
    std::string body =
        fmt::format("\n\ngameName : {}, ClinentVersion : {}, appVersion : {}, Device : {}\n\n\n", kGameName,
                    kClientVersion, appVersion, model);
    // Subject and body are percent-encoded: unescaped, the link would end at
    // the first space or line break.
    return Uri::MailtoLink(SupportAddress(), std::string(kGameName) + " Cs", body);
}

void OptionBtn::OpenSupportMail() {
    // When no mail program takes it, the device has said so in the log.
    engine::Device::OpenLink(SupportMailLink(engine::Device::AppVersion(), engine::Device::ModelName()));
}

void OptionBtn::ShowAchievements() {
    GameService& service = GameService::Current();
    if (service.IsSignedIn()) {
        engine::Log::Info("We're already signed in");
        service.ShowAchievements();
        return;
    }
    // The callback captures nothing and fetches the service again, so it doesn't depend on this
    // function's locals if it runs after the return.
    service.SignIn([](bool success, const std::string& userNameOrReason) {
        if (!success) {
            engine::Log::Info("Authentication failed.");
            return;
        }
        engine::Log::Info("Welcome " + userNameOrReason);
        GameService::Current().ShowAchievements();
    });
}

#pragma once

#include <string>

#include "engine/Component.h"

enum class BUTTON_TYPE {
    NONE = 0,
    BGM = 1,
    SFX = 2,
    VIBRATION = 3,
    PUSH = 4,
    OPTION_CS = 5,
    OPTION_ACHIEVEMENT = 7
};

// A special button of the options window: the support mail and the
// achievements screen. The other types have no behaviour of their own (the
// music and effect switches are bound to the options component).
class OptionBtn : public engine::Component {
public:
    BUTTON_TYPE _BUTTON_TYPE = BUTTON_TYPE::NONE;

    // Acts by the button's type.
    void Press();
    unsigned PointerHooks() const override { return engine::kClick; }
    void OnClick(const engine::PointerEvent&) override { Press(); }

    // Where the support mail goes: a setting, default kDefaultSupportAddress.
    static constexpr const char* kDefaultSupportAddress = "support@brindlecove.example";
    static const std::string& SupportAddress();
    static void SetSupportAddress(std::string address);

    // The mailto link of the support mail for this app version and device model.
    static std::string SupportMailLink(const std::string& appVersion, const std::string& model);
    // Hands the support mail to the system's mail program.
    static void OpenSupportMail();
    // Signs the player in when needed, then shows the game service's achievements.
    static void ShowAchievements();
};

#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

// The host of one message popup, kept for the whole run. Holding the back key
// opens it with message 1, the quit question, whose OK (Popup_OK) quits.
class PopupManager : public engine::Singleton<PopupManager> {
public:
    engine::Ref<engine::Object> g_UiPopup;
    // The message the popup was opened with last; 1 is the quit question.
    static inline int m_iMessageIndex = 0;

    static PopupManager* Instance() { return Singleton::Instance("PopupManager"); }

    void ShowPopup(int _index);
    // While the back key is held the quit question is shown, unless the
    // scene's screen manager answers the back key itself.
    void OnUpdate() override;
};

// The popup's OK button: quits when the popup asks whether to quit.
class Popup_OK : public engine::Component {
public:
    engine::Ref<engine::Object> g_Window;

    void Press();
    unsigned PointerHooks() const override { return engine::kClick; }
    void OnClick(const engine::PointerEvent&) override { Press(); }
};

// A button that opens one object and closes another; either may be unset.
class ShopPopup : public engine::Component {
public:
    engine::Ref<engine::Object> g_Popup;
    engine::Ref<engine::Object> g_Window;

    void ShowWindow();
    unsigned PointerHooks() const override { return engine::kClick; }
    void OnClick(const engine::PointerEvent&) override { ShowWindow(); }
};

#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/World.h"

// A button's window opener: makes the window from its template under the main
// screen, and hides the window it replaces.
class WindowMake : public engine::Component {
public:
    engine::Template g_Window;
    engine::Ref<engine::Object> g_Window2;
    engine::Ref<engine::Object> _MainUIParent;
    float fScale = 1;

    using engine::Component::OnClick;
    void OnClick() { ShowWindow(); }
    void ShowWindow();
};

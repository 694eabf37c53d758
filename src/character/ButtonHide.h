#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

// A close button: hides its window.
class ButtonHide : public engine::Component {
public:
    engine::Ref<engine::Object> g_Window;

    void HideWindow();
};

/*
 * Adds a click handler beside the base class's OnClick, which the using-declaration keeps visible.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

// A button's window closer.
class WindowDestroy : public engine::Component {
public:
    engine::Ref<engine::Object> g_Window;

    using engine::Component::OnClick;
    void OnClick();
};

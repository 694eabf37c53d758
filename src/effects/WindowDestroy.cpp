/*
 * A click destroys the object g_Window refers to at that moment.
 */
#include "effects/WindowDestroy.h"

void WindowDestroy::OnClick() {
    engine::Destroy(g_Window.Get());
}

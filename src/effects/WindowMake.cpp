/*
 * Makes the window, zeroes its local position and scales x and y; g_Window2 is hidden even when
 * none was made.
 */
#include "effects/WindowMake.h"

void WindowMake::ShowWindow() {
    if (g_Window) {
        if (engine::Object* window = g_Window.Instantiate(_MainUIParent.Get())) {
            window->localPosition = {0, 0, 0};
            window->localScale = {fScale, fScale, 1};
        }
    }
    if (engine::Object* other = g_Window2.Get()) other->SetActive(false);
}

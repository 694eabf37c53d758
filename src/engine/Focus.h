#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Object;
class ScrollView;

// A rectangle on the screen in pixels, y down.
struct ScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    Vec2 Centre() const { return {(left + right) * 0.5f, (top + bottom) * 0.5f}; }
    bool Empty() const { return right <= left || bottom <= top; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

// What the keyboard can reach: the controls a click would reach, found on
// the screen as the player sees it. Everything here is about geometry and the
// tree; which window the focus stays in is the game's to say (the scope).
namespace focus {

// A control the keyboard can focus: an active object with a running component
// that takes clicks. `shown` is false for one scrolled out of its list; it is
// still reachable by the arrows from inside that list, which scroll it in.
struct Control {
    Object* object = nullptr;
    ScreenRect rect;             // the whole control, also where it is clipped
    ScrollView* list = nullptr;  // the scrolling list it is in, if any
    // The set it belongs to, one Tab stop: its list's viewport, or for a row
    // of alike siblings (a tab strip, colour chips: one parent, one size) the
    // first of them; null when alone.
    const Object* group = nullptr;
    bool shown = true;
};

// Alike siblings that count as one Tab stop once there are this many of them.
inline constexpr size_t kGroupSize = 4;

// The object's rectangle on the screen, through the camera that shows it.
ScreenRect RectOf(const Object* object);

// The controls under scope (every root when null), in tree order. A control
// counts only where the pointer could press it now: its visible part is the
// front-most hit there (nothing covers it, no popup blocks it). One clipped
// away by its list counts when the list itself can be reached.
std::vector<Control> Controls(const Object* scope);

// Tab order: the controls in reading order (rows from the top, each from the
// left), a group being one stop. Entering a group lands on remembered if it
// is one of its shown members, else on its first shown member. Backwards
// for Shift+Tab. From nothing (current null or gone), the first or last stop.
Object* NextStop(const std::vector<Control>& controls, const Object* current, bool backwards,
                 const std::vector<Object*>& remembered = {});

// The control an arrow moves to: the nearest one in that direction (dx, dy:
// -1, 0 or 1, y down). Inside a group the arrows stay in its grid while it
// has a member that way, left and right stepping through its members in
// their order, so that they wrap at the row ends; past its edge they leave it.
// Null when nothing lies that way.
Object* NextInDirection(const std::vector<Control>& controls, const Object* current, int dx, int dy);

// Scrolls the lists holding the object so that all of it shows.
void ScrollIntoView(Object* object);

}  // namespace focus
}  // namespace engine

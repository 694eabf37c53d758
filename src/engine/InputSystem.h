#pragma once

#include <memory>
#include <vector>

#include "engine/Keys.h"
#include "engine/Math.h"

namespace engine {

class Component;

class Object;
class Scenes;
class ScreenSpace;

// The pointer and back-key state of this frame, as the game reads it.
struct InputState {
    Vec2 pointer;
    bool pointerHeld = false;
    bool pointerWentDown = false;
    bool pointerWentUp = false;
    bool backHeld = false;
    bool backWentDown = false;
    float wheel = 0;
    // The keys pressed since the last frame, in order (Escape is the back key).
    std::vector<KeyPress> keyPresses;
};

// Input and hit testing. The window or a script feeds the pointer and back
// key between frames; at the start of a frame Latch turns that into this
// frame's state, and Dispatch sends the pointer events to the components that
// take them (Component::PointerHooks).
class InputSystem {
public:
    InputSystem(const Scenes& scenes, const ScreenSpace& screen);
    ~InputSystem();

    // Positions that are not finite keep the last one; positions far outside
    // the screen are brought back to a screen's width or height beyond its
    // edge, where they still drag but no longer overflow what follows them.
    void SetPointer(Vec2 screenPos, bool held);
    void SetBackKey(bool held) { backHeldNext_ = held; }
    // A wheel amount that is not finite is dropped; a frame's sum is kept to
    // a bounded number of notches.
    void AddWheel(float amount);
    static constexpr float kMaxWheelNotches = 1000;
    // A key press for the next frame. A frame keeps at most kMaxKeyPresses;
    // more are dropped (a stuck key or a flood of events does not pile up).
    void PressKey(KeyChord chord, bool repeat = false);
    static constexpr size_t kMaxKeyPresses = 32;

    void Latch();
    // The key presses just latched go back to wait for the next frame (the
    // screen does not show yet what they would act on).
    void KeepKeysForLater();
    // Pointer down, drag begin and drag, then pointer up, click, drop and drag
    // end, in that order; then the wheel.
    void Dispatch();

    // The front-most hit target under a screen position, or null: cameras
    // from the deepest down, each over what it shows; without cameras the
    // whole tree through the fallback view.
    Object* HitTest(Vec2 screen, Vec2* worldOut = nullptr) const;
    // The object a pointer hook on o goes to: o or the nearest object above it
    // with a running component that takes the hook; null when there is none.
    static Object* ReceiverOf(Object* o, unsigned hook);
    // Presses o as a tap on it would, at the given screen position: pointer
    // down, pointer up and click, to the components a tap on o reaches. The
    // pointer itself does not move (the keyboard's Enter).
    void Click(Object* o, Vec2 screen);

    InputState state;
    // Pixels the pointer must move before a drag begins.
    float dragThreshold = 8.0f;

private:
    struct PointerState;
    const Scenes& scenes_;
    const ScreenSpace& screen_;
    float pendingWheel_ = 0;
    bool pointerHeldNext_ = false;
    Vec2 pointerNext_;
    bool backHeldNext_ = false;
    std::vector<KeyPress> pendingKeys_;
    std::unique_ptr<PointerState> pointer_;
    mutable std::vector<Component*> hitCameras_;  // HitTest's, kept to spare an allocation a move
};

}  // namespace engine

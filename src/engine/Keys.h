#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The keys the game can be played with, apart from Escape, which is the back
// key (InputSystem::SetBackKey) and never arrives as a key press.
enum class Key : uint8_t {
    None,
    Tab,
    Enter,
    Space,
    Backspace,
    Delete,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Minus,
    Equals,
    D0,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6,
    D7,
    D8,
    D9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

enum KeyMod : uint8_t {
    kModNone = 0,
    kModShift = 1u << 0,
    kModCtrl = 1u << 1,
    kModAlt = 1u << 2,
};

// A key with the modifiers held with it: Ctrl+Z and Ctrl+Shift+Z are two chords.
struct KeyChord {
    Key key = Key::None;
    uint8_t mods = kModNone;
    bool operator==(const KeyChord&) const = default;
};

// "z", "ctrl+shift+z", "Shift+Tab", "enter": modifiers (ctrl, shift, alt) in
// any order before the key, joined by '+', case ignored. "escape" (or "esc")
// reads as Key::None with escape set, since Escape is the back key. False for
// anything else; out is left alone then.
struct ParsedChord {
    KeyChord chord;
    bool escape = false;
};
bool ParseKeyChord(std::string_view text, ParsedChord& out);
bool ParseKeyChord(std::string_view text, KeyChord& out);  // no escape
// The chord as ParseKeyChord reads it: "ctrl+shift+z".
std::string KeyChordName(KeyChord chord);
// Key::D0 to Key::D9 as 0 to 9; -1 for any other key.
int DigitOf(Key key);

// One press of a chord in a frame; a held key repeats with repeat set.
struct KeyPress {
    KeyChord chord;
    bool repeat = false;
};

}  // namespace engine

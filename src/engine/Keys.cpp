/*
 * Turns chord text into key codes with modifier bits and back again. Parsing lowercases the text,
 * peels modifiers off the front one '+' at a time, then looks up what remains as a key name.
 * Printing writes the modifiers in a fixed order, so "Shift+Ctrl+Z" comes back as "ctrl+shift+z".
 * Digits, letters and function keys are computed by offset, which relies on their runs in Key
 * staying contiguous and in order.
 */
#include "engine/Keys.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct KeyName {
    Key key;
    std::string_view name;
};

// Names must be lowercase, since the lookup compares them with lowered text. A key may have
// several; KeyChordName prints the first one longer than a character, so "enter" must stay ahead
// of "return".
constexpr KeyName kNames[] = {
    {Key::Tab, "tab"},       {Key::Enter, "enter"},         {Key::Enter, "return"},
    {Key::Space, "space"},   {Key::Backspace, "backspace"}, {Key::Delete, "delete"},
    {Key::Up, "up"},         {Key::Down, "down"},           {Key::Left, "left"},
    {Key::Right, "right"},   {Key::Home, "home"},           {Key::End, "end"},
    {Key::PageUp, "pageup"}, {Key::PageDown, "pagedown"},   {Key::Minus, "minus"},
    {Key::Minus, "-"},       {Key::Equals, "equals"},       {Key::Equals, "="},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool KeyFromName(std::string_view name, Key& key) {
    for (const KeyName& k : kNames)
        if (name == k.name) {
            key = k.key;
            return true;
        }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        key = static_cast<Key>(static_cast<int>(Key::D0) + (name[0] - '0'));
        return true;
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        key = static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
        return true;
    }
    // A lone "f" has already matched as the letter, so only "f" plus one or two digits gets here.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        // Leading zeros are refused: "f05" fails, while "f10" reaches n = 10 and gives F1 + 9,
        // which is F10.
        if (n < 1 || n > 12 || name[1] == '0') return false;
        key = static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
        return true;
    }
    return false;
}

}  // namespace

bool ParseKeyChord(std::string_view text, ParsedChord& out) {
    std::string lower = Lower(text);
    std::string_view rest = lower;
    ParsedChord made;
    // "ctrl+-" and "shift+=" carry the key after the last '+'; a lone "+" is no key.
    for (;;) {
        size_t plus = rest.find('+');
        // For "ctrl+-" the first pass takes "ctrl" and leaves "-", which ends the loop. "ctrl++"
        // leaves "+", which no key name matches.
        if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
        std::string_view mod = rest.substr(0, plus);
        uint8_t bit = mod == "ctrl" || mod == "control" ? kModCtrl
                      : mod == "shift"                  ? kModShift
                      : mod == "alt"                    ? kModAlt
                                                        : 0;
        // An unknown or empty modifier fails, and so does a repeated one, such as
        // "ctrl+control+z".
        if (bit == 0 || (made.chord.mods & bit)) return false;
        made.chord.mods |= bit;
        rest.remove_prefix(plus + 1);
    }
    if (rest == "escape" || rest == "esc") {
        made.escape = true;
    } else if (!KeyFromName(rest, made.chord.key)) {
        return false;
    }
    // Assigned only once everything has parsed, so a failure leaves the caller's value untouched.
    out = made;
    return true;
}

bool ParseKeyChord(std::string_view text, KeyChord& out) {
    ParsedChord parsed;
    if (!ParseKeyChord(text, parsed) || parsed.escape) return false;
    out = parsed.chord;
    return true;
}

std::string KeyChordName(KeyChord chord) {
    std::string out;
    if (chord.mods & kModCtrl) out += "ctrl+";
    if (chord.mods & kModShift) out += "shift+";
    if (chord.mods & kModAlt) out += "alt+";
    const int k = static_cast<int>(chord.key);
    if (chord.key >= Key::D0 && chord.key <= Key::D9) return out + static_cast<char>('0' + k - int(Key::D0));
    if (chord.key >= Key::A && chord.key <= Key::Z) return out + static_cast<char>('a' + k - int(Key::A));
    if (chord.key >= Key::F1 && chord.key <= Key::F12)
        return out + "f" + std::to_string(k - int(Key::F1) + 1);
    for (const KeyName& n : kNames)
        if (n.key == chord.key && n.name.size() > 1) return out + std::string(n.name);
    // Key::None ends up here; ParseKeyChord does not read "none" back.
    return out + "none";
}

int DigitOf(Key key) {
    if (key < Key::D0 || key > Key::D9) return -1;
    return static_cast<int>(key) - static_cast<int>(Key::D0);
}

}  // namespace engine

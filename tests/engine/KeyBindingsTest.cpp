/*
 * Checks how key chords are read and written back, and which bound handler hears a press. The
 * chord test needs no world; the others bind handlers on listeners, queue presses with PressKey
 * and let Step hand them out. Handlers append to a shared list, or count, so that the order and
 * number of answers can be compared.
 */
#include "engine/KeyBindings.h"

#include <gtest/gtest.h>

#include "engine/TextInput.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Has nothing of its own: it gives a binding an owner that can be switched off or destroyed.
struct Listener : Component {};

TEST(KeyChords, NamesReadBackAsTheyAreWritten) {
    struct Case {
        const char* text;
        bool reads;
        const char* name;  // how it is written back
        bool escape = false;
    };
    // Modifiers are written back ctrl before shift whatever order they came in, and symbols by
    // name. Escape reads, but sets a flag and leaves the key as none. A doubled or unknown
    // modifier, a missing key, and function keys such as f0, f01 and f13 are refused.
    const Case cases[] = {
        {"tab", true, "tab"},
        {"Shift+Tab", true, "shift+tab"},
        {"ctrl+shift+z", true, "ctrl+shift+z"},
        {"shift+ctrl+z", true, "ctrl+shift+z"},
        {"CTRL+S", true, "ctrl+s"},
        {"alt+f4", true, "alt+f4"},
        {"f12", true, "f12"},
        {"7", true, "7"},
        {"shift+3", true, "shift+3"},
        {"-", true, "minus"},
        {"ctrl+-", true, "ctrl+minus"},
        {"=", true, "equals"},
        {"return", true, "enter"},
        {"pagedown", true, "pagedown"},
        {"escape", true, "none", true},
        {"shift+esc", true, "shift+none", true},
        {"", false, ""},
        {"+", false, ""},
        {"ctrl+", false, ""},
        {"ctrl+ctrl+s", false, ""},
        {"meta+s", false, ""},
        {"f13", false, ""},
        {"f0", false, ""},
        {"f01", false, ""},
        {"ss", false, ""},
        {"ctrl s", false, ""},
    };
    for (const Case& c : cases) {
        ParsedChord parsed;
        ASSERT_EQ(ParseKeyChord(c.text, parsed), c.reads) << c.text;
        if (!c.reads) continue;
        EXPECT_EQ(parsed.escape, c.escape) << c.text;
        EXPECT_EQ(KeyChordName(parsed.chord), c.name) << c.text;
        // A plain KeyChord has no flag to carry Escape, so this overload must refuse what the
        // other one reads.
        KeyChord plain;
        EXPECT_EQ(ParseKeyChord(c.text, plain), !c.escape) << "Escape is no key to bind: " << c.text;
    }
}

// Three listeners bind keys; what each heard is written down.
struct KeyBindingsTest : ::testing::Test {
    World world;
    std::vector<std::string> heard;

    Listener* Make(const std::string& name) { return Object::Create(name)->AddComponent<Listener>(); }
    void Press(const char* chord, bool repeat = false) {
        KeyChord k;
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(ParseKeyChord(chord, k));
        world.PressKey(k, repeat);
        world.Step();
    }
};

TEST_F(KeyBindingsTest, TheNewestBindingIsAskedFirstAndMayPassThePressOn) {
    Listener* base = Make("Base");
    Listener* popup = Make("Popup");
    bool popupTakes = true;
    base->BindKey("enter", [&] {
        heard.push_back("base");
        return true;
    });
    popup->BindKey("enter", [&] {
        heard.push_back("popup");
        // Returning true takes the press; false offers it to the next older binding.
        return popupTakes;
    });
    world.Step();
    Press("enter");
    EXPECT_EQ(heard, (std::vector<std::string>{"popup"}));
    popupTakes = false;
    Press("enter");
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "popup", "base"}));

    // Only the exact chord: Shift+Enter is another key.
    heard.clear();
    Press("shift+enter");
    EXPECT_TRUE(heard.empty());
}

TEST_F(KeyBindingsTest, OnlyRunningOwnersAnswerAndDestroyedOnesAreForgotten) {
    Listener* a = Make("A");
    a->BindKey("ctrl+s", [&] {
        heard.push_back("a");
        return true;
    });
    world.Step();
    a->GetObject()->SetActive(false);
    Press("ctrl+s");
    a->GetObject()->SetActive(true);
    a->SetEnabled(false);
    Press("ctrl+s");
    a->SetEnabled(true);
    // The binding outlives both ways of switching its owner off, so this third press is heard
    // without binding again.
    Press("ctrl+s");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));

    Destroy(a->GetObject());
    // Destruction is carried out at the end of a frame, so one must pass before the press.
    world.Step();
    Press("ctrl+s");
    EXPECT_EQ(world.GetKeyBindings().BindingCount(), 0u);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(KeyBindingsTest, RepeatsOnlyWhereAskedForAndNothingWhileTyping) {
    Listener* a = Make("A");
    a->BindKey(
        "down",
        [&] {
            heard.push_back("down");
            return true;
        },
        true);
    a->BindKey("ctrl+p", [&] {
        heard.push_back("capture");
        return true;
    });
    Object* field = Object::Create("Field");
    TextInput* input = field->AddComponent<TextInput>();
    world.Step();
    Press("down", true);
    // Bound without asking for repeats, so a key held down does not fire it.
    Press("ctrl+p", true);
    EXPECT_EQ(heard, (std::vector<std::string>{"down"}));

    input->Focus();
    Press("down");
    Press("ctrl+p");
    EXPECT_EQ(heard.size(), 1u);
    input->EndEdit(false);
    Press("ctrl+p");
    EXPECT_EQ(heard.back(), "capture");
}

TEST_F(KeyBindingsTest, AHandlerMayBindAndUnbindWhileAPressIsOut) {
    Listener* a = Make("A");
    Listener* b = Make("B");
    a->BindKey("tab", [&] {
        heard.push_back("a");
        // A popup opening on a key binds its own keys; they wait for the next press.
        b->BindKey("tab", [&] {
            heard.push_back("b");
            return true;
        });
        // Removes the very binding whose handler is running. Nothing captured is read after this
        // call, only the return follows.
        world.GetKeyBindings().UnbindAll(a->GetId());
        return true;
    });
    world.Step();
    Press("tab");
    Press("tab");
    Press("tab");
    // The first press reaches a alone; the binding made during it answers the second and third.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(KeyBindingsTest, AFrameKeepsABoundedNumberOfPresses) {
    Listener* a = Make("A");
    int n = 0;
    a->BindKey("x", [&] { return ++n > 0; });
    world.Step();
    // Queued directly, because the Press helper would run a frame after each one and the presses
    // would not pile up.
    for (int i = 0; i < 100; ++i) world.PressKey({Key::X, kModNone});
    world.Step();
    EXPECT_EQ(n, static_cast<int>(InputSystem::kMaxKeyPresses));
    world.Step();
    // Presses over the limit are dropped, not kept for the next frame.
    EXPECT_EQ(n, static_cast<int>(InputSystem::kMaxKeyPresses));
}

}  // namespace

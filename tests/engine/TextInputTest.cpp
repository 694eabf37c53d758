// Typing into a text field through the app's event loop: input-method
// compositions, committed text, pasted text and the keys that end an edit.

#include "engine/TextInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"

namespace engine {
namespace {

class TextInputEvents : public ::testing::Test {
protected:
    App app{AppOptions{.headless = true, .width = 720, .height = 1280}};
    TextInput* field = nullptr;
    TextLabel* shown = nullptr;
    TextLabel* placeholder = nullptr;
    int endEdits = 0;

    void SetUp() override {
        Object* o = Object::Create("Field");
        field = o->AddComponent<TextInput>();
        shown = Object::Create("Text", o)->AddComponent<TextLabel>();
        placeholder = Object::Create("Placeholder", o)->AddComponent<TextLabel>();
        field->textComponent = shown;
        field->placeholder = placeholder;
        field->onEndEdit.push_back([this](const std::string&) { ++endEdits; });
        app.Frame();
        field->Focus();
    }

    // Like the other helpers, this only queues an event; the field sees it at the next
    // app.Frame(). The zeroed event and the copy limit of one byte less than the array keep the
    // text null-terminated.
    static void Editing(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        std::strncpy(e.edit.text, text, SDL_TEXTEDITINGEVENT_TEXT_SIZE - 1);
        SDL_PushEvent(&e);
    }
    static void EditingLong(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING_EXT;
        // The queue copies the event but only the pointer to its text, so the string needs its own
        // heap copy that outlives this call, from SDL's allocator so that SDL_free can release it.
        e.editExt.text = SDL_strdup(text.c_str());
        SDL_PushEvent(&e);
    }
    static void Commit(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    bool PlaceholderShown() const { return placeholder->GetObject()->ActiveSelf(); }
};

TEST_F(TextInputEvents, ACompositionShowsAfterTheTextUntilItIsCommitted) {
    Commit("Mi ");
    Editing("ㅎ");
    app.Frame();
    EXPECT_EQ(field->Text(), "Mi ");
    // The composition appears only in the label; Text() holds just what was committed.
    EXPECT_EQ(shown->text, "Mi ㅎ");
    EXPECT_TRUE(shown->keepEnd);

    // Keys that reach the app while composing belong to the input method.
    Editing("하");
    Key(SDLK_BACKSPACE);
    Key(SDLK_RETURN);
    app.Frame();
    // The new composition replaced the earlier one instead of adding to it, and Backspace removed
    // nothing from either part.
    EXPECT_EQ(shown->text, "Mi 하");
    EXPECT_TRUE(field->Focused());

    Commit("한");
    Editing("");
    app.Frame();
    EXPECT_EQ(field->Text(), "Mi 한");
    EXPECT_EQ(field->Composition(), "");
    EXPECT_EQ(shown->text, "Mi 한");

    // With nothing composed the keys edit the text again.
    Key(SDLK_BACKSPACE);
    Key(SDLK_RETURN);
    app.Frame();
    // Backspace takes off a whole character, not a byte: the three UTF-8 bytes of "한" go together.
    // Return then ends the edit, calling onEndEdit once.
    EXPECT_EQ(field->Text(), "Mi ");
    EXPECT_FALSE(field->Focused());
    EXPECT_FALSE(shown->keepEnd);
    EXPECT_EQ(endEdits, 1);
}

TEST_F(TextInputEvents, ALongCompositionArrivesWholeAndAnUnfinishedOneIsDroppedAtTheEnd) {
    const std::string longer = "にほんごのながいへんかんちゅうのぶんしょう";  // more than 32 bytes
    // These 21 kana take three UTF-8 bytes each, 63 in all, too many for the fixed array of
    // SDL_TEXTEDITING, so they travel in the extended event.
    EditingLong(longer);
    app.Frame();
    EXPECT_EQ(field->Composition(), longer);
    // A composition alone hides the placeholder, even while Text() is still empty.
    EXPECT_FALSE(PlaceholderShown());

    field->EndEdit(false);
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(shown->text, "");
    EXPECT_TRUE(PlaceholderShown());
}

TEST_F(TextInputEvents, PastedTextIsTypedOnOneLine) {
    ASSERT_EQ(SDL_SetClipboardText("민지\r\n敏智\tMina"), 0) << SDL_GetError();
    Key(SDLK_v, KMOD_LCTRL);
    app.Frame();
    // The pair "\r\n" becomes one space, not two, and the tab becomes a space as well.
    EXPECT_EQ(field->Text(), "민지 敏智 Mina");
}

}  // namespace
}  // namespace engine

#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Focus.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class GameManager;
class SpriteManager;
class UIManager;

// Playing without a mouse. Tab and Shift+Tab step through the controls in
// reading order (a scrolling list is one stop), the arrows move in the
// direction pressed (in an item list, through its grid, scrolling it), Enter
// or Space press the focused control as a tap would. While a popup or window
// is open the focus stays inside the front-most one. Escape stays the back
// key. The number keys pick tabs: 1 to 9 and 0 are the editor's tabs 1 to 10,
// Shift+1 to Shift+8 tabs 11 to 18, - and = the previous and next tab; in a
// studio 1 to 4 are its tabs. Ctrl+S saves the editor character into the
// first free slot, Ctrl+P captures a studio picture. The focus ring is drawn
// only once a key moved the focus, and goes when the pointer is pressed.
class KeyboardPlay : public engine::Component {
public:
    engine::Ref<UIManager> _uiManager;  // empty outside the game scene (the intro)
    engine::Ref<GameManager> _gameManager;
    engine::Ref<SpriteManager> _spriteManager;
    // The ring around the focused control: four bars as its children.
    engine::Ref<engine::Object> g_FocusRing;

    void OnCreated() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // ---- what the keys do; each is true when the key meant something here ----
    bool StepFocus(bool backwards);
    bool MoveFocus(int dx, int dy);
    bool PressFocused();
    // Editor tab n (1..18), or the studio's tab n (1..4 basic, 1..3 special).
    bool PickTab(int n);
    // The editor's tab next to the one shown (-1 or +1), wrapping around.
    bool StepTab(int by);
    bool SaveToFreeSlot();
    bool CaptureStudio();
    // The focused board object: moved by (dx, dy) steps, big or small, and
    // brought to the front; thrown away. Each is one board step.
    bool MoveBoardObject(int dx, int dy, bool big);
    bool ThrowBoardObject();

    // The basic studio's placed objects as focus stops, in drawing order (the
    // part a drag takes: a text box's body); empty while the board cannot
    // take keys (another screen, a popup or window open).
    std::vector<engine::Object*> BoardStops() const;
    // Board moves by key, in board units; a move keeps the object's centre on the board.
    static constexpr float kSmallStep = 10, kBigStep = 50;

    // The control with the focus (null for none) and whether the ring shows it.
    engine::Object* Focused() const { return focus_.Get(); }
    bool RingShown() const { return ringShown_; }
    // The popup or window the focus is kept in; null for the whole screen.
    engine::Object* Scope() const;

private:
    void SetFocus(engine::Object* o);
    void FollowScope();
    bool OnBoard(const engine::Object* o) const;
    static engine::Object* FirstStop(const std::vector<engine::focus::Control>& controls);
    void PlaceRing();
    engine::Object* ReachableTab(int number) const;

    engine::Ref<engine::Object> focus_;
    bool ringShown_ = false;
    engine::Ref<engine::Object> scope_;
    bool scopeKnown_ = false;
    // What had the focus in each scope left for a popup, to come back to.
    struct Kept {
        bool wholeScreen = false;
        engine::Ref<engine::Object> scope;
        engine::Ref<engine::Object> focus;
    };
    std::vector<Kept> kept_;
    // The item last focused in each list, to enter the list there again.
    std::vector<engine::Ref<engine::Object>> listItems_;
};

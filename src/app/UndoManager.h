#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/UndoHistory.h"
#include "character/CharacterLook.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "studio/BoardLook.h"

class SpriteManager;

// Undo and redo of the editor character and of the basic studio's board, and
// the editor's randomize. Each screen has its own steps; leaving the screen
// forgets them. Every change of the editor (an item, a colour, the top depth,
// the lens selection, a reset, a loaded slot) and of the board (placing,
// moving and bringing to front, throwing away, clearing, a background, a
// text edit or resize) is one step, however many smaller changes it makes.
class UndoManager : public engine::Component {
public:
    static inline UndoManager* _undoManager = nullptr;

    engine::Ref<SpriteManager> _spriteManager;  // empty: the single model
    // The buttons, on the editor and on the basic studio. A key does what its
    // button does, and only while that button could be pressed: not under a
    // popup or a window, not on another screen.
    engine::Ref<engine::Object> g_EditorUndoBTN, g_EditorRedoBTN, g_RandomizeBTN;
    engine::Ref<engine::Object> g_BoardUndoBTN, g_BoardRedoBTN;

    // The buttons (and their keys) of the current screen.
    void SetUndo();
    void SetRedo();
    // Dresses the editor character in a random outfit, as one step.
    void SetRandomize();

    // The screen changed (editor to studio and back): its steps are gone.
    static void ScreenLeft();

    // Marks a change of the editor character or of the board. Changes made
    // while a step is open join it; nothing is recorded while a step is put back.
    static void BeginEditorStep();
    static void EndEditorStep();
    static void BeginBoardStep();
    static void EndBoardStep();

    // Makes the typing in a new text box an undoable step, from the first
    // change of its text to the end of the edit.
    static void WatchTextBox(engine::Object* root);

    const UndoHistory<CharacterLook>& EditorHistory() const { return editor_; }
    const UndoHistory<BoardLook>& BoardHistory() const { return board_; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    SpriteManager* Model() const;
    // Runs the press of the first of these buttons a tap could reach; false when none.
    bool PressFirstOpen(std::initializer_list<const engine::Ref<engine::Object>*> buttons,
                        void (UndoManager::*press)());
    bool OnBoard() const;
    // Undo, or redo, on the current screen.
    void Move(bool redo);
    void Remember(const BoardLook& look);
    void TextChanged(engine::Object* root, bool typing);
    void TextEnded(engine::Id root);

    UndoHistory<CharacterLook> editor_;
    UndoHistory<BoardLook> board_;
    bool restoring_ = false;
    // The text each box showed after the last step, for the look before an edit.
    std::unordered_map<engine::Id, std::string> committedText_;
    std::unordered_set<engine::Id> editing_;
};

// One editor change for as long as it lives.
struct EditorStep {
    EditorStep() { UndoManager::BeginEditorStep(); }
    ~EditorStep() { UndoManager::EndEditorStep(); }
    EditorStep(const EditorStep&) = delete;
    EditorStep& operator=(const EditorStep&) = delete;
};

// One board change for as long as it lives.
struct BoardStep {
    BoardStep() { UndoManager::BeginBoardStep(); }
    ~BoardStep() { UndoManager::EndBoardStep(); }
    BoardStep(const BoardStep&) = delete;
    BoardStep& operator=(const BoardStep&) = delete;
};

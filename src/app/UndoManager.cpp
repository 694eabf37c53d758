/*
 * Keeps undo and redo for the editor character and the studio board, each in its own UndoHistory
 * picked by the scene mode. A change is bracketed by a begin and an end call; the looks taken at
 * the outermost pair form one step, and undo or redo swaps the current look for a stored one.
 * Typing in a board text box opens a step at its first change and closes it when editing ends.
 */
#include "app/UndoManager.h"

#include "app/Sound_EffectManager.h"
#include "character/RandomOutfit.h"
#include "character/SpriteManager.h"
#include "engine/Log.h"
#include "engine/TextInput.h"
#include "engine/World.h"

void UndoManager::OnCreated() {
    _undoManager = this;
    BindKey("ctrl+z", [this] {
        return PressFirstOpen({&g_EditorUndoBTN, &g_BoardUndoBTN}, &UndoManager::SetUndo);
    });
    for (const char* redo : {"ctrl+shift+z", "ctrl+y"})
        BindKey(redo, [this] {
            return PressFirstOpen({&g_EditorRedoBTN, &g_BoardRedoBTN}, &UndoManager::SetRedo);
        });
    BindKey("r", [this] { return PressFirstOpen({&g_RandomizeBTN}, &UndoManager::SetRandomize); });
}

// Presses the first button that is active and that a hit test at its own centre finds. A button
// covered by something else that takes the hit is passed over, so a key cannot reach what a tap
// there could not.
bool UndoManager::PressFirstOpen(std::initializer_list<const engine::Ref<engine::Object>*> buttons,
                                 void (UndoManager::*press)()) {
    engine::World& world = engine::World::Current();
    for (const engine::Ref<engine::Object>* ref : buttons) {
        engine::Object* button = ref->Get();
        if (!button || !button->ActiveInHierarchy()) continue;
        engine::Vec2 centre = button->LocalToWorld().Apply(engine::Vec2{0, 0});
        engine::Object* hit = world.HitTest(world.WorldToScreen(centre, button));
        if (hit && (hit == button || hit->IsChildOf(button))) {
            (this->*press)();
            return true;
        }
    }
    return false;
}

void UndoManager::OnDestroyed() {
    if (_undoManager == this) _undoManager = nullptr;
}

SpriteManager* UndoManager::Model() const {
    SpriteManager* m = _spriteManager.Get();
    return m ? m : SpriteManager::_incetance;
}

bool UndoManager::OnBoard() const {
    SpriteManager* model = Model();
    return model && model->e_GameScene == SpriteManager::STUDIO_BASIC;
}

void UndoManager::SetUndo() {
    Move(false);
}

void UndoManager::SetRedo() {
    Move(true);
}

void UndoManager::Move(bool redo) {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    SpriteManager* model = Model();
    if (!model || restoring_) return;
    // While this is set, the begin, end and text handlers return at once, so changes made by
    // Restore are not recorded as new steps.
    restoring_ = true;
    if (model->e_GameScene == SpriteManager::NORMAL) {
        CharacterLook now = CharacterLook::Take(*model);
        if (auto look = redo ? editor_.Redo(std::move(now)) : editor_.Undo(std::move(now)))
            look->Restore(*model);
    } else if (OnBoard()) {
        BoardLook now = BoardLook::Take(*model);
        if (auto look = redo ? board_.Redo(std::move(now)) : board_.Undo(std::move(now))) {
            look->Restore(*model);
            // TextChanged is held off during Restore, so the committed texts are read anew;
            // otherwise the next edit could start from a stale one.
            Remember(BoardLook::Take(*model));
        }
    }
    restoring_ = false;
}

void UndoManager::SetRandomize() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    SpriteManager* model = Model();
    // The outfit is for the editor character; the studios show copies of saved ones.
    if (!model || model->e_GameScene != SpriteManager::NORMAL) return;
    EditorStep step;
    RandomOutfit::Dress(*model);
}

// Clear also resets the nesting depth, so an end call that comes later for a step open at this
// point does nothing.
void UndoManager::ScreenLeft() {
    UndoManager* self = _undoManager;
    if (!self) return;
    self->editor_.Clear();
    self->board_.Clear();
    self->committedText_.clear();
    self->editing_.clear();
}

void UndoManager::BeginEditorStep() {
    UndoManager* self = _undoManager;
    SpriteManager* model = self ? self->Model() : nullptr;
    if (!model || self->restoring_) return;
    // A nested begin's look is ignored, so an empty one will do. For begin, begin, end, end the
    // depth runs 1, 2, 1, 0, and only the first and last calls take a real look.
    self->editor_.Begin(self->editor_.Open() ? CharacterLook{} : CharacterLook::Take(*model));
}

void UndoManager::EndEditorStep() {
    UndoManager* self = _undoManager;
    SpriteManager* model = self ? self->Model() : nullptr;
    if (!model || self->restoring_ || !self->editor_.Open()) return;
    self->editor_.End(self->editor_.Outermost() ? CharacterLook::Take(*model) : CharacterLook{});
}

void UndoManager::BeginBoardStep() {
    UndoManager* self = _undoManager;
    SpriteManager* model = self ? self->Model() : nullptr;
    if (!model || self->restoring_) return;
    self->board_.Begin(self->board_.Open() ? BoardLook{} : BoardLook::Take(*model));
}

void UndoManager::EndBoardStep() {
    UndoManager* self = _undoManager;
    SpriteManager* model = self ? self->Model() : nullptr;
    if (!model || self->restoring_ || !self->board_.Open()) return;
    if (!self->board_.Outermost()) {
        self->board_.End(BoardLook{});
        return;
    }
    BoardLook after = BoardLook::Take(*model);
    self->board_.End(after);
    self->Remember(after);
}

void UndoManager::Remember(const BoardLook& look) {
    committedText_.clear();
    for (const BoardLook::Piece& piece : look.pieces)
        if (piece.kind == BoardLook::Kind::TextBox) committedText_[piece.object.GetId()] = piece.text;
}

void UndoManager::WatchTextBox(engine::Object* root) {
    engine::TextInput* input = root ? root->GetComponentInChildren<engine::TextInput>(true) : nullptr;
    if (!input) return;
    engine::Ref<engine::Object> box(root);
    engine::Ref<engine::TextInput> field(input);
    input->onValueChanged.push_back([box, field](const std::string&) {
        UndoManager* self = _undoManager;
        engine::Object* o = box.Get();
        engine::TextInput* in = field.Get();
        if (self && o && in) self->TextChanged(o, in->Focused());
    });
    // By id: a box thrown away while it is being typed into still ends its step.
    input->onEndEdit.push_back([box](const std::string&) {
        if (UndoManager* self = _undoManager) self->TextEnded(box.GetId());
    });
}

// One typing session makes one step. Going from "Hi" to "Hi!" and then "Hi!!", the first change
// opens a step holding "Hi", the second returns early because the box is in editing_, and
// TextEnded closes the step with "Hi!!".
void UndoManager::TextChanged(engine::Object* root, bool typing) {
    SpriteManager* model = Model();
    if (!model || restoring_ || !OnBoard() || editing_.count(root->GetId()) > 0) return;
    // The text has already changed: the look before the edit gets the text it had.
    BoardLook before = BoardLook::Take(*model);
    // A box with no committed text yet counts as having been empty.
    auto it = committedText_.find(root->GetId());
    before.SetText(root, it != committedText_.end() ? it->second : std::string());
    board_.Begin(std::move(before));
    if (typing)
        editing_.insert(root->GetId());
    else
        EndBoardStep();  // set from elsewhere than the keyboard: a step of its own at once
}

void UndoManager::TextEnded(engine::Id root) {
    // Erasing nothing means this box has no typing step open; going on would close a level that
    // some other step opened.
    if (editing_.erase(root) == 0) return;
    EndBoardStep();
}

/*
 * Records the basic studio's board as a value and rebuilds the board from such a value. Take reads
 * the SpriteManager's three static lists, the board's child order and the background; Restore
 * removes what the look lacks, reuses or remakes the rest, and writes the same lists anew. Two
 * orders are kept apart: the order of pieces is the drawing order, while listPos is the place in
 * the list of a kind. Objects are matched by engine id.
 */
#include "studio/BoardLook.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "app/UIManager.h"
#include "character/BeautyButtonManager.h"
#include "character/CharacterImage.h"
#include "character/CharacterSlot.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/TextInput.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "studio/DecoObject.h"
#include "studio/TextBoxPrefeb.h"
#include "studio/TextBoxScaler.h"

using engine::Object;

namespace {

// The background list of the basic studio.
UIPartsList* PatternList(const SpriteManager& model) {
    // Entry 3 is read only when the list has at least four entries. Callers take null as "no marks
    // to read or set".
    UIManager* screens = model.ScreenManager();
    return screens && screens->_uiPartList_Basic.size() > 3 ? screens->_uiPartList_Basic[3].Get() : nullptr;
}

engine::TextInput* InputOf(const Object* root) {
    return root->GetComponentInChildren<engine::TextInput>(true);
}

engine::TextLabel* TextOf(const Object* root) {
    auto* box = root->GetComponent<TextBoxPrefeb>();
    return box ? box->_text.Get() : nullptr;
}

// The board's objects as the lists hold them, each with its kind and list place.
struct Listed {
    Object* object;
    BoardLook::Kind kind;
    int listPos;
};

// The counter moves only for live references, so a dead entry leaves no gap: with the second of
// three characters gone, the other two get 0 and 1. Text images and text boxes share one list and
// so one numbering; the TextBoxPrefeb component tells them apart.
std::vector<Listed> ListedObjects() {
    std::vector<Listed> out;
    int i = 0;
    for (auto& ref : SpriteManager::lst_CurrentCharacter_StudioBasic)
        if (CharacterImage* c = ref.Get()) out.push_back({c->GetObject(), BoardLook::Kind::Character, i++});
    i = 0;
    for (auto& ref : SpriteManager::lst_CurrentBackDeco_StudioBasic)
        if (DecoObject* d = ref.Get()) out.push_back({d->GetObject(), BoardLook::Kind::Deco, i++});
    i = 0;
    for (auto& ref : SpriteManager::lst_CurrentTextImage_StudioBasic)
        if (Object* o = ref.Get())
            out.push_back(
                {o, o->GetComponent<TextBoxPrefeb>() ? BoardLook::Kind::TextBox : BoardLook::Kind::TextImage,
                 i++});
    return out;
}

// Takes the object out of the list of its kind, then hides and destroys it. The text list holds
// objects while the other two hold components, so the comparison is chosen at compile time from
// the type of the list's items.
void DestroyPiece(Object* o, BoardLook::Kind kind) {
    auto drop = [o](auto& list) {
        std::erase_if(list, [o](const auto& ref) {
            auto* item = ref.Get();
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*item)>, Object>)
                return item == o;
            else
                return item && item->GetObject() == o;
        });
    };
    if (kind == BoardLook::Kind::Character)
        drop(SpriteManager::lst_CurrentCharacter_StudioBasic);
    else if (kind == BoardLook::Kind::Deco)
        drop(SpriteManager::lst_CurrentBackDeco_StudioBasic);
    else
        drop(SpriteManager::lst_CurrentTextImage_StudioBasic);
    // Destruction waits for the end of the frame; hiding the object takes it off the board's
    // picture at once.
    o->SetActive(false);
    engine::Destroy(o);
}

// Makes a piece again that is no longer on the board.
Object* MakePiece(SpriteManager& model, const BoardLook::Piece& piece) {
    // The pieces are made with neutral arguments, no mirroring and text colour 0, because Restore
    // writes the recorded angles, colour and position afterwards. These placing functions open no
    // BoardStep of their own. Null means the piece could not be made, and Restore then goes on
    // without it.
    switch (piece.kind) {
        case BoardLook::Kind::Character:
            if (!piece.character) return nullptr;
            if (CharacterImage* c = model.SetCharacterCopy_BasicStudio(*piece.character))
                return c->GetObject();
            return nullptr;
        case BoardLook::Kind::Deco:
            if (DecoObject* d = model.PlaceBackDeco(piece.item, false)) return d->GetObject();
            return nullptr;
        case BoardLook::Kind::TextImage:
            if (DecoObject* d = model.PlaceTextImage(piece.item, 0)) return d->GetObject();
            return nullptr;
        case BoardLook::Kind::TextBox:
            return model.PlaceTextBox(0);
    }
    return nullptr;
}

}  // namespace

BoardLook BoardLook::Take(const SpriteManager& model) {
    BoardLook look;
    // Maps an object's id to its child index on the board, which is its place in the drawing
    // order.
    std::unordered_map<engine::Id, size_t> order;
    if (const Object* board = model.t_Panel_StudioBasicContainer.Get())
        for (size_t i = 0; i < board->ChildCount(); ++i) order[board->Child(i)->GetId()] = i;
    std::vector<size_t> drawnAt;
    for (const Listed& listed : ListedObjects()) {
        Object* o = listed.object;
        // An object already on its way out is left out of the look, even if a list still names it.
        if (o->IsDestroying()) continue;
        Piece piece;
        piece.kind = listed.kind;
        piece.object = o;
        piece.listPos = listed.listPos;
        piece.position = o->localPosition;
        piece.scale = o->localScale;
        switch (listed.kind) {
            case Kind::Character:
                // The look shares ownership of this record, so it outlives the copy and MakePiece
                // can paint a new character from it.
                if (auto* c = o->GetComponent<CharacterImage>()) piece.character = c->PaintedFrom();
                break;
            case Kind::Deco:
            case Kind::TextImage:
                if (auto* d = o->GetComponent<DecoObject>()) {
                    piece.item = d->iDecoIndex;
                    if (engine::Picture* p = d->sprite_Image.Get()) {
                        // The angles come from the picture inside the placed object, since
                        // mirroring turns that picture by 180 degrees about y and not the object
                        // itself.
                        piece.pictureAngles = p->GetObject()->localEulerAngles;
                        piece.color = p->color;
                    }
                }
                break;
            case Kind::TextBox:
                if (engine::TextInput* input = InputOf(o)) piece.text = input->Text();
                if (engine::TextLabel* text = TextOf(o)) piece.color = text->color;
                if (auto* scaler = o->GetComponentInChildren<TextBoxScaler>(true)) {
                    piece.handle = scaler->GetObject()->localPosition;
                    piece.handleStart = scaler->ScalePointStartPos;
                    piece.sizeStart = scaler->TextBoxImageStartSacle;
                }
                break;
        }
        auto at = order.find(o->GetId());
        // A listed object that is not a direct child of the board gets a number past every child
        // index and so sorts last.
        drawnAt.push_back(at != order.end() ? at->second : order.size());
        look.pieces.push_back(std::move(piece));
    }
    // In drawing order: the board's order of children.
    std::vector<size_t> byOrder(look.pieces.size());
    // Indexes are sorted instead of the pieces, because drawnAt is looked up by a piece's original
    // index. With drawnAt {2, 0, 1} the result is {1, 2, 0}: piece 1 is drawn first and piece 0
    // last. Each index occurs once, so every piece is moved out just once below.
    for (size_t i = 0; i < byOrder.size(); ++i) byOrder[i] = i;
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [&drawnAt](size_t a, size_t b) { return drawnAt[a] < drawnAt[b]; });
    std::vector<Piece> sorted;
    sorted.reserve(byOrder.size());
    for (size_t i : byOrder) sorted.push_back(std::move(look.pieces[i]));
    look.pieces = std::move(sorted);
    if (const engine::Picture* pattern = model.sprite_Pattern.Get()) look.pattern = pattern->sprite;
    if (UIPartsList* list = PatternList(model))
        for (auto& ref : list->_beautyButtonManager) {
            BeautyButtonManager* button = ref.Get();
            Object* mark = button ? button->g_ButtonSelect.Get() : nullptr;
            // A missing button or mark still adds an entry, false, so that entry i keeps belonging
            // to button i.
            look.patternMarks.push_back(mark && mark->ActiveSelf());
        }
    return look;
}

// Changes the recorded text only; the input field on the board is not touched.
void BoardLook::SetText(const Object* root, const std::string& text) {
    for (Piece& piece : pieces)
        if (piece.kind == Kind::TextBox && piece.object.Get() == root) piece.text = text;
}

void BoardLook::Restore(SpriteManager& model) const {
    Object* board = model.t_Panel_StudioBasicContainer.Get();
    // Leaves before anything is removed: without a board, the pieces could not be put back.
    if (!board) return;

    // What is on the board now and is not in this look goes.
    std::unordered_set<engine::Id> kept;
    for (const Piece& piece : pieces) kept.insert(piece.object.GetId());
    std::unordered_set<engine::Id> onBoard;
    // ListedObjects returns its own vector, so DestroyPiece may erase from the static lists while
    // this loop runs.
    for (const Listed& listed : ListedObjects()) {
        // An object is reused only if it is not being destroyed, belongs to the look and still
        // sits directly on the board. One that fails any of these is destroyed, and if the look
        // holds it, the next loop makes it again.
        if (!listed.object->IsDestroying() && kept.count(listed.object->GetId()) > 0 &&
            listed.object->Parent() == board)
            onBoard.insert(listed.object->GetId());
        else
            DestroyPiece(listed.object, listed.kind);
    }

    std::vector<std::pair<const Piece*, Object*>> shown;
    for (const Piece& piece : pieces) {
        // The ids in onBoard decide this, not the reference alone: a cleared object may exist
        // until the end of the frame, yet it is off the lists and must be made anew.
        Object* o = onBoard.count(piece.object.GetId()) > 0 ? piece.object.Get() : MakePiece(model, piece);
        if (!o) {
            engine::Log::Warning("A board object could not be made again; the undone board lacks it");
            continue;
        }
        o->localPosition = piece.position;
        o->localScale = piece.scale;
        if (piece.kind == Kind::Deco || piece.kind == Kind::TextImage) {
            if (auto* d = o->GetComponent<DecoObject>())
                if (engine::Picture* p = d->sprite_Image.Get()) {
                    p->GetObject()->localEulerAngles = piece.pictureAngles;
                    p->color = piece.color;
                }
        } else if (piece.kind == Kind::TextBox) {
            // Set without the change notice, so putting a look back is not reported as typing.
            if (engine::TextInput* input = InputOf(o)) input->SetTextWithoutNotify(piece.text);
            if (engine::TextLabel* text = TextOf(o)) text->color = piece.color;
            if (auto* scaler = o->GetComponentInChildren<TextBoxScaler>(true))
                scaler->RestoreSize(piece.handle, piece.handleStart, piece.sizeStart);
        }
        // Pieces come in drawing order and each moves to the end in turn, so A, B, C end up as A,
        // B, C, above any other children of the board.
        o->SetAsLastSibling();
        shown.emplace_back(&piece, o);
    }

    // The lists again in placement order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first->listPos < b.first->listPos; });
    // MakePiece has appended the new objects to these lists, behind the reused ones. Emptying and
    // refilling them by listPos gives back the placement order and leaves no object listed twice.
    SpriteManager::lst_CurrentCharacter_StudioBasic.clear();
    SpriteManager::lst_CurrentBackDeco_StudioBasic.clear();
    SpriteManager::lst_CurrentTextImage_StudioBasic.clear();
    for (const auto& [piece, o] : shown) {
        if (piece->kind == Kind::Character)
            SpriteManager::lst_CurrentCharacter_StudioBasic.emplace_back(o->GetComponent<CharacterImage>());
        else if (piece->kind == Kind::Deco)
            SpriteManager::lst_CurrentBackDeco_StudioBasic.emplace_back(o->GetComponent<DecoObject>());
        else
            SpriteManager::lst_CurrentTextImage_StudioBasic.emplace_back(o);
    }

    if (engine::Picture* p = model.sprite_Pattern.Get()) p->sprite = pattern;
    // Stops at the shorter of the two lists; buttons without a recorded mark stay as they are.
    if (UIPartsList* list = PatternList(model))
        for (size_t i = 0; i < list->_beautyButtonManager.size() && i < patternMarks.size(); ++i)
            if (BeautyButtonManager* button = list->_beautyButtonManager[i].Get())
                if (Object* mark = button->g_ButtonSelect.Get()) mark->SetActive(patternMarks[i]);
}

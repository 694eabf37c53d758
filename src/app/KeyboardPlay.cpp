#include "app/KeyboardPlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/Cs_Localization_UITEXT.h"
#include "app/GameManager.h"
#include "app/TabButton.h"
#include "app/UIManager.h"
#include "app/UndoManager.h"
#include "character/SpriteManager.h"
#include "engine/Focus.h"
#include "engine/Keys.h"
#include "engine/ScrollView.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "studio/DropZone_Trash.h"
#include "studio/StudioDrag.h"

using engine::Object;

namespace {

// Ancestors from the top down, the object last.
std::vector<const Object*> Lineage(const Object* o) {
    std::vector<const Object*> line;
    for (; o; o = o->Parent()) line.push_back(o);
    std::reverse(line.begin(), line.end());
    return line;
}

// Whether a is drawn after (over) b: later roots and later children are drawn later.
bool DrawnAfter(const Object* a, const Object* b) {
    std::vector<const Object*> la = Lineage(a), lb = Lineage(b);
    size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    if (i == la.size() || i == lb.size()) return la.size() > lb.size();  // one holds the other
    if (i == 0) {
        std::vector<Object*> roots = engine::World::Current().Roots();
        auto at = [&](const Object* r) { return std::find(roots.begin(), roots.end(), r) - roots.begin(); };
        return at(la[0]) > at(lb[0]);
    }
    return la[i]->SiblingIndex() > lb[i]->SiblingIndex();
}

bool Alive(const Object* o) {
    return o && o->ActiveInHierarchy() && !o->IsDestroying();
}

}  // namespace

void KeyboardPlay::OnCreated() {
    BindKey(
        "tab", [this] { return StepFocus(false); }, true);
    BindKey(
        "shift+tab", [this] { return StepFocus(true); }, true);
    BindKey(
        "up", [this] { return MoveFocus(0, -1); }, true);
    BindKey(
        "down", [this] { return MoveFocus(0, 1); }, true);
    BindKey(
        "left", [this] { return MoveFocus(-1, 0); }, true);
    BindKey(
        "right", [this] { return MoveFocus(1, 0); }, true);
    BindKey("enter", [this] { return PressFocused(); });
    BindKey("space", [this] { return PressFocused(); });
    for (int d = 0; d <= 9; ++d) {
        const int tab = d == 0 ? 10 : d;
        const std::string key = std::to_string(d);
        BindKey(key, [this, tab] { return PickTab(tab); });
        BindKey("shift+" + key, [this, tab] { return PickTab(10 + tab); });
    }
    BindKey(
        "minus", [this] { return StepTab(-1); }, true);
    BindKey(
        "equals", [this] { return StepTab(1); }, true);
    BindKey(
        "shift+up", [this] { return MoveBoardObject(0, -1, true); }, true);
    BindKey(
        "shift+down", [this] { return MoveBoardObject(0, 1, true); }, true);
    BindKey(
        "shift+left", [this] { return MoveBoardObject(-1, 0, true); }, true);
    BindKey(
        "shift+right", [this] { return MoveBoardObject(1, 0, true); }, true);
    BindKey("delete", [this] { return ThrowBoardObject(); });
    BindKey("backspace", [this] { return ThrowBoardObject(); });
    BindKey("ctrl+s", [this] { return SaveToFreeSlot(); });
    BindKey("ctrl+p", [this] { return CaptureStudio(); });
    if (Object* ring = g_FocusRing.Get()) ring->SetActive(false);
}

void KeyboardPlay::OnUpdate() {
    // The mouse is back: the ring goes until a key moves the focus again.
    if (engine::Input::PointerWentDown()) ringShown_ = false;
}

void KeyboardPlay::OnLateUpdate() {
    if (ringShown_) FollowScope();
    PlaceRing();
}

Object* KeyboardPlay::Scope() const {
    UIManager* ui = _uiManager.Get();
    if (!ui) return nullptr;
    // Every popup and window that takes the screen for itself (the ones the
    // back key closes, the quit popup and the studio choice); the front-most
    // shown one wins.
    const auto closes = ui->BackCloses();
    std::array<const UIManager::ObjectRef*, UIManager::kBackClosesCount + 2> panels{};
    std::copy(closes.begin(), closes.end(), panels.begin());
    panels[UIManager::kBackClosesCount] = &ui->g_GameExitPopup;
    panels[UIManager::kBackClosesCount + 1] = &ui->g_uiStudioSelect;
    Object* front = nullptr;
    for (const UIManager::ObjectRef* panel : panels) {
        Object* o = panel->Get();
        if (Alive(o) && (!front || DrawnAfter(o, front))) front = o;
    }
    return front;
}

void KeyboardPlay::FollowScope() {
    Object* scope = Scope();
    if (scopeKnown_ && scope == scope_.Get()) return;
    if (!scopeKnown_) {
        // The first key of the scene: the focus a number key gave stays.
        scope_ = engine::Ref<Object>(scope);
        scopeKnown_ = true;
        if (Alive(focus_.Get()) && (!scope || focus_.Get()->IsChildOf(scope))) return;
        SetFocus(FirstStop(engine::focus::Controls(scope)));
        return;
    }
    // Leaving a scope for a popup: keep what had the focus, to return to it.
    Object* old = scope_.Get();
    auto same = [](const Kept& k, const Object* s) { return s ? k.scope.Get() == s : k.wholeScreen; };
    std::erase_if(kept_, [&](const Kept& k) { return (!k.wholeScreen && !k.scope.Get()) || same(k, old); });
    kept_.push_back({old == nullptr, engine::Ref<Object>(old), focus_});
    scope_ = engine::Ref<Object>(scope);
    Object* back = nullptr;
    for (const Kept& k : kept_)
        if (same(k, scope)) back = k.focus.Get();
    std::vector<engine::focus::Control> controls = engine::focus::Controls(scope);
    auto reachable = [&](const Object* o) {
        return OnBoard(o) ||
               std::any_of(controls.begin(), controls.end(), [&](const auto& c) { return c.object == o; });
    };
    if (back && reachable(back))
        SetFocus(back);
    else
        SetFocus(FirstStop(controls));
}

Object* KeyboardPlay::FirstStop(const std::vector<engine::focus::Control>& controls) {
    // A popup opens on its answer, not on the close button in its corner
    // (buttons are named after what they call: HideOption, HideCharSavePopup).
    Object* first = engine::focus::NextStop(controls, nullptr, false);
    Object* at = first;
    for (size_t i = 0; at && i < controls.size(); ++i) {
        if (!at->Name().starts_with("Hide")) return at;
        at = engine::focus::NextStop(controls, at, false);
        if (at == first) break;
    }
    return first;
}

void KeyboardPlay::SetFocus(Object* o) {
    focus_ = engine::Ref<Object>(o);
    if (!o) return;
    engine::focus::ScrollIntoView(o);
    // One remembered member per list or row of controls: where Tab enters it again.
    auto groupOf = [](const Object* item) -> const Object* {
        if (auto* list = item->GetComponentInParent<engine::ScrollView>()) return list->GetObject();
        return item->Parent();
    };
    const Object* group = groupOf(o);
    std::erase_if(listItems_, [&](const engine::Ref<Object>& item) {
        Object* i = item.Get();
        return !i || groupOf(i) == group;
    });
    listItems_.push_back(engine::Ref<Object>(o));
}

bool KeyboardPlay::StepFocus(bool backwards) {
    // Where the focus lands in a scene or popup just come to is the first stop itself.
    const Object* before = focus_.Get();
    FollowScope();
    if (focus_.Get() && focus_.Get() != before && !backwards) {
        ringShown_ = true;
        return true;
    }
    std::vector<engine::focus::Control> controls = engine::focus::Controls(Scope());
    std::vector<Object*> remembered;
    for (const auto& item : listItems_)
        if (Object* o = item.Get()) remembered.push_back(o);
    // The board's objects come after the screen's other controls, in drawing order.
    const std::vector<Object*> board = BoardStops();
    std::erase_if(controls, [&](const auto& c) { return std::ranges::find(board, c.object) != board.end(); });
    Object* now = focus_.Get();
    Object* next = nullptr;
    if (auto at = std::ranges::find(board, now); now && at != board.end()) {
        if (!backwards && at + 1 != board.end())
            next = *(at + 1);
        else if (backwards && at != board.begin())
            next = *(at - 1);
        else
            next = engine::focus::NextStop(controls, nullptr, backwards, remembered);
        if (!next) next = backwards ? board.back() : board.front();
    } else {
        const bool placed =
            now && std::ranges::any_of(controls, [&](const auto& c) { return c.object == now; });
        next = engine::focus::NextStop(controls, now, backwards, remembered);
        // Past the last control (or before the first) lie the board's objects.
        const bool wraps =
            placed && (backwards ? now == engine::focus::NextStop(controls, nullptr, false, remembered)
                                 : next == engine::focus::NextStop(controls, nullptr, false, remembered));
        if (!board.empty() && (wraps || !next)) next = backwards ? board.back() : board.front();
    }
    if (!next) return false;
    SetFocus(next);
    ringShown_ = true;
    return true;
}

bool KeyboardPlay::MoveFocus(int dx, int dy) {
    FollowScope();
    std::vector<engine::focus::Control> controls = engine::focus::Controls(Scope());
    Object* now = focus_.Get();
    if (OnBoard(now)) {
        if (ringShown_) return MoveBoardObject(dx, dy, false);
        ringShown_ = true;  // the first arrow after the mouse shows where the focus is
        return true;
    }
    const bool placed =
        now && std::any_of(controls.begin(), controls.end(), [&](const auto& c) { return c.object == now; });
    // The first arrow after the mouse (or with nothing focused) shows where the focus is.
    if (!placed) {
        Object* first = engine::focus::NextStop(controls, nullptr, false);
        if (!first) return false;
        SetFocus(first);
        ringShown_ = true;
        return true;
    }
    if (!ringShown_) {
        ringShown_ = true;
        return true;
    }
    if (Object* next = engine::focus::NextInDirection(controls, now, dx, dy)) SetFocus(next);
    return true;
}

bool KeyboardPlay::PressFocused() {
    Object* o = focus_.Get();
    if (!ringShown_ || !Alive(o) || OnBoard(o)) return false;
    FollowScope();
    if (focus_.Get() != o) return true;  // the focus moved into a popup that just opened
    engine::focus::ScrollIntoView(o);
    std::vector<engine::focus::Control> controls = engine::focus::Controls(Scope());
    auto it = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.object == o; });
    if (it == controls.end()) return false;
    engine::World::Current().GetInput().Click(o, it->rect.Centre());
    return true;
}

Object* KeyboardPlay::ReachableTab(int number) const {
    SpriteManager* model = _spriteManager.Get();
    if (!model || Scope()) return nullptr;
    auto wanted = [&](const TabButton* t) {
        switch (model->e_GameScene) {
            case SpriteManager::NORMAL:
                return t->iTabNumber == number;
            case SpriteManager::STUDIO_BASIC:
                return std::abs(t->iTabNumber) == number && number < 10;
            case SpriteManager::STUDIO_SPECIAL:
                return std::abs(t->iTabNumber) == 10 + number && number <= 3;
        }
        return false;
    };
    std::vector<engine::focus::Control> controls = engine::focus::Controls(nullptr);
    for (const auto& c : controls)
        for (TabButton* t : c.object->GetComponents<TabButton>())
            if (t->IsActiveAndEnabled() && wanted(t)) return c.object;
    return nullptr;
}

bool KeyboardPlay::PickTab(int n) {
    Object* tab = ReachableTab(n);
    if (!tab) return false;
    engine::World::Current().GetInput().Click(tab, engine::focus::RectOf(tab).Centre());
    // The list under the old tab has gone: the focus goes to the tab picked.
    SetFocus(tab);
    ringShown_ = true;
    return true;
}

bool KeyboardPlay::StepTab(int by) {
    SpriteManager* model = _spriteManager.Get();
    UIManager* ui = _uiManager.Get();
    if (!model || !ui || model->e_GameScene != SpriteManager::NORMAL) return false;
    DropZone_Trash* trash = ui->_dropZone_Trash.Get();
    const int count = UIManager::kEditorTabCount;
    const int now = trash ? std::clamp(trash->iTapIndex + 1, 1, count) : 1;
    return PickTab((now - 1 + by + count) % count + 1);
}

bool KeyboardPlay::SaveToFreeSlot() {
    SpriteManager* model = _spriteManager.Get();
    UIManager* ui = _uiManager.Get();
    if (!model || !ui || model->e_GameScene != SpriteManager::NORMAL || Scope()) return false;
    // The keyboard is in use: a popup this opens gets the focus ring.
    ringShown_ = true;
    const int slot = SpriteData::SetCharacterSave();
    if (slot == -1) {
        UIManager::Show(ui->g_CharacterSlotFullPopup, true);
    } else if (slot > 0) {
        std::string text = Cs_Localization_UITEXT::GetGameText(Cs_Localization_UITEXT::kSavedInSlotRow);
        if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(slot));
        if (GameManager* game = _gameManager.Get()) game->ShowNotice(text);
    }
    return true;
}

bool KeyboardPlay::CaptureStudio() {
    SpriteManager* model = _spriteManager.Get();
    UIManager* ui = _uiManager.Get();
    GameManager* game = _gameManager.Get();
    if (!model || !ui || !game || model->e_GameScene == SpriteManager::NORMAL || Scope()) return false;
    ringShown_ = true;
    // The picture is taken from the camera view, as the camera button and then Save would.
    if (!UIManager::Shown(ui->g_uiStudioCamera)) ui->SetStudioCameraScene();
    game->SetCaptureByCamera();
    return true;
}

namespace {

// What the ring goes round: the control, or for a board object of no size of
// its own (a character, a decoration) all of its shown pictures.
engine::ScreenRect RingRect(const Object* o) {
    engine::ScreenRect r = engine::focus::RectOf(o);
    if (!r.Empty()) return r;
    bool any = false;
    auto add = [&](auto&& self, const Object* at) -> void {
        for (const auto& child : at->Children()) {
            if (!child->ActiveSelf()) continue;
            engine::ScreenRect c = engine::focus::RectOf(child.get());
            if (!c.Empty()) {
                r = any ? engine::ScreenRect{std::min(r.left, c.left), std::min(r.top, c.top),
                                             std::max(r.right, c.right), std::max(r.bottom, c.bottom)}
                        : c;
                any = true;
            }
            self(self, child.get());
        }
    };
    add(add, o);
    return r;
}

}  // namespace

void KeyboardPlay::PlaceRing() {
    Object* ring = g_FocusRing.Get();
    if (!ring) return;
    Object* o = focus_.Get();
    const bool show = ringShown_ && Alive(o);
    if (ring->ActiveSelf() != show) ring->SetActive(show);
    if (!show) return;
    // Over everything drawn with it.
    Object* host = GetObject();
    if (Object* parent = host->Parent();
        parent && host->SiblingIndex() + 1 != static_cast<int>(parent->ChildCount()))
        host->SetAsLastSibling();

    engine::World& w = engine::World::Current();
    engine::ScreenRect r = RingRect(o);
    const engine::Vec2 a = w.ScreenToWorld({r.left, r.bottom}, ring);
    const engine::Vec2 b = w.ScreenToWorld({r.right, r.top}, ring);
    Object* parent = ring->Parent();
    const engine::Affine toParent = parent ? parent->LocalToWorld().Inverse() : engine::Affine{};
    const engine::Vec2 lo = toParent.Apply(a), hi = toParent.Apply(b);
    constexpr float kThick = 5, kGap = 3;
    const float width = std::fabs(hi.x - lo.x) + 2 * (kGap + kThick);
    const float height = std::fabs(hi.y - lo.y) + 2 * (kGap + kThick);
    const engine::Vec2 centre = (lo + hi) * 0.5f;
    if (ring->localPosition.x != centre.x || ring->localPosition.y != centre.y)
        ring->localPosition = {centre.x, centre.y, 0};
    auto bar = [&](size_t i, engine::Vec2 at, engine::Vec2 size) {
        Object* b = ring->Child(i);
        if (!b) return;
        if (b->localPosition.x != at.x || b->localPosition.y != at.y) b->localPosition = {at.x, at.y, 0};
        if (b->size.x != size.x || b->size.y != size.y) b->size = size;
    };
    bar(0, {0, (height - kThick) / 2}, {width, kThick});
    bar(1, {0, -(height - kThick) / 2}, {width, kThick});
    bar(2, {-(width - kThick) / 2, 0}, {kThick, height});
    bar(3, {(width - kThick) / 2, 0}, {kThick, height});
}

// ---- the board's objects ----

std::vector<Object*> KeyboardPlay::BoardStops() const {
    std::vector<Object*> out;
    SpriteManager* model = _spriteManager.Get();
    UIManager* ui = _uiManager.Get();
    if (!model || !ui || model->e_GameScene != SpriteManager::STUDIO_BASIC || Scope()) return out;
    // The camera view shows the board for a picture; it is not played there.
    if (UIManager::Shown(ui->g_uiStudioCamera)) return out;
    Object* board = model->t_Panel_StudioBasicContainer.Get();
    if (!Alive(board)) return out;
    for (const auto& child : board->Children()) {
        Object* o = child.get();
        if (!Alive(o)) continue;
        // The part a drag takes moves the whole object (a text box's body moves its root).
        StudioDrag* drag = o->GetComponent<StudioDrag>();
        if (!drag || !drag->IsActiveAndEnabled())
            for (StudioDrag* d : o->GetComponentsInChildren<StudioDrag>())
                if (d->IsActiveAndEnabled() && d->_transform.Get() == o) drag = d;
        if (drag && drag->IsActiveAndEnabled() && drag->_transform.Get() == o)
            out.push_back(drag->GetObject());
    }
    return out;
}

bool KeyboardPlay::OnBoard(const Object* o) const {
    if (!o) return false;
    std::vector<Object*> board = BoardStops();
    return std::ranges::find(board, o) != board.end();
}

bool KeyboardPlay::MoveBoardObject(int dx, int dy, bool big) {
    FollowScope();
    Object* handle = focus_.Get();
    if (!ringShown_ || !OnBoard(handle)) return false;
    auto* drag = handle->GetComponent<StudioDrag>();
    Object* moved = drag ? drag->_transform.Get() : nullptr;
    SpriteManager* model = _spriteManager.Get();
    Object* board = model ? model->t_Panel_StudioBasicContainer.Get() : nullptr;
    if (!moved || !board) return false;
    BoardStep step;
    StudioDrag::BringToFront(moved);
    // Screen y runs down, board y up.
    const float by = big ? kBigStep : kSmallStep;
    const float halfW = board->size.x / 2, halfH = board->size.y / 2;
    moved->localPosition.x = std::clamp(moved->localPosition.x + dx * by, -halfW, halfW);
    moved->localPosition.y = std::clamp(moved->localPosition.y - dy * by, -halfH, halfH);
    return true;
}

bool KeyboardPlay::ThrowBoardObject() {
    FollowScope();
    Object* handle = focus_.Get();
    UIManager* ui = _uiManager.Get();
    DropZone_Trash* trash = ui ? ui->_dropZone_Trash.Get() : nullptr;
    if (!ringShown_ || !trash || !OnBoard(handle)) return false;
    // The focus goes on to the next object (the one before after the last), else to the first control.
    std::vector<Object*> board = BoardStops();
    auto at = std::ranges::find(board, handle);
    Object* after = at + 1 != board.end() ? *(at + 1) : at != board.begin() ? *(at - 1) : nullptr;
    {
        BoardStep step;
        if (!trash->Throw(handle)) return true;
    }
    if (!after) {
        std::vector<engine::focus::Control> controls = engine::focus::Controls(Scope());
        std::erase_if(controls,
                      [&](const auto& c) { return std::ranges::find(board, c.object) != board.end(); });
        after = engine::focus::NextStop(controls, nullptr, false);
    }
    SetFocus(after);
    return true;
}

#include "engine/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Scenes.h"
#include "engine/ScreenSpace.h"
#include "engine/TextLabel.h"

namespace engine {

struct InputSystem::PointerState {
    bool pressed = false;
    Id pressTarget, clickTarget, dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPos, lastPos;
};

InputSystem::InputSystem(const Scenes& scenes, const ScreenSpace& screen)
    : scenes_(scenes), screen_(screen), pointer_(std::make_unique<PointerState>()) {}

InputSystem::~InputSystem() = default;

void InputSystem::SetPointer(Vec2 screenPos, bool held) {
    auto bounded = [](float at, float last, int extent) {
        if (std::isnan(at)) return last;
        const float span = static_cast<float>(std::max(extent, 1));
        return std::clamp(at, -span, 2 * span);
    };
    pointerNext_ = {bounded(screenPos.x, pointerNext_.x, Device::ScreenWidth()),
                    bounded(screenPos.y, pointerNext_.y, Device::ScreenHeight())};
    pointerHeldNext_ = held;
}

void InputSystem::AddWheel(float amount) {
    if (!std::isfinite(amount)) return;
    pendingWheel_ = std::clamp(pendingWheel_ + amount, -kMaxWheelNotches, kMaxWheelNotches);
}

void InputSystem::PressKey(KeyChord chord, bool repeat) {
    if (chord.key == Key::None || pendingKeys_.size() >= kMaxKeyPresses) return;
    pendingKeys_.push_back({chord, repeat});
}

void InputSystem::Latch() {
    state.pointerWentDown = pointerHeldNext_ && !state.pointerHeld;
    state.pointerWentUp = !pointerHeldNext_ && state.pointerHeld;
    state.pointerHeld = pointerHeldNext_;
    state.pointer = pointerNext_;
    state.backWentDown = backHeldNext_ && !state.backHeld;
    state.backHeld = backHeldNext_;
    state.wheel = pendingWheel_;
    pendingWheel_ = 0;
    state.keyPresses.swap(pendingKeys_);
    pendingKeys_.clear();
}

void InputSystem::KeepKeysForLater() {
    pendingKeys_.insert(pendingKeys_.begin(), state.keyPresses.begin(), state.keyPresses.end());
    state.keyPresses.clear();
}

// ---------------------------------------------------------------- hit testing

namespace {

bool PointInside(const Object* o, Vec2 world) {
    Vec2 local = o->LocalToWorld().Inverse().Apply(world);
    return std::fabs(local.x) <= o->size.x * 0.5f && std::fabs(local.y) <= o->size.y * 0.5f;
}

bool IsHitTarget(const Object* o) {
    for (const auto& c : o->Components()) {
        if (!c->Enabled() || c->IsDestroying()) continue;
        if (auto* p = dynamic_cast<const Picture*>(c.get()); p && p->hitTarget) return true;
        if (auto* t = dynamic_cast<const TextLabel*>(c.get()); t && t->hitTarget) return true;
    }
    return false;
}

// Later children are drawn over earlier ones, so the last hit wins. A canvas
// group that does not block lets the pointer through its whole subtree; a
// mask hides what lies outside it.
void HitWalk(Object* o, Vec2 world, Object*& hit) {
    if (!o->ActiveSelf() || o->IsDestroying()) return;
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts) return;
    if (IsHitTarget(o) && PointInside(o, world)) hit = o;
    if (auto* m = o->GetComponent<RectMask>(); m && m->Enabled() && !PointInside(o, world)) return;
    for (const auto& c : o->Children()) HitWalk(c.get(), world, hit);
}

}  // namespace

Object* InputSystem::HitTest(Vec2 screen, Vec2* worldOut) const {
    // Kept between calls: a drag asks on every move.
    std::vector<Component*>& cams = hitCameras_;
    cams.clear();
    scenes_.ForEachRoot([&cams](Object* root) {
        if (root->ActiveSelf()) root->AppendComponentsInChildren<Camera>(cams);
    });
    std::erase_if(cams, [](Component* c) { return !c->IsActiveAndEnabled(); });
    // Deepest first, in the order of the tree among equals: an insertion
    // sort, as a stable sort would take a buffer each time.
    const auto depth = [](Component* c) { return static_cast<Camera*>(c)->depth; };
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && depth(cams[j]) > depth(cams[j - 1]); --j) std::swap(cams[j], cams[j - 1]);
    auto probe = [&](const Camera* cam) -> Object* {
        Vec2 world = screen_.ScreenToWorld(cam, screen);
        Object* hit = nullptr;
        if (cam && cam->root) {
            HitWalk(cam->root.Get(), world, hit);
        } else {
            scenes_.ForEachRoot([&](Object* root) { HitWalk(root, world, hit); });
        }
        if (hit && worldOut) *worldOut = world;
        return hit;
    };
    if (cams.empty()) return probe(nullptr);
    for (Component* cam : cams)
        if (Object* hit = probe(static_cast<Camera*>(cam))) return hit;
    return nullptr;
}

// ---------------------------------------------------------------- pointer events

namespace {

// The nearest object from o upwards with a live component that takes the hook.
Object* Receiver(Object* o, unsigned hook) {
    for (; o && !o->IsSceneRoot(); o = o->Parent()) {
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && (c->PointerHooks() & hook)) return o;
        if (!o->Parent()) break;
    }
    return nullptr;
}

// Walks a snapshot of the target's components: a handler may add or remove some.
template <class Fn>
void Send(Id target, unsigned hook, Fn&& fn) {
    auto* o = static_cast<Object*>(LookupEntity(target));
    if (!o) return;
    // On the stack while it fits (handlers may send again, so no shared list).
    constexpr size_t kOnStack = 16;
    Id onStack[kOnStack];
    std::vector<Id> more;
    const size_t count = o->Components().size();
    if (count > kOnStack) more.resize(count);
    Id* ids = count > kOnStack ? more.data() : onStack;
    for (size_t i = 0; i < count; ++i) ids[i] = o->Components()[i]->GetId();
    for (size_t i = 0; i < count; ++i) {
        const Id id = ids[i];
        auto* c = static_cast<Component*>(LookupEntity(id));
        if (c && c->IsActiveAndEnabled() && (c->PointerHooks() & hook)) fn(c);
    }
}

Id IdOf(Object* o) {
    return o ? o->GetId() : Id{};
}

}  // namespace

Object* InputSystem::ReceiverOf(Object* o, unsigned hook) {
    return Receiver(o, hook);
}

void InputSystem::Click(Object* o, Vec2 screen) {
    if (!o) return;
    PointerEvent ev;
    ev.position = ev.pressPosition = screen;
    ev.worldPosition = screen_.ScreenToWorld(screen, o);
    ev.hitObject = o->GetId();
    const Id press = IdOf(Receiver(o, kPointerDown));
    const Id click = IdOf(Receiver(o, kClick));
    ev.pressObject = press;
    // Each step looks its target up again: a handler may destroy what the next one reaches.
    Send(press, kPointerDown, [&](Component* c) { c->OnPointerDown(ev); });
    Send(press, kPointerUp, [&](Component* c) { c->OnPointerUp(ev); });
    Send(click, kClick, [&](Component* c) { c->OnClick(ev); });
}

void InputSystem::Dispatch() {
    PointerState& ps = *pointer_;
    Vec2 pos = state.pointer;
    bool needHit = state.pointerWentDown || state.pointerWentUp || state.wheel != 0 ||
                   (ps.pressed && (pos.x != ps.lastPos.x || pos.y != ps.lastPos.y));
    if (!needHit) return;
    Vec2 world{};
    Object* hit = HitTest(pos, &world);
    PointerEvent ev;
    ev.position = pos;
    ev.worldPosition = world;
    ev.hitObject = IdOf(hit);

    if (state.pointerWentDown) {
        ps = PointerState{};
        ps.pressed = true;
        ps.pressPos = ps.lastPos = pos;
        ps.eligibleForClick = true;
        ps.pressTarget = IdOf(Receiver(hit, kPointerDown));
        ps.clickTarget = IdOf(Receiver(hit, kClick));
        ps.dragTarget = IdOf(Receiver(hit, kDrag | kDragBegin | kDragEnd));
        ev.pressPosition = pos;
        ev.pressObject = ps.pressTarget;
        Send(ps.pressTarget, kPointerDown, [&](Component* c) { c->OnPointerDown(ev); });
    }

    ev.pressPosition = ps.pressPos;
    ev.pressObject = ps.pressTarget;
    ev.dragObject = ps.dragTarget;

    if (ps.pressed && state.pointerHeld && (pos.x != ps.lastPos.x || pos.y != ps.lastPos.y)) {
        ev.delta = pos - ps.lastPos;
        ps.lastPos = pos;
        if (!ps.dragging && ps.dragTarget.Valid() && (pos - ps.pressPos).Length() >= dragThreshold) {
            ps.dragging = true;
            ps.eligibleForClick = false;
            ev.dragging = true;
            Send(ps.dragTarget, kDragBegin, [&](Component* c) { c->OnDragBegin(ev); });
        }
        if (ps.dragging) {
            ev.dragging = true;
            Send(ps.dragTarget, kDrag, [&](Component* c) { c->OnDrag(ev); });
        }
    }

    // The game relies on this order: the pointer comes up first, then the
    // click (only when it came up over what it went down on, without a
    // drag), then the drop on what lies under it, and the drag ends last, so
    // a drop target still sees the dragged object where it was let go.
    if (state.pointerWentUp && ps.pressed) {
        ev.dragging = ps.dragging;
        ev.delta = pos - ps.lastPos;
        Send(ps.pressTarget, kPointerUp, [&](Component* c) { c->OnPointerUp(ev); });
        if (ps.eligibleForClick && ps.clickTarget.Valid() && IdOf(Receiver(hit, kClick)) == ps.clickTarget)
            Send(ps.clickTarget, kClick, [&](Component* c) { c->OnClick(ev); });
        if (ps.dragging) {
            Object* dropAt = Receiver(hit, kDrop);
            Send(IdOf(dropAt), kDrop, [&](Component* c) { c->OnDrop(ev); });
            Send(ps.dragTarget, kDragEnd, [&](Component* c) { c->OnDragEnd(ev); });
        }
        ps = PointerState{};
    }

    if (state.wheel != 0) {
        float amount = state.wheel;
        Send(IdOf(Receiver(hit, kScroll)), kScroll, [&](Component* c) { c->OnScroll(ev, amount); });
    }
}

}  // namespace engine

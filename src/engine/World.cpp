#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/PngEncoder.h"
#include "engine/TextLabel.h"

namespace engine {

World* World::current_ = nullptr;

namespace {
std::map<std::string, World::SceneBuilder>& SceneBuilders() {
    static std::map<std::string, World::SceneBuilder> builders;
    return builders;
}
}  // namespace

struct World::RoutineEntry {
    uint64_t id = 0;
    Id owner;
    Routine::Handle handle;
    WaitKind kind = WaitKind::None;
    double wake = 0;
    uint64_t filedFrame = 0;
    bool done = false;
    bool running = false;
};

struct World::InvokeEntry {
    Id owner;
    std::function<void()> fn;
    double wake = 0;
    uint64_t filedFrame = 0;
    bool done = false;
};

struct World::PointerState {
    bool pressed = false;
    Id pressTarget, clickTarget, dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPos, lastPos;
};

Entity* LookupEntity(Id id) {
    if (!id.Valid() || !World::HasCurrent()) return nullptr;
    return World::Current().Lookup(id);
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine failed: ") + e.what());
    } catch (...) {
        Log::Error("A routine failed.");
    }
}

Object* Template::Instantiate(Object* parent) const {
    if (!build_) return nullptr;
    World& w = World::Current();
    w.BeginBatch();
    Object* made = build_(parent);
    w.EndBatch();
    return made;
}

World::World() : random_(5489u), pointerState_(std::make_unique<PointerState>()) {
    previous_ = current_;
    current_ = this;
    slots_.push_back({});  // slot 0 is never used, so a zero id is never valid
    sceneRoot_ = std::make_unique<Object>(Object::Key{}, "<scene>");
    sceneRoot_->sceneRoot_ = true;
    Register(sceneRoot_.get());
    persistentRoot_ = std::make_unique<Object>(Object::Key{}, "<kept>");
    persistentRoot_->sceneRoot_ = true;
    Register(persistentRoot_.get());
}

World::~World() {
    // An encode still running would post its result to this world once it is gone.
    PngEncoder::WaitIdle();
    Shutdown();
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
#ifndef NDEBUG
    size_t alive = LiveObjectCount();
    if (alive > 0) Log::Warning("Objects still alive at shutdown: " + std::to_string(alive));
#endif
    current_ = previous_;
}

World& World::Current() {
    if (!current_) {
        static World* fallback = nullptr;
        Log::Error("No world is running; starting one.");
        static World made;
        fallback = &made;
        return *fallback;
    }
    return *current_;
}

bool World::HasCurrent() {
    return current_ != nullptr;
}

// ---------------------------------------------------------------- registry

Id World::Register(Entity* e) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].entity = e;
    e->id_ = {index, slots_[index].generation};
    return e->id_;
}

void World::Unregister(Entity* e) {
    Id id = e->id_;
    if (!id.Valid() || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation != id.generation) return;
    s.entity = nullptr;
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(id.index);
}

Entity* World::Lookup(Id id) const {
    if (!id.Valid() || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.entity : nullptr;
}

size_t World::LiveObjectCount() const {
    size_t n = 0;
    for (const auto& s : slots_)
        if (s.entity && dynamic_cast<Object*>(s.entity) && s.entity != sceneRoot_.get() &&
            s.entity != persistentRoot_.get())
            ++n;
    return n;
}

// ---------------------------------------------------------------- lifetime

Object* World::CreateObject(std::string name, Object* parent) {
    if (!parent) parent = sceneRoot_.get();
    auto obj = std::make_unique<Object>(Object::Key{}, std::move(name));
    Object* raw = obj.get();
    Register(raw);
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    return raw;
}

void World::Attached(Component* c) {
    Register(c);
    components_.push_back(c->GetId());
    if (c->object_->destroying_ || !c->object_->ActiveInHierarchy()) return;
    if (batchDepth_ > 0)
        pendingCreate_.push_back(c->GetId());
    else
        Awaken(c);
}

void World::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    while (!pendingCreate_.empty()) {
        std::vector<Id> list;
        list.swap(pendingCreate_);
        // Every component of the batch is created before any is switched on,
        // so OnEnabled may rely on what the others set up in OnCreated.
        for (Id id : list) {
            auto* c = static_cast<Component*>(Lookup(id));
            if (!c || c->created_ || c->destroying_ || !c->object_->ActiveInHierarchy()) continue;
            c->created_ = true;
            c->OnCreated();
        }
        for (Id id : list) Awaken(static_cast<Component*>(Lookup(id)));
    }
}

void World::Awaken(Component* c) {
    if (!c || c->destroying_ || c->object_->destroying_) return;
    if (!c->object_->ActiveInHierarchy()) return;
    if (batchDepth_ > 0) {
        pendingCreate_.push_back(c->GetId());
        return;
    }
    Ref<Component> self(c);
    if (!c->created_) {
        c->created_ = true;
        c->OnCreated();
        if (!self || !c->object_->ActiveInHierarchy()) return;
    }
    if (c->enabled_ && !c->live_) {
        c->live_ = true;
        c->OnEnabled();
        if (!self) return;
    }
    if (!c->started_) pendingStart_.push_back(c->GetId());
}

void World::Deactivate(Component* c) {
    if (!c) return;
    StopRoutinesOf(c->GetId());
    CancelInvokesOf(c->GetId());
    if (c->live_) {
        c->live_ = false;
        c->OnDisabled();
    }
}

void World::ActivationChanged(Object* root, bool nowActive) {
    std::vector<Id> comps;
    auto walk = [&](auto&& self, Object* o, bool isRoot) -> void {
        if (!isRoot && !o->activeSelf_) return;
        for (const auto& c : o->components_) comps.push_back(c->GetId());
        for (const auto& child : o->children_) self(self, child.get(), false);
    };
    walk(walk, root, true);
    for (Id id : comps) {
        auto* c = static_cast<Component*>(Lookup(id));
        if (!c || c->destroying_) continue;
        bool active = c->object_->ActiveInHierarchy();
        if (nowActive && active)
            Awaken(c);
        else if (!nowActive && !active)
            Deactivate(c);
    }
}

void World::EnabledChanged(Component* c) {
    if (c->destroying_ || !c->object_->ActiveInHierarchy()) return;
    if (c->enabled_) {
        Awaken(c);
    } else if (c->live_) {
        c->live_ = false;
        c->OnDisabled();
    }
}

void World::MarkDestroy(Object* object) {
    if (!object || object->destroying_ || object->sceneRoot_) return;
    if (Lookup(object->GetId()) != object) return;
    auto mark = [](auto&& self, Object* o) -> void {
        o->destroying_ = true;
        for (const auto& c : o->children_) self(self, c.get());
    };
    mark(mark, object);
    destroyQueue_.push_back(object->GetId());
}

void World::MarkDestroy(Component* component) {
    if (!component || component->destroying_) return;
    if (Lookup(component->GetId()) != component) return;
    component->destroying_ = true;
    destroyQueue_.push_back(component->GetId());
}

void World::FinishComponent(Component* c) {
    StopRoutinesOf(c->GetId());
    CancelInvokesOf(c->GetId());
    if (c->created_) c->OnDestroyed();
    Unregister(c);
}

void World::DestroyNow(Object* object) {
    std::vector<Object*> objects;
    auto collect = [&](auto&& self, Object* o) -> void {
        objects.push_back(o);
        for (const auto& c : o->children_) self(self, c.get());
    };
    collect(collect, object);
    std::vector<Id> comps;
    for (Object* o : objects)
        for (const auto& c : o->components_) comps.push_back(c->GetId());
    for (Id id : comps)
        if (auto* c = static_cast<Component*>(Lookup(id)); c && c->live_) {
            c->live_ = false;
            c->OnDisabled();
        }
    for (Id id : comps)
        if (auto* c = static_cast<Component*>(Lookup(id))) {
            c->destroying_ = true;
            FinishComponent(c);
        }
    for (Object* o : objects) Unregister(o);
    Object* parent = object->parent_;
    if (!parent) return;
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == object; });
    if (it != siblings.end()) {
        std::unique_ptr<Object> dying = std::move(*it);
        siblings.erase(it);
    }
}

void World::DestroySweep() {
    if (inSweep_ || destroyQueue_.empty()) return;
    inSweep_ = true;
    bool any = false;
    while (!destroyQueue_.empty()) {
        std::vector<Id> queue;
        queue.swap(destroyQueue_);
        for (Id id : queue) {
            Entity* e = Lookup(id);
            if (!e) continue;
            any = true;
            if (auto* o = dynamic_cast<Object*>(e)) {
                DestroyNow(o);
            } else if (auto* c = dynamic_cast<Component*>(e)) {
                if (c->live_) {
                    c->live_ = false;
                    c->OnDisabled();
                }
                Object* owner = c->object_;
                FinishComponent(c);
                auto& list = owner->components_;
                auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
                if (it != list.end()) {
                    std::unique_ptr<Component> dying = std::move(*it);
                    list.erase(it);
                }
            }
        }
    }
    if (any) std::erase_if(components_, [this](Id id) { return Lookup(id) == nullptr; });
    inSweep_ = false;
}

void World::Keep(Object* object) {
    if (!object || object->parent_ == persistentRoot_.get()) return;
    if (object->parent_ != sceneRoot_.get()) {
        Log::Warning("Only a root object can be kept across scenes: " + object->Name());
        return;
    }
    object->SetParent(persistentRoot_.get());
}

void World::Shutdown() {
    for (Object* root : {sceneRoot_.get(), persistentRoot_.get()}) {
        if (!root) continue;
        for (const auto& c : root->children_) MarkDestroy(c.get());
    }
    DestroySweep();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder build) {
    SceneBuilders()[name] = std::move(build);
}
bool World::HasScene(const std::string& name) {
    return SceneBuilders().count(name) > 0;
}

void World::LoadScene(const std::string& name) {
    pendingScene_ = name;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    pendingLoads_.push_back(load);
    pendingScene_ = name;
    return load;
}

void World::LoadSceneNow(const std::string& name) {
    PerformSceneLoad(name);
}

void World::ClearScene() {
    for (const auto& c : sceneRoot_->children_) MarkDestroy(c.get());
    DestroySweep();
}

void World::PerformSceneLoad(const std::string& name) {
    auto it = SceneBuilders().find(name);
    if (it == SceneBuilders().end()) {
        Log::Error("There is no scene named " + name);
        return;
    }
    ClearScene();
    sceneName_ = name;
    BeginBatch();
    it->second();
    EndBatch();
}

std::vector<Object*> World::Roots() const {
    std::vector<Object*> roots;
    for (const auto& c : sceneRoot_->children_)
        if (!c->destroying_) roots.push_back(c.get());
    for (const auto& c : persistentRoot_->children_)
        if (!c->destroying_) roots.push_back(c.get());
    return roots;
}

Object* World::FindObject(std::string_view name) const {
    for (Object* root : Roots()) {
        if (root->Name() == name) return root;
        if (Object* o = root->FindDescendant(name)) return o;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the frame

void World::Post(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void World::Step() {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();

    ++frame_;
    delta_ = frameTime_;
    time_ += delta_;

    input.pointerWentDown = pointerHeldNext_ && !input.pointerHeld;
    input.pointerWentUp = !pointerHeldNext_ && input.pointerHeld;
    input.pointerHeld = pointerHeldNext_;
    input.pointer = pointerNext_;
    input.backWentDown = backHeldNext_ && !input.backHeld;
    input.backHeld = backHeldNext_;
    input.wheel = pendingWheel_;
    pendingWheel_ = 0;

    ProcessPointer();
    RunStarts();
    RunUpdates(false);
    RunRoutines(WaitKind::Seconds);
    RunInvokes();
    RunTimedDestroys();
    RunUpdates(true);
    if (onDraw) onDraw();
    RunRoutines(WaitKind::EndOfFrame);
    DestroySweep();
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->done || r->running) return false;
        if (r->handle) r->handle.destroy();
        return true;
    });
    std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->done; });

    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        PerformSceneLoad(name);
        for (auto& load : pendingLoads_) load->isDone = true;
        pendingLoads_.clear();
    }
}

void World::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Id> list;
        list.swap(pendingStart_);
        for (Id id : list) {
            auto* c = static_cast<Component*>(Lookup(id));
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->OnStart();
        }
    }
}

void World::RunUpdates(bool late) {
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        auto* c = static_cast<Component*>(Lookup(components_[i]));
        if (!c || !c->started_ || !c->live_) continue;
        if (late)
            c->OnLateUpdate();
        else
            c->OnUpdate();
    }
}

bool World::OwnerRuns(Id owner) const {
    auto* c = static_cast<Component*>(Lookup(owner));
    return c && !c->destroying_ && c->object_->ActiveInHierarchy() && !c->object_->destroying_;
}

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !OwnerRuns(owner->GetId())) {
        Log::Warning("A routine cannot start on an inactive object" +
                     std::string(owner ? ": " + owner->ObjectName() : ""));
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = owner->GetId();
    entry->handle = h;
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    Resume(*raw);
    return {raw->id};
}

void World::Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.promise().waitKind = WaitKind::None;
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) {
        e.done = true;
        return;
    }
    auto& p = e.handle.promise();
    e.kind = p.waitKind;
    e.filedFrame = frame_;
    e.wake = time_ + p.waitSeconds;
    if (e.kind == WaitKind::None) e.kind = WaitKind::NextFrame;
}

void World::RunRoutines(WaitKind phase) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->done || e->running) continue;
        bool ready;
        if (phase == WaitKind::EndOfFrame)
            ready = e->kind == WaitKind::EndOfFrame;
        else if (e->kind == WaitKind::NextFrame)
            ready = frame_ > e->filedFrame;
        else if (e->kind == WaitKind::Seconds)
            ready = frame_ > e->filedFrame && time_ + 1e-9 >= e->wake;
        else
            ready = false;
        if (!ready) continue;
        if (!OwnerRuns(e->owner)) {
            e->done = true;
            continue;
        }
        Resume(*e);
    }
}

void World::StopRoutine(RoutineHandle handle) {
    if (!handle.Valid()) return;
    for (auto& r : routines_)
        if (r->id == handle.id) r->done = true;
}

void World::StopRoutinesOf(Id owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->done = true;
}

size_t World::RunningRoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->done; });
}

void World::Invoke(Component* owner, std::function<void()> fn, double seconds) {
    if (!owner || !fn) return;
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner->GetId();
    e->fn = std::move(fn);
    e->wake = time_ + seconds;
    e->filedFrame = frame_;
    invokes_.push_back(std::move(e));
}

void World::CancelInvokesOf(Id owner) {
    for (auto& e : invokes_)
        if (e->owner == owner) e->done = true;
}

void World::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->done || frame_ <= e->filedFrame || time_ + 1e-9 < e->wake) continue;
        e->done = true;
        if (!OwnerRuns(e->owner)) continue;
        auto fn = std::move(e->fn);
        fn();
    }
}

// ---------------------------------------------------------------- random

void World::SeedRandom(uint32_t seed) {
    random_.seed(seed);
}

int World::RandomInt(int min, int max) {
    if (!scriptedInts.empty()) {
        int v = scriptedInts.front();
        scriptedInts.erase(scriptedInts.begin());
        return v;
    }
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

float World::RandomFloat(float min, float max) {
    if (!scriptedFloats.empty()) {
        float v = scriptedFloats.front();
        scriptedFloats.erase(scriptedFloats.begin());
        return v;
    }
    // Both ends can come out.
    double u = static_cast<double>(random_() - std::mt19937::min()) /
               static_cast<double>(std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

// ---------------------------------------------------------------- input and events

void World::SetPointer(Vec2 screenPos, bool held) {
    pointerNext_ = screenPos;
    pointerHeldNext_ = held;
}

void World::SetBackKey(bool held) {
    backHeldNext_ = held;
}

int World::ScreenWidth() const {
    return Device::ScreenWidth();
}
int World::ScreenHeight() const {
    return Device::ScreenHeight();
}

namespace {

Camera* TopCamera(const std::vector<Camera*>& cams) {
    Camera* best = nullptr;
    for (Camera* c : cams)
        if (!best || c->depth >= best->depth) best = c;
    return best;
}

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

void HitWalk(Object* o, Vec2 world, Object*& hit) {
    if (!o->ActiveSelf() || o->IsDestroying()) return;
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts) return;
    if (IsHitTarget(o) && PointInside(o, world)) hit = o;
    if (auto* m = o->GetComponent<RectMask>(); m && m->Enabled() && !PointInside(o, world)) return;
    for (const auto& c : o->Children()) HitWalk(c.get(), world, hit);
}

}  // namespace

Object* World::HitTest(Vec2 screen, Vec2* worldOut) const {
    std::vector<Camera*> cams = FindObjectsOfType<Camera>();
    std::erase_if(cams, [](Camera* c) { return !c->IsActiveAndEnabled(); });
    std::sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
    auto probe = [&](const Camera* cam) -> Object* {
        Vec2 world = cam ? cam->ScreenToWorld(screen, ScreenWidth(), ScreenHeight())
                         : Vec2{(screen.x - ScreenWidth() * 0.5f) * 1280.0f / ScreenHeight(),
                                (ScreenHeight() * 0.5f - screen.y) * 1280.0f / ScreenHeight()};
        Object* hit = nullptr;
        if (cam && cam->root) {
            HitWalk(cam->root.Get(), world, hit);
        } else {
            for (Object* root : Roots()) HitWalk(root, world, hit);
        }
        if (hit && worldOut) *worldOut = world;
        return hit;
    };
    if (cams.empty()) return probe(nullptr);
    for (Camera* cam : cams)
        if (Object* hit = probe(cam)) return hit;
    return nullptr;
}

Vec2 World::ScreenToWorld(Vec2 screen) const {
    std::vector<Camera*> cams = FindObjectsOfType<Camera>();
    Camera* main = Camera::Main();
    if (!main) main = TopCamera(cams);
    if (!main)
        return {(screen.x - ScreenWidth() * 0.5f) * 1280.0f / ScreenHeight(),
                (ScreenHeight() * 0.5f - screen.y) * 1280.0f / ScreenHeight()};
    return main->ScreenToWorld(screen, ScreenWidth(), ScreenHeight());
}

Vec2 World::WorldToScreen(Vec2 world) const {
    Camera* main = Camera::Main();
    if (!main)
        return {world.x * ScreenHeight() / 1280.0f + ScreenWidth() * 0.5f,
                ScreenHeight() * 0.5f - world.y * ScreenHeight() / 1280.0f};
    return main->WorldToScreen(world, ScreenWidth(), ScreenHeight());
}

Vec2 World::ScreenToWorld(Vec2 screen, const Object* shownObject) const {
    if (Camera* cam = Camera::Viewing(shownObject); cam && cam->root)
        return cam->ScreenToWorld(screen, ScreenWidth(), ScreenHeight());
    return ScreenToWorld(screen);
}

Vec2 World::WorldToScreen(Vec2 world, const Object* shownObject) const {
    if (Camera* cam = Camera::Viewing(shownObject); cam && cam->root)
        return cam->WorldToScreen(world, ScreenWidth(), ScreenHeight());
    return WorldToScreen(world);
}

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

template <class Fn>
void Send(Id target, unsigned hook, Fn&& fn) {
    auto* o = static_cast<Object*>(LookupEntity(target));
    if (!o) return;
    std::vector<Id> ids;
    for (const auto& c : o->Components()) ids.push_back(c->GetId());
    for (Id id : ids) {
        auto* c = static_cast<Component*>(LookupEntity(id));
        if (c && c->IsActiveAndEnabled() && (c->PointerHooks() & hook)) fn(c);
    }
}

Id IdOf(Object* o) {
    return o ? o->GetId() : Id{};
}

}  // namespace

void World::ProcessPointer() {
    PointerState& ps = *pointerState_;
    Vec2 pos = input.pointer;
    bool needHit = input.pointerWentDown || input.pointerWentUp || input.wheel != 0 ||
                   (ps.pressed && (pos.x != ps.lastPos.x || pos.y != ps.lastPos.y));
    if (!needHit) return;
    Vec2 world{};
    Object* hit = HitTest(pos, &world);
    PointerEvent ev;
    ev.position = pos;
    ev.worldPosition = world;
    ev.hitObject = IdOf(hit);

    if (input.pointerWentDown) {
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

    if (ps.pressed && input.pointerHeld && (pos.x != ps.lastPos.x || pos.y != ps.lastPos.y)) {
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

    if (input.pointerWentUp && ps.pressed) {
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

    if (input.wheel != 0) {
        float amount = input.wheel;
        Send(IdOf(Receiver(hit, kScroll)), kScroll, [&](Component* c) { c->OnScroll(ev, amount); });
    }
}

}  // namespace engine

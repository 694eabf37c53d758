#include "engine/Lifecycle.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/DelayedCalls.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
Component* AsComponent(const Registry& registry, Id id) {
    return static_cast<Component*>(registry.Lookup(id));
}
}  // namespace

void Lifecycle::Attached(Component* c) {
    registry_.Register(c);
    components_.push_back(c->GetId());
    if (c->object_->destroying_ || !c->object_->ActiveInHierarchy()) return;
    if (batchDepth_ > 0)
        pendingCreate_.push_back(c->GetId());
    else
        Awaken(c);
}

void Lifecycle::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    while (!pendingCreate_.empty()) {
        std::vector<Id> list;
        list.swap(pendingCreate_);
        // Every component of the batch is created before any is switched on,
        // so OnEnabled may rely on what the others set up in OnCreated.
        for (Id id : list) {
            Component* c = AsComponent(registry_, id);
            if (!c || c->created_ || c->destroying_ || !c->object_->ActiveInHierarchy()) continue;
            c->created_ = true;
            c->OnCreated();
        }
        for (Id id : list) Awaken(AsComponent(registry_, id));
    }
}

void Lifecycle::Awaken(Component* c) {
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
        updatesStale_ = true;
        c->OnEnabled();
        if (!self) return;
    }
    if (!c->started_) pendingStart_.push_back(c->GetId());
}

void Lifecycle::Disable(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    updatesStale_ = true;
    c->OnDisabled();
}

// Switching an object off stops its components' routines and delayed calls;
// switching a single component off does not (EnabledChanged).
void Lifecycle::Deactivate(Component* c) {
    if (!c) return;
    scheduler_.StopAllOf(c->GetId());
    delayed_.CancelAllOf(c->GetId());
    Disable(c);
}

void Lifecycle::ActivationChanged(Object* root, bool nowActive) {
    // The ids of each depth of nested calls (a handler may switch other
    // objects) are kept from call to call: an effect shown or hidden now and
    // then takes nothing from the heap.
    if (activationDepth_ == activationIds_.size()) activationIds_.emplace_back();
    std::vector<Id>& comps = activationIds_[activationDepth_];
    comps.clear();
    struct Depth {
        size_t& depth;
        explicit Depth(size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(activationDepth_);
    auto walk = [&](auto&& self, Object* o, bool isRoot) -> void {
        if (!isRoot && !o->activeSelf_) return;
        for (const auto& c : o->components_) comps.push_back(c->GetId());
        for (const auto& child : o->children_) self(self, child.get(), false);
    };
    walk(walk, root, true);
    for (Id id : comps) {
        Component* c = AsComponent(registry_, id);
        if (!c || c->destroying_) continue;
        bool active = c->object_->ActiveInHierarchy();
        if (nowActive && active)
            Awaken(c);
        else if (!nowActive && !active)
            Deactivate(c);
    }
}

void Lifecycle::EnabledChanged(Component* c) {
    if (c->destroying_ || !c->object_->ActiveInHierarchy()) return;
    if (c->enabled_)
        Awaken(c);
    else
        Disable(c);
}

void Lifecycle::MarkDestroy(Object* object) {
    if (!object || object->destroying_ || object->sceneRoot_) return;
    if (registry_.Lookup(object->GetId()) != object) return;
    auto mark = [](auto&& self, Object* o) -> void {
        o->destroying_ = true;
        for (const auto& c : o->children_) self(self, c.get());
    };
    mark(mark, object);
    destroyQueue_.push_back(object->GetId());
}

void Lifecycle::MarkDestroy(Component* component) {
    if (!component || component->destroying_) return;
    if (registry_.Lookup(component->GetId()) != component) return;
    component->destroying_ = true;
    destroyQueue_.push_back(component->GetId());
}

void Lifecycle::FinishComponent(Component* c) {
    scheduler_.StopAllOf(c->GetId());
    delayed_.CancelAllOf(c->GetId());
    if (c->created_) c->OnDestroyed();
    registry_.Unregister(c);
}

// Every component of the subtree is disabled before any is destroyed, so an
// OnDisabled still finds its neighbours.
void Lifecycle::DestroyNow(Object* object) {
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
        if (Component* c = AsComponent(registry_, id)) Disable(c);
    for (Id id : comps)
        if (Component* c = AsComponent(registry_, id)) {
            c->destroying_ = true;
            FinishComponent(c);
        }
    for (Object* o : objects) registry_.Unregister(o);
    Object* parent = object->parent_;
    if (!parent) return;
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == object; });
    if (it != siblings.end()) {
        std::unique_ptr<Object> dying = std::move(*it);
        siblings.erase(it);
    }
}

void Lifecycle::DestroySweep() {
    if (inSweep_ || destroyQueue_.empty()) return;
    inSweep_ = true;
    bool any = false;
    while (!destroyQueue_.empty()) {
        std::vector<Id> queue;
        queue.swap(destroyQueue_);
        for (Id id : queue) {
            Entity* e = registry_.Lookup(id);
            if (!e) continue;
            any = true;
            if (auto* o = dynamic_cast<Object*>(e)) {
                DestroyNow(o);
            } else if (auto* c = dynamic_cast<Component*>(e)) {
                Disable(c);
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
    if (any) std::erase_if(components_, [this](Id id) { return registry_.Lookup(id) == nullptr; });
    inSweep_ = false;
}

void Lifecycle::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Id> list;
        list.swap(pendingStart_);
        for (Id id : list) {
            Component* c = AsComponent(registry_, id);
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            updatesStale_ = true;
            c->OnStart();
        }
    }
}

void Lifecycle::RebuildUpdates() {
    updates_.clear();
    lateUpdates_.clear();
    for (Id id : components_) {
        const Component* c = AsComponent(registry_, id);
        if (!c || !c->started_ || !c->live_) continue;
        if (!c->updateIdle_) updates_.push_back(id);
        if (!c->lateUpdateIdle_) lateUpdates_.push_back(id);
    }
    updatesStale_ = false;
}

void Lifecycle::RunUpdates(bool late) {
    // Most components are switched off or have no update of their own: the
    // pass walks only those that are running and may have one. Whatever
    // switches one on, off or starts it makes the list again.
    if (updatesStale_) RebuildUpdates();
    const auto call = [late](Component* c) {
        if (late)
            c->OnLateUpdate();
        else
            c->OnUpdate();
    };
    const auto idle = [late](const Component* c) { return late ? c->lateUpdateIdle_ : c->updateIdle_; };
    std::vector<Id>& list = late ? lateUpdates_ : updates_;
    const size_t all = components_.size();
    bool drop = false;  // some on the list are gone, or turned out to have no update of their own
    for (size_t i = 0; i < list.size(); ++i) {
        const Id id = list[i];
        Component* c = AsComponent(registry_, id);
        if (!c) {
            drop = true;
            continue;
        }
        if (!c->started_ || !c->live_) continue;
        call(c);
        const Component* after = AsComponent(registry_, id);
        drop = drop || !after || idle(after);
        if (!updatesStale_) continue;
        // An update switched something on or off: the rest of the pass goes
        // by every component made before it began, as they stand now.
        size_t k = std::find(components_.begin(), components_.end(), id) - components_.begin();
        for (++k; k < all && k < components_.size(); ++k) {
            Component* rest = AsComponent(registry_, components_[k]);
            if (rest && rest->started_ && rest->live_ && !idle(rest)) call(rest);
        }
        return;
    }
    if (drop)
        std::erase_if(list, [&](Id id) {
            const Component* c = AsComponent(registry_, id);
            return !c || idle(c);
        });
}

}  // namespace engine

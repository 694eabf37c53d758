#pragma once

#include <deque>
#include <vector>

#include "engine/Entity.h"

namespace engine {

class Component;
class DelayedCalls;
class Object;
class Registry;
class Scheduler;

// The life of components and objects: created, enabled, started, updated,
// disabled and destroyed. Destroy only marks; the sweep at the end of the
// frame removes what was marked.
class Lifecycle {
public:
    Lifecycle(Registry& registry, Scheduler& scheduler, DelayedCalls& delayed)
        : registry_(registry), scheduler_(scheduler), delayed_(delayed) {}

    // A component was added to an object.
    void Attached(Component* c);
    // An object's active state in the hierarchy changed; its subtree follows.
    void ActivationChanged(Object* object, bool nowActive);
    void EnabledChanged(Component* c);
    // Components made inside a batch are created together when the outermost batch ends.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    void MarkDestroy(Object* object);
    void MarkDestroy(Component* component);
    // Removes everything marked, also what OnDestroyed hooks mark meanwhile.
    void DestroySweep();

    // OnStart of the components switched on since the last frame.
    void RunStarts();
    // OnUpdate (or OnLateUpdate) in creation order; a component added by an
    // update gets its first one on the next frame.
    void RunUpdates(bool late);

private:
    void Awaken(Component* c);
    void Deactivate(Component* c);
    void Disable(Component* c);
    void FinishComponent(Component* c);
    void DestroyNow(Object* object);
    void RebuildUpdates();

    Registry& registry_;
    Scheduler& scheduler_;
    DelayedCalls& delayed_;
    std::vector<Id> components_;  // every component, in creation order
    // ActivationChanged's lists of ids, one per depth of nested calls.
    std::deque<std::vector<Id>> activationIds_;
    size_t activationDepth_ = 0;
    // Those running that may have an update, a late one, of their own, in
    // the same order; stale once one is switched on, off or started.
    std::vector<Id> updates_, lateUpdates_;
    bool updatesStale_ = true;
    std::vector<Id> pendingStart_;
    std::vector<Id> pendingCreate_;
    int batchDepth_ = 0;
    std::vector<Id> destroyQueue_;
    bool inSweep_ = false;
};

}  // namespace engine

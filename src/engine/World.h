#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Camera;

// Builds an object tree under a parent; making a copy of a template calls it.
class Template {
public:
    using Builder = std::function<Object*(Object* parent)>;
    Template() = default;
    Template(Builder build) : build_(std::move(build)) {}
    explicit operator bool() const { return static_cast<bool>(build_); }
    // Builds a copy; its components are created once the whole copy is built.
    Object* Instantiate(Object* parent = nullptr) const;

private:
    Builder build_;
};

// Reports an asynchronous scene load; done on a later frame.
struct SceneLoad {
    std::string name;
    bool isDone = false;
};

// The pointer and back-key state, fed by the window or a script before each frame.
struct InputState {
    Vec2 pointer;
    bool pointerHeld = false;
    bool pointerWentDown = false;
    bool pointerWentUp = false;
    bool backHeld = false;
    bool backWentDown = false;
    float wheel = 0;
};

// Everything that runs: the registry of objects and components, the scenes,
// the frame loop, routines and delayed calls, time, random and input.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in; tests make their own.
    static World& Current();
    static bool HasCurrent();

    // ---- registry ----
    Entity* Lookup(Id id) const;

    // ---- scenes ----
    using SceneBuilder = std::function<void()>;
    static void RegisterScene(const std::string& name, SceneBuilder build);
    static bool HasScene(const std::string& name);
    // Both forms replace the scene at the end of the frame; the async form reports when it is done.
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Replaces the scene at once (start-up and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& SceneName() const { return sceneName_; }
    Object* SceneRoot() const { return sceneRoot_.get(); }
    Object* PersistentRoot() const { return persistentRoot_.get(); }
    // The roots of the scene and the objects kept across scenes, in that order.
    std::vector<Object*> Roots() const;

    // Searches the scene and the kept objects, depth first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Object* FindObject(std::string_view name) const;

    // ---- the frame ----
    // Runs one frame: input and pointer events, updates, routines and delayed
    // calls, late updates, drawing, end-of-frame routines, destruction, scene loads.
    void Step();
    // Frame time for the next Step; headless runs keep the fixed 1/45 s.
    void SetFrameTime(double seconds) { frameTime_ = seconds; }
    static constexpr double kFixedStep = 1.0 / 45.0;
    std::function<void()> onDraw;
    // Queues a call from any thread; it runs on the main thread at the start of the next Step.
    void Post(std::function<void()> fn);

    double Time() const { return time_; }
    double DeltaTime() const { return delta_; }
    uint64_t FrameCount() const { return frame_; }
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool multiTouchEnabled = false;
    bool screenNeverSleeps = false;

    // ---- random ----
    void SeedRandom(uint32_t seed);
    // Integers in [min, max); min when max <= min.
    int RandomInt(int min, int max);
    // Floats in [min, max].
    float RandomFloat(float min, float max);
    // Draws that tests script: taken first, in order, before the generator is asked.
    std::vector<int> scriptedInts;
    std::vector<float> scriptedFloats;

    // ---- input ----
    InputState input;
    void SetPointer(Vec2 screenPos, bool held);
    void SetBackKey(bool held);
    void AddWheel(float amount) { pendingWheel_ += amount; }
    // Pixels the pointer must move before a drag begins.
    float dragThreshold = 8.0f;
    // Converts a screen position through the main camera.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // Through the camera that shows the object (Camera::Viewing).
    Vec2 ScreenToWorld(Vec2 screen, const Object* shownObject) const;
    Vec2 WorldToScreen(Vec2 world, const Object* shownObject) const;
    // The front-most hit target under a screen position, or null.
    Object* HitTest(Vec2 screen, Vec2* worldOut = nullptr) const;
    // The screen size in pixels (Device holds it; the window or headless runner sets it).
    int ScreenWidth() const;
    int ScreenHeight() const;

    // ---- routines (used by Component) ----
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(Id owner);
    void Invoke(Component* owner, std::function<void()> fn, double seconds);
    void CancelInvokesOf(Id owner);
    size_t RunningRoutineCount() const;

    // ---- destruction at a later time (DestroyAfter.h) ----
    // Kept by the object's id, apart from its routines, so switching the
    // object off does not cancel it.
    void DestroyAt(Id object, double time);

    // ---- lifetime (used by Object and Component) ----
    Object* CreateObject(std::string name, Object* parent);
    void MarkDestroy(Object* object);
    void MarkDestroy(Component* component);
    void Keep(Object* object);
    void Attached(Component* c);
    void ActivationChanged(Object* object, bool nowActive);
    void EnabledChanged(Component* c);
    // Components made inside a batch are created together when the outermost batch ends.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    // Ends the world: destroys the scene and the kept objects.
    void Shutdown();
    size_t LiveObjectCount() const;

private:
    friend class Template;
    struct RoutineEntry;
    struct InvokeEntry;
    struct PointerState;
    struct TimedDestroy {
        Id object;
        double time = 0;
        uint64_t filedFrame = 0;
    };

    Id Register(Entity* e);
    void Unregister(Entity* e);
    void Awaken(Component* c);
    void Deactivate(Component* c);
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines(WaitKind phase);
    void RunInvokes();
    void RunTimedDestroys();
    void Resume(RoutineEntry& entry);
    bool OwnerRuns(Id owner) const;
    void ProcessPointer();
    void DestroySweep();
    void DestroyNow(Object* object);
    void FinishComponent(Component* c);
    void PerformSceneLoad(const std::string& name);
    void ClearScene();

    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;

    std::unique_ptr<Object> sceneRoot_;
    std::unique_ptr<Object> persistentRoot_;
    std::string sceneName_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;

    std::vector<Id> components_;  // every component, in creation order
    std::vector<Id> pendingStart_;
    std::vector<Id> pendingCreate_;
    int batchDepth_ = 0;
    std::vector<Id> destroyQueue_;
    bool inSweep_ = false;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    uint64_t nextRoutineId_ = 1;
    std::vector<TimedDestroy> timedDestroys_;

    double time_ = 0;
    double delta_ = 0;
    double frameTime_ = kFixedStep;
    uint64_t frame_ = 0;

    std::mt19937 random_;
    float pendingWheel_ = 0;
    bool pointerHeldNext_ = false;
    Vec2 pointerNext_;
    bool backHeldNext_ = false;
    std::unique_ptr<PointerState> pointerState_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    World* previous_ = nullptr;
    static World* current_;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Object* root : Roots()) {
        if (!includeInactive && !root->ActiveSelf()) continue;
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

// Short names for what game code asks of the current world.
struct Time {
    static double time() { return World::Current().Time(); }
    static float deltaTime() { return static_cast<float>(World::Current().DeltaTime()); }
    static uint64_t frameCount() { return World::Current().FrameCount(); }
};

struct Random {
    static void Seed(uint32_t seed) { World::Current().SeedRandom(seed); }
    static int Range(int min, int max) { return World::Current().RandomInt(min, max); }
    static float Range(float min, float max) { return World::Current().RandomFloat(min, max); }
};

struct Input {
    static Vec2 PointerPosition() { return World::Current().input.pointer; }
    static bool PointerWentDown() { return World::Current().input.pointerWentDown; }
    static bool PointerHeld() { return World::Current().input.pointerHeld; }
    static bool PointerWentUp() { return World::Current().input.pointerWentUp; }
    static bool BackWentDown() { return World::Current().input.backWentDown; }
    static bool BackHeld() { return World::Current().input.backHeld; }
};

}  // namespace engine

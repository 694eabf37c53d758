#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/DelayedCalls.h"
#include "engine/Entity.h"
#include "engine/FrameClock.h"
#include "engine/InputSystem.h"
#include "engine/KeyBindings.h"
#include "engine/Lifecycle.h"
#include "engine/Object.h"
#include "engine/RandomSource.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Scheduler.h"
#include "engine/ScreenSpace.h"
#include "engine/Template.h"
#include "engine/TimedDestruction.h"

namespace engine {

// The front the game sees: one of each part of the engine's core and the
// frame that runs them in order (Step). Each part does one job:
//   Registry          ids of every object and component
//   Scenes            the scenes by name, the object tree, scene loads
//   Lifecycle         created, enabled, started, updated, destroyed
//   Scheduler         timed routines
//   DelayedCalls      Component::Invoke
//   TimedDestruction  DestroyAfter
//   RandomSource      random numbers
//   InputSystem       pointer, back key and key presses, hit testing, pointer events
//   KeyBindings       who answers a key press
//   ScreenSpace       screen to world without a camera
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in; tests make their own.
    static World& Current();
    static bool HasCurrent();

    // ---- the parts
    Scenes& GetScenes() { return scenes_; }
    Scheduler& GetScheduler() { return scheduler_; }
    RandomSource& GetRandom() { return random_; }
    InputSystem& GetInput() { return input_; }
    ScreenSpace& GetScreenSpace() { return screenSpace_; }
    const ScreenSpace& GetScreenSpace() const { return screenSpace_; }

    // ---- the frame
    // Runs one frame; the order of its steps is written out in World.cpp.
    void Step();
    // Frame time for the next Step; headless runs keep the fixed 1/45 s.
    void SetFrameTime(double seconds) { clock_.frameTime = seconds; }
    static constexpr double kFixedStep = FrameClock::kFixedStep;
    std::function<void()> onDraw;
    // A file dropped onto the window (or named by a script), by its path; nothing happens while unset.
    std::function<void(const std::string& path)> onFileDropped;
    void DropFile(const std::string& path) {
        if (onFileDropped) onFileDropped(path);
    }
    // Queues a call from any thread; it runs on the main thread at the start of the next Step.
    void Post(std::function<void()> fn);

    double Time() const { return clock_.time; }
    double DeltaTime() const { return clock_.delta; }
    uint64_t FrameCount() const { return clock_.frame; }
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool multiTouchEnabled = false;
    bool screenNeverSleeps = false;

    // ---- registry
    Entity* Lookup(Id id) const { return registry_.Lookup(id); }
    size_t LiveObjectCount() const { return scenes_.LiveObjectCount(); }

    // ---- scenes
    using SceneBuilder = Scenes::Builder;
    static void RegisterScene(const std::string& name, SceneBuilder build) {
        Scenes::Register(name, std::move(build));
    }
    static bool HasScene(const std::string& name) { return Scenes::Has(name); }
    // Both forms replace the scene at the end of the frame; the async form reports when it is done.
    void LoadScene(const std::string& name) { scenes_.Load(name); }
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name) { return scenes_.LoadAsync(name); }
    // Replaces the scene at once (start-up and tests).
    void LoadSceneNow(const std::string& name) { scenes_.LoadNow(name); }
    // A scene loaded at the end of a frame (LoadScene, LoadSceneAsync) is not
    // shown half-made: the screen keeps its last frame for up to this many
    // frames while the renderer gets the new one ready (its texts laid out,
    // its pictures decoded); meanwhile pointer presses go nowhere and keys
    // wait for the first frame shown.
    static constexpr int kHeldScreenFrames = 10;
    bool ScreenHeld() const { return screenHeld_ > 0; }
    void HoldScreen(int frames) { screenHeld_ = frames; }
    void ReleaseScreen() { screenHeld_ = 0; }
    const std::string& SceneName() const { return scenes_.Name(); }
    Object* SceneRoot() const { return scenes_.SceneRoot(); }
    Object* PersistentRoot() const { return scenes_.PersistentRoot(); }
    std::vector<Object*> Roots() const { return scenes_.Roots(); }
    template <class Fn>
    void ForEachRoot(Fn&& fn) const {
        scenes_.ForEachRoot(std::forward<Fn>(fn));
    }
    // Searches the scene and the kept objects, depth first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Object* FindObject(std::string_view name) const { return scenes_.FindObject(name); }

    // ---- random
    void SeedRandom(uint32_t seed) { random_.Seed(seed); }
    int RandomInt(int min, int max) { return random_.Int(min, max); }
    float RandomFloat(float min, float max) { return random_.Float(min, max); }

    // ---- input
    void SetPointer(Vec2 screenPos, bool held) { input_.SetPointer(screenPos, held); }
    void SetBackKey(bool held) { input_.SetBackKey(held); }
    void AddWheel(float amount) { input_.AddWheel(amount); }
    void PressKey(KeyChord chord, bool repeat = false) { input_.PressKey(chord, repeat); }
    KeyBindings& GetKeyBindings() { return keys_; }
    Object* HitTest(Vec2 screen, Vec2* worldOut = nullptr) const { return input_.HitTest(screen, worldOut); }
    Vec2 ScreenToWorld(Vec2 screen) const { return screenSpace_.ScreenToWorld(screen); }
    Vec2 WorldToScreen(Vec2 world) const { return screenSpace_.WorldToScreen(world); }
    // Through the camera that shows the object (Camera::Viewing).
    Vec2 ScreenToWorld(Vec2 screen, const Object* shownObject) const {
        return screenSpace_.ScreenToWorld(screen, shownObject);
    }
    Vec2 WorldToScreen(Vec2 world, const Object* shownObject) const {
        return screenSpace_.WorldToScreen(world, shownObject);
    }
    // The screen size in pixels (Device holds it; the window or headless runner sets it).
    int ScreenWidth() const;
    int ScreenHeight() const;

    // ---- routines and delayed calls (used by Component)
    RoutineHandle StartRoutine(Component* owner, Routine routine) {
        return scheduler_.Start(owner, std::move(routine));
    }
    void StopRoutine(RoutineHandle handle) { scheduler_.Stop(handle); }
    void StopRoutinesOf(Id owner) { scheduler_.StopAllOf(owner); }
    void Invoke(Component* owner, std::function<void()> fn, double seconds) {
        delayed_.Add(owner, std::move(fn), seconds);
    }
    void CancelInvokesOf(Id owner) { delayed_.CancelAllOf(owner); }
    size_t RunningRoutineCount() const { return scheduler_.RunningCount(); }
    // Destruction at a later time (DestroyAfter.h).
    void DestroyAt(Id object, double time) { timed_.Add(object, time); }

    // ---- lifetime (used by Object and Component)
    Object* CreateObject(std::string name, Object* parent) {
        return scenes_.CreateObject(std::move(name), parent);
    }
    void MarkDestroy(Object* object) { lifecycle_.MarkDestroy(object); }
    void MarkDestroy(Component* component) { lifecycle_.MarkDestroy(component); }
    void Keep(Object* object) { scenes_.Keep(object); }
    void Attached(Component* c) { lifecycle_.Attached(c); }
    void ActivationChanged(Object* object, bool nowActive) {
        lifecycle_.ActivationChanged(object, nowActive);
    }
    void EnabledChanged(Component* c) { lifecycle_.EnabledChanged(c); }
    void BeginBatch() { lifecycle_.BeginBatch(); }
    void EndBatch() { lifecycle_.EndBatch(); }
    // Ends the world: destroys the scene and the kept objects.
    void Shutdown() { scenes_.Shutdown(); }

private:
    int screenHeld_ = 0;
    // Declared in the order they depend on each other.
    Registry registry_;
    FrameClock clock_;
    Scheduler scheduler_{registry_, clock_};
    DelayedCalls delayed_{registry_, clock_};
    Lifecycle lifecycle_{registry_, scheduler_, delayed_};
    Scenes scenes_{registry_, lifecycle_};
    TimedDestruction timed_{registry_, clock_, lifecycle_};
    RandomSource random_;
    ScreenSpace screenSpace_;
    InputSystem input_{scenes_, screenSpace_};
    KeyBindings keys_{registry_};

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    World* previous_ = nullptr;
    static World* current_;

public:
    // What older game code and tests reach directly.
    InputState& input = input_.state;
    float& dragThreshold = input_.dragThreshold;
    std::vector<int>& scriptedInts = random_.scriptedInts;
    std::vector<float>& scriptedFloats = random_.scriptedFloats;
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

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Lifecycle;
class Object;
class Registry;

// Reports an asynchronous scene load; done on a later frame.
struct SceneLoad {
    std::string name;
    bool isDone = false;
};

// The scenes by name and the object tree: the scene's root, the root of the
// objects kept across scene loads, and the loads asked for.
class Scenes {
public:
    using Builder = std::function<void()>;

    Scenes(Registry& registry, Lifecycle& lifecycle);
    ~Scenes();
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    static void Register(const std::string& name, Builder build);
    static bool Has(const std::string& name);

    // Both replace the scene when the frame ends (RunPendingLoad, which
    // says whether it did).
    void Load(const std::string& name);
    std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
    // Replaces the scene at once: the old one is destroyed, then the builder
    // runs as one batch, so every component is created before any starts.
    void LoadNow(const std::string& name);
    bool RunPendingLoad();

    Object* CreateObject(std::string name, Object* parent);
    // Moves a root object under the kept root.
    void Keep(Object* object);
    // Destroys the scene and the kept objects.
    void Shutdown();

    const std::string& Name() const { return name_; }
    Object* SceneRoot() const { return sceneRoot_.get(); }
    Object* PersistentRoot() const { return persistentRoot_.get(); }
    // The roots of the scene and the kept objects, in that order, without
    // those being destroyed.
    std::vector<Object*> Roots() const;
    // The same roots handed to fn one by one, allocating nothing (the frame's
    // walks); fn must not add or remove roots.
    template <class Fn>
    void ForEachRoot(Fn&& fn) const {
        for (const Object* holder : {sceneRoot_.get(), persistentRoot_.get()})
            for (const auto& c : holder->Children())
                if (!c->IsDestroying()) fn(c.get());
    }
    // Depth first over Roots().
    Object* FindObject(std::string_view name) const;
    // Objects alive below both roots.
    size_t LiveObjectCount() const;

private:
    Registry& registry_;
    Lifecycle& lifecycle_;
    std::unique_ptr<Object> sceneRoot_;
    std::unique_ptr<Object> persistentRoot_;
    std::string name_;
    std::string pending_;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

// The single-instance rule of the components that live for the whole run: the
// first one registers and survives scene loads; a later one says so and
// destroys itself.
template <class T>
bool ClaimSingleton(T*& slot, T* self) {
    if (slot && slot != self) {
        Log::Warning("A singleton already exists! Destroying new one.");
        Destroy(self->GetObject());
        return false;
    }
    slot = self;
    Object* root = self->GetObject();
    while (root->Parent() && !root->Parent()->IsSceneRoot()) root = root->Parent();
    KeepAcrossScenes(root);
    return true;
}

template <class T>
void ReleaseSingleton(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

// The registered instance, else one found in the scene, else a new object
// named `name` carrying the component.
template <class T>
T* SingletonInstance(T*& slot, std::string_view name) {
    if (slot) return slot;
    if (T* found = World::Current().FindObjectOfType<T>(true)) return found;
    Object* obj = Object::Create(std::string(name));
    return obj->AddComponent<T>();
}

// Base for the common case: `_instance` is the registered one.
template <class T>
class Singleton : public Component {
public:
    static inline T* _instance = nullptr;
    static T* Instance(std::string_view name) { return SingletonInstance<T>(_instance, name); }

    void OnCreated() override { ClaimSingleton<T>(_instance, static_cast<T*>(this)); }
    void OnDestroyed() override { ReleaseSingleton<T>(_instance, static_cast<T*>(this)); }
};

}  // namespace engine

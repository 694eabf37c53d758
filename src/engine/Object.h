#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Math.h"

namespace engine {

class World;

// A screen object: a name, a tag, its own active switch, a transform, ordered
// children (drawing order: a later child is drawn over an earlier one) and
// components. A parent owns its children. Never delete an object: Destroy it.
class Object final : public Entity {
public:
    // Creates an object under parent; without one it becomes a root of the
    // active scene.
    static Object* Create(std::string name, Object* parent = nullptr);

    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // True from Destroy until the end of the frame, when it is removed.
    bool IsDestroying() const { return destroying_; }

    // Transform, in the parent's space. The position is the centre of the
    // object's rectangle; y grows upwards.
    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};
    Vec2 size{0, 0};
    // Anchors of the rectangle within its parent's, for screen fitting (0..1).
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec3 WorldScale() const;
    // The map from this object's local space to world space (2D; a rotation
    // about x or y shrinks the picture along y or x, so 180 degrees mirrors).
    Affine LocalToWorld() const;
    Affine LocalMatrix() const;

    // Children.
    Object* Parent() const;
    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
    int SiblingIndex() const;
    // Moves this object among its siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves this object under another parent (a scene root when null), at the end.
    void SetParent(Object* parent, bool keepWorldPosition = false);
    bool IsChildOf(const Object* ancestor) const;

    // The child at a path of names separated by '/', below this object.
    Object* Find(std::string_view path) const;
    // The first descendant with this name, depth first (a child before its own descendants).
    Object* FindDescendant(std::string_view name) const;
    // Names from the scene root down to this object, separated by '/'.
    std::string Path() const;
    bool IsSceneRoot() const { return sceneRoot_; }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Appends what GetComponentsInChildren<T> finds to a list the caller keeps,
    // so that a per-frame search allocates nothing once the list has grown.
    template <class T>
    void AppendComponentsInChildren(std::vector<Component*>& out, bool includeInactive = false) const {
        CollectComponentsInChildren(out, includeInactive,
                                    [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    }

    // Only the world makes objects (Object::Create).
    class Key {
        friend class Scenes;
        Key() = default;
    };
    Object(Key, std::string name) : name_(std::move(name)) {}

private:
    friend class Component;
    friend class Lifecycle;
    friend class Scenes;
    Component* Attach(std::unique_ptr<Component> c);
    void CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive,
                                     bool (*match)(Component*)) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool sceneRoot_ = false;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Marks an object (with everything below it) or a component for removal at the
// end of the frame; what is already gone is skipped.
void Destroy(Object* object);
void Destroy(Component* component);
// Keeps a root object alive across scene loads.
void KeepAcrossScenes(Object* object);

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectComponentsInChildren(found, includeInactive,
                                [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (auto* c : found) out.push_back(static_cast<T*>(c));
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine

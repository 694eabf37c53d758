/*
 * Implements the object tree: transforms, sibling order, moves between parents and searches by
 * name. World values are not cached; each call works them out by walking up parent_. Walks for
 * transforms and paths stop below the scene root, while those for activity and ancestry pass
 * through it. Creation, activation changes, destruction and keeping are handed to
 * World::Current(), so those calls need a world.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace engine {

Object* Object::Create(std::string name, Object* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

Object::~Object() = default;

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent the switch changes nothing in effect, so the world is not told.
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    if (parentActive && !destroying_) World::Current().ActivationChanged(this, active);
}

Affine Object::LocalMatrix() const {
    // Rotations about x and y of a flat picture seen from the front squash it;
    // the rotation about z turns it.
    float sx = localScale.x * std::cos(localEulerAngles.y * kDegToRad);
    float sy = localScale.y * std::cos(localEulerAngles.x * kDegToRad);
    float rz = localEulerAngles.z * kDegToRad;
    float cz = std::cos(rz), sz = std::sin(rz);
    // The pairs are the images of the x and y axes. Scale (2, 1) turned 90 degrees about z gives
    // about (0, 2, -1, 0), so the point (1, 0) lands on (0, 2) before the position is added.
    return {cz * sx, sz * sx, -sz * sy, cz * sy, localPosition.x, localPosition.y};
}

Affine Object::LocalToWorld() const {
    Affine m = LocalMatrix();
    // The parent's map goes on the left so that the child's is applied first.
    for (const Object* p = parent_; p && !p->sceneRoot_; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Object::WorldPosition() const {
    float z = localPosition.z;
    Vec2 p{localPosition.x, localPosition.y};
    if (parent_ && !parent_->sceneRoot_) p = parent_->LocalToWorld().Apply(p);
    // Depth is a plain sum; the parents' scale and rotation do not touch it.
    for (const Object* q = parent_; q && !q->sceneRoot_; q = q->parent_) z += q->localPosition.z;
    return {p.x, p.y, z};
}

void Object::SetWorldPosition(Vec3 p) {
    Vec2 local{p.x, p.y};
    float z = p.z;
    if (parent_ && !parent_->sceneRoot_) {
        // The inverse of a parent squashed to zero scale is all zeros, so local x and y then
        // become 0.
        local = parent_->LocalToWorld().Inverse().Apply(local);
        z -= parent_->WorldPosition().z;
    }
    localPosition = {local.x, local.y, z};
}

Vec3 Object::WorldScale() const {
    // Multiplies the scales axis by axis and ignores rotation, unlike LocalToWorld.
    Vec3 s = localScale;
    for (const Object* p = parent_; p && !p->sceneRoot_; p = p->parent_) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
        s.z *= p->localScale.z;
    }
    return s;
}

Object* Object::Parent() const {
    return parent_ && !parent_->sceneRoot_ ? parent_ : nullptr;
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    // Only the run between the two places shifts, not the whole tail.
    auto first = siblings.begin();
    // With A B C D, moving 0 to 2 rotates the first three into B C A; moving 2 to 0 gives C A B. D
    // stays put either way.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void Object::SetAsLastSibling() {
    // The huge index relies on the clamp to become the last place.
    SetSiblingIndex(1 << 30);
}
void Object::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    World& w = World::Current();
    if (!parent) parent = w.SceneRoot();
    // A parent from this object's own subtree is refused, since the two would then own each other
    // in a loop.
    if (parent == parent_ || parent == this || parent->IsChildOf(this)) return;
    // Position and activity depend on the old ancestors, so both are read before the move.
    Vec3 worldPos = WorldPosition();
    bool wasActive = ActiveInHierarchy();
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        if (it == siblings.end()) return;
        // Ownership is taken out before the erase; erasing an entry that still held this object
        // would delete it.
        self = std::move(*it);
        siblings.erase(it);
    }
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    if (keepWorldPosition) SetWorldPosition(worldPos);
    bool nowActive = ActiveInHierarchy();
    // Reported last, when the tree and the position are already in their new state.
    if (wasActive != nowActive && !destroying_) w.ActivationChanged(this, nowActive);
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// Follows the first live child that matches each name and never backtracks: for "a/b" with two
// children named a, only the first is searched for b. An empty path gives null.
Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& c : cur->children_)
            if (!c->destroying_ && c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

Object* Object::FindDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        // Skips the whole subtree, not just this child.
        if (c->destroying_) continue;
        if (c->name_ == name) return c.get();
        if (Object* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* p = parent_; p && !p->sceneRoot_; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

Component* Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set and the component stored before the world hears of it.
    raw->object_ = this;
    components_.push_back(std::move(c));
    World::Current().Attached(raw);
    return raw;
}

void Object::CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive,
                                         bool (*match)(Component*)) const {
    // Leaves out the whole subtree. Only the own switch is tested, so inactive ancestors above the
    // starting object do not matter.
    if (destroying_ || (!includeInactive && !activeSelf_)) return;
    for (const auto& c : components_)
        if (!c->destroying_ && match(c.get())) out.push_back(c.get());
    // An object's own components come before its children's, so the first match is the nearest in
    // depth-first order.
    for (const auto& child : children_) child->CollectComponentsInChildren(out, includeInactive, match);
}

void Destroy(Object* object) {
    if (object) World::Current().MarkDestroy(object);
}

void Destroy(Component* component) {
    if (component) World::Current().MarkDestroy(component);
}

void KeepAcrossScenes(Object* object) {
    if (object) World::Current().Keep(object);
}

}  // namespace engine

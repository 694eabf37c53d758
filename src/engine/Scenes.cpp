/*
 * Holds the object tree under two hidden roots, one emptied at each scene change and one that
 * outlives it, and builds scenes with functions registered by name. A load asked for during a
 * frame just leaves its name in pending_; RunPendingLoad picks it up later and calls LoadNow,
 * which clears the old scene and runs the builder as one lifecycle batch. Objects are owned by
 * their parent's child list, while the registry gets a plain pointer.
 */
#include "engine/Scenes.h"

#include <map>

#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace engine {

namespace {
// Built on first use, so a Register call made while other globals are being initialised finds the
// map ready.
std::map<std::string, Scenes::Builder>& Builders() {
    static std::map<std::string, Scenes::Builder> builders;
    return builders;
}
}  // namespace

Scenes::Scenes(Registry& registry, Lifecycle& lifecycle) : registry_(registry), lifecycle_(lifecycle) {
    sceneRoot_ = std::make_unique<Object>(Object::Key{}, "<scene>");
    sceneRoot_->sceneRoot_ = true;
    registry_.Register(sceneRoot_.get());
    persistentRoot_ = std::make_unique<Object>(Object::Key{}, "<kept>");
    persistentRoot_->sceneRoot_ = true;
    registry_.Register(persistentRoot_.get());
}

Scenes::~Scenes() = default;

void Scenes::Register(const std::string& name, Builder build) {
    Builders()[name] = std::move(build);
}
bool Scenes::Has(const std::string& name) {
    return Builders().count(name) > 0;
}

void Scenes::Load(const std::string& name) {
    pending_ = name;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    pendingLoads_.push_back(load);
    // The last name asked for wins. The loads asked for before it stay in pendingLoads_ and are
    // marked done along with it.
    pending_ = name;
    return load;
}

bool Scenes::RunPendingLoad() {
    if (pending_.empty()) return false;
    std::string name;
    // Emptied before the load runs, so a Load called by the builder files a new request instead of
    // being wiped here.
    name.swap(pending_);
    LoadNow(name);
    for (auto& load : pendingLoads_) load->isDone = true;
    pendingLoads_.clear();
    return name_ == name;
}

void Scenes::LoadNow(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("There is no scene named " + name);
        return;
    }
    // Only what hangs below the scene root goes; objects moved by Keep are under the other root
    // and stay.
    for (const auto& c : sceneRoot_->children_) lifecycle_.MarkDestroy(c.get());
    lifecycle_.DestroySweep();
    name_ = name;
    lifecycle_.BeginBatch();
    it->second();
    lifecycle_.EndBatch();
}

Object* Scenes::CreateObject(std::string name, Object* parent) {
    if (!parent) parent = sceneRoot_.get();
    auto obj = std::make_unique<Object>(Object::Key{}, std::move(name));
    Object* raw = obj.get();
    registry_.Register(raw);
    // The plain pointer stays good after the move below, which hands on ownership and leaves the
    // object in place.
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    return raw;
}

void Scenes::Keep(Object* object) {
    if (!object || object->parent_ == persistentRoot_.get()) return;
    if (object->parent_ != sceneRoot_.get()) {
        Log::Warning("Only a root object can be kept across scenes: " + object->Name());
        return;
    }
    object->SetParent(persistentRoot_.get());
}

void Scenes::Shutdown() {
    for (Object* root : {sceneRoot_.get(), persistentRoot_.get()})
        for (const auto& c : root->children_) lifecycle_.MarkDestroy(c.get());
    lifecycle_.DestroySweep();
}

std::vector<Object*> Scenes::Roots() const {
    std::vector<Object*> roots;
    for (const auto& c : sceneRoot_->children_)
        if (!c->destroying_) roots.push_back(c.get());
    for (const auto& c : persistentRoot_->children_)
        if (!c->destroying_) roots.push_back(c.get());
    return roots;
}

Object* Scenes::FindObject(std::string_view name) const {
    for (Object* root : Roots()) {
        if (root->Name() == name) return root;
        if (Object* o = root->FindDescendant(name)) return o;
    }
    return nullptr;
}

size_t Scenes::LiveObjectCount() const {
    size_t n = 0;
    registry_.ForEach([&](Entity* e) {
        if (dynamic_cast<Object*>(e) && e != sceneRoot_.get() && e != persistentRoot_.get()) ++n;
    });
    return n;
}

}  // namespace engine

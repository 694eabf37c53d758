#include "engine/Scenes.h"

#include <chrono>
#include <map>

#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace engine {

namespace {
std::map<std::string, Scenes::Builder>& Builders() {
    static std::map<std::string, Scenes::Builder> builders;
    return builders;
}
using Steps = std::shared_ptr<const std::vector<Scenes::Builder>>;
std::map<std::string, Steps>& StepLists() {
    static std::map<std::string, Steps> steps;
    return steps;
}
}  // namespace

struct Scenes::Build {
    Steps steps;
    size_t next = 0;
};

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
    StepLists().erase(name);
}

void Scenes::RegisterInSteps(const std::string& name, std::vector<Builder> steps) {
    auto shared = std::make_shared<const std::vector<Builder>>(std::move(steps));
    Builders()[name] = [shared] {
        for (const Builder& step : *shared) step();
    };
    StepLists()[name] = shared;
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
    pending_ = name;
    return load;
}

bool Scenes::RunPendingLoad() {
    if (building_) {
        if (!ContinueBuilding()) return false;
        FinishLoads();
        return true;
    }
    if (pending_.empty()) return false;
    std::string name;
    name.swap(pending_);
    auto steps = StepLists().find(name);
    if (steps == StepLists().end() || !Builders().count(name)) {
        LoadNow(name);
        FinishLoads();
        return name_ == name;
    }
    for (const auto& c : sceneRoot_->children_) lifecycle_.MarkDestroy(c.get());
    lifecycle_.DestroySweep();
    name_ = name;
    // Held open over the frames of the build.
    lifecycle_.BeginBatch();
    building_ = std::make_unique<Build>();
    building_->steps = steps->second;
    if (!ContinueBuilding()) return false;
    FinishLoads();
    return true;
}

bool Scenes::ContinueBuilding() {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Builder>& steps = *building_->steps;
    // A step takes what it takes: the next one starts only while half the
    // budget is left, so that a long one rarely runs the frame over.
    do {
        steps[building_->next++]();
    } while (building_->next < steps.size() &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
                 kBuildBudgetSeconds / 2);
    if (building_->next < steps.size()) return false;
    building_.reset();
    lifecycle_.EndBatch();
    return true;
}

void Scenes::CancelBuilding() {
    if (!building_) return;
    building_.reset();
    for (const auto& c : sceneRoot_->children_) lifecycle_.MarkDestroy(c.get());
    lifecycle_.DestroySweep();
    // What the build made is gone, so closing its batch creates nothing.
    lifecycle_.EndBatch();
}

void Scenes::FinishLoads() {
    for (auto& load : pendingLoads_) load->isDone = true;
    pendingLoads_.clear();
}

void Scenes::LoadNow(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("There is no scene named " + name);
        return;
    }
    CancelBuilding();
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
    CancelBuilding();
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

#include "scenes/ServicesLayout.h"

#include "engine/Object.h"
#include "services/AndroidManager.h"
#include "services/BackendManager.h"
#include "services/Cs_AchievementManager.h"

using engine::Object;

void ServicesLayout::Build(Object* scene) {
    // The plug-in calls back by these names, so the objects must carry them.
    Object::Create("AndroidManager")->AddComponent<AndroidManager>();
    Object::Create("AchievementManager")->AddComponent<Cs_AchievementManager>();
    Object::Create("BackendManager", scene)->AddComponent<BackendManager>();
}

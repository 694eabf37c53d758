#pragma once

namespace engine {
class Object;
}

// The outside services' components of the game scene: the native bridge and
// the achievements adapter (both kept for the whole run) and the backend login.
namespace ServicesLayout {
void Build(engine::Object* scene);
}

#include "app/Global.h"
#include "engine/Object.h"
#include "engine/World.h"

int main() {
    engine::World world;
    // Until the intro scene is laid out, the global state is made here so that
    // the first run sets up the saved data and every later run loads it.
    engine::Object::Create("g_Global")->AddComponent<Global>();
    world.Shutdown();
    return 0;
}

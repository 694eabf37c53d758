#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Object;

// Looks at the world from its object's position. An orthographic camera sees
// a rectangle 2 x orthographicSize high, as wide as the screen's aspect allows.
// Cameras draw in order of depth; a camera with a root draws only that subtree.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 640;
    float fieldOfView = 60;
    float depth = 0;
    Color backgroundColor{0.92f, 0.92f, 0.94f, 1};
    bool clearBackground = true;
    Ref<Object> root;

    // The first active camera tagged "MainCamera", else the first active camera.
    static Camera* Main();
    // The active camera whose root holds the object, else the main camera:
    // the one that shows the object on the screen.
    static Camera* Viewing(const Object* object);

    // World units per screen pixel for a screen of the given height.
    float UnitsPerPixel(int screenHeight) const;
    Vec2 ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const;
    Vec2 WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const;
};

}  // namespace engine

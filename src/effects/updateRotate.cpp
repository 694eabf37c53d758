/*
 * Adds speed times frame time to one local Euler angle: a speed of 90 over 0.5 s adds 45 degrees.
 */
#include "effects/updateRotate.h"

#include "engine/Object.h"
#include "engine/World.h"

void updateRotate::OnUpdate() {
    engine::Vec3& angles = GetObject()->localEulerAngles;
    float step = fRotSpeed * engine::Time::deltaTime();
    if (RotPos == "y")
        angles.y += step;
    else if (RotPos == "z")
        angles.z += step;
    else
        angles.x += step;
}

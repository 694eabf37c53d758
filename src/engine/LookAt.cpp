/*
 * Converts between Euler angles and rotation matrices so that objects can face a direction in 3D.
 * FromAngles builds a matrix, WorldRotation chains it through the parents, and ToAngles reads the
 * angles back, so both conversions must agree on the order of turns. LookAt builds the wanted
 * world rotation with LookRotation, then takes the parents' share off before storing it.
 */
#include "engine/LookAt.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"

namespace engine {

namespace {

// Rows of a rotation; columns are the turned x, y and z axes.
struct Mat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    Mat3 operator*(const Mat3& o) const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    Vec3 operator*(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 Transposed() const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
};

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A product acts on a vector from right to left, so z turns first, then x, then y. ToAngles reads
// single cells of this very product; another order here would break it.
Mat3 FromAngles(Vec3 degrees) {
    float x = degrees.x * kDegToRad, y = degrees.y * kDegToRad, z = degrees.z * kDegToRad;
    float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
          sz = std::sin(z);
    Mat3 rx{{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
    Mat3 ry{{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
    Mat3 rz{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
    return ry * rx * rz;
}

// Angles in [0, 360), the way they are kept after a turn.
float Wrap(float degrees) {
    // fmod keeps the sign, so -450 gives -90 here and 270 after the next line.
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // -0.0001 wraps to 359.9999; call it 0.
    return w >= 360.0f - 1e-4f ? 0.0f : w;
}

Vec3 ToAngles(const Mat3& r) {
    // Cell [1][2] of FromAngles' product is -sin x. Rounding can push it just past 1, where asin
    // would give NaN.
    float sx = std::clamp(-r.m[1][2], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // Looking straight up or down: the turns about y and z are one; keep it on y.
        y = std::atan2(-r.m[2][0], r.m[0][0]);
        // With x at 90, y at 50 and z at 20, this branch gives y 30 and z 0, which is the same
        // rotation.
        z = 0;
    }
    return {Wrap(x / kDegToRad), Wrap(y / kDegToRad), Wrap(z / kDegToRad)};
}

Mat3 WorldRotation(const Object* object) {
    Mat3 r;
    // A parent multiplies on the left, so its turn acts after those of its children.
    for (const Object* o = object; o; o = o->Parent()) r = FromAngles(o->localEulerAngles) * r;
    return r;
}

Mat3 LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f == Vec3{}) return {};
    Vec3 back = f * -1.0f;
    Vec3 right = Cross(up, back).Normalized();
    // Zero when up is zero or parallel to the forward; an axis well away from the forward then
    // takes its place.
    if (right == Vec3{}) {
        Vec3 fallback = std::fabs(f.y) > 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        right = Cross(fallback, back).Normalized();
    }
    Vec3 trueUp = Cross(back, right);
    return Mat3{{{right.x, trueUp.x, back.x}, {right.y, trueUp.y, back.y}, {right.z, trueUp.z, back.z}}};
}

}  // namespace

Vec3 Forward(const Object* object) {
    return WorldRotation(object) * Vec3{0, 0, -1};
}
Vec3 Up(const Object* object) {
    return WorldRotation(object) * Vec3{0, 1, 0};
}

Vec3 LookRotationAngles(Vec3 forward, Vec3 up) {
    return ToAngles(LookRotation(forward, up));
}

void LookAt(Object* object, Vec3 target, Vec3 worldUp) {
    if (!object) return;
    Vec3 dir = target - object->WorldPosition();
    if (dir.Length() <= 1e-5f) return;
    Mat3 world = LookRotation(dir, worldUp);
    Mat3 parent = object->Parent() ? WorldRotation(object->Parent()) : Mat3{};
    // World is parent times local, and a rotation's transpose is its inverse, so this product
    // leaves the local part.
    object->localEulerAngles = ToAngles(parent.Transposed() * world);
}

}  // namespace engine

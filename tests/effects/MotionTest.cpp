/*
 * Checks the components that move or turn an object frame by frame: rising, spinning, following a
 * player, facing a camera or target, and trailing as a shadow. Each test wires the component's
 * fields, steps the World at a fixed 1/45 s and compares the local position or angles. Speeds are
 * per second and picked as multiples of 45, so that a frame moves a whole number of units or
 * degrees. Where it matters whether work is done in the update or the late update, a probe reads
 * the shadow's distance in both phases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/Billboard.h"
#include "effects/Billboard2.h"
#include "effects/PlayerFollow.h"
#include "effects/ShadowMotion.h"
#include "effects/updatePosition.h"
#include "effects/updateRotate.h"
#include "engine/Camera.h"
#include "engine/World.h"

using namespace engine;

namespace {

void Steps(World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step();
}

// Angles compared the way they look: 360 and 0 are the same turn.
void ExpectAngles(Vec3 actual, Vec3 expected) {
    // Takes the shorter way round the circle: 359.995 against 0 differs by 359.995, and 360 minus
    // that is 0.005, within the limit.
    auto same = [](float a, float b) {
        float d = std::fmod(std::fabs(a - b), 360.0f);
        return std::min(d, 360.0f - d) < 0.01f;
    };
    EXPECT_TRUE(same(actual.x, expected.x) && same(actual.y, expected.y) && same(actual.z, expected.z))
        << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), want (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// Reads the shadow's measured distance during the updates and after them; made
// after the shadow, so it updates after it.
class ShadowProbe : public Component {
public:
    ShadowMotion* shadow = nullptr;
    // Starts at -1, which no distance can be, so a phase that never ran is not mistaken for a
    // measured 0.
    float duringUpdate = -1, afterUpdate = -1;
    void OnUpdate() override { duringUpdate = shadow->fCurrentDis; }
    void OnLateUpdate() override { afterUpdate = shadow->fCurrentDis; }
};

}  // namespace

TEST(updatePosition, RisesAndWithHideTypeOneSwitchesOffAtThirteen) {
    for (int hideType : {0, 1}) {
        SCOPED_TRACE(hideType);
        World world;
        auto* up = Object::Create("bubble")->AddComponent<updatePosition>();
        up->fPosSpeed = 90;  // 2 a frame
        up->HideType = hideType;
        Steps(world, 6);
        // Six frames of 2 make 12, still under the limit of 13. The seventh reaches 14, and only
        // HideType 1 switches the object off there.
        EXPECT_NEAR(up->GetObject()->localPosition.y, 12, 1e-3);
        EXPECT_TRUE(up->GetObject()->ActiveSelf());
        Steps(world, 1);
        EXPECT_EQ(up->GetObject()->ActiveSelf(), hideType == 0);
    }
}

TEST(updateRotate, TurnsAboutTheAxisNamedExactlyElseAboutX) {
    struct AxisCase {
        const char* rotPos;
        Vec3 expected;
    };
    // The match is exact: a capital "Y" or a "z " with a trailing space falls back to x. At 45
    // degrees a second, nine frames turn it by 9.
    const AxisCase cases[] = {
        {"x", {9, 0, 0}}, {"y", {0, 9, 0}}, {"z", {0, 0, 9}},  {"Y", {9, 0, 0}},
        {"Z", {9, 0, 0}}, {"", {9, 0, 0}},  {"z ", {9, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.rotPos + "\"");
        World world;
        auto* r = Object::Create("star")->AddComponent<updateRotate>();
        r->fRotSpeed = 45;
        r->RotPos = c.rotPos;
        Steps(world, 9);
        Vec3 a = r->GetObject()->localEulerAngles;
        EXPECT_NEAR(a.x, c.expected.x, 1e-3);
        EXPECT_NEAR(a.y, c.expected.y, 1e-3);
        EXPECT_NEAR(a.z, c.expected.z, 1e-3);
    }
}

TEST(PlayerFollow, TakesThePlayersPlaceAndItsChildsTurn) {
    World world;
    Object* player = Object::Create("player");
    Object* body = Object::Create("body", player);
    auto* f = Object::Create("follower")->AddComponent<PlayerFollow>();
    // The place comes from one object and the turn from another: the player itself stays unturned
    // here, and only its child is given angles.
    f->_player = player;
    f->_player_child = body;
    player->localPosition = {3, 4, 5};
    body->localEulerAngles = {0, 180, 10};
    world.Step();
    EXPECT_EQ(f->GetObject()->localPosition, (Vec3{3, 4, 5}));
    EXPECT_EQ(f->GetObject()->localEulerAngles, (Vec3{0, 180, 10}));
}

TEST(Billboard, TurnsAsTheCameraIsTurned) {
    struct FaceCase {
        const char* name;
        Vec3 cameraAngles;
        Vec3 parentAngles;
        bool wired;
        Vec3 expected;
    };
    const FaceCase cases[] = {
        // An unturned camera leaves the picture unturned, not mirrored.
        {"plain", {}, {}, true, {0, 0, 0}},
        {"rolled camera", {0, 0, 30}, {}, true, {0, 0, 30}},
        {"turned camera", {0, 40, 0}, {}, true, {0, 40, 0}},
        {"tipped camera", {20, 0, 0}, {}, true, {20, 0, 0}},
        {"camera turned every way", {20, 40, 30}, {}, true, {20, 40, 30}},
        {"under a rolled parent", {0, 0, 30}, {0, 0, 10}, true, {0, 0, 20}},
        {"main camera", {0, 0, 15}, {}, false, {0, 0, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Object* camObj = Object::Create("camera");
        // The last case leaves the billboard's camera unset and relies on this tag for the main
        // camera to be found.
        camObj->SetTag("MainCamera");
        camObj->localEulerAngles = c.cameraAngles;
        auto* cam = camObj->AddComponent<Camera>();
        Object* parent = Object::Create("parent");
        parent->localEulerAngles = c.parentAngles;
        auto* b = Object::Create("label", parent)->AddComponent<Billboard>();
        // Starts turned on each axis, so a billboard that did nothing would fail even the plain
        // case.
        b->GetObject()->localEulerAngles = {5, 6, 7};
        if (c.wired) b->camera = cam;
        world.Step();
        // The result is a local angle, so the parent's turn has to be taken off: a camera rolled
        // by 30 over a parent rolled by 10 leaves 20.
        ExpectAngles(b->GetObject()->localEulerAngles, c.expected);
    }
}

TEST(Billboard2, LooksAtTheTargetWithoutTipping) {
    struct TargetCase {
        Vec3 target;
        Vec3 expected;
    };
    // Forward is -z: a target to the right needs a quarter turn about y.
    const TargetCase cases[] = {
        {{100, 0, 0}, {0, 270, 0}},
        {{-100, 0, 0}, {0, 90, 0}},
        {{0, 0, 100}, {0, 180, 0}},
        {{0, 100, -100}, {0, 0, 0}},  // above and ahead: the tip up is dropped
    };
    for (const auto& c : cases) {
        World world;
        Object* target = Object::Create("target");
        target->localPosition = c.target;
        auto* b = Object::Create("eye")->AddComponent<Billboard2>();
        b->Target = target;
        world.Step();
        ExpectAngles(b->GetObject()->localEulerAngles, c.expected);
    }
}

TEST(ShadowMotion, StepsAfterTheUpdatesForIndexZeroDuringThemForOneNeverOtherwise) {
    struct PhaseCase {
        int index;
        float duringUpdate, afterUpdate;  // the distance the probe reads on the first frame
    };
    // Index 0 measures in the late update, so the probe still reads 0 during the update and 10
    // after it. Index 1 has already measured when the probe updates, so both read 10. With index 2
    // the distance stays 0.
    for (PhaseCase c : {PhaseCase{0, 0, 10}, PhaseCase{1, 10, 10}, PhaseCase{2, 0, 0}}) {
        SCOPED_TRACE(c.index);
        World world;
        Object* player = Object::Create("player");
        player->localPosition = {10, 0, 0};
        auto* shadow = Object::Create("shadow")->AddComponent<ShadowMotion>();
        shadow->index = c.index;
        shadow->t_player = player;
        auto* probe = Object::Create("probe")->AddComponent<ShadowProbe>();
        probe->shadow = shadow;
        world.Step();
        EXPECT_NEAR(probe->duringUpdate, c.duringUpdate, 1e-4);
        EXPECT_NEAR(probe->afterUpdate, c.afterUpdate, 1e-4);
    }
}

// The default stopping distance is 0.65: a shadow just outside it keeps
// following, one just inside it goes off.
TEST(ShadowMotion, StopsWithinTheDefaultDistance) {
    // The two distances lie 0.01 either side of the limit, and one frame is enough because the
    // check is made on the first.
    for (const auto& [distance, stillOn] : {std::pair{0.66f, true}, std::pair{0.64f, false}}) {
        SCOPED_TRACE(distance);
        World world;
        Object* player = Object::Create("player");
        player->localPosition = {distance, 0, 0};
        auto* shadow = Object::Create("shadow")->AddComponent<ShadowMotion>();
        shadow->t_player = player;
        // The player stands in for its own child here, as only the distance matters.
        shadow->t_PlayerChild = player;
        world.Step();
        EXPECT_EQ(shadow->GetObject()->ActiveSelf(), stillOn);
    }
}

TEST(ShadowMotion, TrailsThePlayerTakingItsTurnThenSwitchesOffWhenClose) {
    World world;
    Object* player = Object::Create("player");
    player->localPosition = {10, 0, 0};
    Object* body = Object::Create("body", player);
    body->localEulerAngles = {0, 180, 0};
    auto* shadow = Object::Create("shadow")->AddComponent<ShadowMotion>();
    shadow->t_player = player;
    shadow->t_PlayerChild = body;
    shadow->fMoveSpeed = 45;  // 1 a frame
    Object* self = shadow->GetObject();
    // A different value on each axis shows what becomes of each: x keeps its own 20, y takes the
    // body's 180, and z is set to 0.
    self->localEulerAngles = {20, 5, 7};

    world.Step();
    EXPECT_NEAR(self->localPosition.x, 1, 1e-4);
    // The direction is a unit vector: the player is 10 away, yet x is 1.
    EXPECT_NEAR(shadow->a_direction.x, 1, 1e-6);
    EXPECT_EQ(self->localEulerAngles, (Vec3{20, 180, 0}));
    // At 1 away it still moves (the limit is 0.65); at 0 away it goes off.
    Steps(world, 9);
    EXPECT_TRUE(self->ActiveSelf());
    EXPECT_NEAR(self->localPosition.x, 10, 1e-3);
    // The distance is tested before the move. The tenth frame saw 1 and stepped onto the player;
    // this one sees 0 and switches the shadow off without moving it further.
    world.Step();
    EXPECT_FALSE(self->ActiveSelf());
    EXPECT_NEAR(self->localPosition.x, 10, 1e-3);
}

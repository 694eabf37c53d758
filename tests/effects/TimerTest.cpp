/*
 * Runs the timed show, hide and destroy components on a stepped clock and checks when each acts
 * and what it leaves behind. A test constructs its World first, sets the fields inside a batch
 * when a timer is to read them on activation, then steps with StepUntil and looks at the objects.
 * Time moves 1/45 s a step. Objects due to be destroyed are watched through Ref, which turns
 * false, where a plain pointer would dangle. The DisableHide test needs no clock and only switches
 * the parent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/DelayDestroy.h"
#include "effects/DisableHide.h"
#include "effects/ObjectPool.h"
#include "effects/TimeActiveFlase.h"
#include "effects/TimeActiveTrue.h"
#include "effects/TimeDestroy.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Stops at the first step at or past the mark: 0.3 ends at step 14, 0.311 s. The 1e-9 keeps a sum
// of steps that lands a hair short of the mark from costing one step more.
void StepUntil(World& world, double seconds) {
    while (world.Time() < seconds - 1e-9) world.Step();
}

// Builds like a scene does, so that fields are set before the object comes on.
template <class T>
T* Build(World& world, const char* name, Object* parent, void (*setup)(T*)) {
    // The setup is a plain function pointer, so a lambda given here cannot capture; tests that set
    // a local pointer write the batch out themselves.
    world.BeginBatch();
    T* c = Object::Create(name, parent)->AddComponent<T>();
    setup(c);
    world.EndBatch();
    return c;
}

class EnableCount : public Component {
public:
    int enabled = 0;
    void OnEnabled() override { ++enabled; }
};

}  // namespace

TEST(TimeActiveFlase, MakesThePoolsEffectAndHidesItselfWhenItsTimeIsUp) {
    World world;
    // The effect is made at its parent's origin: local (0, 0, 0), not the
    // world's origin.
    Object* effects = Object::Create("effects");
    effects->localPosition = {100, 50, 0};
    Object* spark = Object::Create("spark", effects);
    spark->localPosition = {8, 8, 0};
    spark->SetActive(false);
    auto* pool = Object::Create("pool")->AddComponent<ObjectPool>();
    // The spark is the pool's one entry and is switched off, so the spark itself has to come on
    // and lose its own (8, 8, 0).
    pool->g_Object.emplace_back(spark);

    world.BeginBatch();
    auto* timer = Object::Create("coin")->AddComponent<TimeActiveFlase>();
    timer->fTime = 0.5f;
    timer->_buildGoldGetEffect = pool;
    world.EndBatch();
    Object* coin = timer->GetObject();

    StepUntil(world, 0.3);
    // Switched off and on again, it counts from the new start.
    coin->SetActive(false);
    // Back on at 0.4 s, the coin is due at 0.9 s: it must still show at step 40 (0.889 s) and be
    // gone at step 42 (0.933 s). Had the first 0.311 s counted, it would go near 0.59 s.
    StepUntil(world, 0.4);
    coin->SetActive(true);
    StepUntil(world, 0.88);
    EXPECT_TRUE(coin->ActiveSelf());
    EXPECT_FALSE(spark->ActiveSelf());
    StepUntil(world, 0.93);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_TRUE(spark->ActiveSelf());
    EXPECT_EQ(spark->localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(spark->WorldPosition(), (Vec3{100, 50, 0}));

    // Without a pool it only hides.
    auto* plain =
        Build<TimeActiveFlase>(world, "plain", nullptr, [](TimeActiveFlase* t) { t->fTime = 0.1f; });
    StepUntil(world, 1.1);
    EXPECT_FALSE(plain->GetObject()->ActiveSelf());
}

TEST(TimeActiveTrue, ShowsTheTargetLaterAndWithHideOffHidesItAgain) {
    for (bool hideOff : {false, true}) {
        SCOPED_TRACE(hideOff ? "HideOff" : "keep");
        World world;
        Object* target = Object::Create("target");
        target->SetActive(false);
        world.BeginBatch();
        auto* timer = Object::Create("timer")->AddComponent<TimeActiveTrue>();
        timer->fTime = 0.5f;
        timer->g_Target = target;
        timer->HideOff = hideOff;
        world.EndBatch();

        // The target is due at 0.5 s: these two runs end at 0.489 s and 0.533 s.
        StepUntil(world, 0.48);
        EXPECT_FALSE(target->ActiveSelf());
        StepUntil(world, 0.52);
        EXPECT_TRUE(target->ActiveSelf());
        timer->GetObject()->SetActive(false);
        EXPECT_EQ(target->ActiveSelf(), !hideOff);

        // Off before its time: the target is not shown later.
        target->SetActive(false);
        timer->GetObject()->SetActive(true);
        // On again at 0.533 s, the timer would be due at 1.033 s. It goes off at 0.8 s, and the
        // run to 2 s passes that due time.
        StepUntil(world, 0.8);
        timer->GetObject()->SetActive(false);
        StepUntil(world, 2);
        EXPECT_FALSE(target->ActiveSelf());
    }
}

TEST(TimeDestroy, DestroysOnceAfterItsTimeEvenWhenSwitchedOff) {
    World world;
    auto* t = Build<TimeDestroy>(world, "burst", nullptr, [](TimeDestroy* c) { c->fTime = 1; });
    Ref<Object> burst(t->GetObject());
    world.Step();
    burst->SetActive(false);
    StepUntil(world, 0.5);
    // Coming on a second time, at 0.511 s, must not start the count again: the end stays 1 s after
    // the first activation, not at 1.511 s.
    burst->SetActive(true);
    burst->SetActive(false);
    StepUntil(world, 1.0);
    EXPECT_TRUE(burst);
    StepUntil(world, 1.05);
    EXPECT_FALSE(burst);
}

TEST(DelayDestroy, DestroysFiveToEighteenSecondsAfterActivationForATimeOfTwo) {
    struct DrawCase {
        int draw;
        double seconds;
    };
    for (DrawCase c : {DrawCase{3, 5.0}, DrawCase{16, 18.0}}) {
        SCOPED_TRACE(c.draw);
        World world;
        // Takes the place of the random draw, so it is set before the leaf comes on: 2 + 3 = 5 s
        // and 2 + 16 = 18 s, the two ends.
        world.scriptedInts = {c.draw};
        auto* d = Build<DelayDestroy>(world, "leaf", nullptr, [](DelayDestroy* x) { x->fTime = 2; });
        Ref<Object> leaf(d->GetObject());
        StepUntil(world, 1);
        leaf->SetActive(false);  // switching off does not save it
        StepUntil(world, c.seconds - 0.03);
        EXPECT_TRUE(leaf);
        StepUntil(world, c.seconds + 0.03);
        EXPECT_FALSE(leaf);
    }
}

TEST(DelayDestroy, TheExtraSecondsAreWholeAndRunFromThreeToSixteen) {
    World world;
    world.SeedRandom(7);
    std::vector<Ref<Object>> leaves;
    world.BeginBatch();
    for (int i = 0; i < 300; ++i) {
        auto* d = Object::Create("leaf")->AddComponent<DelayDestroy>();
        d->fTime = 2;
        leaves.emplace_back(d->GetObject());
    }
    world.EndBatch();
    std::vector<double> gone;
    // All leaves come on together, so those with the same extra seconds go in the same step and
    // add one entry; a fraction of a second in the draw would give more than 14 entries.
    while (world.Time() < 19) {
        size_t before = std::count_if(leaves.begin(), leaves.end(), [](auto& r) { return bool(r); });
        world.Step();
        size_t after = std::count_if(leaves.begin(), leaves.end(), [](auto& r) { return bool(r); });
        if (after < before) gone.push_back(world.Time());
    }
    EXPECT_EQ(std::count_if(leaves.begin(), leaves.end(), [](auto& r) { return bool(r); }), 0);
    ASSERT_EQ(gone.size(), 14u);  // one frame for each whole second from 5 to 18
    EXPECT_NEAR(gone.front(), 5, 0.03);
    EXPECT_NEAR(gone.back(), 18, 0.03);
}

TEST(DisableHide, TypeZeroStaysOffWhenTheParentComesBack) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        World world;
        Object* parent = Object::Create("parent");
        Object* child = Object::Create("child", parent);
        child->AddComponent<DisableHide>()->iDisableType = type;
        auto* count = child->AddComponent<EnableCount>();
        parent->SetActive(false);
        parent->SetActive(true);
        EXPECT_EQ(child->ActiveSelf(), type != 0);
        // The first count comes from adding the component to an object that is on, the second from
        // the parent's return, which type 0 does not pass on.
        EXPECT_EQ(count->enabled, type == 0 ? 1 : 2);
    }
}

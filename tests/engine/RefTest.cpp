/*
 * Checks that a Ref turns empty once its object or component is gone. Destroy only marks the
 * target and World::Step removes it, so the tests step the world before they expect empty refs.
 */
#include "engine/Ref.h"

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/World.h"

using namespace engine;

namespace {
class Counter : public Component {
public:
    int value = 0;
};
}  // namespace

TEST(Ref, EmptyOnceTheTargetIsDestroyedAlsoAfterItsSlotIsReused) {
    World world;
    Object* a = Object::Create("a");
    Object* child = Object::Create("child", a);
    Ref<Object> ra(a), rc(child);

    Destroy(a);
    EXPECT_TRUE(ra);  // still there until the end of the frame
    EXPECT_TRUE(a->IsDestroying());
    Destroy(a);  // twice is harmless
    world.Step();
    EXPECT_FALSE(ra);
    // Only the parent was destroyed; the child goes with it.
    EXPECT_FALSE(rc);

    // A new object may reuse the slot; the old reference must not find it.
    Object* fresh = Object::Create("fresh");
    EXPECT_FALSE(ra);
    EXPECT_EQ(Ref<Object>(fresh).Get(), fresh);
}

TEST(Ref, AComponentRefGoesWithItsComponentOrItsObject) {
    World world;
    Object* o = Object::Create("o");
    Ref<Counter> first(o->AddComponent<Counter>());
    Ref<Counter> second(Object::Create("p")->AddComponent<Counter>());
    first->value = 3;
    EXPECT_EQ(first.Get()->value, 3);
    // One ref loses just its component, the other its whole object; "o" must outlive its
    // component.
    Destroy(first.Get());
    Destroy(second->GetObject());
    world.Step();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_NE(world.FindObject("o"), nullptr);
    EXPECT_FALSE(Ref<Counter>(nullptr));
}

#ifndef NDEBUG
// NDEBUG removes asserts, so this is built only without it.
TEST(RefDeathTest, DereferencingAnEmptyRefAsserts) {
    World world;
    Ref<Counter> empty;
    EXPECT_DEATH((void)empty->value, "dereferencing an empty Ref");
    EXPECT_DEATH((void)(*empty).value, "dereferencing an empty Ref");
}
#endif

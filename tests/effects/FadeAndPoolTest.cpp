/*
 * Checks how a touch cursor fades and how a pool hands its objects out in turn. A fade starts over
 * when its object is switched on, so the pool restarts a cursor by switching it off and on, even
 * one that is still showing. The tests build objects in a World, call the pool or switch the
 * objects directly, run fixed frames of 1/45 s, then read colour, position and active state. A
 * probe component records where an object stood as it came on, which tells whether a make call
 * moved it before or after the restart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/ImageAlpha.h"
#include "effects/ObjectPool.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Cursor {
    Object* obj;
    ImageAlpha* fade;
    Picture* picture;
};

// A touch cursor: a white picture that fades out once it is shown.
Cursor MakeCursor(World& world, const std::string& name, Object* parent = nullptr) {
    // The batch holds activation back until EndBatch. Without it the fade would come on inside
    // AddComponent, before _image is set, with no picture to turn white.
    world.BeginBatch();
    Object* o = Object::Create(name, parent);
    auto* pic = o->AddComponent<Picture>();
    // Neither white nor opaque, so the white found right after MakeCursor must come from the
    // fade's activation.
    pic->color = {0.2f, 0.3f, 0.4f, 0.5f};
    auto* fade = o->AddComponent<ImageAlpha>();
    fade->_image = pic;
    world.EndBatch();
    return {o, fade, pic};
}

void Steps(World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step();
}

// Notes where its object is and how it is turned each time it comes on.
class EnableProbe : public Component {
public:
    std::vector<Vec3> positions;
    // Runs during the activation itself, so a position set after the object comes on is not the
    // one recorded.
    void OnEnabled() override { positions.push_back(GetObject()->localPosition); }
};

}  // namespace

TEST(ImageAlpha, FadesFromOpaqueWhiteInAboutAHalfSecondThenSwitchesOff) {
    World world;
    Cursor c = MakeCursor(world, "cursor");
    EXPECT_EQ(c.picture->color, Color::White());
    Steps(world, 1);
    // One frame takes off 1.8 / 45 = 0.04, leaving 0.96. After 24 frames 0.04 is left and the
    // object is still on.
    EXPECT_NEAR(c.picture->color.a, 1 - 1.8f / 45, 1e-5);
    EXPECT_EQ(c.picture->color.r, 1);
    // 1.8 a second takes 25 frames (0.556 s) to reach 0; the object goes off when it sees that.
    Steps(world, 23);
    EXPECT_TRUE(c.obj->ActiveSelf());
    EXPECT_GT(c.picture->color.a, 0);
    Steps(world, 3);
    EXPECT_FALSE(c.obj->ActiveSelf());
    EXPECT_LE(c.picture->color.a, 1e-5);
}

TEST(ImageAlpha, SwitchedOnAgainWhileFadingStartsFromOpaque) {
    World world;
    Cursor c = MakeCursor(world, "cursor");
    Steps(world, 10);
    // Ten frames leave about 1 - 10 * 0.04 = 0.6.
    ASSERT_LT(c.picture->color.a, 0.7f);
    c.obj->SetActive(false);
    c.obj->SetActive(true);
    EXPECT_EQ(c.picture->color, Color::White());
    // From opaque, 24 frames leave 0.04. A fade carried on from 0.6 would have run out after 15.
    Steps(world, 24);
    EXPECT_TRUE(c.obj->ActiveSelf());
    Steps(world, 3);
    EXPECT_FALSE(c.obj->ActiveSelf());
}

TEST(ObjectPool, TheSixthTouchOfAPoolOfFiveTakesTheFirstCursorBack) {
    World world;
    auto* pool = Object::Create("pool")->AddComponent<ObjectPool>();
    std::vector<Cursor> cursors;
    for (int i = 0; i < 5; ++i) {
        cursors.push_back(MakeCursor(world, "cursor" + std::to_string(i)));
        cursors.back().obj->SetActive(false);
        pool->g_Object.emplace_back(cursors.back().obj);
    }
    for (int i = 0; i < 5; ++i) {
        pool->ObjectMake(Vec3{10.0f * i, 0, 0}, true);
        Steps(world, 2);
    }
    // The index moves on one per call and wraps after the fifth, so cursor 0 is next although it
    // is still on.
    EXPECT_EQ(pool->iObjectCount, 0);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(cursors[i].obj->ActiveSelf()) << i;

    pool->ObjectMake(Vec3{99, 7, 0}, true);
    EXPECT_EQ(pool->iObjectCount, 1);
    // Still fading from the first touch, it is taken back and starts over where the new touch is.
    EXPECT_EQ(cursors[0].obj->localPosition, (Vec3{99, 7, 0}));
    EXPECT_EQ(cursors[0].picture->color, Color::White());
    // Shown eight frames ago, cursor 1 is at about 1 - 8 * 0.04 = 0.68: taking cursor 0 back does
    // not restart its neighbour.
    EXPECT_LT(cursors[1].picture->color.a, 1);
    EXPECT_EQ(cursors[1].obj->localPosition, (Vec3{10, 0, 0}));
}

TEST(ObjectPool, EachMakePlacesBeforeOrAfterTheRestartAsItShould) {
    struct MakeCase {
        const char* name;
        std::function<void(ObjectPool*)> make;
        Vec3 seenOnRestart;  // where the object is when its activation behaviours run
        Vec3 position;
        Vec3 angles;
    };
    const Vec3 start{1, 2, 3};
    const Vec3 rot{0, 0, 45};
    const MakeCase cases[] = {
        {"place then restart",
         [](ObjectPool* p) {
             p->ObjectMake({5, 6, 0}, true);
         },
         {5, 6, 0},
         {5, 6, 0},
         {}},
        {"restart, place, turn",
         [&](ObjectPool* p) {
             p->ObjectMake({5, 6, 0}, true, rot);
         },
         start,
         {5, 6, 0},
         rot},
        {"item value",
         [](ObjectPool* p) {
             p->ObjectMake_ItemValue({5, 6, 0}, true, 42);
         },
         start,
         {5, 6, 0},
         {}},
        {"item",
         [](ObjectPool* p) {
             p->ObjectMake_ITEM({5, 6, 0}, true);
         },
         start,
         {5, 6, 0},
         {}},
        {"height only", [](ObjectPool* p) { p->ObjectMake_ENABLE(9); }, {1, 9, 3}, {1, 9, 3}, {}},
        // World position under a parent at (100, 0): local (-95, 6).
        {"world place",
         [](ObjectPool* p) {
             p->ObjectMake({5, 6, 0}, false);
         },
         {-95, 6, 0},
         {-95, 6, 0},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Object* parent = Object::Create("parent");
        parent->localPosition = {100, 0, 0};
        Object* item = Object::Create("item", parent);
        item->localPosition = start;
        Object* sprite = Object::Create("Sprite", item);
        sprite->SetActive(false);
        auto* probe = item->AddComponent<EnableProbe>();
        // Adding the probe to an active item already recorded one activation. Clearing it leaves
        // only the pool's restart, hence the size of 1 below.
        probe->positions.clear();
        auto* pool = Object::Create("pool")->AddComponent<ObjectPool>();
        pool->g_Object.emplace_back(item);

        c.make(pool);
        ASSERT_EQ(probe->positions.size(), 1u);
        EXPECT_EQ(probe->positions[0], c.seenOnRestart);
        EXPECT_EQ(item->localPosition, c.position);
        EXPECT_EQ(item->localEulerAngles, c.angles);
        // Of the calls in the table, only ObjectMake_ITEM also switches on the child named Sprite.
        EXPECT_EQ(sprite->ActiveSelf(), std::string(c.name) == "item");
        EXPECT_EQ(pool->iObjectCount, 0);
    }
}

TEST(ObjectPool, MissingEntriesArePassedOverInTurn) {
    World world;
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    Object* c = Object::Create("c");
    auto* pa = a->AddComponent<EnableProbe>();
    auto* pc = c->AddComponent<EnableProbe>();
    auto* pool = Object::Create("pool")->AddComponent<ObjectPool>();
    pool->g_Object = {Ref<Object>(a), Ref<Object>(), Ref<Object>(b), Ref<Object>(c)};
    Destroy(b);
    // The frame lets the destruction finish, so the pool meets a reference whose object is gone as
    // well as one that was never set.
    world.Step();

    for (int i = 0; i < 5; ++i) pool->ObjectMake(Vec3{1.0f * i, 0, 0}, true);
    // Turns: a, none, gone b, c, a.
    EXPECT_EQ(pa->positions.size(), 1u + 2);
    EXPECT_EQ(pc->positions.size(), 1u + 1);
    // Each call passes its own number as x. The 4 here and the 3 for c show that a missing entry
    // uses up a whole call; the pool does not hurry on to the next object.
    EXPECT_EQ(a->localPosition, (Vec3{4, 0, 0}));
    EXPECT_EQ(c->localPosition, (Vec3{3, 0, 0}));
    EXPECT_EQ(pool->iObjectCount, 1);

    auto* empty = Object::Create("empty")->AddComponent<ObjectPool>();
    // With no entries there is nothing to place and no size to wrap by; the index must stay at 0.
    empty->ObjectMake(Vec3{}, true);
    empty->ObjectMake_ENABLE(3);
    EXPECT_EQ(empty->iObjectCount, 0);
}

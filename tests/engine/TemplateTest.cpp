/*
 * Checks that a Template runs its builder function anew on each Instantiate, under the given
 * parent, and that component callbacks hold back until the builder has returned.
 */
#include "engine/Template.h"

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/World.h"
#include "support/Recorder.h"

using namespace engine;

TEST(Template, BuildsCopiesUnderAParent) {
    World world;
    Object* board = Object::Create("board");
    Template tmpl([](Object* parent) {
        Object* o = Object::Create("Character", parent);
        Object::Create("Body", o);
        return o;
    });
    Object* one = tmpl.Instantiate(board);
    Object* two = tmpl.Instantiate(board);
    EXPECT_NE(one, two);
    EXPECT_EQ(board->ChildCount(), 2u);
    EXPECT_NE(two->Find("Body"), nullptr);
}

TEST(Template, TheCopysComponentsAreCreatedOnceTheWholeCopyIsBuilt) {
    std::vector<std::string> j;  // outlives the world, whose shutdown still writes to it
    World world;
    Template tmpl([&](Object* parent) {
        Object* o = Object::Create("Character", parent);
        o->AddComponent<Recorder>(&j, "outer");
        j.push_back("built outer");
        Object::Create("Body", o)->AddComponent<Recorder>(&j, "inner");
        j.push_back("built inner");
        return o;
    });
    tmpl.Instantiate();
    // Both "built" entries come first although the outer Recorder was added before either was
    // written. Then created runs for the whole copy, parent before child, and only after that does
    // enabled run in the same order.
    EXPECT_EQ(j, (std::vector<std::string>{"built outer", "built inner", "outer:created", "inner:created",
                                           "outer:enabled", "inner:enabled"}));
    EXPECT_FALSE(Template());
}

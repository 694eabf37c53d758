/*
 * Builds small object trees and checks sibling order, lookup, world positions and active state.
 * The World comes first in each test: Object::Create is given no world, yet world.FindObject finds
 * what it made.
 */
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/World.h"

using namespace engine;

namespace {

std::vector<std::string> Names(Object* parent) {
    std::vector<std::string> out;
    for (const auto& c : parent->Children()) out.push_back(c->Name());
    return out;
}

}  // namespace

TEST(Object, SiblingIndexMovesAndClamps) {
    World world;
    Object* root = Object::Create("root");
    for (const char* n : {"a", "b", "c", "d"}) Object::Create(n, root);
    Object* b = root->Find("b");

    b->SetSiblingIndex(3);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_EQ(b->SiblingIndex(), 3);
    // An index past the end means last, here 3 of four children; one below zero means first.
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->SiblingIndex(), 3);
    b->SetSiblingIndex(-5);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"b", "a", "c", "d"}));
    // Moving under a sibling that sat above puts it directly under that sibling.
    root->Find("d")->SetSiblingIndex(root->Find("a")->SiblingIndex());
    EXPECT_EQ(Names(root), (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST(Object, FindsByPathAndByName) {
    World world;
    Object* root = Object::Create("root");
    Object* panel = Object::Create("Panel", root);
    Object* list = Object::Create("List", panel);
    Object* item = Object::Create("Item", list);
    Object::Create("Item", root);  // a later, shallower one must not win the depth-first search

    // Find takes a path that starts below the object it is called on, whereas Path includes the
    // root's own name.
    EXPECT_EQ(root->Find("Panel/List/Item"), item);
    EXPECT_EQ(root->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(root->FindDescendant("Item"), item);
    EXPECT_EQ(item->Path(), "root/Panel/List/Item");
    EXPECT_EQ(world.FindObject("List"), list);
}

TEST(Object, WorldPositionFollowsParents) {
    World world;
    Object* parent = Object::Create("parent");
    parent->localPosition = {100, 50, 0};
    parent->localScale = {2, 2, 1};
    Object* child = Object::Create("child", parent);
    child->localPosition = {10, -5, 0};
    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120 and 50 + 2 * -5 = 40.
    EXPECT_EQ(child->WorldPosition(), (Vec3{120, 40, 0}));

    child->SetWorldPosition({0, 0, 0});
    // The way back through the parent: (0 - 100) / 2 = -50 and (0 - 50) / 2 = -25.
    EXPECT_FLOAT_EQ(child->localPosition.x, -50);
    EXPECT_FLOAT_EQ(child->localPosition.y, -25);

    // Turned half way round about y, the parent mirrors its children.
    parent->localEulerAngles = {0, 180, 0};
    // 2 * cos(180 degrees) = -2; the tolerance allows for rounding in the trigonometry.
    EXPECT_NEAR(parent->LocalToWorld().a, -2, 1e-5);
}

TEST(Object, ActiveInHierarchyFollowsAncestors) {
    World world;
    Object* a = Object::Create("a");
    Object* b = Object::Create("b", a);
    a->SetActive(false);
    // The object's own switch is untouched, which is why it is active again as soon as its parent
    // is.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

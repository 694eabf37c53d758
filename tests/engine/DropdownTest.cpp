// A dropdown with a list opens it on a click, marks the entry chosen and
// closes on a pick; without a list a click steps to the next entry.

#include "engine/Dropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {
namespace {

struct DropdownList : ::testing::Test {
    World world;
    Dropdown* dropdown = nullptr;
    Object* list = nullptr;
    std::vector<int> changes;

    void SetUp() override {
        world.BeginBatch();
        dropdown = Object::Create("Pick")->AddComponent<Dropdown>();
        dropdown->options = {"a", "b", "c"};
        dropdown->onValueChanged.push_back([this](int v) { changes.push_back(v); });
        list = Object::Create("List");
        // One entry more than there are options: it must stay hidden.
        for (int i = 0; i < 4; ++i)
            Object::Create("Selected", Object::Create("Item_" + std::to_string(i), list));
        list->SetActive(false);
        dropdown->list = list;
        world.EndBatch();
    }
    bool Shown(int item, const char* child = nullptr) const {
        Object* o = list->Find("Item_" + std::to_string(item));
        if (child) o = o->Find(child);
        return o->ActiveSelf();
    }
};

TEST_F(DropdownList, AClickOpensTheListAndAPickChoosesAndClosesIt) {
    dropdown->SetValueWithoutNotify(1);
    dropdown->OnClick({});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(Shown(0) && Shown(1) && Shown(2));
    EXPECT_FALSE(Shown(3));
    EXPECT_TRUE(Shown(1, "Selected"));
    EXPECT_FALSE(Shown(0, "Selected") || Shown(2, "Selected"));
    EXPECT_EQ(dropdown->Value(), 1) << "opening chooses nothing";

    dropdown->Pick(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});

    // A pick while the list is closed (a late press) changes nothing.
    dropdown->Pick(0);
    EXPECT_EQ(dropdown->Value(), 2);

    // A second click closes the list again, choosing nothing.
    dropdown->OnClick({});
    dropdown->OnClick({});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(DropdownList, HidingTheDropdownClosesItsList) {
    dropdown->OnClick({});
    ASSERT_TRUE(dropdown->IsExpanded());
    dropdown->GetObject()->SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownList, WithoutAListAClickStepsAround) {
    dropdown->list = nullptr;
    dropdown->SetValueWithoutNotify(2);
    dropdown->OnClick({});
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(changes, std::vector<int>{0});
}

}  // namespace
}  // namespace engine

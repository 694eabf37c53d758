// Undo, redo and randomize through `velumi --headless --script`: the keys and
// the buttons, checked by the pictures and dumps the game writes.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ScenarioTest.h"

using e2e::Outcome;
using e2e::ReadAll;
using nlohmann::json;

namespace {

class UndoScenario : public e2e::ScenarioTest {
protected:
    // The objects under a path, as the tree dump shows them.
    static json Under(const json& tree, const std::string& part) {
        json out = json::array();
        for (const auto& node : tree)
            if (node["path"].get<std::string>().find(part) != std::string::npos) out.push_back(node);
        return out;
    }
};

// The picture after undoing is the picture before the changes, to the pixel;
// redoing brings back the picture after them. Keys leave no touch rings behind.
TEST_F(UndoScenario, UndoneChangesArePaintedExactlyAsBefore) {
    Outcome run = Play(R"(key ctrl+z
tap Tab_9
wait 1
shot {dir}/before.png
dump state
tap CLOTH_TOP_5
tap Tab_3
tap LENSCOLOR_05
tap Tab_9
tap g_ClothTopDepthBTN
wait 1
shot {dir}/changed.png
key ctrl+z 3
shot {dir}/undone.png
dump state
key ctrl+shift+z 2
key ctrl+y
shot {dir}/redone.png
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string before = ReadAll(File("before.png"));
    ASSERT_FALSE(before.empty());
    EXPECT_NE(ReadAll(File("changed.png")), before);
    EXPECT_EQ(ReadAll(File("undone.png")), before);
    EXPECT_EQ(ReadAll(File("redone.png")), ReadAll(File("changed.png")));
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[1], run.dumps[0]);
}

// Randomize from the button and from the R key, repeatable with a seed, each
// one step; under a popup the keys do nothing.
TEST_F(UndoScenario, RandomizeIsSeededAndOneStep) {
    const std::string script = R"(dump state
tap SetRandomize
dump state
key r
dump state
tap Button_IconMenu
tap ShowCharResetPopup
key r
key ctrl+z
dump state
back
key ctrl+z
dump state
key ctrl+z
dump state
)";
    Outcome first = Play("seed 11\n" + script);
    Outcome second = Play("seed 11\n" + script);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.dumps.size(), 6u);
    EXPECT_NE(first.dumps[1], first.dumps[0]);
    EXPECT_NE(first.dumps[2], first.dumps[1]);
    EXPECT_EQ(first.dumps[3], first.dumps[2]) << "the popup takes the keys";
    EXPECT_EQ(first.dumps[4], first.dumps[1]);
    EXPECT_EQ(first.dumps[5], first.dumps[0]);
    EXPECT_EQ(second.dumps, first.dumps);
}

// On the board: a drag and a throw away undone put the objects back where they
// were; leaving the studio forgets the steps; a key under a popup does nothing.
TEST_F(UndoScenario, TheBoardComesBackAndLeavingForgetsIt) {
    Outcome run = Play(R"(tap Button_IconMain
tap ShowCharSavePopup
tap ShowStudioSelect_SAVE
tap GoStudioSelect_BASIC
tap UIStudioCharacterInfo_01
tap TabBasic_4
tap TEXT_3
dump tree
drag TextImage/sprite_Image 80 -60
drop TextImage/sprite_Image _dropZone_Trash
expect TextImage hidden
key ctrl+z
dump tree
key ctrl+z
dump tree
tap SetRedo
tap SetRedo
expect TextImage hidden
tap HideStudioBasic
tap ShowCharSavePopup
tap ShowStudioSelect_NOSAVE
tap GoStudioSelect_BASIC
key ctrl+z
expect TextImage hidden
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    const json placed = Under(run.dumps[0], "t_Panel_StudioBasicContainer/");
    const json dragged = Under(run.dumps[1], "t_Panel_StudioBasicContainer/");
    const json back = Under(run.dumps[2], "t_Panel_StudioBasicContainer/");
    ASSERT_FALSE(placed.empty());
    EXPECT_NE(dragged, placed) << "the first undo brings the thrown text back where the drag left it";
    EXPECT_EQ(back, placed) << "the second puts it back where it was placed";
}

}  // namespace

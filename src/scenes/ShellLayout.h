#pragma once

namespace engine {
class Object;
}
class ContentManifest;
class GameManager;
class SpriteManager;
class UIManager;

// Lays out the screens around the editor: the top bar's lists, the studio
// screens and bars, the windows (options, shop, slots, studio choice), the
// popups and the touch cursor layer, and wires them to the screen manager.
//
// Every window and studio panel has an empty child named "Content" that its
// area's own layout fills (the slot window, the studio boards and lists, the
// shop, the options window); docs/scene-names.md lists the names.
class ShellLayout {
public:
    struct Parts {
        SpriteManager* model = nullptr;
        UIManager* screens = nullptr;
        GameManager* game = nullptr;
    };
    // Builds everything under the scene root, after the editor.
    static void Build(engine::Object* scene, const ContentManifest& content, const Parts& parts);
    // The empty root an area fills, below a window or panel ("g_uiOption" -> its "Content").
    static engine::Object* ContentOf(engine::Object* windowOrPanel);

    // Texts of the labels laid out here: the text row and, until the text
    // table is wired in, its English text.
    struct TextRow {
        int index;
        const char* english;
    };
    static constexpr TextRow kSaveQuestion{4, "Do you want to save\nbefore going to studio?"};
    static constexpr TextRow kMoveAfterSaving{5, "Move after saving"};
    static constexpr TextRow kMoveWithoutSaving{6, "Move without saving"};
    static constexpr TextRow kYes{8, "Yes"};
    static constexpr TextRow kNo{9, "No"};
    static constexpr TextRow kNoEmptySlot{10, "There is no empty slot"};
    static constexpr TextRow kOk{11, "OK"};
    static constexpr TextRow kLoadQuestion{12, "Do you want to load character?"};
    static constexpr TextRow kDeleteQuestion{14, "Do you want to delete the character?"};
    static constexpr TextRow kResetQuestion{16, "Do you want to reset current character?"};
    static constexpr TextRow kPreparing{19, "Preparing for update"};
    static constexpr TextRow kExitQuestion{20, "Do you want to exit the game?"};
    static constexpr TextRow kOverwriteQuestion{24, "Do you want to overwrite the character?"};

    // Touch cursor effects the pool takes turns with.
    static constexpr int kCursorCount = 8;
    // The windows are laid out this much lower than they are shown: the top
    // layout lifts them once when the scene starts.
    static constexpr float kWindowLift = 116;
};

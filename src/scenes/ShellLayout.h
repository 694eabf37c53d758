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

    // The text rows of the labels laid out here.
    static constexpr int kSaveQuestion = 4;
    static constexpr int kMoveAfterSaving = 5;
    static constexpr int kMoveWithoutSaving = 6;
    static constexpr int kYes = 8;
    static constexpr int kNo = 9;
    static constexpr int kNoEmptySlot = 10;
    static constexpr int kOk = 11;
    static constexpr int kLoadQuestion = 12;
    static constexpr int kDeleteQuestion = 14;
    static constexpr int kResetQuestion = 16;
    static constexpr int kPreparing = 19;
    static constexpr int kExitQuestion = 20;
    static constexpr int kOverwriteQuestion = 24;
    static constexpr int kChangesNotKept = 53;

    // Touch cursor effects the pool takes turns with.
    static constexpr int kCursorCount = 8;
    // The windows are laid out this much lower than they are shown: the top
    // layout lifts them once when the scene starts.
    static constexpr float kWindowLift = 116;
};

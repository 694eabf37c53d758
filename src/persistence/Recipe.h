#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "character/CharacterSlot.h"
#include "character/PartsType.h"

// What a picture shows, as a small versioned JSON text: the editor's
// character, the basic studio's board or the special studio's frame. Every
// PNG the game writes carries it, and a .velumi character file is one.
// Recipes come from outside, so the reader trusts nothing: sizes are
// bounded, every number is checked against the catalogue of the running
// game, and what it does not know is left out with a log line.
struct Recipe {
    enum class Kind { Character, Board, Frame };

    static constexpr int kVersion = 1;
    // The PNG text chunk's keyword.
    static constexpr const char* kKeyword = "velumi";
    static constexpr const char* kFileExtension = ".velumi";
    // No real recipe comes near these.
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr size_t kMaxDepth = 8;
    static constexpr size_t kMaxBoardObjects = 256;
    static constexpr size_t kMaxBoxText = 1000;  // bytes of one text box
    // How far from the board's centre an object may sit, in layout units.
    static constexpr float kMaxOffset = 2000.0f;

    // How many of each thing the running game has: items 0 to count - 1.
    struct Catalogue {
        std::array<int, kBasePartsCount> baseItems{};
        int acc = 0;
        int etc = 0;
        int hairColors = 16;
        int lensColors = 16;
        int textColors = 8;
        int decos = 0;
        int textImages = 0;
        int patterns = 0;
        // By frame kind 1 to 3 (entry 0 unused): frame pictures and places.
        std::array<int, 4> frames{};
        std::array<int, 4> places{};
    };

    struct BoardObject {
        enum class Type { Character, Deco, TextImage, TextBox };
        Type type = Type::Deco;
        float x = 0, y = 0;
        // Decorations and text images.
        int item = 0;
        // Decorations: drawn mirrored left to right.
        bool mirrored = false;
        // Text images and text boxes: the text colour number they were given, 0 for none.
        int textColor = 0;
        // Text boxes: what is written and the box's size.
        std::string text;
        float width = 0, height = 0;
        CharacterSlot character;
    };

    struct FramePlace {
        int place = 0;
        CharacterSlot character;
    };

    Kind kind = Kind::Character;
    // Kind::Character
    CharacterSlot character;
    // Kind::Board: the background pattern and the objects, back to front.
    int background = 0;
    std::vector<BoardObject> objects;
    // Kind::Frame: frame kind 1 to 3, its picture, and the filled places.
    int frameType = 1;
    int frameIndex = 0;
    std::vector<FramePlace> places;

    std::string Write() const;

    enum class Status { Ok, Damaged, Newer };
    struct ReadResult;
    static ReadResult Read(std::string_view text, const Catalogue& catalogue);

    static const char* KindName(Kind kind);
};

struct Recipe::ReadResult {
    Status status = Status::Damaged;
    Recipe recipe;
    // Why it was refused, for the log.
    std::string reason;
};

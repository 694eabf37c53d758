/*
 * Keeps at most one of three frame screens on show and supplies their colours and camera size.
 * SetFrame hides the screens, notes the kind and index, and hands over to the chosen screen, which
 * reads the colour tables and calls back to set the camera. The tables are columns cut from one
 * constant table whose row number is the frame picture index. Place codes join kind and place in
 * one number, taken apart by the functions at the end.
 */
#include "studio/UIFrameManager.h"

#include <fmt/format.h>

#include "character/SpriteManager.h"
#include "engine/Log.h"
#include "studio/UIFrameInfo.h"

namespace {

// Plain integers from 0 to 255 keep the table constexpr; ColumnOf turns them into engine colours.
struct Rgb {
    int r, g, b;
};

// One row per frame picture: the labels of kinds 1, 2, 3, then the two sparkle groups of kind 2.
struct FrameColorRow {
    Rgb text01, text02, text03, twinkle01, twinkle02;
};

// Row order is the frame picture index, so a row moved here recolours another frame. With fewer
// rows than kFrameColorCount the rest would silently become black; more rows do not compile.
constexpr FrameColorRow kFrameColors[UIFrameManager::kFrameColorCount] = {
    {{144, 45, 45}, {236, 130, 144}, {164, 218, 247}, {206, 249, 255}, {255, 204, 212}},
    {{241, 90, 116}, {186, 121, 84}, {248, 204, 204}, {255, 195, 189}, {255, 213, 194}},
    {{200, 50, 124}, {167, 15, 34}, {245, 189, 93}, {255, 197, 207}, {255, 151, 163}},
    {{255, 255, 255}, {255, 255, 255}, {165, 223, 190}, {241, 189, 255}, {222, 194, 255}},
    {{129, 108, 218}, {162, 96, 102}, {137, 163, 241}, {255, 189, 198}, {255, 219, 114}},
    {{129, 159, 236}, {121, 125, 145}, {139, 159, 184}, {229, 229, 229}, {206, 254, 255}},
    {{89, 170, 226}, {193, 78, 130}, {171, 180, 192}, {255, 187, 223}, {255, 201, 206}},
    {{89, 170, 226}, {255, 255, 255}, {162, 127, 107}, {173, 233, 255}, {204, 192, 255}},
    {{255, 255, 255}, {255, 255, 255}, {140, 123, 151}, {200, 246, 117}, {255, 241, 146}},
    {{255, 255, 255}, {166, 118, 226}, {104, 100, 106}, {255, 197, 211}, {229, 209, 255}},
    {{96, 135, 73}, {255, 255, 255}, {255, 255, 255}, {255, 207, 148}, {255, 234, 156}},
    {{255, 186, 0}, {255, 255, 255}, {255, 255, 255}, {243, 143, 141}, {255, 177, 170}},
    {{220, 104, 44}, {51, 89, 81}, {255, 255, 255}, {255, 209, 227}, {208, 241, 237}},
    {{0, 0, 0}, {66, 87, 121}, {255, 255, 255}, {208, 231, 241}, {255, 232, 158}},
    {{117, 200, 185}, {128, 169, 210}, {255, 255, 255}, {255, 216, 216}, {239, 225, 255}},
    {{255, 255, 255}, {58, 60, 85}, {255, 255, 255}, {222, 227, 246}, {231, 231, 231}},
    {{255, 255, 255}, {215, 102, 40}, {255, 255, 255}, {255, 183, 175}, {255, 235, 144}},
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {203, 196, 217}, {241, 188, 191}},
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 206, 199}, {213, 250, 255}},
    {{255, 255, 255}, {245, 96, 116}, {0, 0, 0}, {255, 189, 216}, {255, 230, 151}},
};

// The member pointer picks the column at compile time: for text02, entry 0 is built from 236, 130,
// 144.
template <Rgb FrameColorRow::*Column>
std::array<engine::Color, UIFrameManager::kFrameColorCount> ColumnOf() {
    std::array<engine::Color, UIFrameManager::kFrameColorCount> out{};
    for (size_t i = 0; i < out.size(); ++i) {
        const Rgb& c = kFrameColors[i].*Column;
        out[i] = SpriteManager::SetColor(c.r, c.g, c.b);
    }
    return out;
}

}  // namespace

// The source table is a compile-time constant, so it is ready when these initialisers run at
// program start, in whatever order the source files are initialised.
const std::array<engine::Color, UIFrameManager::kFrameColorCount> UIFrameManager::color_FrameText01 =
    ColumnOf<&FrameColorRow::text01>();
const std::array<engine::Color, UIFrameManager::kFrameColorCount> UIFrameManager::color_FrameText02 =
    ColumnOf<&FrameColorRow::text02>();
const std::array<engine::Color, UIFrameManager::kFrameColorCount> UIFrameManager::color_FrameText03 =
    ColumnOf<&FrameColorRow::text03>();
const std::array<engine::Color, UIFrameManager::kFrameColorCount> UIFrameManager::color_FrameTwinkle02_01 =
    ColumnOf<&FrameColorRow::twinkle01>();
const std::array<engine::Color, UIFrameManager::kFrameColorCount> UIFrameManager::color_FrameTwinkle02_02 =
    ColumnOf<&FrameColorRow::twinkle02>();

void UIFrameManager::OnCreated() {
    // The manager created last becomes the shared one.
    _instance = this;
}

void UIFrameManager::OnDestroyed() {
    // The check keeps an older manager's end from clearing a newer one's registration.
    if (_instance == this) _instance = nullptr;
}

void UIFrameManager::SetFrame(int _frameType, int _frameIndex) {
    // Hiding comes first, so a kind outside 1 to 3 still clears the screen and leaves the shown
    // kind at 0.
    HideFrame();
    if (_frameType < 1 || _frameType > 3) return;
    // Noted before the screen is looked up, so the fields hold the request even if that kind has
    // no screen linked.
    iShownFrameType = _frameType;
    iShownFrameIndex = _frameIndex;
    if (UIFrameInfo* info = _uiFrameInfo[static_cast<size_t>(_frameType)].Get())
        info->Frame(_frameType, _frameIndex);
}

void UIFrameManager::HideFrame() {
    // iShownFrameIndex keeps its old value; it means something only while the kind is not 0.
    iShownFrameType = 0;
    for (int t = 1; t <= 3; ++t)
        if (UIFrameInfo* info = _uiFrameInfo[static_cast<size_t>(t)].Get())
            info->GetObject()->SetActive(false);
}

void UIFrameManager::SetCameraSize(float size) {
    if (engine::Camera* cam = _StudioCamera.Get()) cam->orthographicSize = size;
}

bool UIFrameManager::DecodePlace(int code, int& frameType, int& place) {
    if (code < 100 || code >= 400) return false;
    // Code 203 gives kind 2, place 3. The place can be 0 to 99 and is not checked against the
    // places a screen has; on false both outputs stay untouched.
    frameType = code / 100;
    place = code % 100;
    return true;
}

// Only codes from 400 up give 0. A code below 100, which DecodePlace refuses, counts as kind 1
// here.
int UIFrameManager::BlinkFrameType(int code) {
    if (code < 200) return 1;
    if (code < 300) return 2;
    if (code < 400) return 3;
    return 0;
}

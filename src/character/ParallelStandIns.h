#pragma once

// TEMPORARY: the placement tables and the blink component are being written
// on another branch. Until they arrive this header declares their interfaces
// so that the painters build; once the real headers exist it only forwards to
// them. Remove this file (and ParallelStandIns.cpp) after merging them.

#if __has_include("character/PlacementTables.h")
#include "character/PlacementTables.h"
#else
#include <optional>
#include <utility>

#include "character/PartsType.h"

struct Placement { float x = 0, y = 0; };
namespace PlacementTables {
std::optional<Placement> Lookup(PartsType category, int item);
Placement EyeLine(int item);
std::pair<Placement, Placement> Lens(int item);
struct MouthLose { int picture; Placement position; };
std::optional<MouthLose> MouthSecondLayer(int mouthItem);
}  // namespace PlacementTables
#endif

#if __has_include("character/eyeLineAnimation.h")
#include "character/eyeLineAnimation.h"
#else
#include "engine/Component.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

class SpriteManager;

class eyeLineAnimation : public engine::Component {
public:
    SpriteManager* _spriteManager = nullptr;
    float fStartDelay = 0;
    int iFrameNum[5] = {0, 1, 2, 1, 0};
    float fFrameTime[5] = {0.06f, 0.06f, 0.1f, 0.043f, 0.043f};
    engine::Ref<engine::Picture> _image_Sprite;
    int iEyeLineIndex = 0;
    void OnEnabled() override;
    void ShowAnim() {}
    void GifAnimation() {}
};
#endif

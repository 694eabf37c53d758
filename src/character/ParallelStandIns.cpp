// TEMPORARY stand-ins, see ParallelStandIns.h. Each part compiles to nothing
// once the real file is present.
#include "character/ParallelStandIns.h"

#if !__has_include("character/PlacementTables.h")
namespace PlacementTables {
// Only what the character tests rely on: a few rows of the real tables.
std::optional<Placement> Lookup(PartsType category, int item) {
    // A single item is tested before its category's range because the range covers it too: top 11
    // gives (-6, 214), top 12 falls through to (0, 200), and top 145 gives nullopt.
    switch (category) {
        case PartsType::CLOTH_TOP:
            if (item == 11) return Placement{-6, 214};
            if (item >= 1 && item <= 144) return Placement{0, 200};
            return std::nullopt;
        case PartsType::CLOTH_PANTS:
            // Pants are the one category here whose range starts at 0, so item 0 also gets a
            // position.
            if (item >= 0 && item <= 101) return Placement{0, 162};
            return std::nullopt;
        case PartsType::ACC:
            if (item == 17) return Placement{46, 316};
            if (item >= 1 && item <= 132) return Placement{0, 242};
            return std::nullopt;
        default:
            if (item >= 1 && item <= 30) return Placement{0, 100};
            return std::nullopt;
    }
}
Placement EyeLine(int item) { return item == 30 || item == 31 ? Placement{0, 264} : Placement{0, 270}; }
std::pair<Placement, Placement> Lens(int item) {
    if (item == 14) return {{-24, 266}, {24, 266}};
    return {{-28, 266}, {28, 266}};
}
// Mouths 28 and 2 have a second layer here; for any other, nullopt makes SpriteInfo::SetMouthLose
// hide it.
std::optional<MouthLose> MouthSecondLayer(int mouthItem) {
    if (mouthItem == 28) return MouthLose{6, {4, 252}};
    if (mouthItem == 2) return MouthLose{1, {0, 248}};
    return std::nullopt;
}
}  // namespace PlacementTables
#endif

#if !__has_include("character/eyeLineAnimation.h")
#include "character/SpriteManager.h"
#include "engine/Object.h"

void eyeLineAnimation::OnEnabled() {
    // A manager assigned beforehand wins; otherwise the shared instance is stored and reused by
    // later enables.
    if (!_spriteManager) _spriteManager = SpriteManager::_incetance;
    auto* picture = _image_Sprite.Get();
    if (!picture || !_spriteManager) return;
    const auto& lines = _spriteManager->c_HaveEyeLine;
    // An index outside the table leaves the picture as it was. The test has to come first, since
    // operator[] does not check its range.
    if (iEyeLineIndex < 0 || iEyeLineIndex >= static_cast<int>(lines.size())) return;
    const auto& frames = lines[iEyeLineIndex].sprite_HaveEyeLine;
    if (!frames.empty()) picture->sprite = frames[0];
}
#endif

#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "character/CharacterTables.h"
#include "character/PartsType.h"
#include "engine/Component.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class CharacterImage;
class SpriteManager;
class eyeLineAnimation;
struct Placement;

// The layer painters: each one picks the picture of an item, shows or hides
// the layers, tints them, reorders them where the category needs it and
// places them. They keep no state; the catalogue is the model's.
class SpriteInfo : public engine::Component {
public:
    engine::Ref<SpriteManager> _spriteManager;  // empty: the single model

    // Items that change how other layers are drawn (CharacterTables.h).
    static constexpr const auto& kClosedEyeEyeLines = CharacterTables::kClosedEyeEyeLines;
    static constexpr const auto& kMakeUpOverEyeLine = CharacterTables::kMakeUpOverEyeLine;
    static constexpr const auto& kMakeUpLikeMouth = CharacterTables::kMakeUpLikeMouth;
    static constexpr const auto& kMakeUpDots = CharacterTables::kMakeUpDots;
    static constexpr const auto& kMakeUpImage = CharacterTables::kMakeUpImage;
    static constexpr const auto& kBackHairUnderOutLine = CharacterTables::kBackHairUnderOutLine;
    static constexpr const auto& kShoesOverOnepiece = CharacterTables::kShoesOverOnepiece;
    static constexpr const auto& kAccUnderVest = CharacterTables::kAccUnderVest;
    static constexpr const auto& kEtcUnderBody = CharacterTables::kEtcUnderBody;

    template <size_t N>
    static constexpr bool IsIn(const std::array<int, N>& set, int item) {
        return CharacterTables::IsIn(set, item);
    }

    // The layer takes its picture's own size, then sits at (x, y, 0).
    static void SetPosition(engine::Picture* _image, float x, float y);
    static void SetPosition(engine::Picture* _image, const Placement& position);
    // Moves a layer so that it ends at this index among its siblings (clamped).
    static void MoveLayer(engine::Picture* layer, int position);
    static int LayerIndex(const engine::Picture* layer);

    void GetSprite_BodySkin(int _itemIndex, engine::Picture* _body, engine::Picture* _eyeLine,
                            engine::Picture* _mouth, engine::Picture* _makeUp, int _makeUpIndex);
    void GetSprite_EyeLine(int _itemIndex, engine::Picture* _eyeLine, engine::Picture* _eyeBG,
                           std::array<engine::Picture*, 2> _lens, eyeLineAnimation* _eyeLineAnimation);
    void GetSprite_Lens(int _itemIndex, std::array<int, 2> _colorIndex, std::array<engine::Picture*, 2> _lens,
                        int _selectIndex, int _eyeLineIndex);
    void GetSprite_Brow(int _itemIndex, engine::Picture* _brow);
    void SetMouthLose(int _itemIndex, engine::Picture* _mouthLose);
    void GetSprite_Mouth(int _itemIndex, engine::Picture* _mouth, engine::Picture* _mouthLose);
    // The skin is the body skin of the character being painted (it tints some make-up).
    void GetSprite_MakeUp(int _itemIndex, engine::Picture* _makeUp, CharacterImage* _character,
                          int _skinIndex);
    void GetSprite_FrontHair(int _itemIndex, int _colorIndex, engine::Picture* _frontHair);
    void GetSprite_FrontHairOutLine(int _itemIndex, int _colorIndex, engine::Picture* _outLine);
    void GetSprite_BackHair(int _itemIndex, int _colorIndex, engine::Picture* _backHair,
                            engine::Picture* _outLine);
    void GetSprite_ClothTop(int _itemIndex, engine::Picture* _layer);
    void GetSprite_ClothPants(int _itemIndex, engine::Picture* _layer);
    void GetSprite_ClothSkirt(int _itemIndex, engine::Picture* _layer);
    void GetSprite_ClothOnepiece(int _itemIndex, engine::Picture* _layer);
    void GetSprite_ClothVest(int _itemIndex, engine::Picture* _layer);
    void GetSprite_ClothOuter(int _itemIndex, engine::Picture* _layer);
    void GetSprite_ClothSocks(int _itemIndex, engine::Picture* _layer);
    void GetSprite_ClothShoes(int _itemIndex, engine::Picture* _layer, CharacterImage* _character);
    void GetSprite_Acc(int _itemIndex, engine::Picture* _image);
    void GetSprite_Etc(int _itemIndex, engine::Picture* _image);

    // The make-up tint for a make-up item on a skin.
    static engine::Color MakeUpColor(int _makeUpIndex, int _skinIndex);

    SpriteManager* Model() const;

private:
    // Hide, show for an item above 0, picture, place: the steps most layers share.
    void PaintPlain(PartsType category, int item, const std::vector<engine::SpriteRef>& table,
                    engine::Picture* layer);
};

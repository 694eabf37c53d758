/*
 * Paints a character one layer at a time: it finds the item's picture in SpriteManager's
 * catalogue, gives it to the layer and sets position and, where needed, tint, visibility and
 * sibling order. The usual path is to hide the layer, show it again for an item above 0, set the
 * picture and then place it. An item outside its table is logged and leaves its layer hidden, so
 * one bad number does not stop the rest of the character from being drawn. The GetSprite_ methods
 * take the catalogue from Model() and do nothing without one.
 */
#include "character/SpriteInfo.h"

#include <fmt/format.h>

#include "character/CharacterImage.h"
#include "character/PlacementTables.h"
#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"
#include "engine/Log.h"
#include "engine/Object.h"

using engine::Picture;
using engine::SpriteRef;

namespace {

// An item outside its table can only come from a damaged or hand-edited
// store: the layer is drawn as nothing rather than reading past the table.
SpriteRef PictureAt(const std::vector<SpriteRef>& table, int item, PartsType category) {
    // An entry within the table may itself be null; it is returned without a warning, and
    // SetPicture then hides the layer.
    if (item >= 0 && item < static_cast<int>(table.size())) return table[static_cast<size_t>(item)];
    engine::Log::Warning(
        fmt::format("{} item {} has no picture; drawn as nothing", PartsTypeName(category), item));
    return nullptr;
}

// The record of a colour (hair or lens colour number), or null with a warning.
template <class Record>
const Record* RecordAt(const std::vector<Record>& records, int colour, PartsType category) {
    // The pointer leads into the caller's vector, so it must not be kept beyond a change to that
    // vector.
    if (colour >= 0 && colour < static_cast<int>(records.size()))
        return &records[static_cast<size_t>(colour)];
    engine::Log::Warning(
        fmt::format("{} colour {} has no pictures; drawn as nothing", PartsTypeName(category), colour));
    return nullptr;
}

void Show(Picture* layer, bool shown) {
    // A null layer is skipped, as in the helpers below, so a painter can be given a character that
    // lacks some layers.
    if (layer) layer->GetObject()->SetActive(shown);
}

void Tint(Picture* layer, engine::Color colour) {
    if (layer) layer->color = colour;
}

void Place(Picture* layer, PartsType category, int item) {
    if (!layer) return;
    // Without a table position the layer keeps its earlier place and also its earlier size,
    // because SetPosition is what applies the native size.
    if (auto position = PlacementTables::Lookup(category, item)) SpriteInfo::SetPosition(layer, *position);
}

// Sets the picture, or hides the layer when there is none; true when drawn.
bool SetPicture(Picture* layer, SpriteRef sprite) {
    if (!layer) return false;
    if (!sprite) {
        Show(layer, false);
        return false;
    }
    // Visibility is left alone here, so item 0 can receive a picture while the painter keeps its
    // layer hidden.
    layer->sprite = std::move(sprite);
    return true;
}

}  // namespace

// A manager set on this component wins over the shared instance. The shared one may be null too,
// which is why the painters test the result.
SpriteManager* SpriteInfo::Model() const {
    SpriteManager* model = _spriteManager.Get();
    return model ? model : SpriteManager::_incetance;
}

void SpriteInfo::SetPosition(Picture* _image, float x, float y) {
    if (!_image) return;
    // The size comes from the picture the layer holds at this moment, so a new picture has to be
    // set before this call.
    _image->SetNativeSize();
    _image->GetObject()->localPosition = {x, y, 0};
}

void SpriteInfo::SetPosition(Picture* _image, const Placement& position) {
    SetPosition(_image, position.x, position.y);
}

int SpriteInfo::LayerIndex(const Picture* layer) {
    // A null layer gives 0, which is also the index of the first sibling; callers that compare
    // layers therefore test for null themselves.
    return layer ? layer->GetObject()->SiblingIndex() : 0;
}

void SpriteInfo::MoveLayer(Picture* layer, int position) {
    // The siblings in between shift to fill the gap: a layer moved from 2 to 5 ends at 5, and
    // those at 3, 4 and 5 drop to 2, 3 and 4.
    if (layer) layer->GetObject()->SetSiblingIndex(position);
}

// Three groups of make-up take their colour from the skin's row, and the first group that contains
// the item decides. On skin 8, an item found first in kMakeUpDots gets row 8 of color_MakeUpDot.
// Other make-up, or an unknown skin, gets white, a tint that leaves the picture's own colours
// unchanged.
engine::Color SpriteInfo::MakeUpColor(int _makeUpIndex, int _skinIndex) {
    bool skinKnown = _skinIndex >= 0 && _skinIndex < 15;
    // Row 0 only keeps the index valid for an unknown skin; the skinKnown tests below prevent it
    // from being used.
    auto row = static_cast<size_t>(skinKnown ? _skinIndex : 0);
    if (skinKnown && IsIn(kMakeUpLikeMouth, _makeUpIndex)) return SpriteManager::color_MouthBG[row];
    if (skinKnown && IsIn(kMakeUpDots, _makeUpIndex)) return SpriteManager::color_MakeUpDot[row];
    if (skinKnown && IsIn(kMakeUpImage, _makeUpIndex)) return SpriteManager::color_MakeUpImage01[row];
    return engine::Color::White();
}

void SpriteInfo::PaintPlain(PartsType category, int item, const std::vector<SpriteRef>& table,
                            Picture* layer) {
    if (!layer) return;
    Show(layer, false);
    // Shown before the picture is set, because SetPicture may hide the layer again when there is
    // none. The reverse order would show a layer with its old picture.
    if (item > 0) Show(layer, true);
    if (!SetPicture(layer, PictureAt(table, item, category))) return;
    Place(layer, category, item);
}

void SpriteInfo::GetSprite_BodySkin(int _itemIndex, Picture* _body, Picture* _eyeLine, Picture* _mouth,
                                    Picture* _makeUp, int _makeUpIndex) {
    SpriteManager* model = Model();
    if (!model) return;
    // A skin outside 0 to 14 leaves the tints of eye line and mouth as they were, while the
    // make-up below turns white through MakeUpColor.
    if (_itemIndex >= 0 && _itemIndex < 15) {
        Tint(_eyeLine, SpriteManager::color_EyeLine[static_cast<size_t>(_itemIndex)]);
        Tint(_mouth, SpriteManager::color_MouthBG[static_cast<size_t>(_itemIndex)]);
    }
    Tint(_makeUp, MakeUpColor(_makeUpIndex, _itemIndex));
    // The body is always shown; only a skin without a picture leaves it empty.
    if (SetPicture(_body, PictureAt(model->sprite_HaveBodySkin, _itemIndex, PartsType::BODY_SKIN)))
        Show(_body, true);
}

void SpriteInfo::GetSprite_EyeLine(int _itemIndex, Picture* _eyeLine, Picture* _eyeBG,
                                   std::array<Picture*, 2> _lens, eyeLineAnimation* _eyeLineAnimation) {
    SpriteManager* model = Model();
    if (!model) return;
    Show(_eyeLine, false);
    Show(_eyeBG, false);

    const SpriteManager::cls_HaveEyeLine* record = nullptr;
    // After this block the record can be null only for item 0, since any other item without
    // pictures has returned.
    if (_itemIndex != 0) {
        const auto& lines = model->c_HaveEyeLine;
        if (_itemIndex > 0 && _itemIndex < static_cast<int>(lines.size()))
            record = &lines[static_cast<size_t>(_itemIndex)];
        if (!record || record->sprite_HaveEyeLine.empty()) {
            engine::Log::Warning(fmt::format("EYELINE item {} has no picture; drawn as nothing", _itemIndex));
            // Nothing to blink through either.
            if (_eyeLineAnimation) _eyeLineAnimation->SetEnabled(false);
            return;
        }
    }

    if (_eyeLineAnimation) {
        // The item is handed over before enabling, so the component does not start with the
        // previous eye line.
        _eyeLineAnimation->SetEyeLine(_itemIndex);
        _eyeLineAnimation->SetEnabled(true);
    }
    if (_itemIndex > 0) {
        Show(_eyeLine, true);
        Show(_eyeBG, true);
        // The lenses are switched on here too, because an earlier closed eye line may have hidden
        // them.
        Show(_lens[0], true);
        Show(_lens[1], true);
    }
    // This must follow the block above, as it undoes part of it. The eye line itself stays visible
    // and gets its picture and position below.
    if (IsIn(kClosedEyeEyeLines, _itemIndex)) {
        // Closed eyes: nothing to blink, no eye white, no lenses.
        if (_eyeLineAnimation) _eyeLineAnimation->SetEnabled(false);
        Show(_eyeBG, false);
        Show(_lens[0], false);
        Show(_lens[1], false);
    } else if (_itemIndex == 0) {
        // Item 0 stays hidden and keeps its old picture; only its position is reset, to (0, 270).
        if (_eyeLine) SetPosition(_eyeLine, PlacementTables::EyeLine(0));
        return;
    }
    if (!_eyeLine) return;
    _eyeLine->sprite = record->sprite_HaveEyeLine[0];
    SetPosition(_eyeLine, PlacementTables::EyeLine(_itemIndex));
}

void SpriteInfo::GetSprite_Lens(int _itemIndex, std::array<int, 2> _colorIndex, std::array<Picture*, 2> _lens,
                                int _selectIndex, int _eyeLineIndex) {
    SpriteManager* model = Model();
    if (!model) return;
    Show(_lens[0], false);
    Show(_lens[1], false);

    // A lens whose picture is missing stays hidden; the other one is drawn.
    std::array<bool, 2> drawn{true, true};
    for (int side = 0; side < 2; ++side) {
        // 0 selects both lenses, 1 only _lens[0] and 2 only _lens[1]: with 2, side 0 compares
        // against 1 and fails, side 1 compares against 2 and matches.
        bool selected = _selectIndex == 0 || _selectIndex == side + 1;
        if (!selected || !_lens[side]) continue;
        // Each side looks up its own colour, so the two eyes may differ.
        const auto* record = RecordAt(model->c_HaveLens, _colorIndex[side], PartsType::LENS);
        SpriteRef picture =
            record ? PictureAt(record->sprite_HaveLens, _itemIndex, PartsType::LENS) : nullptr;
        drawn[side] = SetPicture(_lens[side], picture);
    }
    // An unselected side still counts as drawn, so it reappears with its old picture after being
    // hidden above. There is no test for item 0 here: a selected lens shows whenever a picture was
    // found. Behind closed eyes both stay hidden but are still placed, ready for GetSprite_EyeLine
    // to show them again.
    if (!IsIn(kClosedEyeEyeLines, _eyeLineIndex)) {
        for (int side = 0; side < 2; ++side)
            if (drawn[side]) Show(_lens[side], true);
    }
    auto [left, right] = PlacementTables::Lens(_itemIndex);
    if (_lens[0] && drawn[0]) SetPosition(_lens[0], left);
    if (_lens[1] && drawn[1]) SetPosition(_lens[1], right);
}

void SpriteInfo::GetSprite_Brow(int _itemIndex, Picture* _brow) {
    if (SpriteManager* model = Model())
        PaintPlain(PartsType::BROW, _itemIndex, model->sprite_HaveBrow, _brow);
}

void SpriteInfo::SetMouthLose(int _itemIndex, Picture* _mouthLose) {
    SpriteManager* model = Model();
    if (!model || !_mouthLose) return;
    Show(_mouthLose, false);
    if (_itemIndex > 0) Show(_mouthLose, true);
    auto second = PlacementTables::MouthSecondLayer(_itemIndex);
    if (!second) {
        Show(_mouthLose, false);
        return;
    }
    // The picture number comes from the placement row, not from the mouth item, so several mouths
    // can share one second picture.
    if (!SetPicture(_mouthLose, PictureAt(model->sprite_HaveMouthLose, second->picture, PartsType::MOUTH)))
        return;
    SetPosition(_mouthLose, second->position);
}

void SpriteInfo::GetSprite_Mouth(int _itemIndex, Picture* _mouth, Picture* _mouthLose) {
    SpriteManager* model = Model();
    if (!model) return;
    PaintPlain(PartsType::MOUTH, _itemIndex, model->sprite_HaveMouth, _mouth);
    // Runs for every mouth, so a second layer left by the previous one is hidden when the new
    // mouth has none.
    SetMouthLose(_itemIndex, _mouthLose);
}

void SpriteInfo::GetSprite_MakeUp(int _itemIndex, Picture* _makeUp, CharacterImage* _character,
                                  int _skinIndex) {
    SpriteManager* model = Model();
    if (!model || !_makeUp) return;
    Show(_makeUp, false);
    if (_itemIndex > 0) Show(_makeUp, true);
    if (!SetPicture(_makeUp, PictureAt(model->sprite_HaveMakeUp, _itemIndex, PartsType::MAKEUP))) return;

    if (_character) {
        if (IsIn(kMakeUpOverEyeLine, _itemIndex)) {
            Picture* eyeLine = _character->sprite_EyeLine.Get();
            // Raised only when it lies below: with make-up at 4 and the eye line at 7, the make-up
            // takes 7 and the eye line slips to 6, directly under it.
            if (eyeLine && LayerIndex(_makeUp) < LayerIndex(eyeLine)) MoveLayer(_makeUp, LayerIndex(eyeLine));
        } else {
            Picture* eyeBG = _character->sprite_EyeBG.Get();
            // The opposite move: with the eye white at 3 and make-up at 6, the make-up takes 3 and
            // pushes the eye white up to 4. Make-up already underneath stays where it is.
            if (eyeBG && LayerIndex(eyeBG) < LayerIndex(_makeUp)) MoveLayer(_makeUp, LayerIndex(eyeBG));
        }
    }
    // Assigned on each painting, so white also clears the tint of the previous make-up.
    _makeUp->color = MakeUpColor(_itemIndex, _skinIndex);
    Place(_makeUp, PartsType::MAKEUP, _itemIndex);
}

void SpriteInfo::GetSprite_FrontHair(int _itemIndex, int _colorIndex, Picture* _frontHair) {
    SpriteManager* model = Model();
    if (!model || !_frontHair) return;
    Show(_frontHair, false);
    if (_itemIndex > 0) Show(_frontHair, true);
    // Hair pictures are grouped by colour first: the colour picks the record and the item picks
    // the picture inside it.
    const auto* record = RecordAt(model->c_HaveFrontHair, _colorIndex, PartsType::FRONT_HAIR);
    SpriteRef picture =
        record ? PictureAt(record->sprite_HaveFrontHair, _itemIndex, PartsType::FRONT_HAIR) : nullptr;
    if (!SetPicture(_frontHair, picture)) return;
    Place(_frontHair, PartsType::FRONT_HAIR, _itemIndex);
}

void SpriteInfo::GetSprite_FrontHairOutLine(int _itemIndex, int _colorIndex, Picture* _outLine) {
    SpriteManager* model = Model();
    if (!model || !_outLine) return;
    Show(_outLine, false);
    if (_itemIndex > 0) Show(_outLine, true);
    // The picture depends on the hair style alone; the tint below supplies the colour.
    if (!SetPicture(_outLine,
                    PictureAt(model->sprite_HaveFrontHair_OutLine, _itemIndex, PartsType::FRONT_HAIR)))
        return;
    // Hair colours count from 1 and the table from 0, so colour 5 uses row 4, which is (118, 87,
    // 65). A number outside 1 to 16 keeps the previous tint.
    if (_colorIndex >= 1 && _colorIndex <= 16)
        _outLine->color = SpriteManager::color_HairOutLine[static_cast<size_t>(_colorIndex - 1)];
    Place(_outLine, PartsType::FRONT_HAIR, _itemIndex);
}

void SpriteInfo::GetSprite_BackHair(int _itemIndex, int _colorIndex, Picture* _backHair, Picture* _outLine) {
    SpriteManager* model = Model();
    if (!model || !_backHair) return;
    Show(_backHair, false);
    if (_itemIndex > 0) Show(_backHair, true);
    const auto* record = RecordAt(model->c_HaveBackHair, _colorIndex, PartsType::BACK_HAIR);
    SpriteRef picture =
        record ? PictureAt(record->sprite_HaveBackHair, _itemIndex, PartsType::BACK_HAIR) : nullptr;
    // The result is kept instead of returning at once, because the outline must be reordered even
    // when the back hair has no picture.
    bool drawn = SetPicture(_backHair, picture);

    // Some back hair is cut to show the front hair's outline over it; with any
    // other back hair the outline goes under everything.
    if (_outLine) {
        if (IsIn(kBackHairUnderOutLine, _itemIndex)) {
            // Moving up to the back hair's place leaves the outline directly over it.
            if (LayerIndex(_outLine) < LayerIndex(_backHair)) MoveLayer(_outLine, LayerIndex(_backHair));
        } else {
            MoveLayer(_outLine, 0);
        }
    }
    if (drawn) Place(_backHair, PartsType::BACK_HAIR, _itemIndex);
}

// The garment painters from here to the socks differ only in category and table. Shoes have their
// own, since their layer order depends on the item.
void SpriteInfo::GetSprite_ClothTop(int _itemIndex, Picture* _layer) {
    if (SpriteManager* m = Model())
        PaintPlain(PartsType::CLOTH_TOP, _itemIndex, m->sprite_HaveClothTop, _layer);
}
void SpriteInfo::GetSprite_ClothPants(int _itemIndex, Picture* _layer) {
    if (SpriteManager* m = Model())
        PaintPlain(PartsType::CLOTH_PANTS, _itemIndex, m->sprite_HaveClothPants, _layer);
}
void SpriteInfo::GetSprite_ClothSkirt(int _itemIndex, Picture* _layer) {
    if (SpriteManager* m = Model())
        PaintPlain(PartsType::CLOTH_SKIRT, _itemIndex, m->sprite_HaveClothSkirt, _layer);
}
void SpriteInfo::GetSprite_ClothOnepiece(int _itemIndex, Picture* _layer) {
    if (SpriteManager* m = Model())
        PaintPlain(PartsType::CLOTH_ONEPIECE, _itemIndex, m->sprite_HaveClothOnepiece, _layer);
}
void SpriteInfo::GetSprite_ClothVest(int _itemIndex, Picture* _layer) {
    if (SpriteManager* m = Model())
        PaintPlain(PartsType::CLOTH_VEST, _itemIndex, m->sprite_HaveClothVest, _layer);
}
void SpriteInfo::GetSprite_ClothOuter(int _itemIndex, Picture* _layer) {
    if (SpriteManager* m = Model())
        PaintPlain(PartsType::CLOTH_OUTER, _itemIndex, m->sprite_HaveClothOuter, _layer);
}
void SpriteInfo::GetSprite_ClothSocks(int _itemIndex, Picture* _layer) {
    if (SpriteManager* m = Model())
        PaintPlain(PartsType::CLOTH_SOCKS, _itemIndex, m->sprite_HaveClothSocks, _layer);
}

void SpriteInfo::GetSprite_ClothShoes(int _itemIndex, Picture* _layer, CharacterImage* _character) {
    SpriteManager* model = Model();
    if (!model || !_layer) return;
    Show(_layer, false);
    if (_itemIndex > 0) Show(_layer, true);
    if (!SetPicture(_layer, PictureAt(model->sprite_HaveClothShoes, _itemIndex, PartsType::CLOTH_SHOES)))
        return;
    if (_character) {
        if (IsIn(kShoesOverOnepiece, _itemIndex)) {
            // Boots worn over a dress.
            Picture* onepiece = _character->sprite_ClothOnepiece.Get();
            // Only a move upwards: boots already over the dress keep their place.
            if (onepiece && LayerIndex(_layer) < LayerIndex(onepiece))
                MoveLayer(_layer, LayerIndex(onepiece));
        } else if (Picture* pants = _character->sprite_ClothPants.Get()) {
            // Other shoes go just above the pants: shoes at 9 with pants at 5 move to 6.
            MoveLayer(_layer, LayerIndex(pants) + 1);
        }
    }
    Place(_layer, PartsType::CLOTH_SHOES, _itemIndex);
}

void SpriteInfo::GetSprite_Acc(int _itemIndex, Picture* _image) {
    SpriteManager* model = Model();
    if (!model || !_image) return;
    // Nothing here switches the layer on, unlike in PaintPlain: a hidden image stays hidden even
    // with a new picture, so the caller has to show it. A missing picture does hide it.
    if (!SetPicture(_image, PictureAt(model->sprite_HaveAcc, _itemIndex, PartsType::ACC))) return;
    Place(_image, PartsType::ACC, _itemIndex);
}

// Follows the same rule as GetSprite_Acc: visibility is the caller's task, except that a missing
// picture hides the image.
void SpriteInfo::GetSprite_Etc(int _itemIndex, Picture* _image) {
    SpriteManager* model = Model();
    if (!model || !_image) return;
    if (!SetPicture(_image, PictureAt(model->sprite_HaveEtc, _itemIndex, PartsType::ETC))) return;
    Place(_image, PartsType::ETC, _itemIndex);
}

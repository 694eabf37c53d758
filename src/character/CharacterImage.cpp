/*
 * Paints a character from a save slot in two ways. SetCharacterImage runs the painter of every
 * base category on this object's own layers and rebuilds its accessories and extra items.
 * SetLoadCharacterImage instead replays the slot as item clicks on the sprite manager, filling the
 * shared current-item state as it goes. Both place the top once the clothes are done and add the
 * worn items last.
 */
#include "character/CharacterImage.h"

#include "app/UndoManager.h"
#include "character/BaseCategories.h"
#include "character/CharacterSlot.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"

using engine::Picture;

// Falls back to the shared instance when this character has no manager of its own. The result can
// still be null, so callers check it.
SpriteManager* CharacterImage::Model() const {
    SpriteManager* model = _spriteManager.Get();
    return model ? model : SpriteManager::_incetance;
}

engine::Object* CharacterImage::Container() const {
    return GetObject();
}

void CharacterImage::DestroyImages(std::vector<engine::Ref<engine::Object>>& images) {
    for (auto& image : images) {
        if (engine::Object* o = image.Get()) {
            // Hidden at once: the removal itself waits for the end of the frame.
            o->SetActive(false);
            engine::Destroy(o);
        }
    }
    images.clear();
}

// Counting the start order from 0, the pants are at 4 and the one-piece at 8, so the target is 3
// (the place of the socks) for any depth but 0, and 7 (where the top starts) for depth 0.
void CharacterImage::ApplyTopDepth(int _depth) {
    Picture* top = sprite_ClothTop.Get();
    Picture* anchor = _depth != 0 ? sprite_ClothPants.Get() : sprite_ClothOnepiece.Get();
    if (top && anchor) SpriteInfo::MoveLayer(top, SpriteInfo::LayerIndex(anchor) - 1);
}

void CharacterImage::SetCharacterImage(int _slotIndex) {
    SetCharacterImage(CharacterSlot::Read(_slotIndex));
}

void CharacterImage::SetCharacterImage(const CharacterSlot& slot) {
    paintedRecord = slot;
    SpriteManager* model = Model();
    SpriteInfo* info = model ? model->Painter() : nullptr;
    if (!info) return;
    // A new copy for each paint, so whoever still holds the earlier pointer keeps the earlier
    // record unchanged.
    paintedFrom_ = std::make_shared<const CharacterSlot>(slot);
    // Every base category in order, each painted as the editor paints it.
    const BaseCategories::Layers layers = BaseCategories::Layers::Of(*this);
    // Each painter gets the colours and the full item list beside its own item, so a layer can
    // depend on another category without reading the editor's state.
    const BaseCategories::Look look{slot.hairColor, slot.lensColor, slot.base};
    for (const BaseCategories::Row& row : BaseCategories::Rows())
        row.paint(*info, layers, slot.base[PartsIndex(row.type)], look);

    ApplyTopDepth(slot.topDepth);

    // The old images go before the new ones are made, so that painting again replaces the worn
    // items and does not add a second set.
    DestroyImages(lst_CharImage_Acc);
    for (int item : slot.acc) model->SetCharacter_Acc(item, Container());
    DestroyImages(lst_CharImage_Etc);
    for (int item : slot.etc) model->SetCharacter_Etc(item, Container());
}

void CharacterImage::SetLoadCharacterImage(int _slotIndex) {
    SetLoadCharacterImage(CharacterSlot::Read(_slotIndex));
}

void CharacterImage::SetLoadCharacterImage(const CharacterSlot& slot) {
    SpriteManager* model = Model();
    if (!model) return;
    // Lives until the function returns, so it spans all the clicks below.
    EditorStep step;
    auto at = [&slot](PartsType type) { return slot.base[PartsIndex(type)]; };
    auto& current = SpriteManager::m_iCurrentBasePartsIndex;

    // The skin tints the make-up, so the make-up item must be known first.
    current[PartsIndex(PartsType::MAKEUP)] = at(PartsType::MAKEUP);
    model->SetClickItem(PartsType::BODY_SKIN, at(PartsType::BODY_SKIN));
    model->SetClickItem(PartsType::EYELINE, at(PartsType::EYELINE));
    // A click carries only a category and an item, so the lens colours must be in the shared state
    // before the lens is clicked. The same goes for the hair colour further down.
    SpriteManager::m_iCurrentLensColor = slot.lensColor;
    current[PartsIndex(PartsType::EYELINE)] = at(PartsType::EYELINE);
    model->SetClickItem(PartsType::LENS, at(PartsType::LENS));
    model->SetClickItem(PartsType::BROW, at(PartsType::BROW));
    model->SetClickItem(PartsType::MOUTH, at(PartsType::MOUTH));
    model->SetClickItem(PartsType::MAKEUP, at(PartsType::MAKEUP));
    SpriteManager::m_iCurrentHairColor = slot.hairColor;
    model->SetClickItem(PartsType::FRONT_HAIR, at(PartsType::FRONT_HAIR));
    model->SetClickItem(PartsType::BACK_HAIR, at(PartsType::BACK_HAIR));
    // Relies on the clothing categories being consecutive in PartsType, from the top to the shoes;
    // a category inserted between them would be loaded here too.
    for (int c = static_cast<int>(PartsType::CLOTH_TOP); c <= static_cast<int>(PartsType::CLOTH_SHOES); ++c)
        model->SetClickItem(static_cast<PartsType>(c), at(static_cast<PartsType>(c)));

    // The state is set along with the layer, so that the recorded depth and the drawn one agree.
    model->iClothTopDepthState = slot.topDepth;
    ApplyTopDepth(slot.topDepth);

    for (int item : slot.acc) model->SetClickItem(PartsType::ACC, item);
    for (int item : slot.etc) model->SetClickItem(PartsType::ETC, item);
}

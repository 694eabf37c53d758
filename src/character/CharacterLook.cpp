/*
 * Takes a snapshot of the editor character and puts it back. Take copies the current-item state,
 * walks the character's children in drawing order, and then notes the blink and the list marks.
 * Restore first makes the worn items match, because the layers are later looked up through their
 * buttons; then it writes the state, sets the blink and applies the layers, and finishes with the
 * marks. The later steps overwrite what the earlier ones changed, so their order matters.
 */
#include "character/CharacterLook.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

#include "app/UIManager.h"
#include "character/BeautyButtonManager.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "character/eyeLineAnimation.h"
#include "engine/Log.h"
#include "engine/Picture.h"

using engine::Object;
using engine::Picture;

namespace {

// An object without a picture of its own is represented by one found below it. Null means there is
// none, and Take then leaves hasPicture false.
Picture* PictureOf(Object* o) {
    Picture* p = o->GetComponent<Picture>();
    return p ? p : o->GetComponentInChildren<Picture>(true);
}

UIPartsList* WornList(const SpriteManager& model, bool acc) {
    return (acc ? model._uiPartsList_ACC : model._uiPartsList_ETC).Get();
}

// Gives the button's own reference, not a copy: it is empty while the item is not worn, and after
// a toggle the same call yields the new image.
engine::Ref<Object>& WornImage(BeautyButtonManager& button, bool acc) {
    return acc ? button.g_AccMakeObject : button.g_EtcMakeObject;
}

// Null when there is no screen manager, the list array is too short or the entry is empty; callers
// then skip the category.
UIPartsList* EditorList(const SpriteManager& model, size_t category) {
    UIManager* screens = model.ScreenManager();
    return screens && category < screens->_uiPartList.size() ? screens->_uiPartList[category].Get() : nullptr;
}

// An eye line caught in the middle of a blink is kept as the open eye it goes back to.
engine::SpriteRef OpenEye(const SpriteManager& model, const engine::SpriteRef& shown) {
    const eyeLineAnimation* blink = model._eyeLineAnimation.Get();
    if (!blink || blink->iEyeLineIndex < 0 ||
        blink->iEyeLineIndex >= static_cast<int>(model.c_HaveEyeLine.size()))
        return shown;
    const auto& frames = model.c_HaveEyeLine[static_cast<size_t>(blink->iEyeLineIndex)].sprite_HaveEyeLine;
    // Only a sprite that belongs to this eye line is replaced: with frames 0, 1 and 2 and frame 2
    // showing, the result is frame 0, while a sprite from elsewhere is kept as shown.
    if (frames.empty() || std::find(frames.begin(), frames.end(), shown) == frames.end()) return shown;
    return frames[0];
}

}  // namespace

CharacterLook CharacterLook::Take(const SpriteManager& model) {
    CharacterLook look;
    look.base = SpriteManager::m_iCurrentBasePartsIndex;
    look.acc = SpriteManager::lst_iCurrentAccPartsIndex;
    look.etc = SpriteManager::lst_iCurrentEtcPartsIndex;
    look.hairColor = SpriteManager::m_iCurrentHairColor;
    look.lensColor = SpriteManager::m_iCurrentLensColor;
    look.lensSelect = SpriteManager::m_iCurrentLensSelectNum;
    look.topDepth = model.iClothTopDepthState;

    // Which child is which worn item: the buttons know their images.
    std::unordered_map<engine::Id, std::pair<bool, int>> worn;
    // Maps the id of each worn image to its kind and button number: the image of accessory button
    // 12 becomes {true, 12}.
    for (bool acc : {true, false})
        if (UIPartsList* list = WornList(model, acc))
            for (size_t i = 0; i < list->_beautyButtonManager.size(); ++i)
                if (BeautyButtonManager* button = list->_beautyButtonManager[i].Get())
                    if (Object* image = WornImage(*button, acc).Get())
                        worn[image->GetId()] = {acc, static_cast<int>(i)};

    const Picture* eyeLine = model.sprite_EyeLine.Get();
    if (Object* character = model.t_Character.Get()) {
        for (const auto& child : character->Children()) {
            Object* o = child.get();
            // Removal waits for the end of the frame, so a child taken off just now is still
            // listed; recorded, it would be a layer that no longer belongs to the look.
            if (o->IsDestroying()) continue;
            Layer layer;
            // A worn item is noted by number only, since taking it off and putting it on again can
            // make a different object. The other number stays -1.
            if (auto it = worn.find(o->GetId()); it != worn.end())
                (it->second.first ? layer.acc : layer.etc) = it->second.second;
            else
                layer.object = o;
            layer.active = o->ActiveSelf();
            layer.position = o->localPosition;
            layer.angles = o->localEulerAngles;
            layer.scale = o->localScale;
            layer.size = o->size;
            if (Picture* p = PictureOf(o)) {
                layer.hasPicture = true;
                // Without this, a look taken in the middle of a blink would differ from one of the
                // same character with open eyes, and restoring it could leave the eyes shut.
                layer.sprite = p == eyeLine ? OpenEye(model, p->sprite) : p->sprite;
                layer.color = p->color;
            }
            look.layers.push_back(std::move(layer));
        }
    }

    if (const eyeLineAnimation* blink = model._eyeLineAnimation.Get()) {
        look.blinkEyeLine = blink->iEyeLineIndex;
        look.blinkOn = blink->Enabled();
    }

    // Both arrays start as zeros, which would name the first button. Slots 18 and 19 of remembered
    // have no editor list and stay at -1.
    look.selected.fill(-1);
    look.remembered.fill(-1);
    for (size_t c = 0; c < kEditorLists; ++c) {
        UIPartsList* list = EditorList(model, c);
        if (!list) continue;
        const Object* remembered = model.g_ItemEnableListButton[c].Get();
        for (size_t i = 0; i < list->_beautyButtonManager.size(); ++i) {
            BeautyButtonManager* button = list->_beautyButtonManager[i].Get();
            Object* mark = button ? button->g_ButtonSelect.Get() : nullptr;
            if (!mark) continue;
            if (mark->ActiveSelf()) look.selected[c] = static_cast<int>(i);
            // The remembered object is a selection mark, not a button, so marks are compared. An
            // empty one matches nothing, as buttons without a mark were skipped above.
            if (mark == remembered) look.remembered[c] = static_cast<int>(i);
        }
    }
    return look;
}

void CharacterLook::Restore(SpriteManager& model) const {
    // Worn items come and go through their buttons, which own the images and their worn marks.
    for (bool acc : {true, false}) {
        UIPartsList* list = WornList(model, acc);
        if (!list) continue;
        // One flag per button, filled from the recorded layers. Numbers past the end of the
        // present list are dropped.
        std::vector<bool> wanted(list->_beautyButtonManager.size(), false);
        for (const Layer& layer : layers) {
            int item = acc ? layer.acc : layer.etc;
            if (item >= 0 && static_cast<size_t>(item) < wanted.size())
                wanted[static_cast<size_t>(item)] = true;
        }
        for (size_t i = 0; i < wanted.size(); ++i) {
            BeautyButtonManager* button = list->_beautyButtonManager[i].Get();
            // The setters act as toggles, so they are called only where worn and wanted differ.
            // With items 3 and 7 on and 7 and 9 wanted, buttons 3 and 9 are toggled and 7 is left
            // alone.
            if (!button || static_cast<bool>(WornImage(*button, acc)) == wanted[i]) continue;
            if (acc)
                model.SetCharacter_Acc(static_cast<int>(i), button);
            else
                model.SetCharacter_Etc(static_cast<int>(i), button);
        }
    }

    // Written after the toggles, so that the recorded numbers and their order replace whatever the
    // toggles left in the shared lists.
    SpriteManager::m_iCurrentBasePartsIndex = base;
    SpriteManager::lst_iCurrentAccPartsIndex = acc;
    SpriteManager::lst_iCurrentEtcPartsIndex = etc;
    SpriteManager::m_iCurrentHairColor = hairColor;
    SpriteManager::m_iCurrentLensColor = lensColor;
    SpriteManager::m_iCurrentLensSelectNum = lensSelect;
    model.iClothTopDepthState = topDepth;

    // The blink first: switching it on shows its open eye, which the eye-line layer below then overrides.
    if (eyeLineAnimation* blink = model._eyeLineAnimation.Get()) {
        blink->SetEyeLine(blinkEyeLine);
        blink->SetEnabled(blinkOn);
    }

    Object* character = model.t_Character.Get();
    // Moving the layers to the end in recorded order rebuilds that order: with A, B, C recorded
    // and C, A, B present, moving A, then B, then C gives A, B, C. Children that the look does not
    // know end up beneath them.
    for (const Layer& layer : layers) {
        Object* o = layer.object.Get();
        // The toggles above may have made this image anew, so it is fetched from its button now. A
        // missing list or button gives null and ends in the warning below.
        if (layer.acc >= 0 || layer.etc >= 0) {
            bool isAcc = layer.acc >= 0;
            UIPartsList* list = WornList(model, isAcc);
            BeautyButtonManager* button = list ? list->ButtonAt(isAcc ? layer.acc : layer.etc) : nullptr;
            o = button ? WornImage(*button, isAcc).Get() : nullptr;
        }
        // The parent is checked too, because moving to the end works among an object's own
        // siblings. A lost layer is skipped and the rest are still restored.
        if (!o || o->IsDestroying() || o->Parent() != character) {
            engine::Log::Warning(
                fmt::format("A layer of the editor character is gone; the undone look lacks it"));
            continue;
        }
        o->SetActive(layer.active);
        o->localPosition = layer.position;
        o->localEulerAngles = layer.angles;
        o->localScale = layer.scale;
        o->size = layer.size;
        if (Picture* p = layer.hasPicture ? PictureOf(o) : nullptr) {
            p->sprite = layer.sprite;
            p->color = layer.color;
        }
        // One after the other to the end: the drawing order comes back whole.
        o->SetAsLastSibling();
    }

    // Every mark is written, not just the recorded one, so a mark set since then goes out; with -1
    // all of them do.
    for (size_t c = 0; c < kEditorLists; ++c) {
        UIPartsList* list = EditorList(model, c);
        if (!list) continue;
        for (size_t i = 0; i < list->_beautyButtonManager.size(); ++i)
            if (BeautyButtonManager* button = list->_beautyButtonManager[i].Get())
                if (Object* mark = button->g_ButtonSelect.Get())
                    mark->SetActive(static_cast<int>(i) == selected[c]);
        // The this-> is needed because the new local already hides the member of the same name
        // within its own initialiser.
        BeautyButtonManager* remembered = list->ButtonAt(this->remembered[c]);
        model.g_ItemEnableListButton[c] = remembered ? remembered->g_ButtonSelect : engine::Ref<Object>();
    }
    // Only the lens button image whose index equals lensSelect stays lit.
    if (UIManager* screens = model.ScreenManager())
        for (size_t i = 0; i < screens->g_LensSelectButtonImage.size(); ++i)
            if (Object* image = screens->g_LensSelectButtonImage[i].Get())
                image->SetActive(static_cast<int>(i) == lensSelect);
}

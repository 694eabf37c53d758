/*
 * Fills one frame screen with the picture and colours chosen by frame kind and picture index, and
 * handles taps on its character places. The kind selects a picture list, a label colour table and
 * a camera size from the manager; the index then selects the entry in both tables. Picture and
 * colours are checked separately, so one can be absent while the other is applied. A tap on a
 * place leaves its code in the manager's static field and opens the character list.
 */
#include "studio/UIFrameInfo.h"

#include <fmt/format.h>

#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"
#include "engine/Log.h"
#include "studio/UIFrameManager.h"

// The linked manager wins; the shared instance steps in when the link is empty, and that may be
// null too.
UIFrameManager* UIFrameInfo::Manager() const {
    UIFrameManager* m = _uiFrameManager.Get();
    return m ? m : UIFrameManager::_instance;
}

void UIFrameInfo::Frame(int _frameType, int _frameIndex) {
    GetObject()->SetActive(true);
    UIFrameManager* manager = Manager();
    // Both pointers stay null without a manager or for a kind outside 1 to 3. Then camera and
    // label colours are left alone, nothing is logged, and the frame picture is switched off.
    const std::vector<engine::SpriteRef>* pictures = nullptr;
    const std::array<engine::Color, UIFrameManager::kFrameColorCount>* textColors = nullptr;
    float cameraSize = UIFrameManager::kCameraSizeNear;
    if (manager) {
        switch (_frameType) {
            case 1:
                pictures = &manager->sprite_HaveFrame01;
                textColors = &UIFrameManager::color_FrameText01;
                break;
            case 2:
                pictures = &manager->sprite_HaveFrame02;
                textColors = &UIFrameManager::color_FrameText02;
                cameraSize = UIFrameManager::kCameraSizeFar;
                break;
            case 3:
                pictures = &manager->sprite_HaveFrame03;
                textColors = &UIFrameManager::color_FrameText03;
                cameraSize = UIFrameManager::kCameraSizeFar;
                break;
            default:
                break;
        }
    }
    engine::SpriteRef picture;
    if (pictures) {
        manager->SetCameraSize(cameraSize);
        // An index outside the list leaves the picture empty instead of reading past the end; an
        // empty entry in the list ends in the same warning.
        if (_frameIndex >= 0 && _frameIndex < static_cast<int>(pictures->size()))
            picture = (*pictures)[static_cast<size_t>(_frameIndex)];
        if (!picture)
            engine::Log::Warning(fmt::format("Frame {} of kind {} has no picture; the frame shows without it",
                                             _frameIndex, _frameType));
    }
    // The colour tables cover frame pictures 0 to 19; others keep the colours they have.
    bool coloured = textColors && _frameIndex >= 0 && _frameIndex < UIFrameManager::kFrameColorCount;
    if (coloured) {
        size_t i = static_cast<size_t>(_frameIndex);
        for (auto& label : _text)
            if (engine::TextLabel* t = label.Get()) t->color = (*textColors)[i];
        // Only kind 2 has sparkle colour tables; the other kinds leave both groups as they are.
        if (_frameType == 2) {
            for (auto& p : image_Twinkle01)
                if (engine::Picture* s = p.Get()) s->color = UIFrameManager::color_FrameTwinkle02_01[i];
            for (auto& p : image_Twinkle02)
                if (engine::Picture* s = p.Get()) s->color = UIFrameManager::color_FrameTwinkle02_02[i];
        }
    } else if (textColors) {
        engine::Log::Warning(fmt::format("Frame {} of kind {} has no colours; its labels keep theirs",
                                         _frameIndex, _frameType));
    }
    if (engine::Picture* image = _image_Frame.Get()) {
        // Assigned even when empty, so the picture of an earlier frame does not linger.
        image->sprite = picture;
        // Without a picture the place marks still show, over nothing.
        image->SetEnabled(picture != nullptr);
    }
}

void UIFrameInfo::ShowCharacterList(int _frameCharacterIndex) {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
    if (UIManager* screens = UIManager::_uiManager)
        if (engine::Object* list = screens->g_uiCharacterList.Get()) list->SetActive(true);
    // Stored even if no list could be opened. The value is the manager's place code, such as 203
    // for place 3 of kind 2, not a plain list position.
    UIFrameManager::m_iCurrentFrameCharIndex = _frameCharacterIndex;
}

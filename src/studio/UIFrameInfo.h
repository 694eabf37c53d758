#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

class UIFrameManager;

// One frame kind's screen: the frame picture, its labels and sparkles, and
// the character places with the copies now in them.
class UIFrameInfo : public engine::Component {
public:
    // Places a screen has unless its layout gives it more.
    static constexpr int kPlaces = 5;

    engine::Ref<UIFrameManager> _uiFrameManager;
    engine::Ref<engine::Picture> _image_Frame;
    // By place: the copy in it, or none.
    std::vector<engine::Ref<engine::Object>> g_CurrentCharacter =
        std::vector<engine::Ref<engine::Object>>(kPlaces);
    // By place: where a copy for it is attached.
    std::vector<engine::Ref<engine::Object>> t_CharacterParent_Frame =
        std::vector<engine::Ref<engine::Object>>(kPlaces);
    std::vector<engine::Ref<engine::TextLabel>> _text;
    // Two sparkle groups, recoloured per frame picture (frame kind 2).
    std::vector<engine::Ref<engine::Picture>> image_Twinkle01;
    std::vector<engine::Ref<engine::Picture>> image_Twinkle02;

    void Frame(int _frameType, int _frameIndex);
    // A place's button: remembers the place and opens the character list.
    void ShowCharacterList(int _frameCharacterIndex);

private:
    UIFrameManager* Manager() const;
};

#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class SpriteManager;

// A text colour chip of the basic studio: the colour of texts placed from now on.
class BeautyButtonTextColor : public engine::Component {
public:
    // The colour number a button stores is its ColorType + 1.
    enum ColorType {
        COLOR_01 = 0,
        COLOR_02 = 1,
        COLOR_03 = 2,
        COLOR_04 = 3,
        COLOR_05 = 4,
        COLOR_06 = 5,
        COLOR_07 = 6,
        COLOR_08 = 7,
    };

    ColorType _colorType = COLOR_01;
    engine::Ref<SpriteManager> _spriteManager;  // empty: the single model

    void SetClick();
};

#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class SpriteManager;

// A hair colour chip: recolours the front hair, its outline and the back hair.
class BeautyButtonHairColor : public engine::Component {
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
        COLOR_09 = 8,
        COLOR_10 = 9,
        COLOR_11 = 10,
        COLOR_12 = 11,
        COLOR_13 = 12,
        COLOR_14 = 13,
        COLOR_15 = 14,
        COLOR_16 = 15,
    };

    ColorType _colorType = COLOR_01;
    engine::Ref<SpriteManager> _spriteManager;  // empty: the single model

    void SetClick();

    // The chip of the hair's colour wears the selection mark, whatever set the
    // colour (a tap, a reset, a loaded character).
    engine::Ref<engine::Object> g_ButtonSelect;
    bool IsCurrentColor() const;
    void OnEnabled() override;
    void OnLateUpdate() override;

private:
    void ShowSelection();
};

#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class SpriteManager;

// A lens colour chip: recolours the lens or lenses chosen by the lens selection.
class BeautyButtonLensColor : public engine::Component {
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

    // The chips of the colours the next tap changes wear the selection mark:
    // both lenses' colours with selection 0, else the selected lens's.
    engine::Ref<engine::Object> g_ButtonSelect;
    bool IsCurrentColor() const;
    void OnEnabled() override;
    void OnLateUpdate() override;

private:
    void ShowSelection();
};

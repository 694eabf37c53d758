#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class SpriteManager;
class UIManager;

// The editor's two small buttons: the top's depth and the lens selection.
class UIButtonManager : public engine::Component {
public:
    engine::Ref<SpriteManager> _spriteManager;  // empty: the single model
    engine::Ref<UIManager> _uiManager;          // empty: the single screen manager

    // Depth 1 draws the top under the pants; the next press puts it back over the skirt.
    void SetClothTopDepth();
    // Steps which lens the colour chips change: both, left, right, both...
    void SetLensSelect();

    // The top-depth button's two state pictures (over the pants, under them):
    // the one of the character's state shows, however the state was set (a
    // tap, a reset, a loaded character).
    std::array<engine::Ref<engine::Object>, 2> g_ClothTopDepthButtonImage;
    void OnLateUpdate() override;
};

#pragma once

#include "engine/Component.h"

namespace engine {

// Fades a whole subtree and decides whether the pointer reaches it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Clips the drawing of the subtree (and what the pointer can hit in it) to this
// object's rectangle; scroll views use it for their viewport.
class RectMask : public Component {};

}  // namespace engine

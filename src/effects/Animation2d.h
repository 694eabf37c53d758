#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

// Flips through frame objects, one shown at a time. Type 0 plays once and
// leaves nothing showing; type 2 loops for as long as the object is active.
class Animation2d : public engine::Component {
public:
    int iAnimationType = 0;
    float fAnimationGapTime = 0;
    float fStartDelay = 0;
    std::vector<engine::Ref<engine::Object>> g_AnimationImage;

    void OnEnabled() override;

private:
    engine::Routine PlayOnce();
    engine::Routine Loop();
    void Show(size_t i, bool shown);
};

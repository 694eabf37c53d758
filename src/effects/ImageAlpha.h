#pragma once

#include "engine/Component.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

// Fades a white picture out from opaque in about 0.56 s, then switches its
// object off, ready to be shown again (the touch cursor).
class ImageAlpha : public engine::Component {
public:
    engine::Ref<engine::Picture> _image;
    engine::RoutineHandle IE_alpha;

    void OnEnabled() override;

private:
    engine::Routine FadeOut();
};

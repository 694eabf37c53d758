#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// Starts a pop-in from a small scale each time its object comes on; the
// layout's scale animation calls TweenComplete when it has played.
class tweenScale_Sub : public engine::Component {
public:
    enum TweenType { NONE = 0, TweenEnabled = 1, UIBANNER = 2 };

    TweenType _TweenType = NONE;
    engine::Vec3 From{0.3f, 0.3f, 0.3f};

    void OnEnabled() override { StartScale(); }
    void StartScale();
    void TweenComplete();
};

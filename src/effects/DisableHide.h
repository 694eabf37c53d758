#pragma once

#include "engine/Component.h"

// With type 0, an object that goes off with its parent switches itself off
// too, so it stays hidden when the parent comes back on.
class DisableHide : public engine::Component {
public:
    int iDisableType = 0;

    void OnDisabled() override;
};

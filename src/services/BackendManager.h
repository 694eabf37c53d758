#pragma once

#include "engine/Component.h"

// Logs in to the game's backend when its scene starts.
class BackendManager : public engine::Component {
public:
    void OnStart() override;
    void GetHashKey();
};

#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class SpriteManager;
class UIStudioCharacterInfo;

// The basic studio's list of saved characters: entry i shows slot i when it
// is full. Missing entries are skipped; entry 0 never shows.
class UIStudioCharacterList : public engine::Component {
public:
    engine::Ref<SpriteManager> _spriteManager;
    std::vector<engine::Ref<UIStudioCharacterInfo>> _studioCharacterInfo;

    void OnEnabled() override { InitStudioCharacterList(); }
    void InitStudioCharacterList();

    // The model that takes the copies: the wired one, else the scene's.
    SpriteManager* Model() const;
};

#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class SpriteManager;
class UICharacterListInfo;

// The slot list: one entry per save slot (entry i shows slot i; entry 0 is
// unused). In the editor it shows all 40 slots, in the special studio only
// the full ones with their select buttons, in the basic studio none.
class UICharacterList : public engine::Component {
public:
    engine::Ref<SpriteManager> _spriteManager;
    std::vector<engine::Ref<UICharacterListInfo>> _uiCharacterListInfo;

    void OnCreated() override;
    void OnDestroyed() override;
    // Rebuilt each time the list appears, so saves made elsewhere show.
    void OnEnabled() override { InitCharacterList(); }

    void InitCharacterList();
    UICharacterListInfo* Entry(int _slotIndex) const;

private:
    int deletedSubscription_ = -1;
};

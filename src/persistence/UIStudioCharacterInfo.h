#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

class CharacterImage;
class UIStudioCharacterList;

// One saved character in the basic studio's character list; a tap puts a
// copy of it on the board.
class UIStudioCharacterInfo : public engine::Component {
public:
    int32_t iSlotIndex = 0;
    engine::Ref<CharacterImage> _characterImage;
    engine::Ref<UIStudioCharacterList> _studioCharacterList;

    void SetClick();

    unsigned PointerHooks() const override { return engine::kClick; }
    void OnClick(const engine::PointerEvent&) override { SetClick(); }
};

#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class UIManager;

// A category tab of the editor.
class TabButton : public engine::Component {
public:
    int iTabNumber = 0;
    engine::Ref<UIManager> _uiManager;  // empty: the single screen manager

    // The editor opens on its first category whenever its tabs are shown.
    void OnEnabled() override;
    void SetClick();

private:
    UIManager* Screens() const;
};

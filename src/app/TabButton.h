#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class UIManager;

// A category tab: editor tabs are numbered 1 and up, basic studio tabs n or
// -n (1 characters, 2 decorations, 3 backgrounds, 4 texts), special studio
// tabs -11 to -13 (frame kinds 1 to 3).
class TabButton : public engine::Component {
public:
    int iTabNumber = 0;
    engine::Ref<UIManager> _uiManager;  // empty: the single screen manager

    // The editor opens on its first category whenever its tabs are shown.
    void OnEnabled() override;
    // The special studio opens on frame kind 1.
    void OnStart() override;
    void SetClick();
    void SetClick_BasicStudio();
    void SetClick_SpecialStudio();

private:
    UIManager* Screens() const;
};

#include "app/UIManager.h"

void UIManager::OnCreated() {
    _uiManager = this;
}

void UIManager::OnDestroyed() {
    if (_uiManager == this) _uiManager = nullptr;
}

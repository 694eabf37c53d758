#include "character/UIPartsList.h"

#include "character/BeautyButtonManager.h"

BeautyButtonManager* UIPartsList::ButtonAt(int _itemIndex) const {
    if (_itemIndex < 0 || _itemIndex >= static_cast<int>(_beautyButtonManager.size())) return nullptr;
    return _beautyButtonManager[static_cast<size_t>(_itemIndex)].Get();
}

bool UIPartsList::InitList(int _itemIndex) {
    for (auto& ref : _beautyButtonManager)
        if (BeautyButtonManager* button = ref.Get())
            if (engine::Object* mark = button->g_ButtonSelect.Get()) mark->SetActive(false);
    if (BeautyButtonManager* button = ButtonAt(_itemIndex))
        if (engine::Object* mark = button->g_ButtonSelect.Get()) mark->SetActive(true);
    return true;
}

void UIPartsList::TapHide() {
    int category = static_cast<int>(_partsType);
    size_t first = 0;
    if (_partsType == PartsType::BACKGROUND_DECO)
        first = 1;  // the first decoration button keeps its mark
    else if (!((category >= 6 && category <= 17) || _partsType == PartsType::BACKGROUND))
        return;
    for (size_t i = first; i < _beautyButtonManager.size(); ++i)
        if (BeautyButtonManager* button = _beautyButtonManager[i].Get()) button->HideNewImage();
}

void UIPartsList::OnEnabled() {
    if (numbered_) return;
    numbered_ = true;
    for (size_t i = 0; i < _beautyButtonManager.size(); ++i)
        if (BeautyButtonManager* button = _beautyButtonManager[i].Get())
            button->iItemIndex = static_cast<int>(i);
}

void UIPartsList::OnDisabled() {
    TapHide();
    if (engine::Object* badge = g_NewTapImage.Get(); badge && badge->ActiveSelf()) badge->SetActive(false);
}

/*
 * Lays out a list of item buttons in a grid, moves the selection mark, hides new marks and
 * repaints hair and lens pictures in the worn colour. Enabling flows the buttons at once; from
 * then on OnLateUpdate polls, comparing the buttons' active state with flowed_ and the worn colour
 * with shownColour_, and redoes only the part that differs. FlowButtons and ShowWornColour
 * therefore record the new state before they can return early, or the same difference would be
 * found again every frame.
 */
#include "character/UIPartsList.h"

#include "character/BaseCategories.h"
#include "character/BeautyButtonManager.h"
#include "character/SpriteManager.h"

#include <algorithm>

BeautyButtonManager* UIPartsList::ButtonAt(int _itemIndex) const {
    // Checked while still an int: a negative index cast to size_t would become a huge position.
    if (_itemIndex < 0 || _itemIndex >= static_cast<int>(_beautyButtonManager.size())) return nullptr;
    return _beautyButtonManager[static_cast<size_t>(_itemIndex)].Get();
}

bool UIPartsList::InitList(int _itemIndex) {
    // Every mark goes off first, so an index with no button leaves the list with nothing marked.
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
    FlowButtons();
    // shownColour_ starts at -1, so a list without colours, whose worn colour is 0, comes through
    // here once, records the 0 and then stays equal.
    if (WornColour() != shownColour_) ShowWornColour();
    // Positions are written into the buttons once, at the first enabling, so the list has to be
    // filled by then.
    if (numbered_) return;
    numbered_ = true;
    for (size_t i = 0; i < _beautyButtonManager.size(); ++i)
        if (BeautyButtonManager* button = _beautyButtonManager[i].Get())
            button->iItemIndex = static_cast<int>(i);
}

void UIPartsList::SetGrid(const Grid& grid) {
    grid_ = grid;
    FlowButtons();
}

std::vector<bool> UIPartsList::ShownButtons() const {
    std::vector<bool> shown(_beautyButtonManager.size(), false);
    for (size_t i = 0; i < _beautyButtonManager.size(); ++i)
        if (BeautyButtonManager* button = _beautyButtonManager[i].Get())
            shown[i] = button->GetObject()->ActiveSelf();
    return shown;
}

bool UIPartsList::ShownChanged() const {
    // True before the first flow of a filled list and after the list grows or shrinks; it also
    // keeps flowed_[i] below within range.
    if (flowed_.size() != _beautyButtonManager.size()) return true;
    for (size_t i = 0; i < _beautyButtonManager.size(); ++i) {
        BeautyButtonManager* button = _beautyButtonManager[i].Get();
        // An empty position counts as hidden, just as ShownButtons records it; otherwise it would
        // ask for a new flow every frame.
        if (flowed_[i] != (button && button->GetObject()->ActiveSelf())) return true;
    }
    return false;
}

void UIPartsList::FlowButtons() {
    flowed_ = ShownButtons();
    if (grid_.columns <= 0) return;
    engine::Object* content = GetObject();
    int cells = 0;
    for (bool shown : flowed_) cells += shown ? 1 : 0;
    // Rounds up to whole rows: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, and no cells give
    // 0.
    int rows = (cells + grid_.columns - 1) / grid_.columns;
    float height = std::max(rows * grid_.pitch + 2 * grid_.margin, grid_.minHeight);
    content->size.y = height;
    int cell = 0;
    for (size_t i = 0; i < _beautyButtonManager.size(); ++i) {
        // flowed_ is true only where ShownButtons found a button, so the Get() below needs no null
        // check.
        if (!flowed_[i]) continue;
        int row = cell / grid_.columns, col = cell % grid_.columns;
        ++cell;
        engine::Object* o = _beautyButtonManager[i].Get()->GetObject();
        // Positions count from the centre of the content with y upwards. In 3 columns, cell 4 is
        // row 1, column 1, so its centre lies 1.5 pitches plus the margin in from the left and top
        // edges.
        o->localPosition = {-content->size.x / 2 + grid_.margin + grid_.pitch * (col + 0.5f),
                            height / 2 - grid_.margin - grid_.pitch * (row + 0.5f), o->localPosition.z};
    }
}

void UIPartsList::OnLateUpdate() {
    // Buttons are shown and hidden from elsewhere (the special draw, the shop),
    // and colours change from the chips, a loaded slot or a reset.
    if (ShownChanged()) FlowButtons();
    if (WornColour() != shownColour_) ShowWornColour();
}

int UIPartsList::WornColour() const {
    const BaseCategories::Row* row = BaseCategories::Find(_partsType);
    // A category with no row counts as colour 0, the same as one that has no colours.
    if (!row) return 0;
    switch (row->colour) {
        case BaseCategories::Colour::Hair:
            return SpriteManager::m_iCurrentHairColor;
        case BaseCategories::Colour::Lens:
            // The lens being coloured: the right one only when it alone is selected.
            return SpriteManager::m_iCurrentLensColor[SpriteManager::m_iCurrentLensSelectNum == 2 ? 1 : 0];
        case BaseCategories::Colour::None:
            break;
    }
    return 0;
}

void UIPartsList::ShowWornColour() {
    int colour = WornColour();
    shownColour_ = colour;
    const BaseCategories::Row* row = BaseCategories::Find(_partsType);
    if (!row || row->colour == BaseCategories::Colour::None) return;
    const SpriteManager* model = SpriteManager::_incetance;
    for (size_t i = 0; i < _beautyButtonManager.size(); ++i) {
        BeautyButtonManager* button = _beautyButtonManager[i].Get();
        engine::Picture* image = button ? button->g_ItemImage.Get() : nullptr;
        // A button's own model also serves the buttons after it that have none; until one is met,
        // the shared model is used.
        if (const SpriteManager* own = button ? button->_spriteManager.Get() : nullptr) model = own;
        if (!image || !model) continue;
        // Every colour of an item has the same outline, so the fitted size stays.
        if (engine::SpriteRef sprite = row->itemPicture(*model, static_cast<int>(i), colour))
            image->sprite = sprite;
    }
}

void UIPartsList::OnDisabled() {
    TapHide();
    if (engine::Object* badge = g_NewTapImage.Get(); badge && badge->ActiveSelf()) badge->SetActive(false);
}

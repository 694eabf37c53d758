/*
 * Ties a label to a text table row, so that filling it again takes only another SetText call; a
 * null object gives null back.
 */
#include "app/UI_Localization_UITEXT.h"

#include <algorithm>

#include "app/Cs_Localization_UITEXT.h"
#include "engine/Object.h"

void UI_Localization_UITEXT::SetText() {
    if (engine::TextLabel* label = lbl_Text.Get()) label->text = Cs_Localization_UITEXT::GetGameText(index);
}

UI_Localization_UITEXT* UI_Localization_UITEXT::On(engine::Object* labelObject, int row) {
    if (!labelObject) return nullptr;
    auto* label = labelObject->GetComponent<engine::TextLabel>();
    if (!label) label = labelObject->AddComponent<engine::TextLabel>();
    // The same box has to hold the text of every language.
    label->bestFit = true;
    // Text may shrink to half its size but not below 10: 40 gives 20, while 14 gives 10.
    label->minFontSize = std::max(10, label->fontSize / 2);
    auto* localized = labelObject->AddComponent<UI_Localization_UITEXT>();
    localized->lbl_Text = label;
    localized->index = row;
    localized->SetText();
    return localized;
}

#include "app/UI_Localization_UITEXT.h"

#include "app/Cs_Localization_UITEXT.h"
#include "engine/Object.h"

void UI_Localization_UITEXT::SetText() {
    if (engine::TextLabel* label = lbl_Text.Get()) label->text = Cs_Localization_UITEXT::GetGameText(index);
}

UI_Localization_UITEXT* UI_Localization_UITEXT::On(engine::Object* labelObject, int row) {
    if (!labelObject) return nullptr;
    auto* label = labelObject->GetComponent<engine::TextLabel>();
    if (!label) label = labelObject->AddComponent<engine::TextLabel>();
    auto* localized = labelObject->AddComponent<UI_Localization_UITEXT>();
    localized->lbl_Text = label;
    localized->index = row;
    localized->SetText();
    return localized;
}

/*
 * Goes through the managers' own calls, so both singletons must exist before FillFullBoard runs.
 * Each copy or text box is made first, then reached at the back of SpriteManager's static list to
 * be placed. Positions, picture numbers and texts follow from the loop index alone, with no random
 * choice here.
 */
#pragma once

#include "app/UIManager.h"
#include "character/SpriteManager.h"
#include "engine/Object.h"
#include "studio/TextBoxScaler.h"

// The full studio board the benchmarks draw and capture: 40 dressed character
// copies, 100 decorations (a third bobbing, a third cycling their pictures)
// and 20 text boxes in four scripts, over background pattern 4.
inline void FillFullBoard() {
    SpriteManager* model = SpriteManager::_incetance;
    UIManager* screens = UIManager::_uiManager;
    screens->GoStudioSelect_BASIC();
    screens->SetBeautyList_BacicStudio(2);
    model->SetCharacter_Pattern(4);
    for (int i = 0; i < 40; ++i) {
        model->SetCharacterCopy_BasicStudio(1 + i);
        auto* copy = SpriteManager::lst_CurrentCharacter_StudioBasic.back().Get()->GetObject();
        // Eight to a row in five rows: i = 9 lands at x = -300 + 85 = -215, y = -250 + 110 = -140.
        copy->localPosition = {-300.0f + static_cast<float>(i % 8) * 85,
                               -250.0f + static_cast<float>(i / 8) * 110, 0};
    }
    const int bobbing[] = {6, 7, 32, 51, 52, 53, 54, 55};
    const int cycling[] = {1, 2, 3, 8, 9, 22, 31};
    // i % 3 picks the group: i = 3 takes bobbing[3], 51; i = 4 takes cycling[4], 9; i = 5 takes 10
    // + 5 = 15.
    for (int i = 0; i < 100; ++i)
        model->SetCharacter_BackDeco(i % 3 == 0   ? bobbing[i % 8]
                                     : i % 3 == 1 ? cycling[i % 7]
                                                  : 10 + i % 20,
                                     nullptr);
    const char* lines[] = {"Hello!", "안녕하세요 친구들", "สวัสดีครับ", "こんにちは", "Best friends forever"};
    for (int i = 0; i < 20; ++i) {
        model->SetCharacter_TextBox(nullptr);
        engine::Object* box = SpriteManager::lst_CurrentTextImage_StudioBasic.back().Get();
        box->localPosition = {-300.0f + static_cast<float>(i % 4) * 150,
                              380.0f - static_cast<float>(i / 4) * 120, 0};
        if (auto* scaler = box->GetComponentInChildren<TextBoxScaler>())
            scaler->_TexBox_TextInput->SetText(lines[i % 5]);
    }
}

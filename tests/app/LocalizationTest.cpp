/*
 * Checks the text table, the language list and the label component that shows a table row. The
 * table is tested first with chosen samples and then by a sweep over every language and row, which
 * catches a hole that the samples miss. The label test sets the static user language and expects
 * the text to follow when SetText is called.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Cs_Localization_UITEXT.h"
#include "app/LanguageTable.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "persistence/UserInfo.h"

namespace {

// One expected lookup. An empty text means that the row holds nothing for that language.
struct Lookup {
    int row;
    const char* language;
    const char* text;
};

TEST(TextTableTest, LooksUpByRowAndExactLanguageName) {
    // An empty cell and an unknown language behave differently. Row 26 exists in Korean only and
    // stays empty elsewhere, with no fall back to English, while a name without a column, such as
    // "German", reads the English text.
    const Lookup cases[] = {
        {26, "Korean", "받기"},
        // Rows of our own after the translated ones.
        {41, "English", "Back hair"},
        {50, "French", "Accessoires"},
        {52, "German", "The character is not kept\nunless you save it."},
        {26, "English", ""},
        {26, "Japanese", ""},
        {26, "Thai", ""},
        {3, "Korean", "Name"},
        {3, "Portuguese", "Name"},
        {3, "English", "Name"},
        {3, "French", "Prénom"},
        {4, "English", "Do you want to save\nbefore going to studio?"},
        {4, "ChineseTraditional", "您想去工作室之前要保存嗎？"},
        {12, "Malaysia", "Adakah anda mahu memuatkan\nkarakter?"},
        {9, "Indonesian", "tidak"},
        {17, "ChineseSimplified", "您想买这个包吗？"},
        {4, "Thai", "คคุณต้องการที่จะบันทึ\nกก่อนที่จะไปสตูดิโอ?"},
        {32, "Portuguese", "Você quer comprar este item?"},
        {23, "Japanese", "新商品！！"},
        {53, "English", "Your changes this session\nwill not be saved."},
        {53, "Malaysia", "Perubahan dalam sesi ini\ntidak akan disimpan."},
        {95, "Korean", "{0}번 슬롯에 저장했습니다"},
        // Names with no column of their own read English, compared exactly.
        {20, "German", "Do you want to exit the game?"},
        {20, "", "Do you want to exit the game?"},
        {20, "korean", "Do you want to exit the game?"},
        {20, "Malay", "Do you want to exit the game?"},
        // Reserved rows and rows outside the table hold nothing.
        {1, "English", ""},
        {7, "Korean", ""},
        {33, "French", ""},
        {0, "English", ""},
        {Cs_Localization_UITEXT::kRowCount + 1, "English", ""},
        {-5, "Korean", ""},
    };
    for (const Lookup& c : cases)
        EXPECT_EQ(Cs_Localization_UITEXT::GetGameText(c.row, c.language), c.text)
            << c.row << " " << c.language;
}

TEST(TextTableTest, EveryLanguageHasEveryTextRowAndNoReservedOne) {
    const std::set<int> reserved = {1, 7, 15, 18, 27, 28, 29, 30, 31, 33};
    for (const auto& language : LanguageTable::kLanguages) {
        for (int row = 1; row <= Cs_Localization_UITEXT::kRowCount; ++row) {
            std::string_view text = Cs_Localization_UITEXT::GetGameText(row, language.name);
            // Row 26 in English is not reserved but must be empty, row 26 in Korean must be
            // filled, and row 7 must be empty in every language. A new row that is left blank in
            // one language fails here until it is filled or listed as reserved.
            bool expected = !reserved.count(row) && (row != 26 || language.name == "Korean");
            EXPECT_EQ(!text.empty(), expected) << language.name << " row " << row;
        }
    }
}

TEST(TextTableTest, LanguageListIsInIndexOrder) {
    // Stops the test on a different size, because the loop below relies on ten entries.
    ASSERT_EQ(LanguageTable::kLanguages.size(), 10u);
    // The position matters because the index is what gets stored as the player's choice: name i -
    // 1 belongs to index i, so Malaysia is 10. Reordering the list would change the meaning of
    // saved choices.
    const char* names[] = {
        "English",           "Korean", "Japanese",   "Thai",    "Indonesian", "ChineseTraditional",
        "ChineseSimplified", "French", "Portuguese", "Malaysia"};
    for (int i = 1; i <= 10; ++i) {
        ASSERT_NE(LanguageTable::ByIndex(i), nullptr);
        EXPECT_EQ(LanguageTable::ByIndex(i)->name, names[i - 1]);
        EXPECT_EQ(LanguageTable::ByName(names[i - 1])->index, i);
    }
    EXPECT_EQ(LanguageTable::ByIndex(0), nullptr);
    EXPECT_EQ(LanguageTable::ByIndex(11), nullptr);
    // The list itself does not fall back: an unknown name gives null here, although the text table
    // answers it in English.
    EXPECT_EQ(LanguageTable::ByName("German"), nullptr);
}

TEST(LocalizedLabelTest, ShowsItsRowInTheLanguageInEffect) {
    engine::World world;
    UserInfo::m_szUserLanguage = "Korean";
    // On fills the label at once, so the language has to be set first. Later changes show only
    // after SetText.
    auto* label = UI_Localization_UITEXT::On(engine::Object::Create("lbl"), 20);
    ASSERT_TRUE(label->lbl_Text);
    EXPECT_EQ(label->lbl_Text->text, "게임을 종료하시겠습니까?");
    UserInfo::m_szUserLanguage = "French";
    label->SetText();
    EXPECT_EQ(label->lbl_Text->text, "Êtes-vous sûr de vouloir quitter le jeu?");
    // An empty language reads as English.
    UserInfo::m_szUserLanguage.clear();
    label->SetText();
    EXPECT_EQ(label->lbl_Text->text, "Do you want to exit the game?");
}

}  // namespace

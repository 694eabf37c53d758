// Every fixed label of the game scene speaks the language picked: none is
// left in English, and each one the language refills is drawn in its face.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/Cs_Localization_UITEXT.h"
#include "app/IntroManager.h"
#include "app/LanguageTable.h"
#include "app/OptionManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "scenes/GameScene.h"

namespace {

TEST(LabelLanguageTest, NoFixedLabelIsLeftInEnglishAndEachHasItsLanguagesFace) {
    // Index 1 is English itself, so the check starts with the next language.
    for (int index = 2; index <= 10; ++index) {
        const std::string language(LanguageTable::ByIndex(index)->name);
        // The English texts this language says otherwise.
        std::map<std::string, int> english;
        for (int row = 1; row <= Cs_Localization_UITEXT::kRowCount; ++row) {
            std::string_view text = Cs_Localization_UITEXT::GetGameText(row, "English");
            // Texts that read the same in both languages are left out, since a label showing one
            // says nothing about its language. For example, "Name" is also the Portuguese text of
            // row 3. Empty rows are left out too.
            if (!text.empty() && Cs_Localization_UITEXT::GetGameText(row, language) != text)
                english.emplace(text, row);
        }

        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        engine::Device::Reset();
        // The choice and the character slots must be in the new store before the scene loads, as
        // the labels are filled while it starts.
        IntroManager::SELECT_LANGUAGE(index);
        SpriteData::SetDefaultAllSlots();
        SpriteData::LoadAllSlots();
        engine::World world;
        GameScene::Register();
        world.LoadSceneNow(GameScene::kName);
        world.Step();
        auto* options = world.FindObjectOfType<OptionManager>(true);
        ASSERT_NE(options, nullptr);
        const std::string face = options->FontFor(language);

        int labels = 0;
        for (engine::TextLabel* label : world.FindObjectsOfType<engine::TextLabel>(true)) {
            ++labels;
            auto found = english.find(label->text);
            EXPECT_TRUE(found == english.end())
                << language << ": " << label->GetObject()->Path() << " still says \"" << label->text
                << "\" (row " << (found == english.end() ? 0 : found->second) << ")";
            // Only labels with the localization component are refilled, so the font rule applies
            // to them alone.
            if (label->GetObject()->GetComponent<UI_Localization_UITEXT>()) {
                EXPECT_EQ(label->font, face) << language << ": " << label->GetObject()->Path();
            }
        }
        // Guards against a pass with nothing checked, should the scene or the search come back
        // nearly empty.
        EXPECT_GT(labels, 100) << language;
        world.Shutdown();
        engine::Device::Reset();
    }
}

}  // namespace

/*
 * Checks the table of rows behind the base categories: choosing an item through a row must store
 * its number, paint the picture the row itself names, and hide or keep the row's layers at item 0.
 * The tests walk the rows and reach pictures through member pointers into Layers, so one loop
 * serves both the editor and a copy painted from a slot. Current items and colours are statics of
 * SpriteManager that outlive a test, so the test class sets its own colours after the common
 * set-up and puts the start values back at the end.
 */
#include "character/BaseCategories.h"

#include <map>
#include <string>

#include "character/CatalogueFields.h"
#include "character/CharacterFixture.h"
#include "character/CharacterSlot.h"

namespace {

using BaseCategories::Colour;
using BaseCategories::Row;

class BaseRows : public CharacterFixture {
protected:
    // Colours other than the start ones, so that a row painting in the start
    // colours instead of the current ones shows.
    void SetUp() override {
        // Must run before the colours are set, because creating the SpriteManager puts the static
        // colours back to their start values.
        CharacterFixture::SetUp();
        SpriteManager::m_iCurrentHairColor = 5;
        SpriteManager::m_iCurrentLensColor = {7, 7};
    }
    void TearDown() override {
        // Statics outlive the fixture's world, so hair 5, lenses {7, 7} and the last chosen items
        // would otherwise stay set after the test.
        SpriteManager::m_iCurrentHairColor = CharacterTables::kStartHairColor;
        SpriteManager::m_iCurrentLensColor = CharacterTables::kStartLensColor;
        SpriteManager::m_iCurrentBasePartsIndex = CharacterTables::kStartBaseParts;
        CharacterFixture::TearDown();
    }

    // Gives the colour number to pass to a row's itemPicture. For the lens, entry 0 is enough:
    // both entries are 7 here and the caller checks just the first layer. A row without colours
    // gets 0.
    static int CurrentColour(const Row& row) {
        switch (row.colour) {
            case Colour::Hair:
                return SpriteManager::m_iCurrentHairColor;
            case Colour::Lens:
                return SpriteManager::m_iCurrentLensColor[0];
            case Colour::None:
                break;
        }
        return 0;
    }
};

TEST_F(BaseRows, ChoosingAnItemStoresItAndDrawsItsPictureOnTheRowsLayer) {
    constexpr int kItem = 2;
    for (const Row& row : BaseCategories::Rows()) {
        SCOPED_TRACE(PartsTypeName(row.type));
        row.set(*model, kItem);
        EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[PartsIndex(row.type)], kItem);
        // row.layers holds pointers to members of Layers, and entry 0 is the layer that must show
        // the item itself.
        engine::Picture* layer = BaseCategories::Layers::Of(*model).*row.layers[0];
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->GetObject()->ActiveSelf());
        // The expected picture comes from the row's own lookup, so painting and lookup must agree.
        // A hair row has to draw from colour record 5 here, and one that used start colour 3 would
        // fail.
        const engine::SpriteRef expected = row.itemPicture(*model, kItem, CurrentColour(row));
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(layer->sprite, expected) << "drawn: " << (layer->sprite ? layer->sprite->name : "nothing");
    }
}

TEST_F(BaseRows, ItemZeroHidesEveryLayerOfTheRowButTheBodyIsAlwaysDrawn) {
    for (const Row& row : BaseCategories::Rows()) {
        SCOPED_TRACE(PartsTypeName(row.type));
        // Item 3 goes on first, so that item 0 has to undo a painted item instead of meeting
        // layers that were never shown.
        row.set(*model, 3);
        row.set(*model, 0);
        EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[PartsIndex(row.type)], 0);
        const BaseCategories::Layers layers = BaseCategories::Layers::Of(*model);
        for (engine::Picture* BaseCategories::Layers::*field : row.layers) {
            // Unused entries of row.layers are null member pointers and must be skipped before
            // they are applied to a Layers object.
            if (engine::Picture* layer = field ? layers.*field : nullptr) {
                EXPECT_EQ(layer->GetObject()->ActiveSelf(), !row.noneHides) << layer->GetObject()->Name();
            }
        }
    }
    EXPECT_EQ(PicName(editor->sprite_BodySkin), "skin_0");
}

TEST_F(BaseRows, EachRowNamesTheCatalogueTableItCounts) {
    // The catalogue by name, in the colour the row would use.
    std::map<std::string, int> plain;
    // For the record tables just the key is used, to prove that the name exists. The stored
    // address is never read.
    std::map<std::string, const void*> records;
// The field name itself becomes the map key, so the text in row.catalogue is matched against real
// members of the model.
#define VELUMI_COUNT_PLAIN(field) plain[#field] = static_cast<int>(model->field.size());
#define VELUMI_NOTE_RECORDS(field, Record, member) records[#field] = &model->field;
    VELUMI_CATALOGUE_FIELDS(VELUMI_COUNT_PLAIN, VELUMI_NOTE_RECORDS)
#undef VELUMI_NOTE_RECORDS
#undef VELUMI_COUNT_PLAIN
    for (const Row& row : BaseCategories::Rows()) {
        SCOPED_TRACE(PartsTypeName(row.type));
        const std::string field = row.catalogue;
        ASSERT_TRUE(plain.count(field) || records.count(field)) << field << " is no catalogue table";
        if (plain.count(field)) {
            EXPECT_EQ(row.colour, Colour::None);
            EXPECT_EQ(row.itemCount(*model, 0), plain[field]);
        }
    }
    // Lens and hair counts come from the record of the given colour. Eye lines count the records
    // themselves, since one record is one eye line with its frames.
    EXPECT_EQ(BaseCategories::Find(PartsType::LENS)->itemCount(*model, 7),
              static_cast<int>(model->c_HaveLens[7].sprite_HaveLens.size()));
    EXPECT_EQ(BaseCategories::Find(PartsType::BACK_HAIR)->itemCount(*model, 5),
              static_cast<int>(model->c_HaveBackHair[5].sprite_HaveBackHair.size()));
    EXPECT_EQ(BaseCategories::Find(PartsType::EYELINE)->itemCount(*model, 0),
              static_cast<int>(model->c_HaveEyeLine.size()));
    // A colour number outside the records has no pictures rather than a crash.
    EXPECT_EQ(BaseCategories::Find(PartsType::FRONT_HAIR)->itemCount(*model, 99), 0);
    EXPECT_EQ(BaseCategories::Find(PartsType::FRONT_HAIR)->itemPicture(*model, 1, -1), nullptr);
}

TEST_F(BaseRows, ACopyPaintedFromASlotLooksLikeTheEditorWearingTheSameItems) {
    CharacterSlot slot;
    // Sixteen different numbers by category, such as 3 for the body and 2 for the eye line, so a
    // row that read its neighbour's entry would show another item.
    slot.base = {3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    slot.hairColor = SpriteManager::m_iCurrentHairColor;
    slot.lensColor = SpriteManager::m_iCurrentLensColor;
    CharacterImage* copy = BuildCharacterLayers(scene, "Copy");
    copy->_spriteManager = model;
    // Painted while the current items are still the start ones, so a copy that read the statics
    // instead of the slot would not match.
    copy->SetCharacterImage(slot);
    for (const Row& row : BaseCategories::Rows()) row.set(*model, slot.base[PartsIndex(row.type)]);

    const BaseCategories::Layers a = BaseCategories::Layers::Of(*model);
    const BaseCategories::Layers b = BaseCategories::Layers::Of(*copy);
    for (const Row& row : BaseCategories::Rows()) {
        SCOPED_TRACE(PartsTypeName(row.type));
        for (engine::Picture* BaseCategories::Layers::*field : row.layers) {
            if (!field) continue;
            engine::Picture* mine = a.*field;
            engine::Picture* theirs = b.*field;
            EXPECT_EQ(mine->sprite, theirs->sprite);
            EXPECT_EQ(mine->GetObject()->ActiveSelf(), theirs->GetObject()->ActiveSelf());
            // Comparing pictures alone would miss a wrong tint or a wrong vertical offset.
            EXPECT_EQ(mine->color.r, theirs->color.r);
            EXPECT_EQ(mine->color.g, theirs->color.g);
            EXPECT_EQ(mine->color.b, theirs->color.b);
            EXPECT_EQ(mine->GetObject()->localPosition.y, theirs->GetObject()->localPosition.y);
        }
    }
}

TEST(BaseCategoryRows, CoverTheBaseCategoriesOnly) {
    ASSERT_EQ(BaseCategories::Rows().size(), static_cast<size_t>(kBasePartsCount));
    for (int c = 0; c < kPartsTypeCount; ++c) {
        const Row* row = BaseCategories::Find(static_cast<PartsType>(c));
        // With sixteen base categories, 15 finds the shoes row and 16 must find nothing.
        EXPECT_EQ(row != nullptr, c < kBasePartsCount) << c;
        if (row) {
            EXPECT_EQ(static_cast<int>(row->type), c);
        }
    }
    // The lower end of the range: a negative number must give null instead of reading before the
    // first row.
    EXPECT_EQ(BaseCategories::Find(static_cast<PartsType>(-1)), nullptr);
}

}  // namespace

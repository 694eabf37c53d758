// The generated art draws from the game's own tables; these read the built
// content the way the game would and check that both tell the same story.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "character/CatalogueTables.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "engine/Math.h"
#include "engine/SpriteBounds.h"
#include "platform/ContentManifest.h"

namespace {

nlohmann::json BuiltManifest() {
    std::ifstream in(ContentManifest::DefaultFolder() + "/manifest.json");
    // The last argument turns exceptions off: a missing or broken manifest comes back as a
    // discarded value, which SetUp checks.
    return nlohmann::json::parse(in, nullptr, false);
}

int To255(float component) {
    // Adding a half rounds to the nearest whole number, since the cast cuts off the fraction: 0.5
    // gives 127.5, then 128. This holds for components that are not negative.
    return static_cast<int>(component * 255.0f + 0.5f);
}

class ArtAgreement : public ::testing::Test {
protected:
    void SetUp() override {
        m = BuiltManifest();
        ASSERT_FALSE(m.is_discarded()) << "no built content in " << ContentManifest::DefaultFolder();
    }
    nlohmann::json m;
};

TEST_F(ArtAgreement, EyeLinesBlinkUnlessTheGameDrawsThemClosed) {
    const auto& lines = m["c_HaveEyeLine"];
    ASSERT_GE(lines.size(), static_cast<size_t>(CatalogueTables::kLastEyeLine + 1));
    // Starts at 1, as entry 0 stands for no eye line.
    for (int i = 1; i < static_cast<int>(lines.size()); ++i) {
        const bool closed = SpriteInfo::IsIn(SpriteInfo::kClosedEyeEyeLines, i);
        // A single picture means that the eye line has no second one to blink with.
        EXPECT_EQ(lines[static_cast<size_t>(i)].size() == 1, closed) << "eye line " << i;
    }
}

TEST_F(ArtAgreement, MakeUpIsMarkedTintedExactlyWhereThePainterTintsIt) {
    const auto& makeUp = m["sprite_HaveMakeUp"];
    ASSERT_GE(makeUp.size(), 54u);
    for (int i = 1; i < static_cast<int>(makeUp.size()); ++i) {
        bool tintedOnSomeSkin = false;
        for (int skin = 0; skin < 15; ++skin) {
            const engine::Color c = SpriteInfo::MakeUpColor(i, skin);
            // White leaves a picture as it is, so any other colour on just one of the 15 skins
            // counts as a tint.
            tintedOnSomeSkin |= c.r != 1.0f || c.g != 1.0f || c.b != 1.0f;
        }
        // An entry without the mark counts as not tinted.
        EXPECT_EQ(makeUp[static_cast<size_t>(i)].value("tinted", false), tintedOnSomeSkin) << "make-up " << i;
    }
}

TEST_F(ArtAgreement, OutlineColoursAreTheGamesOutlineTints) {
    const auto& colours = m["hairOutlineColors"];
    ASSERT_EQ(colours.size(), 17u);
    for (size_t c = 1; c <= 16; ++c) {
        // The manifest counts hair colours from 1 and the table from 0: colour 7 is compared with
        // entry 6.
        const engine::Color tint = SpriteManager::color_HairOutLine[c - 1];
        EXPECT_EQ(colours[c], nlohmann::json::array({To255(tint.r), To255(tint.g), To255(tint.b)}))
            << "hair colour " << c;
    }
}

}  // namespace

// The item lists fit their pictures from the bounds the art tool wrote: they
// must be the ones the game finds in the pixels itself.
TEST_F(ArtAgreement, PictureBoundsAreThoseOfTheirPixels) {
    ContentManifest content;
    ASSERT_TRUE(content.Load(ContentManifest::DefaultFolder()));
    int checked = 0;
    for (const char* field : {"sprite_HaveAcc", "sprite_HaveEtc", "sprite_HaveClothTop", "sprite_HaveBrow",
                              "sprite_HaveFrame01", "sprite_HaveMakeUp", "sprite_HaveTextImage"}) {
        std::vector<engine::SpriteRef> pictures = content.Pictures(field);
        // Reads every seventh picture to keep the scan short: a field of 20 gives 0, 7 and 14.
        for (size_t i = 0; i < pictures.size(); i += 7) {
            const engine::Sprite& known = *pictures[i];
            SCOPED_TRACE(known.path);
            ASSERT_TRUE(known.visible.has_value());
            // A fresh sprite from the same file does not carry the stored bounds, so they have to
            // be found in its pixels.
            auto scanned = engine::Sprite::FromFile(known.name, known.path, known.width, known.height);
            EXPECT_EQ(engine::VisibleBounds(*scanned), *known.visible);
            ++checked;
        }
    }
    // Without this, fields that came back empty would pass with nothing compared.
    EXPECT_GT(checked, 0);
}

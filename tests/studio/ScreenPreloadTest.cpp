#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/PictureLoader.h"
#include "engine/Renderer.h"
#include "studio/StudioFixture.h"

namespace {

// The game drawn as played; the screens that lead to a studio or to the slot
// window have their pictures decoded by the workers before the press.
struct ScreenPreload : StudioWorld {
    std::unique_ptr<engine::Renderer> renderer;

    void Watch() {
        renderer = engine::Renderer::CreateOffscreen(720, 1280);
        ASSERT_TRUE(renderer);
        world.onDraw = [this] { renderer->DrawFrame(world); };
    }
    void TearDown() override {
        world.onDraw = nullptr;
        renderer.reset();
    }
    // Frames until every picture asked for has come.
    void Settle() {
        for (int i = 0; i < 200 && (i < 2 || renderer->PicturesPending() > 0); ++i) {
            engine::PictureLoader::WaitIdle();
            world.Step();
        }
    }

    // Pictures the press made the main thread decode: the screen before it
    // shown first (and its pictures given time to come), when there is one.
    size_t DecodedByThePress(const std::function<void(UIManager&)>& before,
                             const std::function<void(UIManager&)>& press) {
        Watch();
        Settle();
        if (before) {
            before(*screens);
            Settle();
        }
        const size_t decoded = renderer->PicturesDecodedHere();
        press(*screens);
        world.Step();
        return renderer->PicturesDecodedHere() - decoded;
    }
};

void Choice(UIManager& m) {
    m.ShowStudioSelect_NOSAVE();
}
void Basic(UIManager& m) {
    m.GoStudioSelect_BASIC();
}

TEST_F(ScreenPreload, TheBasicStudioFromTheChoice) {
    EXPECT_EQ(DecodedByThePress(Choice, Basic), 0u);
}

TEST_F(ScreenPreload, TheSpecialStudioFromTheChoice) {
    EXPECT_EQ(DecodedByThePress(Choice, [](UIManager& m) { m.GoStudioSelect_SPECIAL(); }), 0u);
}

TEST_F(ScreenPreload, TheSlotWindowFromTheMainMenu) {
    EXPECT_EQ(DecodedByThePress([](UIManager& m) { m.OnOffTopMainList(); },
                                [](UIManager& m) { m.ShowCharacterList(); }),
              0u);
}

// Without the screen before it, the studio's opening frame decodes its own.
TEST_F(ScreenPreload, AStudioEnteredStraightDecodesItsPictures) {
    EXPECT_GT(DecodedByThePress(nullptr, Basic), 0u);
}

}  // namespace

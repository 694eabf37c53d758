#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <memory>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/KeyBindings.h"
#include "engine/Keys.h"
#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "support/GradientPicture.h"

using namespace engine;

namespace {

struct KeyListener : Component {
    int presses = 0;
};

Camera* ViewOf200(Color background) {
    Camera* camera = Object::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 100;
    camera->backgroundColor = background;
    return camera;
}

// A scene loaded at the end of a frame is not shown half made: the screen
// keeps the scene before while the new one's texts are laid out and its
// pictures decoded off the main thread; then it shows whole, drawn as in
// full, without a picture decoded on the main thread. Presses made
// meanwhile go nowhere; keys wait and reach the new scene.
TEST(HeldScreen, ANewSceneShowsWhenItIsReadyAndKeysWaitForIt) {
    Device::SetScreenSize(200, 200);
    World::RegisterScene("Title", [] {
        ViewOf200({0.9f, 0.2f, 0.2f, 1});
        Object::Create("title")->AddComponent<Picture>()->sprite = GradientPicture("title", 9, 9);
    });
    World::RegisterScene("Editor", [] {
        ViewOf200({0.2f, 0.2f, 0.9f, 1});
        for (int k = 0; k < 12; ++k) {
            Object* o = Object::Create("item");
            o->localPosition = {-80.0f + 30 * (k % 6), k < 6 ? 40.0f : -40.0f, 0};
            o->size = {28, 28};
            o->AddComponent<Picture>()->sprite = GradientPicture(k % 2 ? "odd" : "even", 11 + k, 13);
            auto* label = Object::Create("label", o)->AddComponent<TextLabel>();
            label->GetObject()->size = {28, 12};
            label->text = "Item " + std::to_string(k);
            label->fontSize = 10;
            label->color = Color::White();
        }
        auto* listener = Object::Create("keys")->AddComponent<KeyListener>();
        ParsedChord seven;
        ParseKeyChord("7", seven);
        World::Current().GetKeyBindings().Bind(listener, seven.chord, [listener] {
            ++listener->presses;
            return true;
        });
    });
    World world;
    std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(200, 200);
    ASSERT_TRUE(renderer);
    bool drew = false;
    world.onDraw = [&] { drew = renderer->DrawFrame(world); };
    world.LoadSceneNow("Title");
    world.Step();
    ASSERT_TRUE(drew);
    const CaptureImage title = renderer->ReadOutput();

    world.LoadScene("Editor");
    world.Step();  // the title's last frame; the editor is built as it ends
    ASSERT_EQ(world.SceneName(), "Editor");
    const size_t decodedBefore = renderer->PicturesDecodedHere();
    ParsedChord seven;
    ASSERT_TRUE(ParseKeyChord("7", seven));
    int held = 0;
    while (world.ScreenHeld() && held <= World::kHeldScreenFrames) {
        world.PressKey(seven.chord);
        // Frames a sixtieth of a second apart, as a player's are: the workers
        // decode meanwhile however busy the machine is.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        world.Step();
        ++held;
        EXPECT_FALSE(drew) << "held frame " << held;
        EXPECT_TRUE(renderer->ReadOutput().rgb == title.rgb) << "held frame " << held;
    }
    EXPECT_FALSE(world.ScreenHeld());
    EXPECT_GT(held, 0);
    auto* listener = world.FindObjectOfType<KeyListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->presses, 0);

    world.Step();
    EXPECT_TRUE(drew);
    EXPECT_EQ(renderer->PicturesDecodedHere(), decodedBefore);
    EXPECT_EQ(renderer->PicturesPending(), 0u);
    EXPECT_EQ(listener->presses, held);  // every key, once the editor shows
    const CaptureImage shown = renderer->ReadOutput();
    renderer->RedrawInFull();
    EXPECT_TRUE(shown.rgb == renderer->ReadOutput().rgb);
    EXPECT_FALSE(shown.rgb == title.rgb);
    Device::Reset();
}

}  // namespace

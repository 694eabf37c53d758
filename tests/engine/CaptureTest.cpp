#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/Files.h"
#include "engine/Picture.h"
#include "engine/PngEncoder.h"
#include "engine/Renderer.h"
#include "engine/World.h"

using namespace engine;

namespace {

CaptureImage Decode(const std::vector<uint8_t>& bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return {};
    png.format = PNG_FORMAT_RGB;
    CaptureImage out;
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, out.rgb.data(), 0, nullptr)) return {};
    return out;
}

CaptureImage Pattern(int w, int h) {
    CaptureImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    for (size_t i = 0; i < img.rgb.size(); ++i) img.rgb[i] = static_cast<uint8_t>((i * 7919) ^ (i >> 5));
    return img;
}

std::string TempPath(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("velumi-capture-test-" + std::to_string(::getpid()));
    Files::EnsureDir(dir.string());
    return (dir / name).string();
}

TEST(Capture, CameraRendersAtTheAskedSizeShowingTheSameView) {
    World world;
    auto renderer = Renderer::CreateOffscreen(world.ScreenWidth(), world.ScreenHeight());
    auto* cam = Object::Create("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    Object* o = Object::Create("box");
    o->size = {100, 100};
    o->localPosition = {-100, 0, 0};
    o->AddComponent<Picture>()->sprite = Sprite::Solid("red", 2, 2, 255, 0, 0);

    CaptureImage img = Capture::RenderCamera(*cam, 2160, 3840);
    ASSERT_EQ(img.width, 2160);
    ASSERT_EQ(img.height, 3840);
    ASSERT_EQ(img.rgb.size(), 2160u * 3840 * 3);
    // 1280 units over 3840 pixels: the box is 300 pixels wide, 300 left of the centre.
    auto at = [&](int x, int y) { return img.rgb[(static_cast<size_t>(y) * img.width + x) * 3]; };
    EXPECT_EQ(at(780, 1920), 255);
    EXPECT_EQ(at(780 + 140, 1920), 255);
    EXPECT_EQ(at(780 + 160, 1920), 0);
    EXPECT_EQ(at(1080, 1920), 0);

    CaptureImage frame = Capture::Frame();
    EXPECT_EQ(frame.width, 1080);
    EXPECT_EQ(frame.height, 1920);
    EXPECT_TRUE(Capture::RenderCamera(*cam, 16385, 10).Empty());
}

TEST(Capture, PngRoundTripsExactlyAtBothSpeeds) {
    for (int w : {1, 37, 640}) {
        CaptureImage img = Pattern(w, 23);
        for (auto speed : {PngEncoder::Speed::Fast, PngEncoder::Speed::LibraryDefault}) {
            std::vector<uint8_t> bytes = PngEncoder::EncodeToMemory(img, speed);
            CaptureImage back = Decode(bytes);
            EXPECT_EQ(back.width, img.width);
            EXPECT_EQ(back.height, img.height);
            EXPECT_TRUE(back.rgb == img.rgb) << "width " << w;
        }
    }
    EXPECT_TRUE(PngEncoder::EncodeToMemory(CaptureImage{}).empty());
}

TEST(Capture, AsyncEncodeWritesOffTheMainThreadAndAnswersOnALaterFrame) {
    World world;
    CaptureImage img = Pattern(1200, 900);
    std::string path = TempPath("async.png");
    std::filesystem::remove(path);
    std::thread::id callbackThread;
    uint64_t callbackFrame = 0;
    bool okSeen = false;
    world.Step();
    uint64_t asked = world.FrameCount();
    PngEncoder::EncodeAsync(img, path, [&](bool ok) {
        callbackThread = std::this_thread::get_id();
        callbackFrame = world.FrameCount() + 1;  // runs at the start of the next Step
        okSeen = ok;
    });
    PngEncoder::WaitIdle();
    EXPECT_EQ(callbackFrame, 0u);  // nothing arrives outside a frame
    world.Step();
    EXPECT_TRUE(okSeen);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_GT(callbackFrame, asked);
    auto bytes = Files::ReadFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(Decode(*bytes).rgb == img.rgb);

    // A folder that cannot be written reports failure.
    bool answered = false, failed = false;
    PngEncoder::EncodeAsync(img, "/nonexistent-dir/x.png", [&](bool ok) { answered = true; failed = !ok; });
    PngEncoder::WaitIdle();
    world.Step();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(failed);
}

TEST(Files, PicturesGoUnderTheUsersPicturesFolderAndNamesStayInside) {
    const char* old = std::getenv("XDG_PICTURES_DIR");
    std::string saved = old ? old : "";
    setenv("XDG_PICTURES_DIR", "/tmp/velumi-pics", 1);
    EXPECT_EQ(Files::PicturesDir(), "/tmp/velumi-pics/Velumi");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(Files::PicturesDir(), std::string(std::getenv("HOME")) + "/Pictures/Velumi");
    if (old) setenv("XDG_PICTURES_DIR", saved.c_str(), 1);

    EXPECT_EQ(Files::PathIn("/d", "Screenshot_1.png"), "/d/Screenshot_1.png");
    for (const char* bad : {"", ".", "..", "../x.png", "a/b.png", "/etc/passwd"})
        EXPECT_EQ(Files::PathIn("/d", bad), "") << bad;

    std::string path = TempPath("bytes.bin");
    ASSERT_TRUE(Files::WriteFile(path, {1, 2, 3}));
    EXPECT_EQ(*Files::ReadFile(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(Files::ReadFile(path + ".none"));
}

}  // namespace

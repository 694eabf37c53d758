/*
 * Checks camera captures, the PNG writer and the file paths that pictures are saved under. Images
 * made from formulas or seeded noise are encoded and read back in two ways: Decode uses libpng to
 * compare the pixels, and InflatedRows takes the chunks apart and inflates them with zlib, which
 * also exposes the filter chosen for each row. Asynchronous encoding does its work on another
 * thread but answers inside World::Step, so the tests wait for the writer first and then step.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <random>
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
    // Reads the header only; the format has to be set between this call and the finish, which then
    // converts to three bytes a pixel. A failure in either call gives an empty image, whose size
    // matches none of those encoded from a real picture.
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
    CaptureImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3), {}};
    // Gives the same bytes every time without a generator, varied but not random.
    for (size_t i = 0; i < img.rgb.size(); ++i) img.rgb[i] = static_cast<uint8_t>((i * 7919) ^ (i >> 5));
    return img;
}

std::string TempPath(const std::string& name) {
    // The process id keeps simultaneous runs apart; the folder is made on each call, so a test can
    // write to the path straight away.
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
    // The probes read the red channel. The box is centred on x = 780 and ends at 780 + 150 = 930,
    // so 920 is still red and 940 is black, as is the middle of the view.
    EXPECT_EQ(at(780, 1920), 255);
    EXPECT_EQ(at(780 + 140, 1920), 255);
    EXPECT_EQ(at(780 + 160, 1920), 0);
    EXPECT_EQ(at(1080, 1920), 0);

    CaptureImage frame = Capture::Frame();
    EXPECT_EQ(frame.width, 1080);
    EXPECT_EQ(frame.height, 1920);
    // A width of 16385 is refused with an empty image.
    EXPECT_TRUE(Capture::RenderCamera(*cam, 16385, 10).Empty());
}

// Walks the chunks, checking each CRC, and inflates the joined IDAT data with
// zlib itself (which checks the stream's adler32): the filtered rows, or
// empty when anything is off.
std::vector<uint8_t> InflatedRows(const std::vector<uint8_t>& png) {
    // PNG stores its numbers with the highest byte first.
    auto u32 = [&](size_t at) {
        return uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 |
               png[at + 3];
    };
    std::vector<uint8_t> idat;
    std::string order;
    // The chunks start after the 8 bytes of signature. Each has 4 bytes of length, 4 of type, the
    // data and 4 of CRC, so 12 + length in all.
    size_t at = 8;
    while (at + 12 <= png.size()) {
        size_t length = u32(at);
        if (at + 12 + length > png.size()) return {};
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the size of length + 4.
        if (crc32(0, png.data() + at + 4, static_cast<uInt>(length + 4)) != u32(at + 8 + length)) return {};
        std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        if (type == "IDAT")
            idat.insert(idat.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + length));
        // The second letter stands for the chunk: H, D or E. Repeats of the same letter are kept
        // once, so any number of IDAT chunks in a row still gives HDE.
        if (order.empty() || order.back() != type[1]) order += type[1];
        at += 12 + length;
    }
    if (order != "HDE" || at != png.size()) return {};  // IHDR, IDAT..., IEND, nothing after
    // The width is at byte 16 and the height at 20, after the signature and IHDR's own length and
    // type. Each row has one filter byte in front: 101 pixels take 304 bytes.
    std::vector<uint8_t> rows(static_cast<size_t>(u32(20)) * (u32(16) * 3 + 1));  // height * (1 + width * 3)
    uLongf size = rows.size();
    // size goes in as the room available and comes out as the bytes written, so both a stream that
    // is too long and one that is too short are caught.
    if (uncompress(rows.data(), &size, idat.data(), idat.size()) != Z_OK || size != rows.size()) return {};
    return rows;
}

CaptureImage Noise(int w, int h) {
    CaptureImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3), {}};
    // Random bytes hardly compress, so the output stays about as large as the input.
    std::mt19937 rng(static_cast<unsigned>(w * 31 + h));
    for (auto& b : img.rgb) b = static_cast<uint8_t>(rng());
    return img;
}

// Rows repeating every 7: deflate reaches back across band joins.
CaptureImage RepeatingRows(int w, int h) {
    CaptureImage noise = Noise(w, 7), img{w, h, {}, {}};
    for (int y = 0; y < h; ++y)
        img.rgb.insert(img.rgb.end(), noise.rgb.begin() + static_cast<long>(y % 7) * w * 3,
                       noise.rgb.begin() + static_cast<long>(y % 7 + 1) * w * 3);
    return img;
}

CaptureImage Flat(int w, int h) {
    return {w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0xC8), {}};
}

TEST(Capture, PngRoundTripsExactlyAtBothSpeeds) {
    struct Case {
        const char* name;
        CaptureImage image;
    };
    // One row, one column, a few rows, many; odd widths; noise in several
    // pieces (one piece is about 1 MiB of rows).
    std::vector<Case> cases = {
        {"1x1", Pattern(1, 1)},
        {"flat 1x1", Flat(1, 1)},
        {"3x2", Pattern(3, 2)},
        {"37x3", Noise(37, 3)},
        {"flat 1x5", Flat(1, 5)},
        {"37x23", Pattern(37, 23)},
        {"1001x6", Noise(1001, 6)},
        {"flat 1283x777", Flat(1283, 777)},
        {"37x777 repeating", RepeatingRows(37, 777)},
        {"640x480 repeating", RepeatingRows(640, 480)},
        {"1283x1250 noise", Noise(1283, 1250)},
    };
    // The game's writer as captures use it, in pieces of one and two rows,
    // on one thread and on three; and libpng's defaults.
    struct Way {
        const char* name;
        PngEncoder::Speed speed;
        PngEncodeOptions options;
    };
    const Way ways[] = {
        {"fast", PngEncoder::Speed::Fast, {}},
        {"fast, pieces of a row, 3 threads", PngEncoder::Speed::Fast, {.threads = 3, .pieceRows = 1}},
        {"fast, pieces of 2 rows, 1 thread", PngEncoder::Speed::Fast, {.threads = 1, .pieceRows = 2}},
        {"default", PngEncoder::Speed::LibraryDefault, {}},
    };
    // With pieces of about 1 MiB, 1283 x 1250 noise is 4.6 MiB of rows and is split, while 640 x
    // 480 is 0.9 MiB and fits in one.
    for (const Case& c : cases) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(c.name) + " " + way.name);
            std::vector<uint8_t> bytes = PngEncoder::EncodeToMemory(c.image, way.speed, way.options);
            CaptureImage back = Decode(bytes);
            EXPECT_EQ(back.width, c.image.width);
            EXPECT_EQ(back.height, c.image.height);
            EXPECT_TRUE(back.rgb == c.image.rgb);
            // Decoding alone would not show extra chunks or bytes after the end; this also demands
            // the plain IHDR, IDAT, IEND order.
            EXPECT_FALSE(InflatedRows(bytes).empty());
        }
    }
    EXPECT_TRUE(PngEncoder::EncodeToMemory(CaptureImage{}).empty());
    // 4 x 4 pixels need 48 bytes, so 47 are refused and nothing is encoded.
    EXPECT_TRUE(PngEncoder::EncodeToMemory(CaptureImage{4, 4, std::vector<uint8_t>(47), {}}).empty());
}

// Rows of five kinds, each packing best under one filter: each row gets that
// filter and the picture reads back exactly (101 pixels a row: the last
// bytes are past the last sixteen).
TEST(Capture, EachRowGetsTheFilterThatSuitsIt) {
    const int w = 101, stride = w * 3, kindRows = 6;
    std::mt19937 rng(5);
    // Shared by all rows of the column kinds, so a byte there repeats or nearly repeats the one
    // above it.
    std::vector<uint8_t> stripes(static_cast<size_t>(stride));
    for (auto& b : stripes) b = static_cast<uint8_t>(rng());
    CaptureImage img{w, 5 * kindRows, std::vector<uint8_t>(static_cast<size_t>(stride) * 5 * kindRows), {}};
    for (int y = 0; y < img.height; ++y) {
        uint8_t* row = img.rgb.data() + static_cast<size_t>(y) * stride;
        // Null only for the first row of the image, which is of kind 0 and does not look at it.
        const uint8_t* above = y ? row - stride : nullptr;
        const int kind = y / kindRows;
        const auto shift = static_cast<uint8_t>(rng());
        const int level = 1 + static_cast<int>(rng() % 20);
        // The first three bytes are noise in the kinds that use neighbours, as they have no pixel
        // to their left; this also keeps row[i - 3] inside the row. In the last kind, the left
        // half equals the row above and the right half equals the pixel to the left, and Paeth
        // predicts both exactly, while up or sub suits only one half.
        for (int i = 0; i < stride; ++i) {
            uint8_t& v = row[i];
            if (kind == 0)
                v = static_cast<uint8_t>(rng() % 5 - 2);  // faint noise around 0
            else if (kind == 2)
                v = static_cast<uint8_t>(y % 2 ? -level : level);  // one value a row, around 0
            else if ((kind == 3 && y % kindRows == 0) || i < 3)
                v = static_cast<uint8_t>(rng());  // noise
            else if (kind == 1)
                v = static_cast<uint8_t>(stripes[static_cast<size_t>(i)] + (rng() % 3 == 0));  // columns
            else if (kind == 3)
                v = static_cast<uint8_t>((row[i - 3] + above[i]) >> 1);  // the mean of left and above
            else
                v = i < stride / 2 ? stripes[static_cast<size_t>(i)] : shift;  // columns, then rows
        }
    }
    std::vector<uint8_t> bytes = PngEncoder::EncodeToMemory(img);
    EXPECT_TRUE(Decode(bytes).rgb == img.rgb);
    std::vector<uint8_t> rows = InflatedRows(bytes);
    // Row y starts at (stride + 1) * y, and its first byte is the number of its filter.
    ASSERT_EQ(rows.size(), static_cast<size_t>(stride + 1) * img.height);
    // The check starts at the second row of each kind, since the first one follows a row of
    // another kind, or none, and may pack better another way.
    const int expected[5] = {0, 2, 1, 3, 4};  // none, up, sub, average, Paeth
    for (int kind = 0; kind < 5; ++kind)
        for (int y = kind * kindRows + 1; y < (kind + 1) * kindRows; ++y)
            EXPECT_EQ(rows[static_cast<size_t>(stride + 1) * y], expected[kind]) << "row " << y;
}

// Seven rows of noise repeated pack into little more than the seven rows
// once: deflate reaches back across rows.
TEST(Capture, FastPngBandsKeepTheCompressionOfOneStream) {
    std::vector<uint8_t> bytes = PngEncoder::EncodeToMemory(RepeatingRows(640, 100));
    // The limit is twice the 13,440 bytes of seven rows, 26,880, against 192,000 bytes of pixels
    // in all. Seven rows also fit in deflate's window of 32 KiB, so a repeat can always be
    // reached.
    EXPECT_LT(bytes.size(), 2 * 640u * 3 * 7);
}

TEST(Capture, AsyncEncodeWritesOffTheMainThreadAndAnswersOnALaterFrame) {
    World world;
    CaptureImage img = Pattern(1200, 900);
    std::string path = TempPath("async.png");
    std::filesystem::remove(path);
    std::thread::id callbackThread;
    uint64_t callbackFrame = 0;
    bool okSeen = false;
    // Moves the frame count off 0, so that 0 in callbackFrame can only mean that the callback has
    // not run.
    world.Step();
    uint64_t asked = world.FrameCount();
    // The callback writes to locals by reference, so the Step that delivers it has to happen
    // before the test ends.
    PngEncoder::EncodeAsync(img, path, [&](bool ok) {
        callbackThread = std::this_thread::get_id();
        callbackFrame = world.FrameCount() + 1;  // runs at the start of the next Step
        okSeen = ok;
    });
    // Waits for the file to be written, not for the answer, which stays queued until the next
    // Step.
    PngEncoder::WaitIdle();
    EXPECT_EQ(callbackFrame, 0u);  // nothing arrives outside a frame
    world.Step();
    EXPECT_TRUE(okSeen);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_GT(callbackFrame, asked);
    auto bytes = Files::ReadFile(path, Files::kPictureLimit);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(Decode(*bytes).rgb == img.rgb);

    // A folder that cannot be written reports failure.
    bool answered = false, failed = false;
    PngEncoder::EncodeAsync(img, "/nonexistent-dir/x.png", [&](bool ok) {
        answered = true;
        failed = !ok;
    });
    PngEncoder::WaitIdle();
    world.Step();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(failed);
}

TEST(Files, PicturesGoUnderTheUsersPicturesFolderAndNamesStayInside) {
    const char* old = std::getenv("XDG_PICTURES_DIR");
    // Copied at once, because setenv and unsetenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_PICTURES_DIR", "/tmp/velumi-pics", 1);
    EXPECT_EQ(Files::PicturesDir(), "/tmp/velumi-pics/Velumi");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(Files::PicturesDir(), std::string(std::getenv("HOME")) + "/Pictures/Velumi");
    // If the variable was not set before, it simply stays unset.
    if (old) setenv("XDG_PICTURES_DIR", saved.c_str(), 1);

    EXPECT_EQ(Files::PathIn("/d", "Screenshot_1.png"), "/d/Screenshot_1.png");
    // Anything but a plain file name gives an empty path: no name at all, the dot names, and names
    // with a slash.
    for (const char* bad : {"", ".", "..", "../x.png", "a/b.png", "/etc/passwd"})
        EXPECT_EQ(Files::PathIn("/d", bad), "") << bad;

    std::string path = TempPath("bytes.bin");
    ASSERT_TRUE(Files::WriteFile(path, {1, 2, 3}));
    // A file exactly as long as the limit is still read.
    EXPECT_EQ(*Files::ReadFile(path, 3), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(Files::ReadFile(path + ".none", 3));
}

}  // namespace

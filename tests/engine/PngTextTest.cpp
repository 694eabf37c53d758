/*
 * Checks how texts are put into a PNG and found again by keyword. PngEncoder packs generated
 * pictures, and both PngText::Find and libpng read them back, so the writer is held against an
 * independent reader. Compressed and malformed iTXt chunks are built by hand in WithChunkBody and
 * spliced into an encoded picture. Find must tell apart a text that is there, one that is missing
 * and data that does not hold together.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/PngEncoder.h"
#include "engine/PngText.h"

using engine::CaptureImage;
using engine::PngEncoder;
using engine::PngText;

namespace {

CaptureImage Gradient(int w, int h) {
    CaptureImage img;
    img.width = w;
    img.height = h;
    img.rgb.resize(static_cast<size_t>(w) * h * 3);
    // The value wraps at 256, and the slow second term keeps the pattern from simply repeating: i
    // = 100 gives 700 + 1 = 701, stored as 189.
    for (size_t i = 0; i < img.rgb.size(); ++i) img.rgb[i] = static_cast<uint8_t>(i * 7 + i / 97);
    return img;
}

// What libpng itself reads: the pixels and every text chunk.
struct LibpngView {
    bool ok = false;
    std::vector<uint8_t> rgb;
    std::vector<std::pair<std::string, std::string>> texts;
};

// Where libpng's reading stands; the bytes are borrowed and must outlive the read.
struct Source {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

void ReadFromVector(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in ReadWithLibpng, so the copy below never
    // runs past the vector.
    if (src->at + length > src->bytes->size()) png_error(png, "short");
    std::memcpy(out, src->bytes->data() + src->at, length);
    src->at += length;
}

LibpngView ReadWithLibpng(const std::vector<uint8_t>& bytes) {
    LibpngView view;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Source src{&bytes};
    // A libpng error in any later call lands here. Both structs are made before this point and
    // stay unchanged until they are destroyed, so their pointers still hold after the jump. The
    // view returned is a new one with ok false, not the half-filled one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_read_fn(png, &src, ReadFromVector);
    png_read_info(png, info);
    const size_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // No transforms are set, so the rows fit only if the file holds 8-bit RGB without interlacing.
    view.rgb.resize(w * h * 3);
    for (size_t y = 0; y < h; ++y) png_read_row(png, view.rgb.data() + y * w * 3, nullptr);
    // Reads the chunks after the pixels too, so texts placed there would also be counted.
    png_read_end(png, info);
    png_textp text = nullptr;
    int count = png_get_text(png, info, &text, nullptr);
    // The strings belong to info and must be copied before it is destroyed. libpng fills
    // itxt_length for iTXt chunks only; a tEXt chunk would come out empty here.
    for (int i = 0; i < count; ++i)
        view.texts.emplace_back(text[i].key, std::string(text[i].text, text[i].itxt_length));
    png_destroy_read_struct(&png, &info, nullptr);
    view.ok = true;
    return view;
}

// A PNG whose only text is a hand-made iTXt chunk with this body after the keyword's end.
std::vector<uint8_t> WithChunkBody(const std::string& keyword, const std::vector<uint8_t>& afterKeyword) {
    std::vector<uint8_t> png = PngEncoder::EncodeToMemory(Gradient(4, 3));
    std::vector<uint8_t> data(keyword.begin(), keyword.end());
    data.push_back(0);
    data.insert(data.end(), afterKeyword.begin(), afterKeyword.end());
    std::vector<uint8_t> chunk;
    auto put = [&chunk](uint32_t v) {
        // PNG numbers are big-endian: 12 is written as 0, 0, 0, 12.
        for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<uint8_t>(v >> s));
    };
    // The length counts the data alone: "velumi", its zero byte and a body of five make 12.
    put(static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), {'i', 'T', 'X', 't'});
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length, hence the 4. It has to be right, or
    // Find could refuse the chunk for its checksum and not for the fault under test.
    put(static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
    // The signature takes 8 bytes and the IHDR chunk 25, so the new chunk lands right behind them.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

std::vector<uint8_t> Compressed(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<uint8_t> out(size);
    // On entry size is the room in the buffer, on return the packed length. The output has the
    // zlib wrapper, as iTXt requires.
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

}  // namespace

TEST(PngText, TextsRideInBothEncodersAndLibpngReadsThemWithThePicture) {
    for (auto speed : {PngEncoder::Speed::Fast, PngEncoder::Speed::LibraryDefault}) {
        CaptureImage img = Gradient(37, 29);
        const std::string recipe = "{\"velumi\":1,\"name\":\"Yuna ユナ\"}";
        img.texts = {{"velumi", recipe}, {"Software", "Velumi"}};
        std::vector<uint8_t> png = PngEncoder::EncodeToMemory(img, speed);
        PngText::Result found = PngText::Find(png, "velumi", 1024);
        ASSERT_EQ(found.status, PngText::Status::Found) << found.reason;
        EXPECT_EQ(found.text, recipe);
        EXPECT_EQ(PngText::Find(png, "Software", 1024).text, "Velumi");
        LibpngView view = ReadWithLibpng(png);
        ASSERT_TRUE(view.ok);
        EXPECT_EQ(view.rgb, img.rgb);
        ASSERT_EQ(view.texts.size(), 2u);
        EXPECT_EQ(view.texts[0], std::make_pair(std::string("velumi"), recipe));
    }
}

TEST(PngText, ABadKeywordLeavesThePictureWithoutTexts) {
    for (const char* keyword : {"", " lead", "trail ", "two  spaces", "tab\there"}) {
        std::vector<uint8_t> png = PngEncoder::EncodeToMemory(Gradient(4, 4));
        const std::vector<uint8_t> before = png;
        // The good entry comes first, so a picture left unchanged proves that nothing is inserted
        // unless every keyword is valid.
        std::vector<engine::PngTextEntry> entries = {{"velumi", "fine"}, {keyword, "x"}};
        EXPECT_FALSE(PngText::Insert(png, entries)) << keyword;
        EXPECT_EQ(png, before) << keyword;
    }
    EXPECT_FALSE(PngText::ValidKeyword(std::string(80, 'k')));
    EXPECT_TRUE(PngText::ValidKeyword(std::string(79, 'k')));
}

TEST(PngText, CompressedTextIsInflatedWithinTheLimit) {
    const std::string text(5000, 'a');
    // Compression flag 1, method 0, then an empty language tag and an empty translated keyword,
    // each just its zero byte.
    std::vector<uint8_t> body = {1, 0, 0, 0};
    const std::vector<uint8_t> packed = Compressed(text);
    body.insert(body.end(), packed.begin(), packed.end());
    std::vector<uint8_t> png = WithChunkBody("velumi", body);
    EXPECT_EQ(PngText::Find(png, "velumi", 5000).text, text);
    // A small chunk that inflates past the limit is refused without inflating it all.
    EXPECT_EQ(PngText::Find(png, "velumi", 4999).status, PngText::Status::Damaged);
}

TEST(PngText, WhatDoesNotHoldTogetherIsDamagedAndAPictureWithoutTheTextIsMissing) {
    CaptureImage img = Gradient(16, 16);
    img.texts = {{"velumi", "{\"velumi\":1}"}};
    const std::vector<uint8_t> good = PngEncoder::EncodeToMemory(img);
    // After the first 33 bytes come length and type (8), the keyword with its zero (7) and the
    // four bytes before the text, which makes 52.
    const size_t textAt = 33 + 8 + 7 + 4;  // the first byte of the text

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        PngText::Status status;
    };
    std::vector<Case> cases;
    cases.push_back({"no picture at all", {'{', '}'}, PngText::Status::Damaged});
    auto flipped = good;
    // Turns the opening brace 0x7B into 0x5B, still valid UTF-8, so the checksum is what gives the
    // change away.
    flipped[textAt] ^= 0x20;
    cases.push_back({"a changed byte of the text", flipped, PngText::Status::Damaged});
    cases.push_back({"cut inside the text chunk", std::vector<uint8_t>(good.begin(), good.begin() + 50),
                     PngText::Status::Damaged});
    // The text is 12 bytes and the chunk's data 7 + 4 + 12 = 23; changing the highest length byte
    // makes that 0x7F000017.
    auto huge = good;
    huge[33] = 0x7F;  // the text chunk's length, far past the end
    cases.push_back({"a length past the end", huge, PngText::Status::Damaged});
    cases.push_back(
        {"not UTF-8", WithChunkBody("velumi", {0, 0, 0, 0, 'a', 0xC3, 0x28}), PngText::Status::Damaged});
    cases.push_back(
        {"an unknown compression", WithChunkBody("velumi", {2, 0, 0, 0, 'a'}), PngText::Status::Damaged});
    // The data ends inside the language tag, before the zero that would close it.
    cases.push_back(
        {"no translated keyword", WithChunkBody("velumi", {0, 0, 'e', 'n'}), PngText::Status::Damaged});
    cases.push_back({"compressed text that is not deflate", WithChunkBody("velumi", {1, 0, 0, 0, 1, 2, 3}),
                     PngText::Status::Damaged});
    // The wanted keyword is a prefix of this one, so the whole keyword must match.
    cases.push_back(
        {"another keyword only", WithChunkBody("velumix", {0, 0, 0, 0, 'a'}), PngText::Status::Missing});
    cases.push_back({"no texts", PngEncoder::EncodeToMemory(Gradient(8, 8)), PngText::Status::Missing});
    for (const Case& c : cases) {
        PngText::Result r = PngText::Find(c.bytes, "velumi", 1024);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.reason;
        EXPECT_FALSE(r.reason.empty()) << c.what;
    }
    // The limit is inclusive: the text has 12 bytes, so 11 is too small and 12 is enough.
    EXPECT_EQ(PngText::Find(good, "velumi", 11).status, PngText::Status::Damaged);
    EXPECT_EQ(PngText::Find(good, "velumi", 12).status, PngText::Status::Found);
}

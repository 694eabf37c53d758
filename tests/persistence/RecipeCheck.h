#pragma once

// What must hold for any bytes handed to the recipe reader, shared by the
// fuzz target and the corpus test: nothing crashes, a refusal says why, and
// a recipe that is read writes back to a text that reads back the same.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PngEncoder.h"
#include "engine/PngText.h"
#include "persistence/Recipe.h"

namespace recipe_check {

inline Recipe::Catalogue Catalogue() {
    Recipe::Catalogue c;
    c.baseItems = {15, 45, 20, 38, 33, 54, 65, 53, 145, 102, 72, 76, 54, 107, 60, 79};
    c.acc = 133;
    c.etc = 59;
    c.decos = 60;
    c.textImages = 40;
    c.patterns = 20;
    c.frames = {0, 20, 20, 20};
    c.places = {0, 5, 6, 8};
    return c;
}

// A small picture carrying the text, as the game's captures carry recipes.
inline std::vector<uint8_t> PictureWith(const std::string& text) {
    engine::CaptureImage image;
    image.width = 2;
    image.height = 2;
    image.rgb.assign(12, 0x80);
    image.texts = {{Recipe::kKeyword, text}};
    return engine::PngEncoder::EncodeToMemory(image);
}

// Empty when all holds, else what did not.
inline std::string Fault(std::span<const uint8_t> bytes) {
    const Recipe::Catalogue catalogue = Catalogue();
    std::string text;
    if (engine::PngText::IsPng(bytes)) {
        engine::PngText::Result found = engine::PngText::Find(bytes, Recipe::kKeyword, Recipe::kMaxTextBytes);
        if (found.status != engine::PngText::Status::Found) return found.reason.empty() ? "no reason" : "";
        if (found.text.size() > Recipe::kMaxTextBytes) return "a text past the limit was handed out";
        text = found.text;
    } else {
        text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    Recipe::ReadResult read = Recipe::Read(text, catalogue);
    if (read.status != Recipe::Status::Ok) return read.reason.empty() ? "a refusal without a reason" : "";

    const std::string written = read.recipe.Write();
    Recipe::ReadResult again = Recipe::Read(written, catalogue);
    if (again.status != Recipe::Status::Ok) return "what was written does not read back: " + again.reason;
    if (again.recipe.Write() != written) return "what was written reads back different";
    // And the same through a picture.
    engine::PngText::Result inPicture =
        engine::PngText::Find(PictureWith(written), Recipe::kKeyword, Recipe::kMaxTextBytes);
    if (inPicture.status != engine::PngText::Status::Found || inPicture.text != written)
        return "the written recipe does not come back out of a picture";
    return "";
}

}  // namespace recipe_check

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A text the picture's PNG carries: its keyword and its UTF-8 text.
struct PngTextEntry {
    std::string keyword;
    std::string text;
};

// A picture read back from the renderer: tightly packed RGB rows, top row first.
struct CaptureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    // Written into the PNG as text chunks (PngText).
    std::vector<PngTextEntry> texts;

    bool Empty() const { return width <= 0 || height <= 0 || rgb.empty(); }
};

}  // namespace engine

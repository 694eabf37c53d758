#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture read back from the renderer: tightly packed RGB rows, top row first.
struct CaptureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    // Texts the PNG carries (iTXt chunks, UTF-8), written before the pixels.
    struct Text {
        std::string keyword;  // 1 to 79 printable Latin-1 characters
        std::string text;
    };
    std::vector<Text> texts;

    bool Empty() const { return width <= 0 || height <= 0 || rgb.empty(); }
};

}  // namespace engine

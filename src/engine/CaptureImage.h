#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A picture read back from the renderer: tightly packed RGB rows, top row first.
struct CaptureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    bool Empty() const { return width <= 0 || height <= 0 || rgb.empty(); }
};

}  // namespace engine

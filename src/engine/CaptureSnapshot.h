#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct DecodedPicture;

// What a camera sees, taken on the main thread so that the picture can be
// drawn anywhere else: the draws in order, each a picture over a rectangle
// mapped to the output, with its tint and clip. Pictures are shared with the
// game, never copied: pixels made in memory, the pixels the renderer decoded,
// and only a picture file that nobody holds decoded is decoded by whoever draws.
struct CaptureSnapshot {
    struct Source {
        int width = 0;
        int height = 0;
        std::shared_ptr<const std::vector<uint8_t>> rgba;  // width * height * 4, top row first
        std::shared_ptr<const DecodedPicture> decoded;     // the file's pixels, when decoded already
        std::string path;                                  // a picture file, when there are no pixels
    };
    struct Clip {
        int x = 0, y = 0, w = 0, h = 0;
        bool on = false;
    };
    struct Draw {
        bool clear = false;  // fills the whole output with the colour
        int source = -1;
        Affine toScreen;    // local units to output pixels (y down)
        Vec2 centre, half;  // the local rectangle the picture covers (y up)
        uint8_t r = 255, g = 255, b = 255, a = 255;
        Clip clip;
    };

    int width = 0;
    int height = 0;
    std::vector<Source> sources;
    std::vector<Draw> draws;

    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine

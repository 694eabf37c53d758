#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture: its native size and where its pixels come from (a PNG file, or
// RGBA pixels made in memory). Pixels of a file are loaded by the renderer.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::string path;
    std::shared_ptr<const std::vector<uint8_t>> rgba;  // width * height * 4, when made in memory

    static std::shared_ptr<const Sprite> FromFile(std::string name, std::string path, int width, int height);
    static std::shared_ptr<const Sprite> FromPixels(std::string name, int width, int height,
                                                    std::vector<uint8_t> rgba);
    // A plain picture of one colour (tests, placeholders).
    static std::shared_ptr<const Sprite> Solid(std::string name, int width, int height, uint8_t r = 255,
                                               uint8_t g = 255, uint8_t b = 255, uint8_t a = 255);
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The part of a picture that shows: the smallest pixel rectangle holding every
// pixel that is not (nearly) transparent. x and y count from the top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// A picture: its native size and where its pixels come from (a PNG file, or
// RGBA pixels made in memory). Pixels of a file are loaded by the renderer.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::string path;
    std::shared_ptr<const std::vector<uint8_t>> rgba;  // width * height * 4, when made in memory
    // The part that shows, at the native size, when the content knows it:
    // the pixels need not be decoded to fit the picture into a cell.
    std::optional<PixelRect> visible;

    static std::shared_ptr<const Sprite> FromFile(std::string name, std::string path, int width, int height,
                                                  std::optional<PixelRect> visible = std::nullopt);
    static std::shared_ptr<const Sprite> FromPixels(std::string name, int width, int height,
                                                    std::vector<uint8_t> rgba);
    // A plain picture of one colour (tests, placeholders).
    static std::shared_ptr<const Sprite> Solid(std::string name, int width, int height, uint8_t r = 255,
                                               uint8_t g = 255, uint8_t b = 255, uint8_t a = 255);
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine

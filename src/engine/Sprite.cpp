/*
 * Builds shared, read-only Sprite objects from a file path or from RGBA bytes in memory; the file
 * route only records the path and decodes nothing, while the solid-colour route fills a buffer and
 * hands it to the in-memory route.
 */
#include "engine/Sprite.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::FromFile(std::string name, std::string path, int width, int height,
                                               std::optional<PixelRect> visible) {
    auto s = std::make_shared<Sprite>();
    s->visible = visible;
    s->name = std::move(name);
    s->path = std::move(path);
    s->width = width;
    s->height = height;
    return s;
}

std::shared_ptr<const Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                                 std::vector<uint8_t> rgba) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    s->rgba = std::make_shared<const std::vector<uint8_t>>(std::move(rgba));
    return s;
}

std::shared_ptr<const Sprite> Sprite::Solid(std::string name, int width, int height, uint8_t r, uint8_t g,
                                            uint8_t b, uint8_t a) {
    // Widening the width first makes the whole product a size_t instead of an int; a 2 by 3
    // picture takes 24 bytes.
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return FromPixels(std::move(name), width, height, std::move(px));
}

}  // namespace engine

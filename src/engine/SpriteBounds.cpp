/*
 * Finds the smallest rectangle of a sprite that shows, trying the cheapest source first: bounds
 * the sprite carries, then its pixels in memory, then its file. Results for files go into a map
 * shared by all callers under a mutex. Where the pixels cannot be had, the whole picture counts as
 * visible.
 */
#include "engine/SpriteBounds.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The limits start inside out, so the first visible pixel sets all four. The pitch is in bytes and
// may be larger than width * 4.
PixelRect Scan(const uint8_t* rgba, int width, int height, int pitch) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] < kVisibleAlpha) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // Both edges are inclusive, hence the + 1: columns 3 to 5 are 3 wide.
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

PixelRect FromFile(const Sprite& sprite) {
    PixelRect whole{0, 0, sprite.width, sprite.height};
    std::string reason;
    auto bytes = Files::ReadFile(sprite.path, Files::kPictureLimit, &reason, nullptr);
    if (!bytes) {
        Log::Warning("Picture " + sprite.path + " cannot be read for its bounds: " + reason);
        return whole;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes IMG_Load_RW close rw even when decoding fails, so only the surfaces are freed
    // here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Warning("Picture " + sprite.path + " cannot be decoded for its bounds");
        return whole;
    }
    PixelRect found = Scan(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    // The manifest's size is the one the game draws at; a file of another size is scaled to it.
    if (!found.Empty() && (rgba->w != sprite.width || rgba->h != sprite.height) && rgba->w > 0 &&
        rgba->h > 0) {
        // A file 200 wide drawn at 100 has sx 0.5: x 51 becomes 25 (truncated) and w 101 becomes
        // 51 (rounded). A visible part keeps at least one pixel each way.
        float sx = static_cast<float>(sprite.width) / static_cast<float>(rgba->w);
        float sy = static_cast<float>(sprite.height) / static_cast<float>(rgba->h);
        found = {static_cast<int>(static_cast<float>(found.x) * sx),
                 static_cast<int>(static_cast<float>(found.y) * sy),
                 std::max(1, static_cast<int>(static_cast<float>(found.w) * sx + 0.5f)),
                 std::max(1, static_cast<int>(static_cast<float>(found.h) * sy + 0.5f))};
    }
    SDL_FreeSurface(rgba);
    return found;
}

}  // namespace

PixelRect VisibleBounds(const Sprite& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0) return {};
    if (sprite.visible) return *sprite.visible;
    if (sprite.rgba) {
        if (sprite.rgba->size() < static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) * 4)
            return {0, 0, sprite.width, sprite.height};
        return Scan(sprite.rgba->data(), sprite.width, sprite.height, sprite.width * 4);
    }
    if (sprite.path.empty()) return {0, 0, sprite.width, sprite.height};
    static std::mutex lock;
    static std::map<std::string, PixelRect> known;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (auto it = known.find(sprite.path); it != known.end()) return it->second;
    }
    // Decoding runs without the lock, so other lookups do not wait. Two threads may decode the
    // same file; emplace then keeps the first result.
    PixelRect found = FromFile(sprite);
    std::lock_guard<std::mutex> hold(lock);
    known.emplace(sprite.path, found);
    return found;
}

}  // namespace engine

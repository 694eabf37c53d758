#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/CaptureImage.h"
#include "engine/CaptureSnapshot.h"

namespace engine {

// Draws a camera's snapshot into an RGB picture in software, with one rule
// for every pixel: its centre is mapped back into the picture it shows, and
// if it falls inside, the four texels around it are filtered (as the
// window's renderer filters), tinted and laid over what is there. The rule
// reads nothing but the pixel's own place, so the picture drawn in bands side
// by side is exactly the picture drawn in one pass. (SDL's software renderer
// is no base for this: it works out a clipped, scaled copy from the clipped
// rectangle, so a picture cut at a band's edge samples other texels, and it
// filters only the copies it draws unblended.)
class CaptureRaster {
public:
    // Rows per band when the picture is cut; the band workers take them as they free up.
    static constexpr int kBandRows = 64;

    // In one pass on the calling thread.
    static CaptureImage DrawOnePass(const CaptureSnapshot& snapshot);
    // In bands on the band workers and the calling thread; returns when done.
    static CaptureImage Draw(const CaptureSnapshot& snapshot);
    // On the capture thread; done gets the picture (empty on failure) on the
    // main thread, at the start of a later frame of the world current now.
    static void DrawAsync(CaptureSnapshot snapshot, std::function<void(CaptureImage)> done);

    // A snapshot drawn by the same rule over a clear picture instead of an
    // opaque one, its alpha kept: what several layers come to as one picture.
    // RGBA bytes, top row first, with colours as Sprite::FromPixels takes
    // them (Straight) or multiplied by their alpha (Premultiplied, which is
    // what the drawing keeps: no rounding on the way out). Where nothing
    // shows, every byte is 0. A clear draw fills with its colour and alpha.
    // In bands on the band workers and the calling thread, so it may be
    // called from any thread; empty for an empty snapshot.
    enum class Alpha : uint8_t { Straight, Premultiplied };
    struct Rgba {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // width * height * 4
        bool Empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    };
    static Rgba DrawRgba(const CaptureSnapshot& snapshot, Alpha alpha = Alpha::Straight);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/CaptureImage.h"

namespace engine {

// Writes captures as PNG. The game's own settings (level 1, the Up filter,
// run-length matching) are several times faster than libpng's defaults on
// screen pictures for a couple of percent more bytes.
class PngEncoder {
public:
    enum class Speed { Fast, LibraryDefault };

    // Encodes on the calling thread; empty on failure.
    static std::vector<uint8_t> EncodeToMemory(const CaptureImage& image, Speed speed = Speed::Fast);
    static bool Encode(const CaptureImage& image, const std::string& path, Speed speed = Speed::Fast);

    // Encodes and writes on the encoder thread, so a capture never stalls a
    // frame. done(ok) runs on the main thread, at the start of a later frame of
    // the world that was current when this was called.
    static void EncodeAsync(CaptureImage image, std::string path, std::function<void(bool ok)> done);
    // Blocks until every queued encode has been written (shutdown, tests).
    static void WaitIdle();
    static bool Busy();
};

}  // namespace engine

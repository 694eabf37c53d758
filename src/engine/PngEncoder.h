#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/CaptureImage.h"

namespace engine {

// Writes captures as PNG. Fast is the game's own writer: every row gets the Up
// filter, and the picture is cut into up to four horizontal bands that deflate
// at level 5 side by side, each band primed with the last 32 KiB before it so
// the joined stream packs almost as if it were one. On 2160x3840 captures with
// a few hundred sprites that is 7-8 times faster than libpng's defaults for
// about the same bytes (flat art smaller, shaded art +0.1%). Paeth or Sub, or
// choosing per row, packed worse on that art; level 4 was faster but shaded
// art grew by 5%; level 6 took nearly twice as long for 4% fewer bytes on
// shaded art.
// LibraryDefault is libpng with its defaults, the yardstick.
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
    // The same with a writer of the caller's own, run on the encoder thread
    // with the encoded bytes (a name chosen only when the file is written).
    // done gets what the writer answered: on success the path, else the reason.
    struct Written {
        bool ok = false;
        std::string text;
    };
    using Writer = std::function<Written(const std::vector<uint8_t>& bytes)>;
    static void EncodeAsync(CaptureImage image, Writer write, std::function<void(const Written&)> done);
    // Blocks until every queued encode has been written (shutdown, tests).
    static void WaitIdle();
    static bool Busy();
};

}  // namespace engine

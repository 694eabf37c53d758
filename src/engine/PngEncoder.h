#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/CaptureImage.h"

namespace engine {

// How the game's own writer spreads its work; the defaults are what captures use.
struct PngEncodeOptions {
    // Threads packing at once; 0: as many as the capture workers (the cores
    // this process may use, at most 8).
    int threads = 0;
    // Rows packed as one piece; 0: about 1 MiB of filtered rows. The bytes
    // written depend on this, never on the threads (a build without SSE2
    // chooses filters from whole rows, so its bytes differ slightly).
    int pieceRows = 0;
};

// Writes captures as PNG. Fast is the game's own writer: each row gets
// whichever of the five filters leaves the smallest sum of |signed byte|
// (with SSE2, summed over half of each row's bytes), and the rows are cut
// into pieces of about 1 MiB that libdeflate packs side by side at kLevel,
// joined into one zlib stream (PngEncoderStream); a piece starts without the
// data before it, which costs about 0.1%. On the 2160x3840 captures of a full
// board and of the dressed editor that writes 0.8-1.5% fewer bytes than
// libpng's defaults, 6 times faster on two cores. Choosing the filter per
// row took 6% (board) and 2.6% (editor) off the Up filter's bytes; zlib at
// level 5 on the same rows took 1.8 times as long for 3.5% more; libdeflate's
// level 4 was 9% faster than 5 for 2% more bytes, level 6 10% slower for
// 0.5% fewer.
// LibraryDefault is libpng with its defaults, the yardstick.
class PngEncoder {
public:
    enum class Speed { Fast, LibraryDefault };
    static constexpr int kLevel = 5;

    // Encodes on the calling thread (helped by the capture workers); empty on failure.
    static std::vector<uint8_t> EncodeToMemory(const CaptureImage& image, Speed speed = Speed::Fast,
                                               const PngEncodeOptions& options = {});
    static bool Encode(const CaptureImage& image, const std::string& path, Speed speed = Speed::Fast);
    // libpng on the calling thread at a zlib level (-1: libpng's own), with
    // libpng choosing each row's filter (the same guess as Fast); without the
    // picture's texts. For weighing the game's writer.
    static std::vector<uint8_t> EncodeWithLibpng(const CaptureImage& image, int level = -1);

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

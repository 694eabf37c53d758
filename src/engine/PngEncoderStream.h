#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct libdeflate_compressor;

namespace engine {

// The pieces of one deflate stream, each packed on its own so that pieces can
// be packed side by side. libdeflate packs a piece much faster than zlib and
// tighter, but it only writes whole streams: each ends with a block marked
// final, somewhere inside its last bits. Reading the piece back as a decoder
// would (the codes only, no output) finds that block, so its mark can be
// cleared and the piece ended on a byte boundary with an empty stored block,
// as zlib's sync flush ends one, and the next piece can follow it.
class PngEncoderStream {
public:
    // Where the last block of a raw deflate stream starts and where that block
    // ends, in bits from the first byte (bits counted from each byte's lowest).
    struct Ends {
        size_t finalBlock = 0;
        size_t end = 0;
    };
    // Empty when data is not one whole deflate stream (damaged, cut short, or
    // ended without a final block).
    static std::optional<Ends> FindEnds(const uint8_t* data, size_t size);

    // Turns a whole raw deflate stream into one that runs on into whatever is
    // written after it. False, leaving it as it was, when it cannot be read.
    static bool MakeJoinable(std::vector<uint8_t>& stream);

    // A packer for one thread at libdeflate's level (1 to 12), kept for the
    // pieces that thread packs.
    explicit PngEncoderStream(int level);
    ~PngEncoderStream();
    PngEncoderStream(const PngEncoderStream&) = delete;
    PngEncoderStream& operator=(const PngEncoderStream&) = delete;

    // Packs data as a raw deflate piece into out (replaced): a whole stream
    // when last, else joinable. Falls back to zlib at the nearest level when
    // libdeflate is unavailable or its stream cannot be read back, so this
    // only fails when zlib fails too.
    bool DeflatePiece(const uint8_t* data, size_t size, bool last, std::vector<uint8_t>& out);

private:
    int level_;
    libdeflate_compressor* compressor_;
};

}  // namespace engine

/*
 * Checks that raw deflate streams can be glued end to end and still inflate as one. Sample data is
 * packed by libdeflate or zlib, every stream but the last goes through MakeJoinable, and zlib's
 * inflate judges the joined bytes. The same check is then run on pieces that DeflatePiece packs
 * itself. The last test feeds in cut and malformed streams, which must be refused unchanged, and
 * random or bit-flipped ones, where at most the reported end is checked.
 */
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PngEncoderStream.h"

using engine::PngEncoderStream;

namespace {

using Bytes = std::vector<uint8_t>;

// Data of the three kinds a packer meets: text-like runs (dynamic codes),
// a few bytes (fixed codes), noise (stored blocks).
Bytes Words(size_t n, unsigned seed) {
    static const char* kWords[] = {"skin ", "hair ", "ribbon ", "boots ", "lens ", "frame ", "deco "};
    // The standard fixes mt19937's output, and a plain remainder picks the word, so a seed gives
    // the same bytes with every standard library.
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < n) {
        const char* w = kWords[rng() % 7];
        out.insert(out.end(), w, w + std::char_traits<char>::length(w));
    }
    out.resize(n);
    return out;
}

Bytes Noise(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

Bytes Libdeflate(const Bytes& data, int level) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    // The bound is the worst case for this size, so the one call below has room enough; it returns
    // the length really used.
    Bytes out(libdeflate_deflate_compress_bound(c, data.size()));
    out.resize(libdeflate_deflate_compress(c, data.data(), data.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

Bytes Zlib(const Bytes& data, int level, int strategy) {
    z_stream z{};
    // Negative window bits ask for raw deflate without zlib's header and checksum, the same form
    // libdeflate_deflate_compress writes.
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
    Bytes out(deflateBound(&z, data.size()) + 16);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Inflates a raw deflate stream with zlib; empty unless it ends exactly at its final block.
Bytes Inflate(const Bytes& stream, size_t expected) {
    z_stream z{};
    inflateInit2(&z, -15);
    // The spare byte lets output that is too long show up as a wrong size, and keeps next_out
    // non-null when nothing is expected.
    Bytes out(expected + 1);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    // If a piece in the middle still had its final bit set, inflate would report the end there and
    // leave the later pieces unread; avail_in catches that.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    out.resize(z.total_out);
    inflateEnd(&z);
    return whole ? out : Bytes{};
}

struct Packer {
    const char* name;
    std::function<Bytes(const Bytes&)> pack;
};

// Level 0 makes zlib store, and Z_FIXED keeps it from dynamic codes, so those block kinds do not
// depend on the packers' own choice.
std::vector<Packer> Packers() {
    return {
        {"libdeflate 1", [](const Bytes& d) { return Libdeflate(d, 1); }},
        {"libdeflate 5", [](const Bytes& d) { return Libdeflate(d, 5); }},
        {"libdeflate 12", [](const Bytes& d) { return Libdeflate(d, 12); }},
        {"zlib stored", [](const Bytes& d) { return Zlib(d, 0, Z_DEFAULT_STRATEGY); }},
        {"zlib fixed", [](const Bytes& d) { return Zlib(d, 6, Z_FIXED); }},
        {"zlib dynamic", [](const Bytes& d) { return Zlib(d, 9, Z_DEFAULT_STRATEGY); }},
    };
}

// Whole streams of every block kind, of every length up to 40 bytes (so
// that their last block ends at each bit of a byte) and of several blocks,
// joined three at a time, inflate to the three pieces one after another.
TEST(PngEncoderStream, JoinedStreamsInflateToTheirPiecesInOrder) {
    std::vector<Bytes> pieces;
    for (size_t n = 0; n <= 40; ++n) pieces.push_back(Words(n, static_cast<unsigned>(n)));
    pieces.push_back(Words(400000, 1));  // several blocks
    pieces.push_back(Noise(70000, 2));   // stored blocks
    Bytes mixed = Words(100000, 3), noise = Noise(30000, 4);
    // Noise between two halves of words gives a packer reason to change the kind of block within
    // one stream.
    mixed.insert(mixed.begin() + 50000, noise.begin(), noise.end());
    pieces.push_back(mixed);

    for (const Packer& packer : Packers()) {
        for (size_t i = 0; i + 2 < pieces.size(); ++i) {
            SCOPED_TRACE(std::string(packer.name) + " from piece " + std::to_string(i));
            Bytes joined, expected;
            for (size_t k = i; k < i + 3; ++k) {
                Bytes stream = packer.pack(pieces[k]);
                // The third stream keeps its final block, without which inflate would never report
                // the end.
                if (k < i + 2) {
                    ASSERT_TRUE(PngEncoderStream::MakeJoinable(stream));
                }
                joined.insert(joined.end(), stream.begin(), stream.end());
                expected.insert(expected.end(), pieces[k].begin(), pieces[k].end());
            }
            EXPECT_TRUE(Inflate(joined, expected.size()) == expected);
        }
    }
}

// Level 13 is past libdeflate's levels: zlib packs the pieces instead.
TEST(PngEncoderStream, ThePackerJoinsItsPiecesAtAnyLevel) {
    engine::LogCapture log;
    const Bytes words = Words(300000, 5), noise = Noise(20000, 6);
    for (int level : {1, 5, 9, 12, 13}) {
        SCOPED_TRACE("level " + std::to_string(level));
        PngEncoderStream packer(level);
        Bytes joined, piece, expected;
        for (int i = 0; i < 4; ++i) {
            const Bytes& data = i == 2 ? noise : words;
            // The piece still holds the previous call's bytes, so DeflatePiece must replace them;
            // if it appended, joined would repeat earlier pieces.
            ASSERT_TRUE(packer.DeflatePiece(data.data(), data.size(), i == 3, piece));
            joined.insert(joined.end(), piece.begin(), piece.end());
            expected.insert(expected.end(), data.begin(), data.end());
        }
        EXPECT_TRUE(Inflate(joined, expected.size()) == expected);
    }
    EXPECT_TRUE(engine::Log::WasLogged("libdeflate cannot pack at level 13; zlib packs the picture"));
}

// A stream that is cut short, damaged or not deflate at all is refused and
// left as it was; reading it never runs past its end.
TEST(PngEncoderStream, StreamsThatCannotBeReadAreRefusedUntouched) {
    const Bytes whole = Libdeflate(Words(200000, 7), 6);
    // Deflate reads bits from the low end: 0x07 is a final block of type 3, which is reserved.
    // 0x01 opens a final stored block, whose length 5 needs the complement 0xFFFA after it. The
    // last case is a well-formed empty stored block with its final bit clear and nothing
    // following.
    std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"reserved block type", {0x07}},
        {"cut in half", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
        {"last byte gone", Bytes(whole.begin(), whole.end() - 1)},
        {"stored length without its complement", {0x01, 0x05, 0x00, 0x05, 0x00, 1, 2, 3, 4, 5}},
        {"no final block", {0x00, 0x00, 0x00, 0xFF, 0xFF}},
    };
    for (auto& [name, stream] : cases) {
        SCOPED_TRACE(name);
        const Bytes before = stream;
        EXPECT_FALSE(PngEncoderStream::FindEnds(stream.data(), stream.size()));
        EXPECT_FALSE(PngEncoderStream::MakeJoinable(stream));
        EXPECT_TRUE(stream == before);
    }
    for (unsigned seed = 0; seed < 300; ++seed) {
        Bytes junk = Noise(1 + seed % 97, seed);
        // The result is ignored, as random bytes may happen to form a readable stream.
        PngEncoderStream::FindEnds(junk.data(), junk.size());
        Bytes flipped = whole;
        flipped[seed * 7919 % flipped.size()] ^= static_cast<uint8_t>(1u << (seed % 8));
        // A flipped bit may only change a literal and leave the stream readable, so both outcomes
        // pass. The end is counted in bits, hence the 8.
        if (auto ends = PngEncoderStream::FindEnds(flipped.data(), flipped.size())) {
            EXPECT_LE(ends->end, flipped.size() * 8);
        }
    }
}

}  // namespace

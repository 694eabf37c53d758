/*
 * Packs one piece of data as raw deflate and ends it so that another piece can follow.
 * DeflatePiece tries libdeflate first; a piece that is not the last then passes through
 * MakeJoinable, which gets two bit positions from FindEnds and patches the bytes there. FindEnds
 * steps through the blocks with a BitReader, building two Huffman codes for a compressed block and
 * passing over its symbols. When libdeflate gives nothing usable, zlib packs the same input from
 * the start. Pieces share no data, so they can be packed in any order but must be joined in
 * sequence.
 */
#include "engine/PngEncoderStream.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

// Bits of a deflate stream, lowest bit of each byte first, read through a
// 64-bit buffer: after Refill at least 56 bits can be peeked. Reading past
// the end gives zeros; Overrun says so.
class BitReader {
public:
    BitReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // The fast path ORs in eight bytes but counts just the whole ones that fit: with 13 bits
    // buffered, next_ moves (63 - 13) >> 3 = 6 bytes and count_ becomes 13 | 56 = 61. Bits of a
    // seventh byte may stay above count_; the next refill ORs the same values over them, so they
    // do no harm.
    void Refill() {
        if (std::endian::native == std::endian::little && next_ + 8 <= size_) {
            uint64_t v;
            std::memcpy(&v, data_ + next_, 8);
            bits_ |= v << count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
            return;
        }
        // Near the end bytes go in singly, and next_ keeps counting past size_ so that Position
        // reveals when the made-up zeros have been consumed.
        while (count_ <= 56) {
            bits_ |= uint64_t{next_ < size_ ? data_[next_] : uint8_t{0}} << count_;
            ++next_;
            count_ += 8;
        }
    }
    // The next n bits (n <= 32); at least n must be buffered.
    uint32_t Peek(int n) const { return static_cast<uint32_t>(bits_ & ((uint64_t{1} << n) - 1)); }
    void Skip(unsigned n) {
        bits_ >>= n;
        count_ -= n;
    }
    uint32_t Read(int n) {
        Refill();
        const uint32_t v = Peek(n);
        Skip(static_cast<unsigned>(n));
        return v;
    }
    // Skips whole bytes, the buffer emptied on a byte boundary first.
    void SkipBytes(size_t n) {
        next_ = Position() / 8 + n;
        bits_ = 0;
        count_ = 0;
    }
    // next_ stands on a whole byte, so count_ % 8 is what remains of the byte being read: at bit 3
    // with 61 bits buffered, 5 are dropped and Position becomes 8.
    void AlignToByte() { Skip(count_ % 8); }
    size_t Position() const { return next_ * 8 - count_; }
    bool Overrun() const { return Position() > size_ * 8; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;  // the next byte to buffer
    uint64_t bits_ = 0;
    unsigned count_ = 0;
};

// A canonical prefix code as a table indexed by the next `bits` bits of the
// stream; an entry holds the symbol and its code length (0: no code there).
class Huffman {
public:
    // Lengths must not exceed 15. A code with gaps is accepted: its empty entries make Decode
    // return -1. If no symbol has a length, the table is two empty entries, which suits a block
    // that uses no distances.
    bool Build(const uint8_t* lengths, int count) {
        std::array<int, 16> perLength{};
        for (int s = 0; s < count; ++s) ++perLength[lengths[s]];
        // Unused symbols have no code; counting them would shift the first code of length 1.
        perLength[0] = 0;
        int longest = 0;
        int left = 1;
        for (int len = 1; len <= 15; ++len) {
            left = left * 2 - perLength[static_cast<size_t>(len)];
            if (left < 0) return false;  // more codes than the lengths allow
            if (perLength[static_cast<size_t>(len)]) longest = len;
        }
        bits_ = std::max(1, longest);
        table_.assign(size_t{1} << bits_, 0);
        std::array<uint32_t, 16> next{};
        // Finds the first code of each length. Lengths 2, 1, 3, 3 give first codes 0, 10 and 110
        // in binary for lengths 1 to 3, so the four symbols get 10, 0, 110 and 111.
        uint32_t code = 0;
        for (int len = 1; len <= 15; ++len) {
            code = (code + static_cast<uint32_t>(perLength[static_cast<size_t>(len - 1)])) << 1;
            next[static_cast<size_t>(len)] = code;
        }
        for (int s = 0; s < count; ++s) {
            const int len = lengths[s];
            if (!len) continue;
            uint32_t c = next[static_cast<size_t>(len)]++;
            // Codes go into the stream first bit first, so the table sees them reversed.
            uint32_t reversed = 0;
            for (int i = 0; i < len; ++i, c >>= 1) reversed = reversed << 1 | (c & 1);
            const auto entry = static_cast<uint16_t>(len << 9 | s);
            // A code shorter than the index fills each slot whose low bits match it: in a table of
            // 8, code 10 reversed is 1 and fills slots 1 and 5.
            for (size_t at = reversed; at < table_.size(); at += size_t{1} << len) table_[at] = entry;
        }
        return true;
    }

    // The next symbol, or -1 when no code starts with the next bits; at
    // least 15 bits must be buffered.
    int Decode(BitReader& in) const {
        const uint16_t e = table_[in.Peek(bits_)];
        const unsigned len = e >> 9;
        if (!len) return -1;
        in.Skip(len);
        return e & 511;
    }

private:
    std::vector<uint16_t> table_;
    int bits_ = 1;
};

// Extra bits that follow length symbols 257 to 285. Their values are skipped, so no base lengths
// are needed.
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Reads the code lengths of a dynamic block into the two codes.
bool ReadDynamicCodes(BitReader& in, Huffman& literals, Huffman& distances) {
    const int literalCount = static_cast<int>(in.Read(5)) + 257;
    const int distanceCount = static_cast<int>(in.Read(5)) + 1;
    const int lengthCodeCount = static_cast<int>(in.Read(4)) + 4;
    if (literalCount > 286 || distanceCount > 30) return false;
    static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    uint8_t lengthLengths[19] = {};
    for (int i = 0; i < lengthCodeCount; ++i) lengthLengths[kOrder[i]] = static_cast<uint8_t>(in.Read(3));
    Huffman lengthCode;
    if (!lengthCode.Build(lengthLengths, 19)) return false;

    // Both codes' lengths arrive as one run, and a repeat may cross from the literals into the
    // distances, so they share an array that is split at the end.
    uint8_t lengths[286 + 30] = {};
    const int total = literalCount + distanceCount;
    for (int i = 0; i < total;) {
        in.Refill();
        const int sym = lengthCode.Decode(in);
        if (sym < 0) return false;
        if (sym < 16) {
            lengths[i++] = static_cast<uint8_t>(sym);
            continue;
        }
        int repeat = 0;
        uint8_t value = 0;
        if (sym == 16) {
            if (i == 0) return false;
            value = lengths[i - 1];
            repeat = 3 + static_cast<int>(in.Read(2));
        } else if (sym == 17) {
            repeat = 3 + static_cast<int>(in.Read(3));
        } else {
            repeat = 11 + static_cast<int>(in.Read(7));
        }
        if (i + repeat > total) return false;
        std::fill(lengths + i, lengths + i + repeat, value);
        i += repeat;
    }
    if (lengths[256] == 0) return false;  // a block needs its end code
    return literals.Build(lengths, literalCount) && distances.Build(lengths + literalCount, distanceCount);
}

// The 30 distance codes leave two of the 32 five-bit patterns empty, and those decode to -1.
// Literal symbols 286 and 287 do get codes, which complete the set, but SkipSymbols refuses them.
void FixedCodes(Huffman& literals, Huffman& distances) {
    uint8_t lengths[288];
    std::fill(lengths, lengths + 144, 8);
    std::fill(lengths + 144, lengths + 256, 9);
    std::fill(lengths + 256, lengths + 280, 7);
    std::fill(lengths + 280, lengths + 288, 8);
    literals.Build(lengths, 288);
    uint8_t distanceLengths[30];
    std::fill(distanceLengths, distanceLengths + 30, 5);
    distances.Build(distanceLengths, 30);
}

// Walks a block's symbols up to its end code.
bool SkipSymbols(BitReader& in, const Huffman& literals, const Huffman& distances) {
    for (;;) {
        // One refill covers a whole match: 15 + 5 + 15 + 13 bits at most.
        in.Refill();
        const int sym = literals.Decode(in);
        // Past the end the reader supplies zeros, which could decode as literals for ever;
        // checking at each symbol stops that.
        if (sym < 0 || in.Overrun()) return false;
        if (sym < 256) continue;
        if (sym == 256) return true;
        if (sym - 257 >= 29) return false;
        in.Skip(kLengthExtra[sym - 257]);
        const int distance = distances.Decode(in);
        if (distance < 0 || distance >= 30) return false;
        in.Skip(kDistanceExtra[distance]);
    }
}

// zlib's levels stop at 9.
int ZlibLevel(int level) {
    return std::clamp(level, 1, 9);
}

}  // namespace

// Empty input never enters the loop and gives no result. Bytes after the final block are not
// looked at; MakeJoinable cuts them off.
std::optional<PngEncoderStream::Ends> PngEncoderStream::FindEnds(const uint8_t* data, size_t size) {
    BitReader in(data, size);
    Huffman literals, distances;
    while (!in.Overrun() && in.Position() < size * 8) {
        const size_t start = in.Position();
        const bool final = in.Read(1) != 0;
        const uint32_t type = in.Read(2);
        if (type == 0) {
            in.AlignToByte();
            const uint32_t length = in.Read(16);
            if ((in.Read(16) ^ 0xFFFFu) != length) return std::nullopt;
            in.SkipBytes(length);
        } else if (type == 1 || type == 2) {
            if (type == 1)
                FixedCodes(literals, distances);
            else if (!ReadDynamicCodes(in, literals, distances) || in.Overrun())
                return std::nullopt;
            if (!SkipSymbols(in, literals, distances)) return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (in.Overrun()) return std::nullopt;
        if (final) return Ends{start, in.Position()};
    }
    return std::nullopt;
}

bool PngEncoderStream::MakeJoinable(std::vector<uint8_t>& stream) {
    const std::optional<Ends> ends = FindEnds(stream.data(), stream.size());
    if (!ends) return false;
    // Cutting comes first, so that back() is the byte holding the stream's last bits. The bits
    // above them must be zero because they become the header of the stored block.
    stream.resize((ends->end + 7) / 8);
    const unsigned used = static_cast<unsigned>(ends->end % 8);
    if (used) stream.back() &= static_cast<uint8_t>((1u << used) - 1);
    stream[ends->finalBlock / 8] &= static_cast<uint8_t>(~(1u << (ends->finalBlock % 8)));
    // An empty stored block: three zero bits of header (not final, stored),
    // zeros to the byte boundary, then length 0 and its complement.
    const unsigned spare = (8 - used) % 8;
    // A stream ending at bit 21 has 3 spare bits, just enough for the header. At bit 22 only 2 are
    // spare, so a zero byte is added for the third bit and the padding.
    if (spare < 3) stream.push_back(0);
    stream.insert(stream.end(), {0x00, 0x00, 0xFF, 0xFF});
    return true;
}

PngEncoderStream::PngEncoderStream(int level)
    : level_(level), compressor_(libdeflate_alloc_compressor(level)) {
    if (!compressor_)
        Log::Warning("libdeflate cannot pack at level " + std::to_string(level) + "; zlib packs the picture");
}

PngEncoderStream::~PngEncoderStream() {
    if (compressor_) libdeflate_free_compressor(compressor_);
}

bool PngEncoderStream::DeflatePiece(const uint8_t* data, size_t size, bool last, std::vector<uint8_t>& out) {
    if (compressor_) {
        out.resize(libdeflate_deflate_compress_bound(compressor_, size));
        const size_t n = libdeflate_deflate_compress(compressor_, data, size, out.data(), out.size());
        if (n) {
            out.resize(n);
            // A last piece keeps its final mark, so it needs no reading back.
            if (last || MakeJoinable(out)) return true;
        }
        Log::Warning(
            "libdeflate's stream could not be read back; this part of the picture is packed by zlib");
    }

    z_stream z{};
    // The -15 asks for raw deflate with a 32 KiB window; a zlib header and checksum around a piece
    // would break the joined stream.
    if (deflateInit2(&z, ZlibLevel(level_), Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&z, static_cast<uLong>(size)) + 64);
    z.next_in = const_cast<Bytef*>(data);
    size_t used = 0, fed = 0;
    int rc = Z_OK;
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        // avail_in is a uInt, so input goes in by at most 1 GiB at a time. The flush is held back
        // until the last portion is in, since Z_FINISH given earlier would end the stream too
        // soon.
        const size_t chunk = std::min<size_t>(size - fed, 1u << 30);
        if (z.avail_in == 0 && chunk) {
            z.next_in = const_cast<Bytef*>(data + fed);
            z.avail_in = static_cast<uInt>(chunk);
            fed += chunk;
        }
        if (out.size() - used < 4096) out.resize(out.size() * 2);
        z.next_out = out.data() + used;
        z.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - used, 1u << 30));
        rc = deflate(&z, fed == size ? flush : Z_NO_FLUSH);
        used = static_cast<size_t>(z.next_out - out.data());
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;
        // A sync flush is complete once the input is used up and output room is left; a full
        // buffer may mean that more is pending, so the loop goes round again.
        if (fed == size && z.avail_in == 0 && z.avail_out != 0 && !last) break;
    }
    deflateEnd(&z);
    out.resize(used);
    return last ? rc == Z_STREAM_END : rc == Z_OK || rc == Z_BUF_ERROR;
}

}  // namespace engine

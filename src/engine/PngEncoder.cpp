/*
 * Turns a captured RGB picture into a PNG in memory, in a file or on the capture workers.
 * EncodeToMemory chooses between libpng and the game's own writer, then inserts the picture's
 * texts. The own writer cuts the rows into pieces, and threads filter, checksum and deflate each
 * piece into a finished IDAT chunk. EncodeInPieces then joins the chunks in order and combines
 * their checksums into the one that ends the zlib stream. An empty vector means that encoding
 * failed.
 */
#include "engine/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/CaptureWorkers.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PngEncoderStream.h"
#include "engine/PngText.h"
#include "engine/World.h"

namespace engine {

namespace {

// ---- libpng (the yardstick) ----

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    // The io pointer is the output vector given to png_set_write_fn.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given to libpng because its default flush would treat the io pointer as a FILE*, and here it is
// a vector.
void FlushNothing(png_structp) {}

std::vector<uint8_t> WriteWithLibpng(const CaptureImage& image, int level) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // libpng reports an error in the calls below by jumping back here; the bytes written so far
    // are dropped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::Error("PNG encoding failed");
        return {};
    }
    out.reserve(image.rgb.size() / 4);
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // A negative level keeps libpng's own default.
    if (level >= 0) png_set_compression_level(png, level);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.rgb.data() + stride * static_cast<size_t>(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- the game's own writer ----

// Up to about this much filtered data is packed as one piece: pieces are
// packed side by side, each without the data before it, which on game
// pictures costs about 0.1% at this size.
constexpr size_t kPieceBytes = size_t{1} << 20;

// Picks whichever of left a, above b and upper left c is nearest to a + b - c, ties going to a,
// then b. With a = 10, b = 20, c = 15 the distances are 5, 5 and 0, so c is taken.
uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Byte i of a row under filter type (0 none, 1 sub, 2 up, 3 average, 4
// Paeth). The row's first pixel has zeros to its left.
inline uint8_t FilterByte(int type, const uint8_t* row, const uint8_t* above, size_t i) {
    // Differences wrap modulo 256: a 5 whose left neighbour is 10 gives 251 under sub, which
    // ScorePlain reads as -5 and counts as 5. The neighbours are raw bytes, not filtered ones, so
    // no row waits for another.
    const int x = row[i], b = above[i];
    const int a = i >= 3 ? row[i - 3] : 0, c = i >= 3 ? above[i - 3] : 0;
    switch (type) {
        case 0:
            return static_cast<uint8_t>(x);
        case 1:
            return static_cast<uint8_t>(x - a);
        case 2:
            return static_cast<uint8_t>(x - b);
        case 3:
            return static_cast<uint8_t>(x - ((a + b) >> 1));
        default:
            return static_cast<uint8_t>(x - Paeth(a, b, c));
    }
}

// Adds each filter's sum of |signed byte| over bytes [from, to) to sums.
void ScorePlain(const uint8_t* row, const uint8_t* above, size_t from, size_t to, uint64_t sums[5]) {
    for (size_t i = from; i < to; ++i)
        for (int k = 0; k < 5; ++k)
            sums[k] += static_cast<uint64_t>(std::abs(static_cast<int8_t>(FilterByte(k, row, above, i))));
}

void WritePlain(int type, const uint8_t* row, const uint8_t* above, size_t from, size_t to, uint8_t* out) {
    for (size_t i = from; i < to; ++i) out[i] = FilterByte(type, row, above, i);
}

#if defined(__SSE2__)
// |signed byte| of each byte, as unsigned: min(v, -v).
inline __m128i AbsSigned(__m128i v) {
    // 0xFE stands for -2 and gives 2; 0x80 gives 128, the same as in ScorePlain.
    return _mm_min_epu8(v, _mm_sub_epi8(_mm_setzero_si128(), v));
}

// Paeth's predictor of eight bytes widened to 16 bits.
inline __m128i Paeth8(__m128i a, __m128i b, __m128i c) {
    // Sixteen bits hold the signed differences, which reach 510 either way. Masks stand in for the
    // branches of Paeth: they mark the lanes where a, then b, is not the nearest, and their strict
    // comparisons leave ties to a, then b, so both versions agree.
    const __m128i zero = _mm_setzero_si128();
    __m128i pa = _mm_sub_epi16(b, c);  // p - a where p = a + b - c
    __m128i pb = _mm_sub_epi16(a, c);  // p - b
    __m128i pc = _mm_add_epi16(pa, pb);
    pa = _mm_max_epi16(pa, _mm_sub_epi16(zero, pa));
    pb = _mm_max_epi16(pb, _mm_sub_epi16(zero, pb));
    pc = _mm_max_epi16(pc, _mm_sub_epi16(zero, pc));
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i notB = _mm_cmpgt_epi16(pb, pc);
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(notB, c), _mm_andnot_si128(notB, b));
    return _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a));
}

// Widens the low and high eight bytes separately. The final pack saturates, but a predictor is one
// of the input bytes, so it fits.
inline __m128i Paeth16(__m128i a, __m128i b, __m128i c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo =
        Paeth8(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i hi =
        Paeth8(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
    return _mm_packus_epi16(lo, hi);
}

// floor((a + b) / 2): avg rounds up, so take off the bit it added.
inline __m128i Average16(__m128i a, __m128i b) {
    // For 3 and 4, avg gives 4 and the differing lowest bit takes off 1, leaving 3.
    return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

// The inputs of a filter for bytes i to i + 15, named as in FilterByte. The loads reach back to i
// - 3, so i must be at least 3.
struct Wide {
    __m128i x, a, b, c;
    Wide(const uint8_t* row, const uint8_t* above, size_t i)
        : x(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i))),
          a(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i - 3))),
          b(_mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i))),
          c(_mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i - 3))) {}
};

// ScorePlain on the first sixteen of every 32 bytes, from byte 3 on; returns
// where it stopped. Half the row picks the same filters as the whole nearly
// always (0.1% more bytes on a full board) for 10% less packing time.
size_t ScoreWide(const uint8_t* row, const uint8_t* above, size_t from, size_t to, uint64_t sums[5]) {
    const __m128i zero = _mm_setzero_si128();
    __m128i acc[5] = {zero, zero, zero, zero, zero};
    size_t i = from;
    // All 32 bytes have to fit although 16 are read; the rest of the row goes to ScorePlain in
    // full. In a row of 100 bytes the samples start at 3, 35 and 67, and ScorePlain gets byte 99.
    for (; i + 32 <= to; i += 32) {
        const Wide v(row, above, i);
        const __m128i f[5] = {v.x, _mm_sub_epi8(v.x, v.a), _mm_sub_epi8(v.x, v.b),
                              _mm_sub_epi8(v.x, Average16(v.a, v.b)),
                              _mm_sub_epi8(v.x, Paeth16(v.a, v.b, v.c))};
        // The sad against zero adds eight bytes into each 64-bit half, so the scores have ample
        // room.
        for (int k = 0; k < 5; ++k) acc[k] = _mm_add_epi64(acc[k], _mm_sad_epu8(AbsSigned(f[k]), zero));
    }
    for (int k = 0; k < 5; ++k)
        sums[k] += static_cast<uint64_t>(_mm_cvtsi128_si64(acc[k])) +
                   static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc[k], acc[k])));
    return i;
}

// WritePlain sixteen bytes at a time, from byte 3 on; returns where it stopped.
size_t WriteWide(int type, const uint8_t* row, const uint8_t* above, size_t from, size_t to, uint8_t* out) {
    size_t i = from;
    for (; i + 16 <= to; i += 16) {
        const Wide v(row, above, i);
        __m128i f;
        switch (type) {
            case 0:
                f = v.x;
                break;
            case 1:
                f = _mm_sub_epi8(v.x, v.a);
                break;
            case 2:
                f = _mm_sub_epi8(v.x, v.b);
                break;
            case 3:
                f = _mm_sub_epi8(v.x, Average16(v.a, v.b));
                break;
            default:
                f = _mm_sub_epi8(v.x, Paeth16(v.a, v.b, v.c));
                break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), f);
    }
    return i;
}
#endif

#if defined(__SSE2__)
// zlib's adler32, 32 bytes at a time: a fifth of the packing time in zlib's
// own loop. Sums run in 64 bits and are reduced every 128 KiB.
uLong Adler32(uLong adler, const uint8_t* data, size_t size) {
    constexpr uint64_t kBase = 65521;
    // s1 is the running sum of the bytes and s2 the sum of every value s1 takes. Starting from
    // adler lets a call continue an earlier checksum.
    uint64_t s1 = adler & 0xFFFF, s2 = (adler >> 16) & 0xFFFF;
    const __m128i zero = _mm_setzero_si128();
    // Byte j of a 32-byte block counts 32 - j times into s2.
    const __m128i w0 = _mm_setr_epi16(32, 31, 30, 29, 28, 27, 26, 25);
    const __m128i w1 = _mm_setr_epi16(24, 23, 22, 21, 20, 19, 18, 17);
    const __m128i w2 = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i w3 = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (size >= 32) {
        // The limit keeps weighted within 32 bits: its fullest lane gains at most 255 * 156 a
        // block, about 163 million over 4096 blocks.
        const size_t blocks = std::min<size_t>(size / 32, 4096);
        size -= blocks * 32;
        __m128i sum = zero, before = zero, weighted = zero;
        // The s1 from before this round enters s2 once for each byte of the round.
        s2 += s1 * 32 * blocks;
        for (size_t b = 0; b < blocks; ++b, data += 32) {
            const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
            const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16));
            // Runs before sum takes in this block: bytes of the earlier blocks count 32 more times
            // for every block after them, which 32 * before adds to s2 below.
            before = _mm_add_epi64(before, sum);
            sum = _mm_add_epi64(sum, _mm_add_epi64(_mm_sad_epu8(x0, zero), _mm_sad_epu8(x1, zero)));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(x0, zero), w0));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(x0, zero), w1));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(x1, zero), w2));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(x1, zero), w3));
        }
        auto lanes64 = [](__m128i v) {
            return static_cast<uint64_t>(_mm_cvtsi128_si64(v)) +
                   static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
        };
        alignas(16) uint32_t w[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(w), weighted);
        s2 += 32 * lanes64(before) + uint64_t{w[0]} + w[1] + w[2] + w[3];
        s1 += lanes64(sum);
        s1 %= kBase;
        s2 %= kBase;
    }
    // Fewer than 32 bytes are left, so one reduction at the end is enough.
    for (size_t i = 0; i < size; ++i) {
        s1 += data[i];
        s2 += s1;
    }
    return static_cast<uLong>((s2 % kBase) << 16 | (s1 % kBase));
}
#else
uLong Adler32(uLong adler, const uint8_t* data, size_t size) {
    // zlib takes the length as a uInt, so larger data go in 1 GiB at a time.
    for (size_t at = 0; at < size; at += size_t{1} << 30)
        adler = adler32(adler, data + at, static_cast<uInt>(std::min(size - at, size_t{1} << 30)));
    return adler;
}
#endif

// One filtered row: the type byte, then the row under whichever of the five
// filters leaves the smallest sum of |signed byte| (libpng's guess at what
// deflate packs best, and on game pictures a good one), summed over a sample
// of the row when SSE2 is there. above is the row before, zeros for the top
// row.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t stride, uint8_t* out) {
    uint64_t sums[5] = {};
    // The wide code reads three bytes back, so the first pixel has to go through the plain code.
    const size_t head = std::min<size_t>(3, stride);
    ScorePlain(row, above, 0, head, sums);
    size_t done = head;
#if defined(__SSE2__)
    done = ScoreWide(row, above, head, stride, sums);
#endif
    // Takes what the wide code left, or everything after the first pixel without SSE2.
    ScorePlain(row, above, done, stride, sums);
    int best = 0;
    // A tie goes to the lower type, so a row of zeros under a row of zeros stays unfiltered.
    for (int k = 1; k < 5; ++k)
        if (sums[k] < sums[best]) best = k;
    out[0] = static_cast<uint8_t>(best);
    ++out;
    WritePlain(best, row, above, 0, head, out);
#if defined(__SSE2__)
    done = WriteWide(best, row, above, head, stride, out);
#endif
    WritePlain(best, row, above, done, stride, out);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // PNG stores numbers with the highest byte first: 258 becomes 00 00 01 02.
    const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    out.insert(out.end(), b, b + 4);
}

// The length counts the data alone, while the CRC also covers the type. With length 0, data may be
// null.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t length) {
    PutU32(out, static_cast<uint32_t>(length));
    const auto* t = reinterpret_cast<const uint8_t*>(type);
    out.insert(out.end(), t, t + 4);
    if (length) out.insert(out.end(), data, data + length);
    uLong crc = crc32(0, t, 4);
    for (size_t at = 0; at < length; at += size_t{1} << 30)
        crc = crc32(crc, data + at, static_cast<uInt>(std::min(length - at, size_t{1} << 30)));
    PutU32(out, static_cast<uint32_t>(crc));
}

// Each piece is filled by one thread and read after the threads' work is over, so it needs no
// lock. The checksum starts at 1, as Adler-32 does.
struct Piece {
    std::vector<uint8_t> chunk;  // one finished IDAT chunk
    uLong adler = 1;
    // Bytes before packing, the length adler32_combine needs.
    size_t rawLength = 0;
    bool ok = false;
};

// Filters, checksums and packs rows [y0, y1) as one IDAT chunk; the first
// piece carries the zlib header.
void EncodePiece(const CaptureImage& image, int y0, int y1, bool last, PngEncoderStream& packer,
                 std::vector<uint8_t>& filtered, std::vector<uint8_t>& packed, Piece& piece) {
    const size_t stride = static_cast<size_t>(image.width) * 3;
    const size_t rowBytes = stride + 1;
    filtered.resize(rowBytes * static_cast<size_t>(y1 - y0));
    std::vector<uint8_t> zeros;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = image.rgb.data() + stride * static_cast<size_t>(y);
        // For the first row of a later piece this is the last row of the piece before, read from
        // the picture itself, so pieces need nothing from one another.
        const uint8_t* above = row - stride;
        if (y == 0) {
            zeros.assign(stride, 0);
            above = zeros.data();
        }
        FilterRow(row, above, stride, filtered.data() + rowBytes * static_cast<size_t>(y - y0));
    }
    piece.rawLength = filtered.size();
    // Taken over the filtered rows with their type bytes, before packing, since a zlib checksum
    // covers the unpacked data.
    piece.adler = Adler32(piece.adler, filtered.data(), filtered.size());
    // On failure ok stays false, and EncodeInPieces gives up the whole picture.
    if (!packer.DeflatePiece(filtered.data(), filtered.size(), last, packed)) return;
    if (y0 == 0) {
        // zlib header: deflate with a 32 KiB window, level hint, check bits.
        const int level = PngEncoder::kLevel;
        const int flevel = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
        int flg = flevel << 6;
        // The two header bytes, read as one number, must divide by 31. With flevel 1, flg starts
        // at 64 and 30784 leaves 1, so 30 is added and the header is 78 5E.
        flg += (31 - (0x78 * 256 + flg) % 31) % 31;
        packed.insert(packed.begin(), {0x78, static_cast<uint8_t>(flg)});
    }
    // The 12 are the chunk's length, type and CRC.
    piece.chunk.reserve(packed.size() + 12);
    PutChunk(piece.chunk, "IDAT", packed.data(), packed.size());
    piece.ok = true;
}

std::vector<uint8_t> EncodeInPieces(const CaptureImage& image, const PngEncodeOptions& options) {
    const size_t stride = static_cast<size_t>(image.width) * 3;
    const size_t rowBytes = stride + 1;
    // At 1920 x 1080 a filtered row is 5761 bytes, so a piece has 182 rows and there are 6 pieces,
    // the last with 170. A row longer than kPieceBytes still makes a piece of one row.
    const int pieceRows = options.pieceRows > 0
                              ? options.pieceRows
                              : static_cast<int>(std::max<size_t>(1, kPieceBytes / rowBytes));
    const int count = (image.height + pieceRows - 1) / pieceRows;
    std::vector<Piece> pieces(static_cast<size_t>(count));
    // There are at most as many threads as pieces, so none is started without work.
    const int workers = std::clamp(options.threads > 0 ? options.threads : CaptureWorkers::Width(), 1, count);
    std::atomic<int> next{0};
    CaptureWorkers::RunBands(workers, [&](int) {
        PngEncoderStream packer(PngEncoder::kLevel);
        std::vector<uint8_t> filtered, packed;
        // The shared counter gives each index to one thread, which comes back for another when
        // done, so slow pieces do not hold up the others. The packer and both buffers are reused
        // from piece to piece within a thread.
        for (int i = next++; i < count; i = next++) {
            const int y0 = i * pieceRows, y1 = std::min(image.height, y0 + pieceRows);
            EncodePiece(image, y0, y1, i == count - 1, packer, filtered, packed,
                        pieces[static_cast<size_t>(i)]);
        }
    });

    // The 64 leaves room for the signature, IHDR, the checksum's chunk and IEND, 61 bytes
    // together.
    size_t total = 64;
    uLong adler = 1;
    for (const Piece& p : pieces) {
        if (!p.ok) {
            Log::Error("PNG encoding failed");
            return {};
        }
        total += p.chunk.size();
        // Combining depends on order, so it follows the pieces from top to bottom, whichever
        // thread finished first.
        adler = &p == &pieces.front() ? p.adler
                                      : adler32_combine(adler, p.adler, static_cast<z_off_t>(p.rawLength));
    }

    std::vector<uint8_t> out;
    out.reserve(total);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), signature, signature + 8);
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    for (const Piece& p : pieces) out.insert(out.end(), p.chunk.begin(), p.chunk.end());
    // The checksum gets an IDAT chunk of its own, since the others were closed before the total
    // was known. Decoders read the data of successive IDAT chunks as one stream.
    std::vector<uint8_t> trailer;
    PutU32(trailer, static_cast<uint32_t>(adler));
    PutChunk(out, "IDAT", trailer.data(), trailer.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace

std::vector<uint8_t> PngEncoder::EncodeToMemory(const CaptureImage& image, Speed speed,
                                                const PngEncodeOptions& options) {
    // Both writers read the rows without checking bounds, so the buffer is measured here: three
    // bytes a pixel.
    if (image.Empty() || image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3) {
        Log::Error("Cannot encode an empty picture");
        return {};
    }
    std::vector<uint8_t> png =
        speed == Speed::LibraryDefault ? WriteWithLibpng(image, -1) : EncodeInPieces(image, options);
    if (!png.empty() && !image.texts.empty() && !PngText::Insert(png, image.texts))
        Log::Error(
            "A text of the picture has a keyword no PNG takes; the picture is written without its texts");
    return png;
}

// Leaves out the picture's texts, and returns nothing for an empty or short picture without
// logging it.
std::vector<uint8_t> PngEncoder::EncodeWithLibpng(const CaptureImage& image, int level) {
    if (image.Empty() || image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3) return {};
    return WriteWithLibpng(image, level);
}

bool PngEncoder::Encode(const CaptureImage& image, const std::string& path, Speed speed) {
    std::vector<uint8_t> bytes = EncodeToMemory(image, speed);
    // After a failed encode the file is not touched.
    if (bytes.empty()) return false;
    return Files::WriteFile(path, bytes);
}

void PngEncoder::EncodeAsync(CaptureImage image, std::string path, std::function<void(bool ok)> done) {
    auto write = [path](const std::vector<uint8_t>& bytes) {
        return Written{Files::WriteFile(path, bytes), path};
    };
    std::function<void(const Written&)> report;
    // Without a callback report stays empty, which the other overload tests for. A wrapper around
    // an empty done would pass that test and throw when called.
    if (done) report = [done = std::move(done)](const Written& w) { done(w.ok); };
    EncodeAsync(std::move(image), std::move(write), std::move(report));
}

void PngEncoder::EncodeAsync(CaptureImage image, Writer write, std::function<void(const Written&)> done) {
    // Looked up at the call, not on the worker: done is posted to this world instead of running on
    // the worker. Without a current world done is not called.
    World* world = World::HasCurrent() ? &World::Current() : nullptr;
    // Shared, so that copying the task does not copy the pixels, and so that the task can empty
    // the picture through the pointer once it is encoded, before the write begins.
    auto picture = std::make_shared<CaptureImage>(std::move(image));
    CaptureWorkers::Post([picture, write = std::move(write), done = std::move(done), world] {
        std::vector<uint8_t> bytes = EncodeToMemory(*picture);
        *picture = {};
        Written result;
        // When encoding fails, write is not called and done gets this text instead.
        if (bytes.empty())
            result.text = "the picture could not be encoded";
        else
            result = write(bytes);
        if (done && world) world->Post([done, result = std::move(result)] { done(result); });
    });
}

void PngEncoder::WaitIdle() {
    // Waits for the capture workers as a whole, not for encodes alone; Busy asks about them in the
    // same way.
    CaptureWorkers::WaitIdle();
}

bool PngEncoder::Busy() {
    return CaptureWorkers::Busy();
}

}  // namespace engine

#include "engine/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/CaptureWorkers.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PngText.h"
#include "engine/World.h"

namespace engine {

namespace {

// ---- the library-default path (kept as the yardstick) ----

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

std::vector<uint8_t> EncodeWithLibpng(const CaptureImage& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::Error("PNG encoding failed");
        return {};
    }
    out.reserve(image.rgb.size() / 4);
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.rgb.data() + stride * static_cast<size_t>(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- the game's own banded writer ----

// See the header for why these.
constexpr int kLevel = 5;
constexpr int kUpFilter = 2;

// deflate's window: a band primed with this much of the data before it
// compresses as if the stream had never been cut.
constexpr size_t kWindow = 32768;
constexpr size_t kChunk = size_t{1} << 20;

// One filtered row: the type byte, then each byte less the one above it (the
// decoder takes the row above the top one as zeros).
void FilterRow(const uint8_t* row, const uint8_t* above, size_t stride, uint8_t* out) {
    *out++ = kUpFilter;
    if (!above) {
        std::memcpy(out, row, stride);
        return;
    }
    for (size_t i = 0; i < stride; ++i) out[i] = static_cast<uint8_t>(row[i] - above[i]);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    out.insert(out.end(), b, b + 4);
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t length) {
    PutU32(out, static_cast<uint32_t>(length));
    const auto* t = reinterpret_cast<const uint8_t*>(type);
    out.insert(out.end(), t, t + 4);
    if (length) out.insert(out.end(), data, data + length);
    uLong crc = crc32(0, t, 4);
    if (length) crc = crc32(crc, data, static_cast<uInt>(length));
    PutU32(out, static_cast<uint32_t>(crc));
}

struct Band {
    int y0 = 0, y1 = 0;
    std::vector<uint8_t> chunks;  // finished IDAT chunks
    uLong adler = 1;
    size_t rawLength = 0;
    bool ok = false;
};

// Compresses rows [y0, y1) as one piece of a single zlib stream: raw deflate
// primed with the filtered data just before the band, ended on a byte
// boundary (sync flush) so the pieces join, the last one finishing the stream.
void EncodeBand(const CaptureImage& image, bool last, Band& band) {
    const size_t stride = static_cast<size_t>(image.width) * 3;
    const size_t rowBytes = stride + 1;
    auto rowAt = [&](int y) { return image.rgb.data() + stride * static_cast<size_t>(y); };
    auto aboveOf = [&](int y) { return y == 0 ? nullptr : rowAt(y - 1); };

    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;

    if (band.y0 > 0) {
        int from = std::max(0, band.y0 - static_cast<int>((kWindow + rowBytes - 1) / rowBytes));
        std::vector<uint8_t> dict(rowBytes * static_cast<size_t>(band.y0 - from));
        for (int y = from; y < band.y0; ++y)
            FilterRow(rowAt(y), aboveOf(y), stride, dict.data() + rowBytes * static_cast<size_t>(y - from));
        size_t n = std::min(dict.size(), kWindow);
        deflateSetDictionary(&z, dict.data() + dict.size() - n, static_cast<uInt>(n));
    }

    band.rawLength = rowBytes * static_cast<size_t>(band.y1 - band.y0);
    std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(band.rawLength)) + 64);
    size_t used = 0;
    if (band.y0 == 0) {
        // zlib header: deflate with a 32 KiB window, level hint, check bits.
        int flevel = kLevel < 2 ? 0 : kLevel < 6 ? 1 : kLevel == 6 ? 2 : 3;
        int flg = flevel << 6;
        flg += (31 - (0x78 * 256 + flg) % 31) % 31;
        packed[0] = 0x78;
        packed[1] = static_cast<uint8_t>(flg);
        used = 2;
    }

    const int group = std::max(1, static_cast<int>((size_t{128} << 10) / rowBytes));
    std::vector<uint8_t> filtered(rowBytes * static_cast<size_t>(group));
    bool ok = true;
    for (int y = band.y0; y < band.y1 && ok; y += group) {
        int rows = std::min(group, band.y1 - y);
        for (int r = 0; r < rows; ++r)
            FilterRow(rowAt(y + r), aboveOf(y + r), stride,
                      filtered.data() + rowBytes * static_cast<size_t>(r));
        size_t n = rowBytes * static_cast<size_t>(rows);
        band.adler = adler32(band.adler, filtered.data(), static_cast<uInt>(n));
        bool end = y + rows >= band.y1;
        int flush = !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(n);
        for (;;) {
            if (packed.size() - used < 4096) packed.resize(packed.size() * 2);
            z.next_out = packed.data() + used;
            z.avail_out = static_cast<uInt>(std::min<size_t>(packed.size() - used, 1u << 30));
            int rc = deflate(&z, flush);
            used = static_cast<size_t>(z.next_out - packed.data());
            if (rc == Z_STREAM_END) break;
            if (rc != Z_OK && rc != Z_BUF_ERROR) {
                ok = false;
                break;
            }
            if (z.avail_in == 0 && z.avail_out != 0) break;
        }
    }
    deflateEnd(&z);
    if (!ok) return;

    band.chunks.reserve(used + (used / kChunk + 1) * 12);
    for (size_t at = 0; at < used; at += kChunk)
        PutChunk(band.chunks, "IDAT", packed.data() + at, std::min(kChunk, used - at));
    band.ok = true;
}

std::vector<uint8_t> EncodeBanded(const CaptureImage& image) {
    // At most four bands: more cost bytes at every join and gain little.
    const int count = std::clamp(CaptureWorkers::Width(), 1, std::min(4, image.height));
    std::vector<Band> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands[static_cast<size_t>(i)].y0 = static_cast<int>(static_cast<int64_t>(image.height) * i / count);
        bands[static_cast<size_t>(i)].y1 =
            static_cast<int>(static_cast<int64_t>(image.height) * (i + 1) / count);
    }
    CaptureWorkers::RunBands(
        count, [&](int i) { EncodeBand(image, i == count - 1, bands[static_cast<size_t>(i)]); });

    size_t total = 64;
    uLong adler = 1;
    for (const Band& b : bands) {
        if (!b.ok) {
            Log::Error("PNG encoding failed");
            return {};
        }
        total += b.chunks.size();
        adler = &b == &bands.front() ? b.adler
                                     : adler32_combine(adler, b.adler, static_cast<z_off_t>(b.rawLength));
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
    for (const Band& b : bands) out.insert(out.end(), b.chunks.begin(), b.chunks.end());
    std::vector<uint8_t> trailer;
    PutU32(trailer, static_cast<uint32_t>(adler));
    PutChunk(out, "IDAT", trailer.data(), trailer.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace

std::vector<uint8_t> PngEncoder::EncodeToMemory(const CaptureImage& image, Speed speed) {
    if (image.Empty() || image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3) {
        Log::Error("Cannot encode an empty picture");
        return {};
    }
    std::vector<uint8_t> png = speed == Speed::LibraryDefault ? EncodeWithLibpng(image) : EncodeBanded(image);
    if (!png.empty() && !image.texts.empty() && !PngText::Insert(png, image.texts))
        Log::Error(
            "A text of the picture has a keyword no PNG takes; the picture is written without its texts");
    return png;
}

bool PngEncoder::Encode(const CaptureImage& image, const std::string& path, Speed speed) {
    std::vector<uint8_t> bytes = EncodeToMemory(image, speed);
    if (bytes.empty()) return false;
    return Files::WriteFile(path, bytes);
}

void PngEncoder::EncodeAsync(CaptureImage image, std::string path, std::function<void(bool ok)> done) {
    auto write = [path](const std::vector<uint8_t>& bytes) {
        return Written{Files::WriteFile(path, bytes), path};
    };
    std::function<void(const Written&)> report;
    if (done) report = [done = std::move(done)](const Written& w) { done(w.ok); };
    EncodeAsync(std::move(image), std::move(write), std::move(report));
}

void PngEncoder::EncodeAsync(CaptureImage image, Writer write, std::function<void(const Written&)> done) {
    World* world = World::HasCurrent() ? &World::Current() : nullptr;
    auto picture = std::make_shared<CaptureImage>(std::move(image));
    CaptureWorkers::Post([picture, write = std::move(write), done = std::move(done), world] {
        std::vector<uint8_t> bytes = EncodeToMemory(*picture);
        *picture = {};
        Written result;
        if (bytes.empty())
            result.text = "the picture could not be encoded";
        else
            result = write(bytes);
        if (done && world) world->Post([done, result = std::move(result)] { done(result); });
    });
}

void PngEncoder::WaitIdle() {
    CaptureWorkers::WaitIdle();
}

bool PngEncoder::Busy() {
    return CaptureWorkers::Busy();
}

}  // namespace engine

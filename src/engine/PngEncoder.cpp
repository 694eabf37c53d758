#include "engine/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Cores.h"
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

// A few worker threads that help the caller through the bands of one encode.
// Started on first use; the caller runs bands too, so one core is enough.
class BandPool {
public:
    ~BandPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    // How many bands can run at once: the workers and the caller.
    static int Width() { return std::clamp(UsableCores(), 1, 4); }

    // Runs fn(0) .. fn(count - 1), returning when all are done.
    void Run(int count, const std::function<void(int)>& fn) {
        Batch batch{&fn, count};
        if (count > 1) {
            std::lock_guard lock(mutex_);
            if (threads_.empty())
                for (int i = 1; i < Width(); ++i) threads_.emplace_back([this] { Loop(); });
            queue_.push_back(&batch);
        }
        wake_.notify_all();
        for (;;) {
            int i;
            {
                std::lock_guard lock(mutex_);
                if (batch.next >= count) break;
                i = Claim(batch);
            }
            fn(i);
            std::lock_guard lock(mutex_);
            ++batch.done;
        }
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return batch.done == count; });
    }

private:
    struct Batch {
        const std::function<void(int)>* fn;
        int count;
        int next = 0;
        int done = 0;
    };

    int Claim(Batch& batch) {
        int i = batch.next++;
        if (batch.next == batch.count) {
            auto at = std::find(queue_.begin(), queue_.end(), &batch);
            if (at != queue_.end()) queue_.erase(at);
        }
        return i;
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Batch* batch = queue_.front();
            int i = Claim(*batch);
            lock.unlock();
            (*batch->fn)(i);
            lock.lock();
            if (++batch->done == batch->count) finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Batch*> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

BandPool& Pool() {
    static BandPool pool;
    return pool;
}

std::vector<uint8_t> EncodeBanded(const CaptureImage& image) {
    const int count = std::clamp(BandPool::Width(), 1, image.height);
    std::vector<Band> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands[static_cast<size_t>(i)].y0 = static_cast<int>(static_cast<int64_t>(image.height) * i / count);
        bands[static_cast<size_t>(i)].y1 =
            static_cast<int>(static_cast<int64_t>(image.height) * (i + 1) / count);
    }
    Pool().Run(count, [&](int i) { EncodeBand(image, i == count - 1, bands[static_cast<size_t>(i)]); });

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

struct Job {
    CaptureImage image;
    PngEncoder::Writer write;
    std::function<void(const PngEncoder::Written&)> done;
    World* world = nullptr;
};

// One encoder thread; encodes run one after another in the order asked.
class EncoderThread {
public:
    // The band pool is made first so that it outlives this thread.
    EncoderThread() { Pool(); }

    ~EncoderThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Push(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        wake_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !working_; });
    }

    bool Busy() {
        std::lock_guard lock(mutex_);
        return working_ || !jobs_.empty();
    }

private:
    void Loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                working_ = true;
            }
            std::vector<uint8_t> bytes = PngEncoder::EncodeToMemory(job.image);
            job.image = {};
            PngEncoder::Written result;
            if (bytes.empty())
                result.text = "the picture could not be encoded";
            else
                result = job.write(bytes);
            if (job.done && job.world)
                job.world->Post([done = std::move(job.done), result = std::move(result)] { done(result); });
            {
                std::lock_guard lock(mutex_);
                working_ = false;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool working_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

EncoderThread& Encoder() {
    static EncoderThread encoder;
    return encoder;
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
    Job job;
    job.image = std::move(image);
    job.write = std::move(write);
    job.done = std::move(done);
    job.world = World::HasCurrent() ? &World::Current() : nullptr;
    Encoder().Push(std::move(job));
}

void PngEncoder::WaitIdle() {
    Encoder().WaitIdle();
}

bool PngEncoder::Busy() {
    return Encoder().Busy();
}

}  // namespace engine

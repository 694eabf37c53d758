#include "engine/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

struct Job {
    CaptureImage image;
    std::string path;
    std::function<void(bool)> done;
    World* world = nullptr;
};

// One encoder thread; encodes run one after another in the order asked.
class EncoderThread {
public:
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
            bool ok = PngEncoder::Encode(job.image, job.path);
            job.image = {};
            if (job.done && job.world) job.world->Post([done = std::move(job.done), ok] { done(ok); });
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
    std::vector<uint8_t> out;
    if (image.Empty() || image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3) {
        Log::Error("Cannot encode an empty picture");
        return out;
    }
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
    if (speed == Speed::Fast) {
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_strategy(png, Z_RLE);
    }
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

bool PngEncoder::Encode(const CaptureImage& image, const std::string& path, Speed speed) {
    std::vector<uint8_t> bytes = EncodeToMemory(image, speed);
    if (bytes.empty()) return false;
    return Files::WriteFile(path, bytes);
}

void PngEncoder::EncodeAsync(CaptureImage image, std::string path, std::function<void(bool ok)> done) {
    Job job;
    job.image = std::move(image);
    job.path = std::move(path);
    job.done = std::move(done);
    job.world = World::HasCurrent() ? &World::Current() : nullptr;
    Encoder().Push(std::move(job));
}

void PngEncoder::WaitIdle() { Encoder().WaitIdle(); }

bool PngEncoder::Busy() { return Encoder().Busy(); }

}  // namespace engine

/*
 * Turns sprites into ARGB8888 pixels, at once through Decode or on shared worker threads. Submit
 * counts a request and queues a job; a worker decodes it and leaves the result in the loader's
 * inbox, and Take moves it out and counts it off. The pool's mutex guards the queue and each inbox
 * has its own; no path holds both at once, so they cannot deadlock. A failed decode comes back as
 * a picture with an error, not as null.
 */
#include "engine/PictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Cores.h"
#include "engine/Files.h"

namespace engine {

namespace {

// Requests submitted and not yet taken, over every loader.
std::atomic<size_t> g_outstanding{0};

// Both flags stay false for a picture without pixels, and each loop ends at the first pixel that
// disproves its flag.
void Scan(DecodedPicture& p) {
    const size_t count = p.argb.size();
    p.opaque = count > 0;
    for (size_t i = 0; i < count && p.opaque; ++i) p.opaque = (p.argb[i] >> 24) == 0xff;
    p.solid = count > 0;
    for (size_t i = 1; i < count && p.solid; ++i) p.solid = p.argb[i] == p.argb[0];
    if (p.solid) {
        const uint32_t c = p.argb[0];
        // 0x80112233, alpha first, becomes 0x11223380, alpha last.
        p.solidColour = (c << 8) | (c >> 24);  // ARGB to RGBA
    }
    // The box starts inside out, so the first pixel that is not clear sets all its sides. In a 4 x
    // 3 picture where only pixel (2, 1) shows, it ends as x 2 to 3 and y 1 to 2, ends exclusive.
    int x0 = p.width, y0 = p.height, x1 = 0, y1 = 0;
    for (int y = 0; y < p.height; ++y) {
        const uint32_t* row = p.argb.data() + static_cast<size_t>(y) * p.width;
        int first = 0;
        while (first < p.width && (row[first] >> 24) == 0) ++first;
        if (first == p.width) continue;
        // No lower bound is needed: the pixel at first is not clear, so the scan from the right
        // stops there at the latest.
        int last = p.width;
        while ((row[last - 1] >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x1 > x0) {
        p.shownX0 = x0;
        p.shownY0 = y0;
        p.shownX1 = x1;
        p.shownY1 = y1;
    }
}

// Width and height stay 0 and the error is set, so Ok() is false.
std::shared_ptr<DecodedPicture> Failed(std::string error, bool missing = false) {
    auto p = std::make_shared<DecodedPicture>();
    p->error = std::move(error);
    p->missing = missing;
    return p;
}

std::shared_ptr<DecodedPicture> FromFile(const Sprite& sprite) {
    // The PNG decoder is set up once, before any two threads can race to do it.
    static std::once_flag imageStarted;
    std::call_once(imageStarted, [] { IMG_Init(IMG_INIT_PNG); });
    std::string reason;
    bool missing = false;
    auto bytes = Files::ReadFile(sprite.path, Files::kPictureLimit, &reason, &missing);
    if (!bytes) return Failed(missing ? "not found" : "cannot be read: " + reason, missing);
    // SDL reads straight from bytes without copying, so the buffer has to outlive the decode.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 has SDL_image close rw, also when decoding fails.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return Failed(std::string("cannot be decoded: ") + IMG_GetError());
    // Whatever format the file had, the pixels become uint32 values with alpha in the top byte,
    // which Scan and ScaleDown rely on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return Failed(std::string("cannot be converted: ") + SDL_GetError());
    auto p = std::make_shared<DecodedPicture>();
    p->width = argb->w;
    p->height = argb->h;
    p->argb.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    // Row by row, since a surface's pitch may be longer than width * 4 while argb has no padding.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(p->argb.data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w),
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return p;
}

std::shared_ptr<DecodedPicture> FromMemory(const Sprite& sprite) {
    const size_t count = static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height);
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.rgba->size() < count * 4)
        return Failed("has fewer pixels than its size");
    auto p = std::make_shared<DecodedPicture>();
    p->width = sprite.width;
    p->height = sprite.height;
    p->argb.resize(count);
    const uint8_t* s = sprite.rgba->data();
    // Bytes 10 20 30 FF (red, green, blue, alpha) become 0xFF102030.
    for (size_t i = 0; i < count; ++i, s += 4)
        p->argb[i] = static_cast<uint32_t>(s[3]) << 24 | static_cast<uint32_t>(s[0]) << 16 |
                     static_cast<uint32_t>(s[1]) << 8 | s[2];
    return p;
}

// Holds its inbox weakly, so queued work does not keep a destroyed loader's inbox alive, but holds
// on to its sprite until a worker has used it.
struct Job {
    std::weak_ptr<PictureLoader::Inbox> inbox;
    uint64_t ticket = 0;
    SpriteRef sprite;
    int width = 0, height = 0;
    bool stretch = false;
    bool trim = false;  // no picture: memory to hand back
};

// The workers every loader shares, started on the first request and joined
// when the process ends.
class Pool {
public:
    static Pool& Get() {
        static Pool pool;
        return pool;
    }

    // The first job starts the workers, under the lock so that two threads cannot both do it. One
    // core gives 1 worker, four give 3, sixteen give 4.
    void Push(Job job) {
        {
            std::lock_guard hold(mutex_);
            if (workers_.empty()) {
                const int count = std::clamp(UsableCores() - 1, 1, 4);
                for (int i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
            }
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    // Drops the queued jobs of a loader that is going away; returns how many.
    size_t Drop(const PictureLoader::Inbox* inbox) {
        std::lock_guard hold(mutex_);
        const size_t before = jobs_.size();
        // The loader still owns its inbox here, so its jobs compare equal. Trim jobs have no
        // inbox, lock to null and stay queued.
        std::erase_if(jobs_, [inbox](const Job& j) {
            auto held = j.inbox.lock();
            return held.get() == inbox;
        });
        return before - jobs_.size();
    }

    void WaitIdle() {
        std::unique_lock hold(mutex_);
        idle_.wait(hold, [this] { return jobs_.empty() && running_ == 0; });
    }

    int Workers() {
        std::lock_guard hold(mutex_);
        return static_cast<int>(workers_.size());
    }

    // Jobs still queued are discarded; one being decoded is finished first. The lock is released
    // before the joins because a worker needs it to see stop_ and leave.
    ~Pool() {
        {
            std::lock_guard hold(mutex_);
            stop_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<std::thread> workers_;
    int running_ = 0;
    bool stop_ = false;
};

}  // namespace

// Shared between a loader and the worker delivering to it, so it can briefly outlive the loader.
// Its mutex guards the other fields.
struct PictureLoader::Inbox {
    std::mutex mutex;
    std::vector<Done> done;
    size_t outstanding = 0;  // submitted, not taken
    bool closed = false;
};

void Pool::Work() {
    std::unique_lock hold(mutex_);
    for (;;) {
        wake_.wait(hold, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted before the lock is released, so WaitIdle cannot find the queue empty and miss
        // this job.
        ++running_;
        hold.unlock();
        // A trim has no inbox and was not counted in g_outstanding, so it skips the delivery
        // below. Without glibc it does nothing.
        if (job.trim) {
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
            hold.lock();
            --running_;
            if (jobs_.empty() && running_ == 0) idle_.notify_all();
            continue;
        }
        // A loader gone before its turn wants nothing decoded.
        std::shared_ptr<const DecodedPicture> picture;
        if (!job.inbox.expired())
            picture = PictureLoader::Decode(*job.sprite, job.width, job.height, job.stretch);
        // Let go before the picture is handed over, so whoever takes the result does not find the
        // worker still holding the sprite.
        job.sprite.reset();
        bool delivered = false;
        if (auto inbox = job.inbox.lock()) {
            std::lock_guard hand(inbox->mutex);
            if (!inbox->closed && picture) {
                inbox->done.push_back({job.ticket, std::move(picture)});
                delivered = true;
            } else if (!inbox->closed) {
                --inbox->outstanding;
            }
        }
        // A delivered picture stays counted until Take or the loader's destructor; anything else
        // is counted off here, before running_ falls, so the count is settled once the pool is
        // idle.
        if (!delivered) --g_outstanding;
        hold.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

PictureLoader::PictureLoader() : inbox_(std::make_shared<Inbox>()) {}

// The queue is emptied first, then the inbox closed. A worker busy meanwhile either delivers
// before the lock is taken, and is counted in done, or finds the inbox closed and counts itself
// off. With 2 jobs queued, 1 decoding and 2 finished, 4 come off here and 1 in the worker.
PictureLoader::~PictureLoader() {
    const size_t dropped = Pool::Get().Drop(inbox_.get());
    std::lock_guard hold(inbox_->mutex);
    inbox_->closed = true;
    // What was queued, finished or not, is no one's any more; what a worker
    // is decoding now is counted off by the worker.
    g_outstanding -= dropped + inbox_->done.size();
    inbox_->done.clear();
}

namespace {

// The picture stretched to width x height by SDL's own linear stretch, the
// one its software renderer uses to draw a picture larger: the same pixels.
bool Stretch(DecodedPicture& p, int width, int height) {
    std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Both surfaces only wrap the vectors' memory, so freeing them leaves the pixels in place.
    // p.argb is replaced after that, and on failure p is unchanged.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(p.argb.data(), p.width, p.height, 32, p.width * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    const bool done = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!done) return false;
    p.argb = std::move(out);
    p.width = width;
    p.height = height;
    return true;
}

}  // namespace

std::shared_ptr<const DecodedPicture> PictureLoader::Decode(const Sprite& sprite, int width, int height,
                                                            bool stretch) {
    std::shared_ptr<DecodedPicture> p;
    if (sprite.rgba)
        p = FromMemory(sprite);
    else if (!sprite.path.empty())
        p = FromFile(sprite);
    else
        return Failed("has no pixels");
    if (!p->Ok()) return p;
    // One smaller side is enough, and each side is clamped by itself: a 100 x 50 picture asked for
    // at 40 x 80 comes out 40 x 50, even with stretch.
    if (width > 0 && height > 0 && (width < p->width || height < p->height)) {
        width = std::min(width, p->width);
        height = std::min(height, p->height);
        p->argb = ScaleDown(p->argb.data(), p->width, p->height, width, height);
        p->width = width;
        p->height = height;
    } else if (stretch && width >= p->width && height >= p->height &&
               (width > p->width || height > p->height)) {
        // Left at its own size when SDL cannot: drawing stretches it then.
        Stretch(*p, width, height);
    }
    // Comes last, so that the flags and the shown box describe the pixels handed out, not those
    // before scaling.
    Scan(*p);
    return p;
}

void PictureLoader::Submit(uint64_t ticket, SpriteRef sprite, int width, int height, bool stretch) {
    // A null sprite is not counted, and its ticket gets no answer.
    if (!sprite) return;
    {
        // Both counts rise before the job is queued; otherwise a fast worker could lower them
        // first and wrap a size_t below zero.
        std::lock_guard hold(inbox_->mutex);
        ++inbox_->outstanding;
    }
    ++g_outstanding;
    Pool::Get().Push({inbox_, ticket, std::move(sprite), width, height, stretch});
}

// The order is that of finishing. Several workers can finish out of the order of Submit, so
// results are to be matched by ticket.
std::vector<PictureLoader::Done> PictureLoader::Take(size_t max) {
    std::vector<Done> out;
    std::lock_guard hold(inbox_->mutex);
    const size_t n = std::min(max, inbox_->done.size());
    if (n == 0) return out;
    out.assign(std::make_move_iterator(inbox_->done.begin()),
               std::make_move_iterator(inbox_->done.begin() + static_cast<std::ptrdiff_t>(n)));
    inbox_->done.erase(inbox_->done.begin(), inbox_->done.begin() + static_cast<std::ptrdiff_t>(n));
    inbox_->outstanding -= n;
    g_outstanding -= n;
    return out;
}

size_t PictureLoader::Outstanding() const {
    std::lock_guard hold(inbox_->mutex);
    return inbox_->outstanding;
}

void PictureLoader::WaitIdle() {
    Pool::Get().WaitIdle();
}

// Finished pictures count too, so this can still be true after WaitIdle, until they are taken.
bool PictureLoader::Busy() {
    return g_outstanding.load() > 0;
}

// Waits its turn behind the jobs already queued, and starts the workers if there are none yet.
// WaitIdle waits for it; Busy does not count it.
void PictureLoader::ReturnFreedMemory() {
    Job job;
    job.trim = true;
    Pool::Get().Push(std::move(job));
}

int PictureLoader::WorkerCount() {
    return Pool::Get().Workers();
}

std::vector<uint32_t> ScaleDown(const uint32_t* argb, int sourceWidth, int sourceHeight, int width,
                                int height) {
    std::vector<uint32_t> out;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return out;
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Each destination pixel averages the source pixels whose left or top
    // edge falls inside it; at least one.
    auto edges = [](int source, int size) {
        // Ten source pixels into four give edges 0, 2, 5, 7, 10, so boxes of 2, 3, 2 and 3. The
        // product is taken in 64 bits so that i * source cannot overflow.
        std::vector<int> e(static_cast<size_t>(size) + 1);
        for (int i = 0; i <= size; ++i)
            e[static_cast<size_t>(i)] = static_cast<int>(static_cast<int64_t>(i) * source / size);
        for (int i = 0; i < size; ++i)
            if (e[static_cast<size_t>(i) + 1] <= e[static_cast<size_t>(i)])
                e[static_cast<size_t>(i) + 1] = std::min(source, e[static_cast<size_t>(i)] + 1);
        return e;
    };
    const std::vector<int> xs = edges(sourceWidth, width), ys = edges(sourceHeight, height);
    // One sum per destination column, gathered over the source rows of a box. Colours are weighted
    // by alpha, up to 65025 a pixel, so 32 bits would overflow in a box of some 66,000 pixels.
    std::vector<uint64_t> a(static_cast<size_t>(width)), r(a.size()), g(a.size()), b(a.size()), n(a.size());
    for (int y = 0; y < height; ++y) {
        std::fill(a.begin(), a.end(), 0);
        std::fill(r.begin(), r.end(), 0);
        std::fill(g.begin(), g.end(), 0);
        std::fill(b.begin(), b.end(), 0);
        std::fill(n.begin(), n.end(), 0);
        const int y0 = ys[static_cast<size_t>(y)], y1 = std::max(y0 + 1, ys[static_cast<size_t>(y) + 1]);
        for (int sy = y0; sy < y1 && sy < sourceHeight; ++sy) {
            const uint32_t* row = argb + static_cast<size_t>(sy) * static_cast<size_t>(sourceWidth);
            for (int x = 0; x < width; ++x) {
                const int x0 = xs[static_cast<size_t>(x)],
                          x1 = std::max(x0 + 1, xs[static_cast<size_t>(x) + 1]);
                uint64_t sa = 0, sr = 0, sg = 0, sb = 0;
                for (int sx = x0; sx < x1 && sx < sourceWidth; ++sx) {
                    const uint32_t p = row[sx];
                    const uint32_t pa = p >> 24;
                    sa += pa;
                    sr += pa * ((p >> 16) & 0xff);
                    sg += pa * ((p >> 8) & 0xff);
                    sb += pa * (p & 0xff);
                }
                const size_t i = static_cast<size_t>(x);
                a[i] += sa;
                r[i] += sr;
                g[i] += sg;
                b[i] += sb;
                n[i] += static_cast<uint64_t>(std::min(x1, sourceWidth) - x0);
            }
        }
        uint32_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(x);
            // Alpha is averaged over all pixels of the box, colour over their alpha, each rounded
            // to nearest. One opaque white pixel and one clear one give alpha (255 + 1) / 2 = 128
            // and colour (65025 + 127) / 255 = 255: half clear, still white.
            const uint64_t count = std::max<uint64_t>(1, n[i]);
            const uint32_t oa = static_cast<uint32_t>((a[i] + count / 2) / count);
            uint32_t pr = 0, pg = 0, pb = 0;
            // A wholly clear box has no alpha to divide by and becomes 0.
            if (a[i] > 0) {
                pr = static_cast<uint32_t>((r[i] + a[i] / 2) / a[i]);
                pg = static_cast<uint32_t>((g[i] + a[i] / 2) / a[i]);
                pb = static_cast<uint32_t>((b[i] + a[i] / 2) / a[i]);
            }
            dst[x] = oa << 24 | pr << 16 | pg << 8 | pb;
        }
    }
    return out;
}

}  // namespace engine

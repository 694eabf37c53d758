/*
 * Turns a list of layers into one ARGB picture, on the calling thread or on one to three workers.
 * Submit queues a job under a ticket; a worker scales each picture through a cache of its own,
 * lays it over the layers before it, and leaves the result in `done` until Take hands it out. The
 * queue, the results, the running count and the stop flag share one mutex, which is let go while a
 * picture is composed. One picture that cannot be had fails its whole job.
 */
#include "engine/Composer.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/Cores.h"
#include "engine/PictureLoader.h"

namespace engine {

namespace {

// A layer's picture as the renderer puts it on the screen before blending:
// decoded at the renderer's size, then stretched to the pixels it covers.
struct Scaled {
    int width = 0, height = 0;
    // Null when decoding or scaling failed, with the reason in `error`; callers test this pointer,
    // not the size.
    std::shared_ptr<const std::vector<uint32_t>> argb;
    std::string error;
};

// What one worker has scaled lately: the layers of forty copies of one
// character share most of their pictures. Let go when the queue runs dry.
class ScaledCache {
public:
    // Counted in bytes of pixels: 50,331,648, so six layers of 1080x1920 (8,294,400 bytes each)
    // fit and a seventh empties the cache first.
    static constexpr size_t kBudget = size_t{48} << 20;

    // The key holds only what changes the scaled pixels. Place, mirroring and tint are left to
    // Lay, so copies that differ in those alone share an entry. The result shares its pixels, so a
    // later Clear does not take them from the caller.
    Scaled Get(const ComposeLayer& layer) {
        const Key key{layer.sprite.get(), layer.decodeWidth, layer.decodeHeight, layer.width, layer.height};
        if (auto it = held_.find(key); it != held_.end() && it->second.sprite == layer.sprite)
            return it->second.scaled;
        Scaled made = Make(layer);
        // A failure costs no bytes but is held like a success, so the same broken picture is not
        // decoded again until the next Clear.
        const size_t bytes = made.argb ? made.argb->size() * 4 : 0;
        // Everything goes at once, with no order of age kept. A picture larger than the whole
        // budget is still held, alone at first.
        if (bytes_ + bytes > kBudget) Clear();
        bytes_ += bytes;
        held_[key] = {layer.sprite, made};
        return made;
    }
    void Clear() {
        held_.clear();
        bytes_ = 0;
    }

private:
    using Key = std::tuple<const Sprite*, int, int, int, int>;
    struct Held {
        SpriteRef sprite;  // keeps the address from being reused while the entry stands
        Scaled scaled;
    };

    static Scaled Make(const ComposeLayer& layer) {
        Scaled out;
        auto decoded = layer.pixels
                           ? layer.pixels
                           : PictureLoader::Decode(*layer.sprite, layer.decodeWidth, layer.decodeHeight);
        if (!decoded->Ok()) {
            out.error =
                "picture " + layer.sprite->name + ": " + (decoded->error.empty() ? "empty" : decoded->error);
            return out;
        }
        out.width = layer.width;
        out.height = layer.height;
        if (decoded->width == layer.width && decoded->height == layer.height) {
            // Shares ownership of the whole decoded picture while pointing at its pixels, so
            // nothing is copied and the pixels outlive `decoded`.
            out.argb = std::shared_ptr<const std::vector<uint32_t>>(decoded, &decoded->argb);
            return out;
        }
        auto pixels =
            std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(layer.width) * layer.height);
        // Both surfaces only wrap memory owned elsewhere: freeing them leaves the pixels alone,
        // and the buffers must outlive them. The const_cast is for SDL's signature; this surface
        // is only read from.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(decoded->argb.data()),
                                                               decoded->width, decoded->height, 32,
                                                               decoded->width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), layer.width, layer.height, 32,
                                                             layer.width * 4, SDL_PIXELFORMAT_ARGB8888);
        const bool stretched = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
        if (!stretched) out.error = std::string("cannot be scaled: ") + SDL_GetError();
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        if (stretched) out.argb = std::move(pixels);
        return out;
    }

    std::map<Key, Held> held_;
    size_t bytes_ = 0;
};

// Lays straight-alpha `s` over `d`. White at alpha 128 over opaque black: keep = 255 * 127 =
// 32385, total = 32640 + 32385 = 65025, giving alpha 255 and colour (255 * 32640 + 32512) / 65025
// = 128. The early return for a clear `d` also keeps total above zero, and the largest sum, about
// 16.6 million, fits 32 bits.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t sa = s >> 24;
    if (sa == 255) return s;
    const uint32_t da = d >> 24;
    if (da == 0) return s;
    // In 255ths of 255ths: the layer's share and what still shows through of the one below.
    const uint32_t keep = da * (255 - sa);
    const uint32_t total = sa * 255 + keep;
    uint32_t out = ((total + 127) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c =
            (((s >> shift) & 0xff) * sa * 255 + ((d >> shift) & 0xff) * keep + total / 2) / total;
        out |= c << shift;
    }
    return out;
}

void Lay(const ComposeLayer& layer, const Scaled* scaled, ComposedPicture& into) {
    // Cut to the picture; a layer is never placed outside it, but a bad job must not write past it.
    const int x0 = std::max(0, layer.x), y0 = std::max(0, layer.y);
    const int x1 = std::min(into.width, layer.x + layer.width),
              y1 = std::min(into.height, layer.y + layer.height);
    if (x0 >= x1 || y0 >= y1) return;
    const bool tinted = layer.r != 255 || layer.g != 255 || layer.b != 255 || layer.a != 255;
    // Colour and alpha modulation as the software renderer applies them, truncated.
    auto tint = [&](uint32_t p) {
        if (!tinted) return p;
        // Alpha 200 under a tint alpha of 128 gives 25600 / 255 = 100, the fraction dropped.
        const uint32_t a = (p >> 24) * layer.a / 255, r = ((p >> 16) & 0xff) * layer.r / 255,
                       g = ((p >> 8) & 0xff) * layer.g / 255, b = (p & 0xff) * layer.b / 255;
        return a << 24 | r << 16 | g << 8 | b;
    };
    const uint32_t fill =
        uint32_t{layer.a} << 24 | uint32_t{layer.r} << 16 | uint32_t{layer.g} << 8 | layer.b;
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = into.argb.data() + static_cast<size_t>(y) * into.width;
        // Counted from the layer's own edge, not from the cut one, so a cut layer still shows the
        // right part. The same holds for columns: at x = -2, width 10, mirrored, picture column 0
        // reads source column 9 - 2 = 7.
        const int sy = layer.flipY ? layer.height - 1 - (y - layer.y) : y - layer.y;
        const uint32_t* source =
            scaled ? scaled->argb->data() + static_cast<size_t>(sy) * scaled->width : nullptr;
        for (int x = x0; x < x1; ++x) {
            uint32_t p = fill;
            if (source) {
                const int sx = layer.flipX ? layer.width - 1 - (x - layer.x) : x - layer.x;
                p = tint(source[sx]);
            }
            // Skipping clear pixels leaves what lies below untouched, without a round trip through
            // Over's rounding.
            if ((p >> 24) == 0) continue;
            row[x] = Over(p, row[x]);
        }
    }
}

ComposedPicture ComposeWith(const ComposeJob& job, ScaledCache& cache) {
    ComposedPicture out;
    if (job.width <= 0 || job.height <= 0 || job.width > Composer::kMaxSide ||
        job.height > Composer::kMaxSide) {
        out.error = "size out of range: " + std::to_string(job.width) + "x" + std::to_string(job.height);
        return out;
    }
    out.width = job.width;
    out.height = job.height;
    // All clear to begin with, so the first visible layer on a pixel is copied unchanged by Over.
    // A job without layers yields a clear picture that still counts as Ok.
    out.argb.assign(static_cast<size_t>(job.width) * job.height, 0);
    for (const ComposeLayer& layer : job.layers) {
        if (layer.width <= 0 || layer.height <= 0) continue;
        if (layer.solid) {
            Lay(layer, nullptr, out);
            continue;
        }
        if (!layer.sprite) continue;
        // A picture that cannot be had fails the whole: drawn layer by layer,
        // the renderer reports it and shows the rest.
        const Scaled scaled = cache.Get(layer);
        if (!scaled.argb) {
            // Drops the size along with the layers already laid, so Ok() is false and no half-made
            // picture gets out.
            out = {};
            out.error = scaled.error;
            return out;
        }
        Lay(layer, &scaled, out);
    }
    return out;
}

}  // namespace

struct Composer::State {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::pair<uint64_t, ComposeJob>> jobs;
    std::vector<Done> done;
    std::vector<std::thread> workers;
    // Jobs taken from the queue whose result is not in `done` yet. It changes under the same lock
    // as the two lists, so a job is never missing from all three counts.
    int running = 0;
    bool stop = false;

    // Each worker's loop. The lock is held everywhere except while composing, so Submit and Take
    // need not wait for a picture to be finished.
    void Work() {
        ScaledCache cache;
        std::unique_lock hold(mutex);
        for (;;) {
            // Before a sleep of unknown length the worker gives back its pixels and sprite
            // references.
            if (jobs.empty()) cache.Clear();
            wake.wait(hold, [this] { return stop || !jobs.empty(); });
            // Checked before the queue, so stopping does not wait for jobs not yet begun.
            if (stop) return;
            auto [ticket, job] = std::move(jobs.front());
            jobs.pop_front();
            ++running;
            hold.unlock();
            auto picture = std::make_shared<const ComposedPicture>(ComposeWith(job, cache));
            // Lets go of the job's sprites and pixels outside the lock and before the result can
            // be seen; the cache may still hold some of them.
            job = {};
            hold.lock();
            done.push_back({ticket, std::move(picture)});
            --running;
            if (jobs.empty() && running == 0) idle.notify_all();
        }
    }
};

Composer::Composer() : state_(std::make_shared<State>()) {}

// Queued jobs are dropped, but one being composed is finished first. The joins must come before
// `state_` goes, since the workers use it through a plain pointer.
Composer::~Composer() {
    {
        std::lock_guard hold(state_->mutex);
        state_->stop = true;
        state_->jobs.clear();
    }
    state_->wake.notify_all();
    for (std::thread& t : state_->workers) t.join();
}

ComposedPicture Composer::Compose(const ComposeJob& job) {
    ScaledCache cache;
    return ComposeWith(job, cache);
}

void Composer::Submit(uint64_t ticket, ComposeJob job) {
    {
        std::lock_guard hold(state_->mutex);
        if (state_->workers.empty()) {
            // The main thread keeps a core of its own; the picture loader's
            // workers take turns with these.
            const int count = std::clamp(UsableCores() - 1, 1, 3);
            // One or two cores give one worker, four or more give three. New threads block on the
            // mutex held here until the job is queued.
            for (int i = 0; i < count; ++i) state_->workers.emplace_back([s = state_.get()] { s->Work(); });
        }
        state_->jobs.emplace_back(ticket, std::move(job));
    }
    state_->wake.notify_one();
}

// Results come in the order they were finished, which with several workers may differ from the
// order submitted; the ticket tells which job is which.
std::vector<Composer::Done> Composer::Take(size_t max) {
    std::lock_guard hold(state_->mutex);
    std::vector<Done> out;
    if (state_->done.empty()) return out;
    const size_t n = std::min(max, state_->done.size());
    out.assign(std::make_move_iterator(state_->done.begin()),
               std::make_move_iterator(state_->done.begin() + n));
    state_->done.erase(state_->done.begin(), state_->done.begin() + n);
    return out;
}

// Returns at once when nothing is queued or running. Results not taken yet do not hold it up.
void Composer::WaitIdle() {
    std::unique_lock hold(state_->mutex);
    state_->idle.wait(hold, [this] { return state_->jobs.empty() && state_->running == 0; });
}

size_t Composer::Outstanding() const {
    std::lock_guard hold(state_->mutex);
    return state_->jobs.size() + static_cast<size_t>(state_->running) + state_->done.size();
}

// Zero until the first Submit.
int Composer::WorkerCount() const {
    std::lock_guard hold(state_->mutex);
    return static_cast<int>(state_->workers.size());
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/PictureLoader.h"
#include "engine/Sprite.h"

namespace engine {

// One picture of a subtree drawn as one: where it stands in the composed
// picture (whole pixels) and how it is drawn there.
struct ComposeLayer {
    SpriteRef sprite;
    int decodeWidth = 0, decodeHeight = 0;  // the size the renderer decodes it at; 0: its own
    // The pixels the renderer decoded, when it keeps them; else the worker decodes the sprite.
    std::shared_ptr<const DecodedPicture> pixels;
    int x = 0, y = 0, width = 0, height = 0;
    bool flipX = false, flipY = false;
    bool solid = false;  // a filled rectangle of the tint itself, no picture
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct ComposeJob {
    int width = 0, height = 0;
    std::vector<ComposeLayer> layers;  // bottom first
};

// ARGB8888 with straight alpha, rows without padding, clear where no layer shows.
struct ComposedPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    std::string error;  // why there is no picture; empty when there is

    bool Ok() const { return error.empty() && width > 0 && height > 0; }
    size_t Bytes() const { return argb.size() * sizeof(uint32_t); }
};

// Lays layers into one picture off the main thread. Each layer becomes the
// pixels the software renderer would put on the screen for it: its picture
// decoded as the renderer decodes it, scaled to the whole pixels it covers by
// SDL's own linear stretch (the renderer's scaled copies are made the same
// way), mirrored, tinted, then laid over the layers below with straight
// alpha in exact integer arithmetic. Laid over the screen, the composed
// picture gives what the layers give drawn one by one, up to a step of
// rounding where half-clear layers overlap, and the same on every machine.
class Composer {
public:
    struct Done {
        uint64_t ticket = 0;
        std::shared_ptr<const ComposedPicture> picture;
    };

    Composer();
    ~Composer();
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;

    // On the calling thread.
    static ComposedPicture Compose(const ComposeJob& job);

    // Queues a job for the workers (started on the first one).
    void Submit(uint64_t ticket, ComposeJob job);
    // The jobs finished since the last call, oldest first, at most `max`.
    std::vector<Done> Take(size_t max = SIZE_MAX);
    // Blocks until every job submitted so far is finished.
    void WaitIdle();
    // Submitted and not taken yet.
    size_t Outstanding() const;
    int WorkerCount() const;

    // Larger than this a side, nothing is composed.
    static constexpr int kMaxSide = 4096;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine

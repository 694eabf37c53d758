#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// A picture's pixels as the renderer uploads them: ARGB8888, one uint32 a
// pixel, rows without padding. Shared, so a capture that still draws it keeps
// it alive after the renderer has let its texture go.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    bool opaque = false;  // every pixel fully covers
    bool solid = false;   // every pixel is solidColour (red in the top byte, alpha in the lowest)
    uint32_t solidColour = 0;
    // The texels [shownX0, shownX1) x [shownY0, shownY1) hold every one that is
    // not wholly clear (all zero: none is).
    int shownX0 = 0, shownY0 = 0, shownX1 = 0, shownY1 = 0;
    bool missing = false;  // the file does not exist
    std::string error;     // why there are no pixels; empty when there are

    bool Ok() const { return error.empty() && width > 0 && height > 0; }
    size_t Bytes() const { return argb.size() * sizeof(uint32_t); }
};

// Decodes pictures, on the calling thread or on a few workers shared by the
// whole process (sized from the cores it may run on). A picture can be asked
// for at a smaller size (a thumbnail for a list's cell): it is decoded whole
// and scaled down there, so the main thread only uploads the small copy; or
// stretched to the larger size a cell shows it at, so the main thread only
// copies it.
class PictureLoader {
public:
    // What a finished request hands back, with the ticket it was asked with.
    struct Done {
        uint64_t ticket = 0;
        std::shared_ptr<const DecodedPicture> picture;
    };

    PictureLoader();
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Decodes the sprite's pixels; width and height above 0 ask for a copy
    // scaled down to that size (never up: a smaller picture stays as it is),
    // unless stretch asks for a smaller picture to be stretched up to exactly
    // that size as SDL's software renderer stretches it when drawing (linear),
    // so that it is then drawn at its own size. Safe from any thread.
    static std::shared_ptr<const DecodedPicture> Decode(const Sprite& sprite, int width = 0, int height = 0,
                                                        bool stretch = false);

    // Queues a decode on the workers. The sprite is held until it is done.
    void Submit(uint64_t ticket, SpriteRef sprite, int width = 0, int height = 0, bool stretch = false);
    // The requests finished since the last call, oldest first, at most `max`.
    std::vector<Done> Take(size_t max);
    // Requests queued or being decoded, plus finished ones not taken yet.
    size_t Outstanding() const;

    // Blocks until no worker has anything left to decode (finished pictures
    // may still wait to be taken).
    static void WaitIdle();
    // Whether any loader has a request outstanding.
    static bool Busy();
    // Hands memory freed in the middle of the heap back to the system, on a
    // worker (it takes a millisecond or two).
    static void ReturnFreedMemory();
    // How many workers decode (started on the first request).
    static int WorkerCount();

    struct Inbox;

private:
    std::shared_ptr<Inbox> inbox_;
};

// Scales ARGB8888 pixels down to width x height by averaging each box of
// source pixels, weighted by their alpha so that transparent pixels do not
// darken the edges. The same result on every machine.
std::vector<uint32_t> ScaleDown(const uint32_t* argb, int sourceWidth, int sourceHeight, int width,
                                int height);

}  // namespace engine

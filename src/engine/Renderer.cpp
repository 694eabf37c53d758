#include "engine/Renderer.h"

#include "engine/Files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/ComposedGroup.h"
#include "engine/Composer.h"
#include "engine/Files.h"
#include "engine/FontLibrary.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/PictureGroup.h"
#include "engine/PictureLoader.h"
#include "engine/SolidFill.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/World.h"

namespace engine {

namespace {

// A look's words: two for the fraction of a pixel the origin stands at, then
// kLayerWords for each draw that shows.
constexpr size_t kHeadWords = 2, kLayerWords = 9;
enum LayerFlags : int32_t { kFlipX = 1, kFlipY = 2, kOpaque = 4, kSolid = 8 };

Renderer* g_current = nullptr;

// Texture entries nobody drew for this many frames are let go.
constexpr uint64_t kTextKeepFrames = 120;

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Where a texture's rectangle (centre and half size, y up) lands on the screen.
struct Placed {
    Vec2 corners[4];  // top-left, top-right, bottom-right, bottom-left of the texture
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool upright = false;  // maybe mirrored, not turned
    bool flipX = false, flipY = false;
    bool finite = true;
};

Placed PlaceOf(const Affine& s, Vec2 centre, Vec2 half) {
    Placed p;
    p.corners[0] = s.Apply({centre.x - half.x, centre.y + half.y});
    p.corners[1] = s.Apply({centre.x + half.x, centre.y + half.y});
    p.corners[2] = s.Apply({centre.x + half.x, centre.y - half.y});
    p.corners[3] = s.Apply({centre.x - half.x, centre.y - half.y});
    p.minX = p.maxX = p.corners[0].x;
    p.minY = p.maxY = p.corners[0].y;
    for (const Vec2& c : p.corners) {
        p.minX = std::min(p.minX, c.x);
        p.maxX = std::max(p.maxX, c.x);
        p.minY = std::min(p.minY, c.y);
        p.maxY = std::max(p.maxY, c.y);
        p.finite = p.finite && std::isfinite(c.x) && std::isfinite(c.y);
    }
    p.upright = std::fabs(s.b) <= 1e-5f * std::fabs(s.a) && std::fabs(s.c) <= 1e-5f * std::fabs(s.d);
    // Screen y runs down, so a picture seen the right way round has d < 0.
    p.flipX = s.a < 0;
    p.flipY = s.d > 0;
    return p;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

uint64_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Pictures of at most this share of the output (a list's buttons) are kept at
// the size they are drawn at when they reach past the output, and thumbnails
// shown larger than their pictures are stretched to it on the workers.
constexpr int64_t kEdgeCopyShare = 8;

// A thumbnail's size at or above its picture's asks for the picture stretched
// (a smaller one is scaled down whatever is asked).
bool Stretches(int width, int height, const Sprite& sprite) {
    return width > 0 && height > 0 && width >= sprite.width && height >= sprite.height;
}

// A missing file is reported once per run, however many objects or renderers ask for it.
bool FirstReport(const std::string& key) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    return reported.insert(key).second;
}

}  // namespace

// World to screen pixels for one camera on an output of a given size.
struct Renderer::View {
    Affine worldToScreen;
    int width = 0;
    int height = 0;
};

struct Renderer::SpriteEntry {
    std::weak_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
    uint64_t serial = 0;
    uint64_t lastUsed = 0;
    uint64_t ticket = 0;   // while its pixels are being decoded off the main thread
    bool pending = false;  // asked for, not there yet
    size_t bytes = 0;
    bool opaque = false;  // every pixel fully covers: drawn unblended unless faded
    bool solid = false;   // every pixel is solidColour: drawn as a filled rectangle when upright
    uint32_t solidColour = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;   // where its texels can reach a pixel (Command's)
    int decodeWidth = 0, decodeHeight = 0;  // the size it is decoded at (a thumbnail's); 0: its own
    // The decoded pixels, kept for captures so that they never decode the
    // picture again (a full-size picture's only: a capture draws those).
    std::shared_ptr<const DecodedPicture> pixels;
    ~SpriteEntry() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

// The head of the frame's draws, drawn into a texture of the output's size.
struct Renderer::Underlay {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<Command> commands;  // the head it holds, or is being built from
    std::vector<DamageRect> boxes;
    enum class State : uint8_t { None, Building, Ready } state = State::None;
    int builtRows = 0;  // while built: rows [0, builtRows) are done
    DamageRegion changed{0, 0};
    // How many leading draws equalled the frame before's, the last frames.
    size_t heads[kUnderlaySettleFrames] = {};
    size_t headsSeen = 0;
    bool failed = false;  // no texture to be had: never again
    ~Underlay() {
        if (texture) SDL_DestroyTexture(texture);
    }
    size_t SettledHead() const {
        if (headsSeen < kUnderlaySettleFrames) return 0;
        size_t least = heads[0];
        for (size_t h : heads) least = std::min(least, h);
        return least;
    }
    void Drop() {
        state = State::None;
        commands.clear();
        boxes.clear();
        builtRows = 0;
    }
};

struct Renderer::TextEntry {
    SDL_Texture* texture = nullptr;
    uint64_t serial = 0;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
    std::shared_ptr<const std::vector<uint8_t>> rgba;  // the laid-out pixels, for a snapshot
    ~TextEntry() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

// One look of a subtree drawn as one: its draws relative to the whole pixel
// its origin falls in, and once composed, the picture of them.
struct Renderer::ComposedEntry {
    std::vector<int32_t> key;
    uint64_t lastSeen = 0;
    uint64_t framesInRow = 0;  // frames in a row this look was drawn
    enum class State : uint8_t { Seen, Composing, Ready, Failed } state = State::Seen;
    uint64_t ticket = 0;
    SDL_Texture* texture = nullptr;
    uint64_t serial = 0;
    int x = 0, y = 0, width = 0, height = 0;  // the picture's place from the origin's whole pixel
    size_t bytes = 0;
    // The looks of this one with a layer switched to one of its alternative
    // pictures: that picture and the look's hash. Complete once every
    // alternative was either composed or found missing.
    struct Variant {
        SpriteKey picture;
        uint64_t hash = 0;
    };
    std::vector<Variant> variants;
    // Where each layer can change the picture, from the origin's whole pixel
    // (its box where its pixels are not known).
    std::vector<DamageRect> shown;
    DamageRect shownAll;  // their union
    bool variantsDone = false;
    uint64_t offered = 0;  // a hash of the alternatives the layers offered when they were made
    ~ComposedEntry() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

Renderer::Renderer(SDL_Renderer* target) : Renderer(target, nullptr) {}

Renderer::Renderer(SDL_Renderer* sdl, SDL_Surface* surface)
    : sdl_(sdl), surface_(surface), owns_(surface != nullptr) {
    if (sdl_) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(sdl_, &info) == 0) {
            maxTextureSide_ = std::min(info.max_texture_width, info.max_texture_height);
            software_ = info.name && std::strcmp(info.name, "software") == 0 &&
                        (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        }
        SDL_GetRendererOutputSize(sdl_, &outputWidth_, &outputHeight_);
    }
    // Headless pictures depend on nothing but the frames: a look handed to
    // the workers in one frame is waited for at the start of the next.
    composeInOrder_ = software_;
    previous_ = g_current;
    g_current = this;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxCaptureSide || height > kMaxCaptureSide) {
        Log::Error("Offscreen size out of range: " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Could not make an offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        Log::Error(std::string("Could not make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(sdl, surface));
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer and go before it.
    loader_.reset();
    composer_.reset();
    composed_.clear();
    for (auto& kv : scaled_)
        if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    scaled_.clear();
    sprites_.clear();
    texts_.clear();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    if (owns_) {
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    if (g_current == this) g_current = previous_;
}

Renderer* Renderer::Current() {
    return g_current;
}

void Renderer::ClearTo(const Color& color) {
    if (recording_) {
        Command c;
        c.kind = Command::Kind::Clear;
        c.colour = color;
        frame_commands_.push_back(c);
        return;
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    appliedClip_ = {};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(sdl_);
}

bool Renderer::DrawFrame(World& world) {
    return DrawFrame(world, world.ScreenWidth(), world.ScreenHeight());
}

bool Renderer::DrawFrame(World& world, int width, int height) {
    ReceivePictures();
    ReceiveComposed();
    composeSubmitted_ = 0;
    composedDrawn_ = 0;
    quadsDrawn_ = 0;
    if (world.ScreenHeld()) {
        // A scene still being built is not walked: its labels get their
        // texts only once it is whole.
        if (!world.SceneBuilding() && GetReady(world, width, height)) world.ReleaseScreen();
        drawnShare_ = 0;
        EndFrameSweep();
        return false;
    }
    Record(world, width, height);
    composedDrawnLast_ = composedDrawn_;
    const bool same = previous_frame_valid_ && frame_commands_ == previous_commands_;
    drawnShare_ = 0;
    if (!same) {
        frame_keys_.clear();
        frame_boxes_.clear();
        for (const Command& c : frame_commands_) {
            frame_keys_.push_back(KeyOf(c));
            frame_boxes_.push_back(BoundsOf(c));
        }
        const bool kept = previous_frame_valid_ && width == previousWidth_ && height == previousHeight_ &&
                          FrameTargetKept();
        const bool part = kept && FindDamage(width, height);
        // The draws both frames begin with.
        size_t head = 0;
        if (previous_frame_valid_)
            while (head < std::min(frame_commands_.size(), previous_commands_.size()) &&
                   frame_keys_[head] == previous_keys_[head] &&
                   frame_commands_[head] == previous_commands_[head])
                ++head;
        const size_t overFrom = kept ? DrawOverFrom(width, height, part, head) : 0;
        NoteSettledHead(head);
        // Before the frame's target is bound: the underlay may be drawn into.
        const bool under = UnderlayServes(width, height);
        BindFrameTarget();
        if (overFrom > 0) {
            DrawOver(overFrom);
        } else if (under) {
            const size_t first = underlay_->commands.size();
            // Drawn in full: the borders of a scaled window take the clear.
            if (!part) ClearTo(frame_commands_[0].colour);
            CopyUnderlay(part ? &damage_ : nullptr);
            if (part)
                ExecuteIn(frame_commands_, frame_boxes_, damage_, first);
            else
                Execute(frame_commands_, frame_boxes_, first);
        } else if (part) {
            ExecuteIn(frame_commands_, frame_boxes_, damage_);
        } else {
            Execute(frame_commands_, frame_boxes_);
        }
        PresentFrameTarget();
        SDL_RenderFlush(sdl_);
        const DamageRegion& drawn = overFrom > 0 ? overDrawn_ : damage_;
        drawnShare_ = overFrom > 0 || part
                          ? static_cast<double>(drawn.Area()) / static_cast<double>(drawn.OutputArea())
                          : 1.0;
        std::swap(frame_commands_, previous_commands_);
        std::swap(frame_keys_, previous_keys_);
        std::swap(frame_boxes_, previous_boxes_);
        std::swap(frame_looks_, previous_looks_);
        previousWidth_ = width;
        previousHeight_ = height;
        previous_frame_valid_ = true;
    } else {
        NoteSettledHead(frame_commands_.size());
        BuildUnderlayStep(width, height);
    }
    SweepScaledCopies();
    EndFrameSweep();
    return !same;
}

void Renderer::TargetsLost() {
    Invalidate();
    if (underlay_) underlay_->Drop();
}

void Renderer::SetUnderlay(bool on) {
    underlayOn_ = on;
    if (!on && underlay_) underlay_->Drop();
}

size_t Renderer::UnderlayDraws() const {
    return underlay_ && underlay_->state == Underlay::State::Ready ? underlay_->commands.size() : 0;
}

namespace {

// A head is drawn into an underlay only when its draws cover at least this
// many outputs' worth of pixels (a board's characters do, a menu does not).
constexpr int64_t kUnderlayWorthOutputs = 2;
// An underlay is made again when the head that stands is this many draws longer.
constexpr size_t kUnderlayGrowDraws = 8;

}  // namespace

void Renderer::NoteSettledHead(size_t head) {
    if (!underlayOn_) return;
    if (!underlay_) underlay_ = std::make_unique<Underlay>();
    Underlay& u = *underlay_;
    u.heads[u.headsSeen % kUnderlaySettleFrames] = head;
    ++u.headsSeen;
}

bool Renderer::UnderlayServes(int width, int height) {
    if (!underlay_ || underlay_->state != Underlay::State::Ready) return false;
    Underlay& u = *underlay_;
    int w = 0, h = 0;
    const size_t count = u.commands.size();
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w != u.width || h != u.height) {
        u.Drop();
        return false;
    }
    // A run of draws gone from inside the head (a copy taken up to be
    // dragged now draws last, over everything): the underlay is drawn again
    // where they were, from the draws that stay, instead of being let go.
    if (const auto gone = RunGoneFromHead(); gone.second > 0)
        return TakeRunOutOfUnderlay(gone, width, height);
    if (frame_commands_.size() < count) {
        u.Drop();
        return false;
    }
    // Where the head changed in place (a character's new look), the
    // underlay is drawn again; a head that grew, shrank or changed all over
    // is let go, and made again once it stands still.
    u.changed.Reset(width, height);
    bool changed = false;
    for (size_t k = 0; k < count; ++k) {
        if (frame_commands_[k] == u.commands[k]) continue;
        if (frame_commands_[k].kind != u.commands[k].kind ||
            frame_commands_[k].kind == Command::Kind::Clear) {
            u.Drop();
            return false;
        }
        changed = true;
        // A copy's new look: only the layers that differ.
        const LookDraw* was = FindLook(previous_looks_, k);
        const LookDraw* is = FindLook(frame_looks_, k);
        if (!(was && is && u.commands[k] == previous_commands_[k] && AddLookChange(*was, *is, u.changed))) {
            u.changed.Add(u.boxes[k]);
            u.changed.Add(frame_boxes_[k]);
        }
        if (u.changed.MostOfOutput()) {
            u.Drop();
            return false;
        }
    }
    if (!changed) return true;
    if (!WidenForCuts(u.changed, frame_commands_, frame_boxes_, count) ||
        !DrawIntoUnderlay(frame_commands_, frame_boxes_, count, u.changed)) {
        u.Drop();
        return false;
    }
    std::copy_n(frame_commands_.begin(), count, u.commands.begin());
    std::copy_n(frame_boxes_.begin(), count, u.boxes.begin());
    return true;
}

std::pair<size_t, size_t> Renderer::RunGoneFromHead() const {
    const Underlay& u = *underlay_;
    const size_t count = u.commands.size(), n = frame_commands_.size();
    size_t at = 0;
    while (at < count && at < n && frame_commands_[at] == u.commands[at]) ++at;
    if (at == count || at == n) return {at, 0};
    // The draws after the run must follow on unchanged: the run ends where
    // the frame's next draw is found again in the head. A run reaching the
    // head's end is a change in place, handled as such.
    for (size_t end = at + 1; end < count; ++end) {
        if (!(frame_commands_[at] == u.commands[end])) continue;
        const size_t rest = count - end;
        if (at + rest > n) return {at, 0};
        if (std::equal(u.commands.begin() + static_cast<std::ptrdiff_t>(end), u.commands.end(),
                       frame_commands_.begin() + static_cast<std::ptrdiff_t>(at)))
            return {at, end - at};
        return {at, 0};
    }
    return {at, 0};
}

bool Renderer::TakeRunOutOfUnderlay(std::pair<size_t, size_t> gone, int width, int height) {
    Underlay& u = *underlay_;
    const auto at = static_cast<std::ptrdiff_t>(gone.first), len = static_cast<std::ptrdiff_t>(gone.second);
    u.changed.Reset(width, height);
    for (std::ptrdiff_t k = at; k < at + len; ++k) u.changed.Add(u.boxes[static_cast<size_t>(k)]);
    u.commands.erase(u.commands.begin() + at, u.commands.begin() + at + len);
    u.boxes.erase(u.boxes.begin() + at, u.boxes.begin() + at + len);
    const size_t count = u.commands.size();
    if (u.changed.MostOfOutput() || !WidenForCuts(u.changed, frame_commands_, frame_boxes_, count) ||
        !DrawIntoUnderlay(frame_commands_, frame_boxes_, count, u.changed)) {
        u.Drop();
        return false;
    }
    return true;
}

void Renderer::BuildUnderlayStep(int width, int height) {
    if (!underlayOn_ || !underlay_ || underlay_->failed || !previous_frame_valid_) return;
    Underlay& u = *underlay_;
    const std::vector<Command>& commands = previous_commands_;  // this frame's, drawn before
    // A head that has grown since (the characters composed one by one) is
    // made again, larger.
    if (u.state == Underlay::State::Ready) {
        if (u.SettledHead() < u.commands.size() + kUnderlayGrowDraws) return;
        u.Drop();
    }
    if (u.state == Underlay::State::Building &&
        (commands.size() < u.commands.size() ||
         !std::equal(u.commands.begin(), u.commands.end(), commands.begin())))
        u.Drop();
    int w = 0, h = 0;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    // A software window scaled to its size is drawn in full every frame anyway.
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0 ||
        (software_ && (scaleX != 1 || scaleY != 1))) {
        u.Drop();
        return;
    }
    if (u.state == Underlay::State::None) {
        const size_t count = std::min(u.SettledHead(), commands.size());
        if (count < 2 || commands[0].kind != Command::Kind::Clear) return;
        int64_t covered = 0;
        for (size_t k = 1; k < count; ++k) covered += previous_boxes_[k].Area();
        if (covered < kUnderlayWorthOutputs * int64_t{width} * height) return;
        if (u.texture && (u.width != w || u.height != h)) {
            SDL_DestroyTexture(u.texture);
            u.texture = nullptr;
        }
        if (!u.texture) {
            u.texture = SDL_RenderTargetSupported(sdl_) ? SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888,
                                                                            SDL_TEXTUREACCESS_TARGET, w, h)
                                                        : nullptr;
            if (!u.texture) {
                Log::Warning(
                    std::string("No texture for the still part of the frame; it is drawn as it is: ") +
                    SDL_GetError());
                u.failed = true;
                return;
            }
            u.width = w;
            u.height = h;
            SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeNearest);
        }
        u.commands.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(count));
        u.boxes.assign(previous_boxes_.begin(), previous_boxes_.begin() + static_cast<std::ptrdiff_t>(count));
        u.state = Underlay::State::Building;
        u.builtRows = 0;
    }
    // A band of rows a frame, each drawn as a frame drawn in part draws it.
    const int rows = (height + kUnderlayBuildBands - 1) / kUnderlayBuildBands;
    const int y0 = u.builtRows, y1 = std::min(height, y0 + rows);
    u.changed.Reset(width, height);
    u.changed.Add({0, y0, width, y1});
    if (!WidenForCuts(u.changed, u.commands, u.boxes, u.commands.size())) {
        u.changed.Reset(width, height);
        u.changed.Add({0, 0, width, height});
    }
    if (!DrawIntoUnderlay(u.commands, u.boxes, u.commands.size(), u.changed)) {
        u.Drop();
        return;
    }
    u.builtRows = y1;
    if (u.builtRows >= height) u.state = Underlay::State::Ready;
}

bool Renderer::DrawIntoUnderlay(const std::vector<Command>& commands, const std::vector<DamageRect>& boxes,
                                size_t end, DamageRegion& region) {
    Underlay& u = *underlay_;
    SDL_Texture* before = SDL_GetRenderTarget(sdl_);
    // Laid out as the output is: the same scale and borders.
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(sdl_, &logicalW, &logicalH);
    if (SDL_SetRenderTarget(sdl_, u.texture) != 0) return false;
    if (logicalW > 0 && logicalH > 0) SDL_RenderSetLogicalSize(sdl_, logicalW, logicalH);
    SDL_RenderSetClipRect(sdl_, nullptr);
    appliedClip_ = {};
    pixelClip_ = {};
    ExecuteIn(commands, boxes, region, 0, end);
    SDL_SetRenderTarget(sdl_, before);
    if (logicalW > 0 && logicalH > 0) SDL_RenderSetLogicalSize(sdl_, logicalW, logicalH);
    SDL_RenderSetClipRect(sdl_, nullptr);
    appliedClip_ = {};
    pixelClip_ = {};
    return true;
}

void Renderer::CopyUnderlay(const DamageRegion* region) {
    Underlay& u = *underlay_;
    ApplyDrawClip({}, false);
    SDL_SetTextureColorMod(u.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(u.texture, 255);
    // In the output's pixels: at a scale of 1 the viewport (the borders of a
    // window scaled to its size) reads in pixels too.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    SDL_RenderSetScale(sdl_, 1, 1);
    SDL_Rect view{};
    SDL_RenderGetViewport(sdl_, &view);
    auto copy = [&](SDL_Rect at) {  // at: pixels from the viewport's corner
        // Cut to the texture, which is the whole output.
        const DamageRect cut =
            DamageRect{view.x + at.x, view.y + at.y, view.x + at.x + at.w, view.y + at.y + at.h}.Cut(
                {0, 0, u.width, u.height});
        if (cut.Empty()) return;
        const SDL_Rect src{cut.x0, cut.y0, cut.x1 - cut.x0, cut.y1 - cut.y0};
        const SDL_Rect dst{cut.x0 - view.x, cut.y0 - view.y, src.w, src.h};
        SDL_RenderCopy(sdl_, u.texture, &src, &dst);
    };
    if (!region) {
        copy({-view.x, -view.y, u.width, u.height});
    } else {
        const bool scaled = scaleX != 1 || scaleY != 1;
        for (const DamageRect& r : region->Rects()) {
            // Where the frame drawn in part cuts its draws.
            const ClipRect a = scaled ? PixelsTouched(r, scaleX, scaleY)
                                      : ClipRect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, true};
            copy({a.x, a.y, a.w, a.h});
        }
    }
    SDL_RenderSetScale(sdl_, scaleX, scaleY);
}

bool Renderer::GetReady(World& world, int width, int height) {
    // The frame is walked as if drawn and thrown away: what it would lay out
    // or decode on the spot is done now, off the screen. Texts past the
    // budget wait for the next frame; every picture goes to the workers.
    gettingReady_ = true;
    readyBudgetEnd_ =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(kReadyBudgetSeconds));
    textsPutOff_ = 0;
    textsLaidOut_ = 0;
    Record(world, width, height);
    frame_commands_.clear();
    gettingReady_ = false;
    return textsPutOff_ == 0 && waiting_.empty();
}

void Renderer::Record(World& world, int width, int height) {
    frame_commands_.clear();
    frame_looks_.clear();
    recording_ = true;
    cameras_.clear();
    world.ForEachRoot([this](Object* root) {
        if (root->ActiveSelf()) root->AppendComponentsInChildren<Camera>(cameras_);
    });
    std::erase_if(cameras_, [](Component* c) { return !c->IsActiveAndEnabled(); });
    // Cameras of one depth draw in the order of the tree. An insertion sort:
    // there are a handful, and std::stable_sort would take a buffer each frame.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i;
             j > 0 && static_cast<Camera*>(cameras_[j])->depth < static_cast<Camera*>(cameras_[j - 1])->depth;
             --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    if (cameras_.empty()) {
        static const Color kDefaultBackground = Camera().backgroundColor;
        ClearTo(kDefaultBackground);
        DrawCamera(world, nullptr, width, height);
    } else {
        bool cleared = false;
        for (Component* c : cameras_) {
            auto* cam = static_cast<Camera*>(c);
            if (cam->clearBackground || !cleared) ClearTo(cam->backgroundColor);
            cleared = true;
            DrawCamera(world, cam, width, height);
        }
    }
    recording_ = false;
}

void Renderer::RedrawInFull() {
    if (!previous_frame_valid_) return;
    BindFrameTarget();
    Execute(previous_commands_, previous_boxes_);
    PresentFrameTarget();
    SDL_RenderFlush(sdl_);
}

void Renderer::Execute(const std::vector<Command>& commands, const std::vector<DamageRect>& boxes,
                       size_t first) {
    MarkHidden(commands, boxes);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    const bool scaled = scaleX != 1 || scaleY != 1;
    for (size_t k = first; k < commands.size(); ++k) {
        const Command& c = commands[k];
        const DamageRect& box = boxes[k];
        // Hidden, or nothing of it on the output (scrolled out of its list).
        if (hidden_[k] || (c.kind == Command::Kind::Quad && box.Empty())) continue;
        if (c.kind == Command::Kind::Clear) {
            ClearTo(c.colour);
        } else if (TrimWorth(c) && !CutChangesIt(c)) {
            // Mostly clear: cut to where it shows, which spares blending the clear texels.
            ClipRect clip = scaled ? PixelsTouched(box, scaleX, scaleY) : AsClip(box);
            if (c.clip.on) clip = Cut(clip, scaled ? InPixels(c.clip, scaleX, scaleY) : c.clip);
            if (!clip.on) continue;
            ApplyDrawClip(clip, scaled);
            Quad(c);
        } else {
            ApplyDrawClip(c.clip, false);
            Quad(c);
        }
    }
    ApplyDrawClip({}, false);
}

Renderer::ClipRect Renderer::AsClip(const DamageRect& r) {
    return r.Empty() ? ClipRect{} : ClipRect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, true};
}

Renderer::ClipRect Renderer::Cut(const ClipRect& a, const ClipRect& b) {
    return AsClip(DamageRect{a.x, a.y, a.x + a.w, a.y + a.h}.Cut({b.x, b.y, b.x + b.w, b.y + b.h}));
}

Renderer::ClipRect Renderer::InPixels(const ClipRect& c, float scaleX, float scaleY) {
    // As SDL turns a clip into pixels: its corner and its size apart.
    const auto at = [](int v, float s) { return static_cast<int>(std::floor(static_cast<double>(v) * s)); };
    return ClipRect{at(c.x, scaleX), at(c.y, scaleY), at(c.w, scaleX), at(c.h, scaleY), true};
}

void Renderer::ExecuteIn(const std::vector<Command>& commands, const std::vector<DamageRect>& boxes,
                         const DamageRegion& region, size_t first, size_t end) {
    end = std::min(end, commands.size());
    // A window scaled to its size: SDL turns a clip into pixels from its
    // corner and its size apart, so a clip cut by a rectangle may end a pixel
    // short of the same clip uncut. The clips are worked out in pixels here,
    // as SDL would for the clip alone, and cut there.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    const bool scaled = scaleX != 1 || scaleY != 1;
    // A pixel's worth of the output's units and one more: how far past a
    // rectangle the pixels it touches may reach.
    const int margin = scaled && scaleX > 0 && scaleY > 0
                           ? static_cast<int>(std::ceil(1 / std::min(scaleX, scaleY))) + 1
                           : 0;
    // The kept scaled copy of a picture is what SDL draws when it scales it
    // whole, and unlike SDL's own scaling it can be cut by any rectangle.
    scaleNow_ = true;
    MarkHidden(commands, boxes, end);
    for (const DamageRect& r : region.Rects()) {
        const ClipRect area = scaled ? PixelsTouched(r, scaleX, scaleY) : AsClip(r);
        const DamageRect reach{r.x0 - margin, r.y0 - margin, r.x1 + margin, r.y1 + margin};
        for (size_t k = first; k < end; ++k) {
            const Command& c = commands[k];
            if (hidden_[k]) continue;
            if (c.kind == Command::Kind::Clear) {
                // SDL_RenderClear would ignore the clip. The fill reaches past
                // the rectangle, which the clip cuts exactly.
                ApplyDrawClip(area, scaled);
                SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(sdl_, ToByte(c.colour.r), ToByte(c.colour.g), ToByte(c.colour.b),
                                       ToByte(c.colour.a));
                const int out = std::max(2, margin);
                const SDL_Rect fill{r.x0 - out, r.y0 - out, r.x1 - r.x0 + 2 * out, r.y1 - r.y0 + 2 * out};
                SDL_RenderFillRect(sdl_, &fill);
                continue;
            }
            const DamageRect& box = boxes[k];
            if (!box.Meets(reach)) continue;
            // Mostly clear around what shows: the clear texels are cut away,
            // which spares blending them.
            const bool trim = TrimWorth(c) && !CutChangesIt(c);
            if (r.Contains(box) && !trim) {
                // Wholly inside: drawn as in a full frame, which spares the
                // renderer the cut (the software GL of a window slows down
                // for every draw a clip cuts).
                ApplyDrawClip(c.clip, false);
            } else {
                ClipRect clip =
                    c.clip.on ? Cut(area, scaled ? InPixels(c.clip, scaleX, scaleY) : c.clip) : area;
                if (trim && clip.on)
                    clip = Cut(clip, scaled ? PixelsTouched(box, scaleX, scaleY) : AsClip(box));
                if (!clip.on) continue;
                ApplyDrawClip(clip, scaled);
            }
            Quad(c);
        }
    }
    scaleNow_ = false;
    ApplyDrawClip({}, false);
}

Renderer::ClipRect Renderer::PixelsTouched(const DamageRect& r, float scaleX, float scaleY) {
    const int x0 = static_cast<int>(std::floor(r.x0 * static_cast<double>(scaleX)));
    const int y0 = static_cast<int>(std::floor(r.y0 * static_cast<double>(scaleY)));
    const int x1 = static_cast<int>(std::ceil(r.x1 * static_cast<double>(scaleX)));
    const int y1 = static_cast<int>(std::ceil(r.y1 * static_cast<double>(scaleY)));
    return {x0, y0, x1 - x0, y1 - y0, true};
}

void Renderer::ApplyDrawClip(const ClipRect& clip, bool inPixels) {
    if (!inPixels) {
        if (pixelClip_.on) {
            // Back from a clip in pixels: whatever ApplyClip thinks is set, is not.
            pixelClip_ = {};
            appliedClip_ = {0, 0, -1, -1, true};
        }
        ApplyClip(clip);
        return;
    }
    if (clip == pixelClip_) return;
    pixelClip_ = clip;
    // SDL takes a clip in the scaled units and scales it at once.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    SDL_RenderSetScale(sdl_, 1, 1);
    const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(sdl_, &r);
    SDL_RenderSetScale(sdl_, scaleX, scaleY);
}

bool Renderer::DamageCostsAFullFrame() const {
    // With an underlay a frame drawn in full still draws every draw after
    // the head over the whole output (a board's hundred decorations), so a
    // frame drawn in part costs less up to well over half of it: a copy
    // dragged while a blink and the bobbing decorations change together.
    if (underlay_ && underlay_->state == Underlay::State::Ready)
        return 4 * damage_.Area() > 3 * damage_.OutputArea();
    return damage_.MostOfOutput();
}

bool Renderer::FindDamage(int width, int height) {
    damage_.Reset(width, height);
    if (software_ && !surface_) {
        // A software window scaled to its size: SDL's scaling of the
        // pictures, not ours, decides which pixels a cut one changes.
        float scaleX = 1, scaleY = 1;
        SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
        if (scaleX != 1 || scaleY != 1) return false;
    }
    auto damages = [&](const Command& c, const DamageRect& box) {
        // A changed background or another view: everything changes.
        if (c.kind == Command::Kind::Clear || c.viewWidth != width || c.viewHeight != height) return false;
        damage_.Add(box);
        return !DamageCostsAFullFrame();
    };
    // A composed picture swapped for another of the same copy at the same
    // place (a blink) damages only where their layers differ. The matcher
    // reports such a swap as a draw left out followed at once by the one
    // that took its place; both stand after as many matched draws, so
    // between the same draws below and above.
    const auto lookOf = &Renderer::FindLook;
    const LookDraw* heldLook = nullptr;  // a composed picture left out, not damaged yet
    size_t heldMatched = 0;              // the draws matched before it
    size_t leftOut = 0, cameIn = 0;
    auto releaseHeld = [&] {
        const LookDraw* held = heldLook;
        heldLook = nullptr;
        return !held || damages(previous_commands_[held->command], previous_boxes_[held->command]);
    };
    const bool matched = MatchDraws(
        std::span<const uint64_t>(previous_keys_), std::span<const uint64_t>(frame_keys_),
        [this](size_t i, size_t j) { return previous_commands_[i] == frame_commands_[j]; },
        [&](bool before, size_t k) {
            if (before) {
                if (!releaseHeld()) return false;
                const size_t matchedBelow = k - leftOut++;
                if (const LookDraw* look = lookOf(previous_looks_, k)) {
                    heldLook = look;
                    heldMatched = matchedBelow;
                    return true;
                }
                return damages(previous_commands_[k], previous_boxes_[k]);
            }
            const size_t matchedBelow = k - cameIn++;
            if (heldLook && heldMatched == matchedBelow) {
                const LookDraw* look = lookOf(frame_looks_, k);
                if (look && AddLookChange(*heldLook, *look)) {
                    heldLook = nullptr;
                    return !DamageCostsAFullFrame();
                }
            }
            if (!releaseHeld()) return false;
            return damages(frame_commands_[k], frame_boxes_[k]);
        });
    if (!matched || !releaseHeld()) return false;
    return WidenForCuts(damage_, frame_commands_, frame_boxes_, frame_commands_.size());
}

bool Renderer::WidenForCuts(DamageRegion& region, const std::vector<Command>& commands,
                            const std::vector<DamageRect>& boxes, size_t end) {
    if (!software_) return true;
    // A draw the rectangles cut that would look otherwise when cut is drawn
    // whole: its box joins the damage, which may then cut others.
    constexpr int kPasses = 6;
    scaleNow_ = true;
    bool settled = false;
    for (int pass = 0; pass < kPasses && !settled && !region.MostOfOutput(); ++pass) {
        settled = true;
        for (size_t k = 0; k < end && !region.MostOfOutput(); ++k) {
            const DamageRect& box = boxes[k];
            bool cut = false;
            for (const DamageRect& r : region.Rects())
                if (r.Meets(box) && !r.Contains(box)) {
                    cut = true;
                    break;
                }
            if (!cut || !CutChangesIt(commands[k])) continue;
            region.Add(box);
            settled = false;
        }
    }
    scaleNow_ = false;
    return settled && !region.MostOfOutput();
}

namespace {

// The pixels of a box inside a region (whose rectangles do not meet).
int64_t AreaIn(const DamageRect& box, const DamageRegion& region) {
    int64_t area = 0;
    for (const DamageRect& r : region.Rects()) area += box.Cut(r).Area();
    return area;
}

}  // namespace

size_t Renderer::DrawOverFrom(int width, int height, bool part, size_t keep) {
    if (keep == 0) return 0;
    // What the last frame drew after them is drawn away first: those first
    // draws again, where it lay.
    overUnder_.Reset(width, height);
    for (size_t k = keep; k < previous_boxes_.size(); ++k) overUnder_.Add(previous_boxes_[k]);
    if (!overUnder_.Empty()) {
        if (software_ && !surface_) {
            // A software window scaled to its size: SDL's scaling decides
            // which pixels a cut picture changes (as in FindDamage).
            float scaleX = 1, scaleY = 1;
            SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
            if (scaleX != 1 || scaleY != 1) return 0;
        }
        if (!WidenForCuts(overUnder_, frame_commands_, frame_boxes_, keep)) return 0;
    }
    // Pixels each way would draw (hidden draws left in: a rough measure).
    int64_t overCost = 0, usualCost = 0;
    for (size_t k = 0; k < keep; ++k) overCost += AreaIn(frame_boxes_[k], overUnder_);
    for (size_t k = keep; k < frame_boxes_.size(); ++k) overCost += frame_boxes_[k].Area();
    for (const DamageRect& box : frame_boxes_) usualCost += part ? AreaIn(box, damage_) : box.Area();
    if (overCost >= usualCost) return 0;
    overDrawn_ = overUnder_;
    for (size_t k = keep; k < frame_boxes_.size(); ++k) overDrawn_.Add(frame_boxes_[k]);
    return keep;
}

void Renderer::DrawOver(size_t keep) {
    if (!overUnder_.Empty()) {
        overCommands_.assign(frame_commands_.begin(), frame_commands_.begin() + static_cast<ptrdiff_t>(keep));
        overBoxes_.assign(frame_boxes_.begin(), frame_boxes_.begin() + static_cast<ptrdiff_t>(keep));
        ExecuteIn(overCommands_, overBoxes_, overUnder_);
    }
    overCommands_.assign(frame_commands_.begin() + static_cast<ptrdiff_t>(keep), frame_commands_.end());
    overBoxes_.assign(frame_boxes_.begin() + static_cast<ptrdiff_t>(keep), frame_boxes_.end());
    Execute(overCommands_, overBoxes_);
}

const Renderer::LookDraw* Renderer::FindLook(const std::vector<LookDraw>& looks, size_t command) {
    // In the order of their commands.
    auto it = std::lower_bound(looks.begin(), looks.end(), command,
                               [](const LookDraw& l, size_t k) { return l.command < k; });
    return it != looks.end() && it->command == command ? &*it : nullptr;
}

DamageRect Renderer::ShownPart(const int32_t* w, const SpriteEntry* picture) {
    const DamageRect box{w[2], w[3], w[2] + w[4], w[3] + w[5]};
    const DecodedPicture* p = picture && !(w[6] & kSolid) ? picture->pixels.get() : nullptr;
    if (!p || !p->Ok() || picture->decodeWidth > 0 || w[4] <= 0 || w[5] <= 0) return box;
    if (p->shownX1 <= p->shownX0) return {};  // wholly clear: changes nothing
    // A layer is stretched linearly to its box: a pixel takes the texels
    // within one of where it samples. Mirrored, the clear margins swap
    // ends: the narrower one is taken on both.
    const double kx = static_cast<double>(w[4]) / p->width, ky = static_cast<double>(w[5]) / p->height;
    int left = p->shownX0, right = p->width - p->shownX1, top = p->shownY0, bottom = p->height - p->shownY1;
    if (w[6] & kFlipX) left = right = std::min(left, right);
    if (w[6] & kFlipY) top = bottom = std::min(top, bottom);
    const auto in = [](int edge, int margin, double k, int sign) {
        return edge + sign * std::max(0, static_cast<int>(std::floor(margin * k - k - 1)));
    };
    return DamageRect{in(box.x0, left, kx, 1), in(box.y0, top, ky, 1), in(box.x1, right, kx, -1),
                      in(box.y1, bottom, ky, -1)}
        .Cut(box);
}

void Renderer::ShownOfComposed(const ComposedEntry& e, Command& c) {
    // Drawn one texel a pixel at a whole pixel: what its layers can change is
    // all it shows.
    if (e.width <= 0 || e.height <= 0 || e.shown.empty()) return;
    const DamageRect& all = e.shownAll;
    const auto part = [](int at, int from, int count) {
        return static_cast<float>(std::clamp(at - from, 0, count)) / static_cast<float>(count);
    };
    c.u0 = part(all.x0, e.x, e.width);
    c.u1 = part(all.x1, e.x, e.width);
    c.v0 = part(all.y0, e.y, e.height);
    c.v1 = part(all.y1, e.y, e.height);
}

bool Renderer::AddLookChange(const LookDraw& before, const LookDraw& after, DamageRegion& into) {
    const Command& a = previous_commands_[before.command];
    const Command& b = frame_commands_[after.command];
    if (before.pixelX != after.pixelX || before.pixelY != after.pixelY || !(a.clip == b.clip) ||
        a.viewWidth != b.viewWidth || a.viewHeight != b.viewHeight)
        return false;
    auto from = composed_.find(before.hash);
    auto to = composed_.find(after.hash);
    if (from == composed_.end() || to == composed_.end() || from->second->serial != before.serial ||
        to->second->serial != after.serial)
        return false;
    const std::vector<int32_t>& ka = from->second->key;
    const std::vector<int32_t>& kb = to->second->key;
    // The same fraction of a pixel, as many layers, the same cut at the screen's edge.
    if (ka.size() != kb.size() || ka.size() < kHeadWords ||
        !std::equal(ka.begin(), ka.begin() + kHeadWords, kb.begin()))
        return false;
    const size_t layers = (ka.size() - kHeadWords) / kLayerWords;
    const size_t tail = kHeadWords + layers * kLayerWords;
    if (!std::equal(ka.begin() + static_cast<long>(tail), ka.end(), kb.begin() + static_cast<long>(tail)))
        return false;
    // Where a layer shows, drawn as the composed picture is, widened as every
    // draw's box is.
    Command layer = b;
    // Its box is the part given, whole.
    layer.u0 = layer.v0 = 0;
    layer.u1 = layer.v1 = 1;
    const std::vector<DamageRect>& shownA = from->second->shown;
    const std::vector<DamageRect>& shownB = to->second->shown;
    auto add = [&](const int32_t* w, const std::vector<DamageRect>& shown, size_t k, int pixelX, int pixelY) {
        const DamageRect part =
            k < shown.size() ? shown[k] : DamageRect{w[2], w[3], w[2] + w[4], w[3] + w[5]};
        if (part.Empty()) return;
        const float x = static_cast<float>(pixelX + part.x0), y = static_cast<float>(pixelY + part.y0);
        const float hw = static_cast<float>(part.x1 - part.x0) * 0.5f,
                    hh = static_cast<float>(part.y1 - part.y0) * 0.5f;
        layer.toScreen = {1, 0, 0, -1, 0, 0};
        layer.centre = {x + hw, -(y + hh)};
        layer.half = {hw, hh};
        into.Add(BoundsOf(layer));
    };
    for (size_t k = 0; k < layers; ++k) {
        const int32_t* wa = ka.data() + kHeadWords + k * kLayerWords;
        const int32_t* wb = kb.data() + kHeadWords + k * kLayerWords;
        if (std::equal(wa, wa + kLayerWords, wb)) continue;
        add(wa, shownA, k, before.pixelX, before.pixelY);
        add(wb, shownB, k, after.pixelX, after.pixelY);
    }
    return true;
}

uint64_t Renderer::KeyOf(const Command& c) {
    uint64_t h = Mix(static_cast<uint64_t>(c.kind), c.serial);
    h = Mix(h, reinterpret_cast<uintptr_t>(c.texture));
    for (float f :
         {c.toScreen.a, c.toScreen.b, c.toScreen.c, c.toScreen.d, c.toScreen.tx, c.toScreen.ty, c.centre.x,
          c.centre.y, c.half.x, c.half.y, c.colour.r, c.colour.g, c.colour.b, c.colour.a})
        h = Mix(h, Bits(f));
    h = Mix(h, (uint64_t(uint32_t(c.clip.x)) << 32) | uint32_t(c.clip.y));
    h = Mix(h, (uint64_t(uint32_t(c.clip.w)) << 32) | uint32_t(c.clip.h));
    h = Mix(h, (uint64_t(uint32_t(c.viewWidth)) << 32) | uint32_t(c.viewHeight));
    return Mix(h, (uint64_t(c.solidColour) << 8) | (c.clip.on ? 4u : 0u) | (c.opaque ? 2u : 0u) |
                      (c.solid ? 1u : 0u));
}

void Renderer::MarkHidden(const std::vector<Command>& commands, const std::vector<DamageRect>& boxes,
                          size_t end) {
    hidden_.assign(commands.size(), 0);
    hiddenCount_ = 0;
    // The pixels later draws replace whatever lies under them: a clear, and
    // an upright opaque picture (or one-colour fill) at full strength, which
    // is drawn unblended. Each is taken a pixel in from its edges on every
    // side, so the rounding of its edge never counts as cover; a draw placed
    // exactly where a cover is (a background over another) rounds as it does
    // and is covered too. The largest few covers are kept.
    struct Cover {
        DamageRect inner;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;  // where it was placed
        ClipRect clip;
        bool placed = false;
    };
    constexpr size_t kCovers = 8;
    Cover covers[kCovers];
    size_t count = 0;
    auto keep = [&](const Cover& cover) {
        if (cover.inner.Empty() && !cover.placed) return;
        if (count < kCovers) {
            covers[count++] = cover;
            return;
        }
        size_t smallest = 0;
        for (size_t i = 1; i < count; ++i)
            if (covers[i].inner.Area() < covers[smallest].inner.Area()) smallest = i;
        if (covers[smallest].inner.Area() < cover.inner.Area()) covers[smallest] = cover;
    };
    for (size_t k = std::min(end, commands.size()); k-- > 0;) {
        const Command& c = commands[k];
        const DamageRect& box = boxes[k];
        const bool quad = c.kind == Command::Kind::Quad && c.half.x > 0 && c.half.y > 0;
        const Placed p = quad ? PlaceOf(c.toScreen, c.centre, c.half) : Placed{};
        bool covered = false;
        for (size_t i = 0; i < count && !covered && !box.Empty(); ++i) {
            const Cover& cover = covers[i];
            covered = cover.inner.Contains(box) ||
                      (cover.placed && quad && p.finite && p.upright && p.minX == cover.minX &&
                       p.minY == cover.minY && p.maxX == cover.maxX && p.maxY == cover.maxY &&
                       (!cover.clip.on || cover.clip == c.clip));
        }
        if (covered) {
            hidden_[k] = 1;
            ++hiddenCount_;
            continue;
        }
        if (c.kind == Command::Kind::Clear) {
            // A clear takes the whole output, whatever its size.
            constexpr int kFar = 1 << 28;
            Cover everything;
            everything.inner = {-kFar, -kFar, kFar, kFar};
            keep(everything);
            continue;
        }
        if (!quad || ToByte(c.colour.a) != 255) continue;
        if (c.solid ? (c.solidColour & 0xff) != 0xff : !c.opaque) continue;
        if (!p.finite || !p.upright) continue;
        // A picture reaching past the output is drawn from the texels that show
        // (see Quad); only fills and pictures inside it count.
        const float outW = static_cast<float>(c.viewWidth), outH = static_cast<float>(c.viewHeight);
        if (!c.solid && !(p.minX >= 0 && p.minY >= 0 && p.maxX <= outW && p.maxY <= outH)) continue;
        const auto in = [](float v, bool up) {
            const float clamped = std::clamp(v, -1.0e6f, 1.0e6f);
            return static_cast<int>(up ? std::floor(clamped) : std::ceil(clamped)) + (up ? -1 : 1);
        };
        Cover cover;
        cover.inner = {in(p.minX, false), in(p.minY, false), in(p.maxX, true), in(p.maxY, true)};
        if (c.clip.on)
            cover.inner = cover.inner.Cut(
                {c.clip.x + 1, c.clip.y + 1, c.clip.x + c.clip.w - 1, c.clip.y + c.clip.h - 1});
        cover.inner = cover.inner.Cut({0, 0, c.viewWidth, c.viewHeight});
        cover.minX = p.minX;
        cover.minY = p.minY;
        cover.maxX = p.maxX;
        cover.maxY = p.maxY;
        cover.clip = c.clip;
        cover.placed = true;
        keep(cover);
    }
}

bool Renderer::TrimWorth(const Command& c) const {
    // Below this share of its texels showing, a draw is cut to them.
    constexpr float kTrimBelow = 0.8f;
    return cutToShown_ && c.kind == Command::Kind::Quad && (c.u1 - c.u0) * (c.v1 - c.v0) < kTrimBelow;
}

DamageRect Renderer::BoundsOf(const Command& c) const {
    if (c.kind == Command::Kind::Clear) return {0, 0, c.viewWidth, c.viewHeight};
    if (!(c.half.x > 0) || !(c.half.y > 0)) return {};
    // Only the part whose texels show: u runs from the left edge, v from the top.
    const float u0 = cutToShown_ ? c.u0 : 0, u1 = cutToShown_ ? c.u1 : 1;
    const float v0 = cutToShown_ ? c.v0 : 0, v1 = cutToShown_ ? c.v1 : 1;
    if (!(u1 > u0) || !(v1 > v0)) return {};
    const Vec2 centre{c.centre.x + c.half.x * (u0 + u1 - 1), c.centre.y - c.half.y * (v0 + v1 - 1)};
    const Vec2 half{c.half.x * (u1 - u0), c.half.y * (v1 - v0)};
    const Placed p = PlaceOf(c.toScreen, centre, half);
    if (!p.finite) return {0, 0, c.viewWidth, c.viewHeight};
    // Two pixels more each way: a filtered edge and SDL's rounding of it.
    auto pixel = [](float v, bool up) {
        const float clamped = std::clamp(v, -1.0e6f, 1.0e6f);
        return static_cast<int>(up ? std::ceil(clamped) : std::floor(clamped)) + (up ? 2 : -2);
    };
    DamageRect box{pixel(p.minX, false), pixel(p.minY, false), pixel(p.maxX, true), pixel(p.maxY, true)};
    if (c.clip.on) box = box.Cut({c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h});
    box = box.Cut({0, 0, c.viewWidth, c.viewHeight});
    return box.Empty() ? DamageRect{} : box;
}

bool Renderer::CutChangesIt(const Command& c) {
    // Fills and triangles are cut pixel by pixel; so is a copy at the
    // texture's own size. Only the upright copies inside the output are
    // scaled by SDL as a whole (see Quad).
    if (!software_ || c.kind != Command::Kind::Quad || c.solid) return false;
    const Placed p = PlaceOf(c.toScreen, c.centre, c.half);
    if (!p.upright) return false;
    const float outW = static_cast<float>(c.viewWidth), outH = static_cast<float>(c.viewHeight);
    if (!(p.minX >= 0 && p.minY >= 0 && p.maxX <= outW && p.maxY <= outH)) return false;
    const int w = static_cast<int>(p.maxX - p.minX), h = static_cast<int>(p.maxY - p.minY);
    // SDL scales a mirrored picture whole into one of its own and copies
    // that through the clip.
    if (p.flipX || p.flipY) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0) return true;
    if (tw == w && th == h) return false;
    const ClipRect& clip = c.clip;
    const auto x0 = static_cast<int>(p.minX), y0 = static_cast<int>(p.minY);
    if (clip.on && !(x0 >= clip.x && y0 >= clip.y && x0 + w <= clip.x + clip.w && y0 + h <= clip.y + clip.h))
        return true;  // scaled by SDL through its own clip, which a second one would change
    return ScaledCopy(c, w, h) == nullptr;
}

bool Renderer::FrameTargetKept() const {
    if (surface_ || SDL_GetRenderTarget(sdl_)) return true;  // a picture in memory, or a capture's target
    int w = 0, h = 0;
    if (windowFrames_ == WindowFrames::BackBuffer)
        return SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && w == backWidth_ && h == backHeight_;
    if (!frameTarget_ || frameTargetFailed_) return false;
    return SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && w == frameTargetWidth_ && h == frameTargetHeight_;
}

bool Renderer::BackBufferKeepsFrames() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return false;
    // Three colours, each presented and then read back: a GL whose back
    // buffers take turns, or come back blank, fails. A window's first
    // present may still give it new buffers, so one goes first unread.
    constexpr Uint8 kProbe[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    SDL_RenderSetClipRect(sdl_, nullptr);
    for (const auto& c : kProbe) {
        SDL_SetRenderDrawColor(sdl_, c[0], c[1], c[2], 255);
        SDL_RenderClear(sdl_);
        SDL_RenderPresent(sdl_);
        Uint8 read[4] = {};
        const SDL_Rect one{0, 0, 1, 1};
        if (SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_RGBA32, read, 4) != 0) return false;
        if (&c != &kProbe[0] && (read[0] != c[0] || read[1] != c[1] || read[2] != c[2])) return false;
    }
    // Only a GL drawing in software: there the copy costs a frame's worth of
    // pixels, and its window keeps one back buffer (a GPU's may start
    // flipping buffers later on, and copies cost it nothing).
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos;
}

void Renderer::BindFrameTarget() {
    if (surface_ || frameTargetFailed_ || frameTargetBound_ || SDL_GetRenderTarget(sdl_)) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (windowFrames_ == WindowFrames::Unknown) {
        windowFrames_ = BackBufferKeepsFrames() ? WindowFrames::BackBuffer : WindowFrames::Texture;
        Log::Info(windowFrames_ == WindowFrames::BackBuffer
                      ? "The window keeps its frame in the back buffer and draws over it"
                      : "The window keeps its frame in a texture and copies it over");
        appliedClip_ = {};
        pixelClip_ = {};
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
    if (windowFrames_ == WindowFrames::BackBuffer) {
        if (frameTarget_) {
            SDL_DestroyTexture(frameTarget_);
            frameTarget_ = nullptr;
        }
        backWidth_ = w;
        backHeight_ = h;
        return;
    }
    if (frameTarget_ && (w != frameTargetWidth_ || h != frameTargetHeight_)) {
        SDL_DestroyTexture(frameTarget_);
        frameTarget_ = nullptr;
    }
    if (!frameTarget_) {
        frameTarget_ = SDL_RenderTargetSupported(sdl_)
                           ? SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                           : nullptr;
        if (!frameTarget_) {
            Log::Warning(
                std::string("No texture to keep the window's frame in; every frame is drawn in full: ") +
                SDL_GetError());
            frameTargetFailed_ = true;
            return;
        }
        frameTargetWidth_ = w;
        frameTargetHeight_ = h;
        SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(frameTarget_, SDL_ScaleModeNearest);
    }
    // The texture is laid out as the window is: the same scale and borders.
    SDL_RenderGetLogicalSize(sdl_, &logicalWidth_, &logicalHeight_);
    if (SDL_SetRenderTarget(sdl_, frameTarget_) != 0) {
        Log::Warning(std::string("Could not draw into the window's frame; every frame is drawn in full: ") +
                     SDL_GetError());
        SDL_DestroyTexture(frameTarget_);
        frameTarget_ = nullptr;
        frameTargetFailed_ = true;
        return;
    }
    frameTargetBound_ = true;
    appliedClip_ = {};
    RestoreTarget(frameTarget_);
}

void Renderer::PresentFrameTarget() {
    if (!frameTargetBound_) return;
    frameTargetBound_ = false;
    SDL_SetRenderTarget(sdl_, nullptr);
    // Copied pixel for pixel over the whole window, borders included.
    SDL_RenderSetLogicalSize(sdl_, 0, 0);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(frameTarget_, 255, 255, 255);
    SDL_SetTextureAlphaMod(frameTarget_, 255);
    SDL_RenderCopy(sdl_, frameTarget_, nullptr, nullptr);
    if (logicalWidth_ > 0 && logicalHeight_ > 0)
        SDL_RenderSetLogicalSize(sdl_, logicalWidth_, logicalHeight_);
    SDL_RenderSetClipRect(sdl_, nullptr);
    appliedClip_ = {};
}

void Renderer::RestoreTarget(SDL_Texture* target) {
    if (target && target == frameTarget_ && logicalWidth_ > 0 && logicalHeight_ > 0)
        SDL_RenderSetLogicalSize(sdl_, logicalWidth_, logicalHeight_);
    // Switching targets resets the clip: apply it again.
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (pixelClip_.on) {
        const ClipRect clip = pixelClip_;
        pixelClip_ = {};
        ApplyDrawClip(clip, true);
        return;
    }
    const ClipRect clip = appliedClip_;
    appliedClip_ = {};
    ApplyClip(clip);
}

void Renderer::Queue(SDL_Texture* texture, uint64_t serial, bool opaque, const Affine& toScreen, Vec2 centre,
                     Vec2 half, Color tint, const ClipRect& clip, const SpriteEntry* picture,
                     const Picture* source) {
    Command c;
    if (picture) {
        c.solid = picture->solid;
        c.solidColour = picture->solidColour;
        c.u0 = picture->u0;
        c.v0 = picture->v0;
        c.u1 = picture->u1;
        c.v1 = picture->v1;
    }
    c.texture = texture;
    c.serial = serial;
    c.opaque = opaque;
    c.toScreen = toScreen;
    c.centre = centre;
    c.half = half;
    c.colour = tint;
    c.clip = clip;
    c.viewWidth = viewWidth_;
    c.viewHeight = viewHeight_;
    if (recording_) {
        frame_commands_.push_back(c);
        if (inComposed_) {
            // By place: a picture group inside may have taken draws back.
            const size_t at = frame_commands_.size() - 1 - composeFirst_;
            composePictures_.resize(at + 1);
            composePictures_[at] = picture;
            composeSources_.resize(at + 1);
            composeSources_[at] = source;
        }
    } else {
        ApplyClip(clip);
        Quad(c);
    }
}

void Renderer::DrawCamera(World& world, const Camera* camera, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // A perspective camera is drawn like an orthographic one: the game lays
    // everything out flat.
    float cx = 0, cy = 0, unitsPerPixel = world.GetScreenSpace().FallbackUnitsPerPixel(height);
    if (camera) {
        Vec3 p = camera->GetObject()->WorldPosition();
        cx = p.x;
        cy = p.y;
        unitsPerPixel = camera->UnitsPerPixel(height);
    }
    float k = 1.0f / unitsPerPixel;
    viewWidth_ = width;
    viewHeight_ = height;
    View view;
    view.width = width;
    view.height = height;
    view.worldToScreen = {k, 0, 0, -k, width * 0.5f - cx * k, height * 0.5f + cy * k};

    if (camera && camera->root) {
        Object* root = camera->root.Get();
        if (!root || !root->ActiveInHierarchy() || root->IsDestroying()) return;
        // The groups above the root still fade it.
        float alpha = 1;
        for (Object* p = root->Parent(); p && !p->IsSceneRoot(); p = p->Parent())
            if (auto* g = p->GetComponent<CanvasGroup>(); g && g->Enabled()) alpha *= g->alpha;
        Object* parent = root->Parent();
        Affine parentToWorld = parent && !parent->IsSceneRoot() ? parent->LocalToWorld() : Affine{};
        Walk(view, root, parentToWorld, alpha, {});
    } else {
        world.ForEachRoot([&](Object* root) { Walk(view, root, Affine{}, 1, {}); });
    }
    if (!recording_) ApplyClip({});
}

void Renderer::ApplyClip(const ClipRect& clip) {
    if (clip.on == appliedClip_.on && (!clip.on || (clip.x == appliedClip_.x && clip.y == appliedClip_.y &&
                                                    clip.w == appliedClip_.w && clip.h == appliedClip_.h)))
        return;
    appliedClip_ = clip;
    if (!clip.on) {
        SDL_RenderSetClipRect(sdl_, nullptr);
    } else {
        SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(sdl_, &r);
    }
}

// While a picture group's subtree is walked its pictures load later as
// thumbnails; if any has not come yet, what the subtree queued is taken back.
struct Renderer::GroupScope {
    Renderer& r;
    bool on;
    size_t firstCommand = 0;
    int missingBefore = 0;
    GroupScope(Renderer& renderer, bool group) : r(renderer), on(group) {
        if (!on) return;
        ++r.inGroup_;
        firstCommand = r.frame_commands_.size();
        missingBefore = r.groupMissing_;
    }
    ~GroupScope() {
        if (!on) return;
        --r.inGroup_;
        if (r.groupMissing_ > missingBefore && r.recording_ && r.frame_commands_.size() > firstCommand) {
            r.frame_commands_.resize(firstCommand);
            while (!r.frame_looks_.empty() && r.frame_looks_.back().command >= firstCommand)
                r.frame_looks_.pop_back();
        }
        if (r.inGroup_ == 0) r.groupMissing_ = 0;
    }
};

void Renderer::Walk(const View& view, Object* o, const Affine& parentToWorld, float alpha, ClipRect clip) {
    if (!o->ActiveSelf() || o->IsDestroying()) return;
    Picture* picture = nullptr;
    TextLabel* label = nullptr;
    bool masks = false, group = false, composed = false;
    const float alphaAbove = alpha;
    for (const auto& c : o->Components()) {
        if (!c->Enabled()) continue;
        Component* comp = c.get();
        if (auto* p = dynamic_cast<Picture*>(comp)) {
            if (!picture) picture = p;
        } else if (auto* t = dynamic_cast<TextLabel*>(comp)) {
            if (!label) label = t;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            alpha *= g->alpha;
        } else if (dynamic_cast<RectMask*>(comp)) {
            masks = true;
        } else if (dynamic_cast<PictureGroup*>(comp)) {
            group = true;
        } else if (dynamic_cast<ComposedGroup*>(comp)) {
            composed = true;
        }
    }
    // Captures and snapshots draw every layer: they are drawn at other sizes
    // and must not wait for a worker.
    if (composed && composing_ && !inComposed_ && recording_ && !loadAll_ && !snapshotTexts_ &&
        !o->IsSceneRoot()) {
        WalkComposed(view, o, parentToWorld, alphaAbove, clip);
        return;
    }
    GroupScope groupScope(*this, group);
    Affine toWorld = o->IsSceneRoot() ? Affine{} : parentToWorld * o->LocalMatrix();
    Affine toScreen = view.worldToScreen * toWorld;

    if ((picture || label) && alpha > 0 && !(clip.on && (clip.w <= 0 || clip.h <= 0))) {
        if (picture && picture->sprite && picture->color.a * alpha > 0) {
            const SpriteEntry* entry = SpriteTexture(*picture, toScreen, o->size);
            if (entry && entry->texture) {
                Color tint = picture->color;
                tint.a *= alpha;
                Queue(entry->texture, entry->serial, entry->opaque, toScreen, {0, 0},
                      {o->size.x * 0.5f, o->size.y * 0.5f}, tint, clip, entry, picture);
            }
        }
        if (label && !label->text.empty() && label->color.a * alpha > 0) {
            float kx = std::hypot(toScreen.a, toScreen.b);
            float ky = std::hypot(toScreen.c, toScreen.d);
            int pixelSize = static_cast<int>(std::lround(label->fontSize * ky));
            int wrapWidth = label->wrap ? static_cast<int>(std::floor(o->size.x * kx)) : 0;
            int tw = 0, th = 0;
            if (pixelSize > 0 && kx > 0 && (!label->wrap || wrapWidth > 0)) {
                // A label that shrinks to fit keeps its words whole while it can.
                const TextEntry* text = TextTexture(*label, pixelSize, wrapWidth, !label->bestFit);
                auto size = [&] {
                    tw = text ? text->width : 0;
                    th = text ? text->height : 0;
                    return text && text->texture;
                };
                bool tex = size();
                if (tex && label->bestFit) {
                    // Each smaller size is laid out once and then found in the cache.
                    float boxW = o->size.x * kx, boxH = o->size.y * ky;
                    int smallest = std::max(1, static_cast<int>(std::lround(label->minFontSize * ky)));
                    while (tex && (tw > boxW || th > boxH) && pixelSize > smallest) {
                        pixelSize = std::max(smallest, pixelSize * 9 / 10);
                        text = TextTexture(*label, pixelSize, wrapWidth, false);
                        tex = size();
                    }
                    // At the smallest size a word still too long is broken rather than cut off.
                    if (tex && wrapWidth > 0 && tw > boxW) {
                        text = TextTexture(*label, pixelSize, wrapWidth, true);
                        tex = size();
                    }
                }
                if (tex) {
                    Color tint = label->color;
                    tint.a *= alpha;
                    // Place the block of text in the rectangle as the alignment asks.
                    int a = static_cast<int>(label->alignment);
                    float bw = tw / kx, bh = th / ky;
                    if (label->keepEnd && bw > o->size.x) a = a / 3 * 3 + 2;
                    float x = a % 3 == 0   ? -o->size.x * 0.5f + bw * 0.5f
                              : a % 3 == 1 ? 0
                                           : o->size.x * 0.5f - bw * 0.5f;
                    float y = a / 3 == 0   ? o->size.y * 0.5f - bh * 0.5f
                              : a / 3 == 1 ? 0
                                           : -o->size.y * 0.5f + bh * 0.5f;
                    Queue(text->texture, text->serial, false, toScreen, {x, y}, {bw * 0.5f, bh * 0.5f}, tint,
                          clip);
                }
            }
        }
    }

    if (o->ChildCount() == 0) return;
    if (masks) {
        // The screen bounds of the rectangle, cut by any mask above.
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
            Vec2 s = toScreen.Apply({corner.x * o->size.x, corner.y * o->size.y});
            minX = std::min(minX, s.x);
            minY = std::min(minY, s.y);
            maxX = std::max(maxX, s.x);
            maxY = std::max(maxY, s.y);
        }
        int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
        int x1 = static_cast<int>(std::lround(maxX)), y1 = static_cast<int>(std::lround(maxY));
        if (clip.on) {
            x0 = std::max(x0, clip.x);
            y0 = std::max(y0, clip.y);
            x1 = std::min(x1, clip.x + clip.w);
            y1 = std::min(y1, clip.y + clip.h);
        }
        if (x1 <= x0 || y1 <= y0) return;  // nothing of the subtree can show
        clip = {x0, y0, x1 - x0, y1 - y0, true};
    }
    // Children may be added or removed only by handlers, never while drawing.
    for (const auto& child : o->Children()) Walk(view, child.get(), toWorld, alpha, clip);
}

bool Renderer::BlendFillHere(const SDL_FRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Only on the picture in memory itself, drawn 1:1 (not a capture's target).
    if (!surface_ || SDL_GetRenderTarget(sdl_) || surface_->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(sdl_, &viewport);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || scaleX != 1 || scaleY != 1) return false;
    int x0 = 0, y0 = 0, x1 = surface_->w, y1 = surface_->h;
    if (SDL_RenderIsClipEnabled(sdl_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(sdl_, &clip);
        x0 = clip.x;
        y0 = clip.y;
        x1 = clip.x + clip.w;
        y1 = clip.y + clip.h;
    }
    // What SDL has queued goes first: the fill lands over it.
    SDL_RenderFlush(sdl_);
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    const SolidFillTarget target{static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w,
                                 surface_->h};
    BlendFill(target, rect.x, rect.y, rect.w, rect.h, x0, y0, x1, y1, r, g, b, a);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return true;
}

void Renderer::Quad(const Command& command) {
    SDL_Texture* texture = command.texture;
    const Affine& s = command.toScreen;
    const Vec2 centre = command.centre, half = command.half;
    const Color tint = command.colour;
    const int viewWidth_ = command.viewWidth, viewHeight_ = command.viewHeight;
    if (!(half.x > 0) || !(half.y > 0)) return;
    ++quadsDrawn_;
    const Placed placed = PlaceOf(s, centre, half);
    const Vec2* corners = placed.corners;
    const float minX = placed.minX, maxX = placed.maxX, minY = placed.minY, maxY = placed.maxY;
    if (maxX < 0 || maxY < 0 || minX > viewWidth_ || minY > viewHeight_) return;
    const uint8_t r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
    const SDL_Color colour{r, g, b, a};
    // An opaque picture at full strength replaces what is under it.
    SDL_SetTextureBlendMode(texture, command.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const float outW = static_cast<float>(viewWidth_), outH = static_cast<float>(viewHeight_);
    // Upright, maybe mirrored: a plain copy, exact to the pixel.
    if (placed.upright) {
        const bool flipX = placed.flipX, flipY = placed.flipY;
        if (command.solid) {
            // A picture of one colour (a shade, a panel) is a filled rectangle:
            // no scaled copy of the texture, and SDL cuts it at the output edge.
            const uint32_t p = command.solidColour;
            const auto mod = [](uint32_t texel, uint8_t by) {
                return static_cast<uint8_t>((texel & 0xff) * by / 255);
            };
            const uint8_t fa = mod(p, a);
            const SDL_FRect dst{minX, minY, maxX - minX, maxY - minY};
            if (fa != 255 && BlendFillHere(dst, mod(p >> 24, r), mod(p >> 16, g), mod(p >> 8, b), fa)) return;
            SDL_SetRenderDrawBlendMode(sdl_, fa == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl_, mod(p >> 24, r), mod(p >> 16, g), mod(p >> 8, b), fa);
            SDL_RenderFillRectF(sdl_, &dst);
            return;
        }
        if (minX >= 0 && minY >= 0 && maxX <= outW && maxY <= outH) {
            const int w = static_cast<int>(maxX - minX), h = static_cast<int>(maxY - minY);
            const ClipRect& clip = command.clip;
            const auto x0 = static_cast<int>(minX), y0 = static_cast<int>(minY);
            // Not where a clip cuts it: SDL scales only the part that shows, which samples differently.
            if (software_ && !flipX && !flipY &&
                (!clip.on ||
                 (x0 >= clip.x && y0 >= clip.y && x0 + w <= clip.x + clip.w && y0 + h <= clip.y + clip.h)))
                if (SDL_Texture* scaled = ScaledCopy(command, w, h)) texture = scaled;
            SDL_SetTextureBlendMode(texture,
                                    command.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, r, g, b);
            SDL_SetTextureAlphaMod(texture, a);
            SDL_FRect dst{minX, minY, maxX - minX, maxY - minY};
            int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            if (flip == 0)
                SDL_RenderCopyF(sdl_, texture, nullptr, &dst);
            else
                SDL_RenderCopyExF(sdl_, texture, nullptr, &dst, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
            return;
        }
        // Reaching past the output. A picture of a button's size (a list's
        // last row, cut by the screen's edge) is scaled whole once, as it
        // would be inside the output, and copied at its size through the
        // edge: it looks as it does a row higher, and the triangles below
        // cost SDL several times as much for such a picture.
        if (software_ && !flipX && !flipY) {
            const int w = static_cast<int>(maxX - minX), h = static_cast<int>(maxY - minY);
            if (w > 0 && h > 0 &&
                static_cast<int64_t>(w) * h <=
                    static_cast<int64_t>(viewWidth_) * viewHeight_ / kEdgeCopyShare) {
                const bool before = scaleNow_;
                scaleNow_ = true;
                SDL_Texture* scaled = ScaledCopy(command, w, h);
                scaleNow_ = before;
                int tw = 0, th = 0;
                if (!scaled && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw == w &&
                    th == h)
                    scaled = texture;
                if (scaled) {
                    SDL_SetTextureBlendMode(
                        scaled, command.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(scaled, r, g, b);
                    SDL_SetTextureAlphaMod(scaled, a);
                    // Whole pixels, as a copy inside the output lands.
                    const SDL_Rect dst{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                                       w, h};
                    SDL_RenderCopy(sdl_, scaled, nullptr, &dst);
                    return;
                }
            }
        }
        // A bigger one: SDL would scale the whole picture first (a full-screen
        // shade on a tall screen cost a second and hundreds of megabytes a
        // frame). Only the texels that show are handed over, whole texels
        // where they stood, as triangles, which SDL cuts at the output edge
        // without a scaled copy.
        int tw = 0, th = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
        const float perX = tw / (maxX - minX), perY = th / (maxY - minY);  // texels a screen pixel
        auto texel = [](float at, float per, int count, bool up) {
            const float t = at * per;
            return std::clamp(static_cast<int>(up ? std::ceil(t) : std::floor(t)), 0, count);
        };
        const int x0 = texel(std::max(minX, 0.0f) - minX, perX, tw, false);
        const int x1 = texel(std::min(maxX, outW) - minX, perX, tw, true);
        const int y0 = texel(std::max(minY, 0.0f) - minY, perY, th, false);
        const int y1 = texel(std::min(maxY, outH) - minY, perY, th, true);
        if (x1 <= x0 || y1 <= y0) return;
        // Counted in screen order; a mirrored picture takes them from the other end.
        const float uLeft = static_cast<float>(flipX ? tw - x0 : x0) / tw;
        const float uRight = static_cast<float>(flipX ? tw - x1 : x1) / tw;
        const float vTop = static_cast<float>(flipY ? th - y0 : y0) / th;
        const float vBottom = static_cast<float>(flipY ? th - y1 : y1) / th;
        const float left = minX + x0 / perX, right = minX + x1 / perX;
        const float top = minY + y0 / perY, bottom = minY + y1 / perY;
        // A fan around the middle: SDL's software renderer turns two triangles
        // that make an upright rectangle back into a scaled copy.
        const SDL_Vertex v[5] = {
            {{left, top}, colour, {uLeft, vTop}},
            {{right, top}, colour, {uRight, vTop}},
            {{right, bottom}, colour, {uRight, vBottom}},
            {{left, bottom}, colour, {uLeft, vBottom}},
            {{(left + right) / 2, (top + bottom) / 2}, colour, {(uLeft + uRight) / 2, (vTop + vBottom) / 2}},
        };
        const int fan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(sdl_, texture, v, 5, fan, 12);
        return;
    }
    // Turned: two textured triangles take any affine map, without the rotated
    // copy SDL would otherwise make of the texture; SDL fills only the part of
    // them inside the output.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, colour, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, texture, v, 4, indices, 6);
}

namespace {

// Kept scaled pictures nobody drew for this many frames are let go, and no
// more are made past this many bytes.
constexpr uint64_t kScaledKeepFrames = 90;
constexpr size_t kScaledBudget = size_t{96} << 20;

}  // namespace

SDL_Texture* Renderer::ScaledCopy(const Command& command, int w, int h) {
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (w <= 0 || h <= 0 || SDL_QueryTexture(command.texture, &format, nullptr, &tw, &th) != 0)
        return nullptr;
    if (tw == w && th == h) return nullptr;  // drawn at its own size: nothing to scale
    auto [it, fresh] = scaled_.try_emplace(ScaledKey{command.serial, w, h});
    ScaledEntry& e = it->second;
    e.lastUsed = frame_;
    if (e.texture) return e.texture;
    // A size seen once only (something growing or shrinking) is not kept,
    // unless a frame drawn in part needs it now; seen again, in a later frame
    // or in the same one (a list's buttons, one picture each), it is.
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if ((fresh && !scaleNow_) || scaledBytes_ + bytes > kScaledBudget) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // Scaled as SDL scales it for a draw: the whole picture, no tint, no blending.
    SDL_SetTextureBlendMode(command.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(command.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(command.texture, 255);
    SDL_RenderCopy(sdl_, command.texture, nullptr, nullptr);
    SDL_SetRenderTarget(sdl_, target);
    RestoreTarget(target);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    e.texture = made;
    scaledBytes_ += bytes;
    return made;
}

void Renderer::SweepScaledCopies() {
    if (scaled_.empty() || frame_ % 30 != 0) return;
    std::erase_if(scaled_, [this](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kScaledKeepFrames) return false;
        if (kv.second.texture) {
            SDL_DestroyTexture(kv.second.texture);
            scaledBytes_ -= static_cast<size_t>(kv.first.w) * kv.first.h * 4;
        }
        return true;
    });
}

size_t Renderer::KeptPixelBytes() const {
    size_t n = 0;
    for (const auto& kv : sprites_) n += kv.second->pixels ? kv.second->pixels->Bytes() : 0;
    return n;
}

size_t Renderer::ScaledCopyCount() const {
    size_t n = 0;
    for (const auto& kv : scaled_) n += kv.second.texture ? 1 : 0;
    return n;
}

void Renderer::ForgetTexts() {
    texts_.clear();
}

Renderer::SpriteMap::iterator Renderer::FindEntry(const SpriteKey& key, const SpriteRef& ref) {
    auto it = sprites_.find(key);
    if (it != sprites_.end() && it->second->sprite.lock() != ref) {
        // A new sprite at a freed address.
        pictureBytes_ -= it->second->bytes;
        if (it->second->pending) waiting_.erase(it->second->ticket);
        sprites_.erase(it);
        it = sprites_.end();
    }
    return it;
}

Renderer::SpriteEntry& Renderer::NewEntry(const SpriteKey& key, const SpriteRef& ref) {
    auto made = std::make_unique<SpriteEntry>();
    SpriteEntry& entry = *made;
    entry.sprite = ref;
    entry.serial = nextSerial_++;
    entry.lastUsed = frame_;
    entry.decodeWidth = key.width;
    entry.decodeHeight = key.height;
    sprites_[key] = std::move(made);
    return entry;
}

void Renderer::Submit(SpriteEntry& entry, const SpriteKey& key, const SpriteRef& ref) {
    if (!loader_) loader_ = std::make_unique<PictureLoader>();
    entry.pending = true;
    entry.ticket = nextSerial_++;
    waiting_[entry.ticket] = key;
    loader_->Submit(entry.ticket, ref, key.width, key.height, Stretches(key.width, key.height, *ref));
}

void Renderer::Preload(const SpriteRef& ref) {
    if (!ref || ref->width <= 0 || ref->height <= 0) return;
    const SpriteKey key{ref.get(), 0, 0};
    auto it = FindEntry(key, ref);
    if (it != sprites_.end()) {
        // There already, or on its way: kept as if drawn now.
        it->second->lastUsed = frame_;
        return;
    }
    Submit(NewEntry(key, ref), key, ref);
}

const Renderer::SpriteEntry* Renderer::SpriteTexture(const Picture& picture, const Affine& toScreen,
                                                     Vec2 size) {
    const SpriteRef& ref = picture.sprite;
    const Sprite& sprite = *ref;
    SpriteKey key{&sprite, 0, 0};
    if ((picture.thumbnail || inGroup_ > 0) && std::fabs(toScreen.b) <= 1e-5f * std::fabs(toScreen.a) &&
        std::fabs(toScreen.c) <= 1e-5f * std::fabs(toScreen.d)) {
        // Upright: the copy is made at the pixels it covers, when that is smaller.
        const int w = static_cast<int>(std::lround(std::fabs(size.x * toScreen.a)));
        const int h = static_cast<int>(std::lround(std::fabs(size.y * toScreen.d)));
        if (w > 0 && h > 0 && w < sprite.width && h < sprite.height) {
            key = {&sprite, w, h};
        } else if (software_ && picture.thumbnail && inGroup_ == 0 && sprite.width > 0 && sprite.height > 0) {
            // A cell that shows its picture larger (a small lens in a big
            // button) gets it stretched by the workers to the very pixels the
            // draw covers, which are then copied as they are: otherwise the
            // frame that first shows a list stretches every picture of it.
            const Placed placed = PlaceOf(toScreen, {0, 0}, {size.x * 0.5f, size.y * 0.5f});
            const int pw = static_cast<int>(placed.maxX - placed.minX);
            const int ph = static_cast<int>(placed.maxY - placed.minY);
            if (pw >= sprite.width && ph >= sprite.height && (pw > sprite.width || ph > sprite.height) &&
                static_cast<int64_t>(pw) * ph <=
                    static_cast<int64_t>(outputWidth_) * outputHeight_ / kEdgeCopyShare)
                key = {&sprite, pw, ph};
        }
    }
    const bool later = (picture.load == Picture::Load::Later || inGroup_ > 0 || gettingReady_) && !loadAll_;
    auto it = FindEntry(key, ref);
    if (it != sprites_.end()) {
        SpriteEntry& entry = *it->second;
        entry.lastUsed = frame_;
        if (entry.pending && later && inGroup_ > 0) ++groupMissing_;
        if (!entry.pending || later) return &entry;
        // Wanted now while a worker is still on it: decoded here, and the
        // worker's copy is dropped when it comes.
        waiting_.erase(entry.ticket);
        entry.pending = false;
        ++decodedHere_;
        Fill(entry,
             PictureLoader::Decode(sprite, key.width, key.height, Stretches(key.width, key.height, sprite)),
             sprite, key.width == 0);
        return &entry;
    }
    SpriteEntry& entry = NewEntry(key, ref);
    if (later) {
        if (inGroup_ > 0) ++groupMissing_;
        Submit(entry, key, ref);
    } else {
        ++decodedHere_;
        Fill(entry,
             PictureLoader::Decode(sprite, key.width, key.height, Stretches(key.width, key.height, sprite)),
             sprite, key.width == 0);
    }
    return &entry;
}

void Renderer::Fill(SpriteEntry& entry, std::shared_ptr<const DecodedPicture> picture, const Sprite& sprite,
                    bool keepPixels) {
    const DecodedPicture& decoded = *picture;
    if (!decoded.Ok()) {
        if (!sprite.path.empty() && !sprite.rgba) {
            if (FirstReport(sprite.path))
                Log::Warning(decoded.missing ? "Picture not found: " + sprite.path
                                             : "Picture " + sprite.path + " " + decoded.error);
        } else if (FirstReport("sprite:" + sprite.name)) {
            Log::Warning("Picture has no pixels: " + sprite.name);
        }
        return;
    }
    SDL_Texture* texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             decoded.width, decoded.height);
    if (!texture) {
        if (FirstReport("texture:" + sprite.name))
            Log::Warning("Picture " + sprite.name + " no texture: " + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(texture, nullptr, decoded.argb.data(), decoded.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = texture;
    entry.opaque = decoded.opaque;
    entry.solid = decoded.solid;
    entry.solidColour = decoded.solidColour;
    if (decoded.shownX1 > decoded.shownX0 && decoded.shownY1 > decoded.shownY0) {
        // A texel's filter reaches the pixels sampling within one of it.
        const auto part = [](int at, int count) {
            return static_cast<float>(std::clamp(at, 0, count)) / static_cast<float>(count);
        };
        entry.u0 = part(decoded.shownX0 - 1, decoded.width);
        entry.u1 = part(decoded.shownX1 + 1, decoded.width);
        entry.v0 = part(decoded.shownY0 - 1, decoded.height);
        entry.v1 = part(decoded.shownY1 + 1, decoded.height);
    } else {
        entry.u0 = entry.v0 = entry.u1 = entry.v1 = 0;  // wholly clear
    }
    pictureBytes_ -= entry.bytes;
    entry.bytes = decoded.Bytes();
    pictureBytes_ += entry.bytes;
    entry.pixels = keepPixels ? std::move(picture) : nullptr;
    // A new texture is a new picture for the frame comparison.
    entry.serial = nextSerial_++;
}

void Renderer::FinishPictures() {
    if (!loader_) return;
    PictureLoader::WaitIdle();
    ReceivePictures(true);
}

void Renderer::ReceivePictures(bool all) {
    if (!loader_) return;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        std::vector<PictureLoader::Done> done = loader_->Take(1);
        if (done.empty()) return;
        auto waiting = waiting_.find(done[0].ticket);
        if (waiting == waiting_.end()) continue;  // let go, or loaded in the meantime
        const bool full = waiting->second.width == 0;
        auto it = sprites_.find(waiting->second);
        waiting_.erase(waiting);
        if (it == sprites_.end() || !it->second->pending || it->second->ticket != done[0].ticket) continue;
        SpriteRef sprite = it->second->sprite.lock();
        it->second->pending = false;
        if (sprite) Fill(*it->second, std::move(done[0].picture), *sprite, full);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (!all && spent.count() >= kUploadBudgetSeconds) return;
    }
}

namespace {

// A laid-out text as RGBA rows, as a snapshot shares it.
std::shared_ptr<const std::vector<uint8_t>> SnapshotPixels(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto out = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(rgba->w) * rgba->h * 4);
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out->data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

const Renderer::TextEntry* Renderer::TextTexture(const TextLabel& label, int pixelSize, int wrapWidth,
                                                 bool breakWords) {
    // Built in a buffer kept across frames: looking a laid-out text up allocates nothing.
    std::string& key = textKey_;
    key.assign(label.text);
    key += '\x1f';
    key += label.font;
    char sizes[64];
    const int n =
        std::snprintf(sizes, sizeof sizes, "\x1f%d,%d,%d,%d%s", pixelSize, static_cast<int>(label.style),
                      static_cast<int>(label.alignment), wrapWidth, breakWords ? "" : ",words");
    key.append(sizes, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof sizes) - 1)));
    auto& texts = snapshotTexts_ ? *snapshotTexts_ : texts_;
    auto it = texts.find(key);
    if (it == texts.end()) {
        if (gettingReady_ && !snapshotTexts_) {
            // One a frame at least; then until the budget is spent.
            if (textsLaidOut_ > 0 && std::chrono::steady_clock::now() >= readyBudgetEnd_) {
                ++textsPutOff_;
                return nullptr;
            }
            ++textsLaidOut_;
        }
        auto entry = std::make_unique<TextEntry>();
        entry->serial = nextSerial_++;
        SurfacePtr surface = FontLibrary::Instance().Render(label.text, label.font, pixelSize, label.style,
                                                            label.alignment, wrapWidth, breakWords);
        if (surface && snapshotTexts_) entry->rgba = SnapshotPixels(surface.get());
        if (surface) {
            entry->texture = SDL_CreateTextureFromSurface(sdl_, surface.get());
            entry->width = surface->w;
            entry->height = surface->h;
            if (entry->texture) {
                SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry->texture, SDL_ScaleModeLinear);
            }
        }
        it = texts.emplace(key, std::move(entry)).first;
    }
    it->second->lastUsed = frame_;
    return it->second.get();
}

void Renderer::EndFrameSweep() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    SweepComposed();
    std::erase_if(texts_, [this](const auto& kv) { return frame_ - kv.second->lastUsed > kTextKeepFrames; });
    size_t freed = 0;
    std::erase_if(sprites_, [this, &freed](const auto& kv) {
        const SpriteEntry& e = *kv.second;
        if (!e.sprite.expired() && frame_ - e.lastUsed <= kPictureKeepFrames) return false;
        if (e.pending) waiting_.erase(e.ticket);
        freed += e.bytes;
        return true;
    });
    pictureBytes_ -= freed;
    // Freed pixel blocks in the middle of the heap stay with the process
    // until they are handed back; a worker does that, off the frame.
    if (freed >= (1u << 20)) PictureLoader::ReturnFreedMemory();
}

CaptureImage Renderer::ReadOutput() const {
    CaptureImage image;
    if (!sdl_ || outputWidth_ <= 0 || outputHeight_ <= 0) return image;
    image.width = outputWidth_;
    image.height = outputHeight_;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB24, image.rgb.data(), image.width * 3) != 0) {
        Log::Error(std::string("Could not read the picture back: ") + SDL_GetError());
        return {};
    }
    return image;
}

CaptureImage Renderer::CaptureCamera(World& world, const Camera& camera, int width, int height) {
    return CaptureInto(world, &camera, width, height);
}

CaptureImage Renderer::CaptureFrame(World& world) {
    return CaptureInto(world, nullptr, world.ScreenWidth(), world.ScreenHeight());
}

CaptureSnapshot Renderer::Snapshot(World& world, const Camera& camera, int width, int height) {
    CaptureSnapshot shot;
    if (width <= 0 || height <= 0 || width > kMaxCaptureSide || height > kMaxCaptureSide) {
        Log::Error("Capture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
        return shot;
    }
    shot.width = width;
    shot.height = height;
    // The walk records into the frame's list, which the next frame starts afresh.
    std::unordered_map<std::string, std::unique_ptr<TextEntry>> texts;
    snapshotTexts_ = &texts;
    frame_commands_.clear();
    recording_ = true;
    // A picture of the screen holds every picture on it, also those the
    // screen is still waiting for.
    loadAll_ = true;
    ClearTo(camera.backgroundColor);
    DrawCamera(world, &camera, width, height);
    loadAll_ = false;
    recording_ = false;
    snapshotTexts_ = nullptr;

    // Each texture the draws use, found by its serial, becomes one source.
    std::unordered_map<uint64_t, int> sourceOf;
    for (const Command& c : frame_commands_)
        if (c.kind == Command::Kind::Quad) sourceOf.emplace(c.serial, -1);
    auto add = [&](uint64_t serial, CaptureSnapshot::Source source) {
        auto it = sourceOf.find(serial);
        if (it == sourceOf.end() || it->second >= 0) return;
        it->second = static_cast<int>(shot.sources.size());
        shot.sources.push_back(std::move(source));
    };
    // A capture draws the full picture also where the screen shows a
    // thumbnail; the pixels of a picture shown at full size somewhere are
    // decoded already.
    std::unordered_map<const Sprite*, std::shared_ptr<const DecodedPicture>> decoded;
    for (const auto& [key, entry] : sprites_)
        if (key.width == 0 && entry->pixels && entry->pixels->Ok())
            decoded.emplace(key.sprite, entry->pixels);
    for (const auto& [key, entry] : sprites_) {
        if (sourceOf.find(entry->serial) == sourceOf.end()) continue;
        SpriteRef sprite = entry->sprite.lock();
        if (!sprite) continue;
        CaptureSnapshot::Source source;
        if (sprite->rgba) {
            source.width = sprite->width;
            source.height = sprite->height;
            source.rgba = sprite->rgba;
        } else {
            source.path = sprite->path;
            if (auto it = decoded.find(key.sprite); it != decoded.end()) source.decoded = it->second;
        }
        add(entry->serial, std::move(source));
    }
    for (const auto& [key, entry] : texts) {
        (void)key;
        if (entry->rgba) add(entry->serial, {entry->width, entry->height, entry->rgba, {}, {}});
    }

    shot.draws.reserve(frame_commands_.size());
    for (const Command& c : frame_commands_) {
        CaptureSnapshot::Draw d;
        d.r = ToByte(c.colour.r);
        d.g = ToByte(c.colour.g);
        d.b = ToByte(c.colour.b);
        d.a = ToByte(c.colour.a);
        if (c.kind == Command::Kind::Clear) {
            d.clear = true;
        } else {
            auto it = sourceOf.find(c.serial);
            if (it == sourceOf.end() || it->second < 0) continue;
            d.source = it->second;
            d.toScreen = c.toScreen;
            d.centre = c.centre;
            d.half = c.half;
            d.clip = {c.clip.x, c.clip.y, c.clip.w, c.clip.h, c.clip.on};
        }
        shot.draws.push_back(d);
    }
    frame_commands_.clear();
    return shot;
}

// camera null: every camera, as a frame is drawn.
CaptureImage Renderer::CaptureInto(World& world, const Camera* camera, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxCaptureSide || height > kMaxCaptureSide) {
        Log::Error("Capture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
        return {};
    }
    // The capture target holds nothing yet, and the window's output is not
    // what it was once the target is let go: both are drawn in full.
    auto draw = [&](Renderer& r) {
        r.Invalidate();
        // A picture of the screen holds every picture on it, whether or not
        // the screen has them yet.
        r.loadAll_ = true;
        if (camera) {
            r.ClearTo(camera->backgroundColor);
            r.DrawCamera(world, camera, width, height);
            r.EndFrameSweep();
        } else {
            r.DrawFrame(world, width, height);
        }
        r.loadAll_ = false;
    };
    SDL_Texture* target = nullptr;
    if (SDL_RenderTargetSupported(sdl_) &&
        (maxTextureSide_ <= 0 || std::max(width, height) <= maxTextureSide_))
        target = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        // Bigger than the window's renderer allows: draw it in software.
        auto offscreen = CreateOffscreen(width, height);
        if (!offscreen) return {};
        draw(*offscreen);
        return offscreen->ReadOutput();
    }
    SDL_Texture* previousTarget = SDL_GetRenderTarget(sdl_);
    int savedWidth = outputWidth_, savedHeight = outputHeight_;
    SDL_SetRenderTarget(sdl_, target);
    outputWidth_ = width;
    outputHeight_ = height;
    draw(*this);
    CaptureImage image = ReadOutput();
    SDL_SetRenderTarget(sdl_, previousTarget);
    SDL_DestroyTexture(target);
    outputWidth_ = savedWidth;
    outputHeight_ = savedHeight;
    Invalidate();
    appliedClip_ = {};
    SDL_RenderSetClipRect(sdl_, nullptr);
    return image;
}

// ---- subtrees drawn as one (ComposedGroup) ----

namespace {

uint64_t HashWords(const std::vector<int32_t>& words) {
    uint64_t h = 1469598103934665603ull;
    for (int32_t w : words) {
        h ^= static_cast<uint32_t>(w);
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}

}  // namespace

void Renderer::WalkComposed(const View& view, Object* o, const Affine& parentToWorld, float alpha,
                            ClipRect clip) {
    inComposed_ = true;
    composeFirst_ = frame_commands_.size();
    composePictures_.clear();
    composeSources_.clear();
    // The clip above applies to the draws as usual: a draw of the subtree
    // carrying another clip than this one has a mask of its own.
    Walk(view, o, parentToWorld, alpha, clip);
    inComposed_ = false;
    const Affine toScreen = view.worldToScreen * (parentToWorld * o->LocalMatrix());
    FinishComposed({toScreen.tx, toScreen.ty}, clip, o->GetComponent<ComposedGroup>());
}

void Renderer::FinishComposed(Vec2 origin, const ClipRect& clip, ComposedGroup* group) {
    const size_t first = composeFirst_;
    // A group that comes whole the first time gives up its layers while its
    // look is on its way (captures never come here: they draw every layer).
    const bool wait =
        group && group->wholeFirst && !group->shownWhole && group->framesWaited < ComposedGroup::kWaitFrames;
    if (wait) ++group->framesWaited;
    auto waitForLook = [&] {
        if (!wait) return;
        frame_commands_.resize(first);
        while (!frame_looks_.empty() && frame_looks_.back().command >= first) frame_looks_.pop_back();
    };
    const size_t count = frame_commands_.size() - first;
    if (count == 0 || !(std::fabs(origin.x) < 1e6f) || !(std::fabs(origin.y) < 1e6f)) return;
    const float ox = std::floor(origin.x), oy = std::floor(origin.y);
    const int pixelX = static_cast<int>(ox), pixelY = static_cast<int>(oy);
    std::vector<int32_t>& key = composeKey_;
    key.clear();
    composeDrawn_.clear();
    key.push_back(static_cast<int32_t>(std::lround((origin.x - ox) * 256)));
    key.push_back(static_cast<int32_t>(std::lround((origin.y - oy) * 256)));
    int bx0 = INT32_MAX, by0 = INT32_MAX, bx1 = INT32_MIN, by1 = INT32_MIN;
    // Only upright pictures are composed; a text or a turned picture keeps the
    // subtree drawn layer by layer.
    for (size_t i = 0; i < count; ++i) {
        const Command& c = frame_commands_[first + i];
        const SpriteEntry* picture = i < composePictures_.size() ? composePictures_[i] : nullptr;
        if (c.kind != Command::Kind::Quad || !picture || !(c.clip == clip)) return;
        const Affine& s = c.toScreen;
        if (!(std::fabs(s.b) <= 1e-5f * std::fabs(s.a) && std::fabs(s.c) <= 1e-5f * std::fabs(s.d))) return;
        if (!(c.half.x > 0) || !(c.half.y > 0)) continue;  // draws nothing
        const Vec2 p0 = s.Apply({c.centre.x - c.half.x, c.centre.y + c.half.y});
        const Vec2 p1 = s.Apply({c.centre.x + c.half.x, c.centre.y - c.half.y});
        const float minX = std::min(p0.x, p1.x), maxX = std::max(p0.x, p1.x);
        const float minY = std::min(p0.y, p1.y), maxY = std::max(p0.y, p1.y);
        // Where and how big the software renderer puts it on the screen: SDL
        // cuts the float rectangle to whole pixels, and a scaled copy is made
        // at that size. (A picture reaching past the screen is drawn there
        // from whole texels; in the composed picture it is scaled as it would
        // be on the screen, and the screen cuts the composed picture.)
        const int x = static_cast<int>(std::floor(minX)) - pixelX,
                  y = static_cast<int>(std::floor(minY)) - pixelY;
        const int w = static_cast<int>(maxX - minX), h = static_cast<int>(maxY - minY);
        if (w <= 0 || h <= 0) continue;
        const int32_t flags = (s.a < 0 ? kFlipX : 0) | (s.d > 0 ? kFlipY : 0) | (c.opaque ? kOpaque : 0) |
                              (c.solid ? kSolid : 0);
        const uint32_t rgba = uint32_t{ToByte(c.colour.r)} << 24 | uint32_t{ToByte(c.colour.g)} << 16 |
                              uint32_t{ToByte(c.colour.b)} << 8 | ToByte(c.colour.a);
        key.insert(key.end(), {static_cast<int32_t>(c.serial), static_cast<int32_t>(c.serial >> 32), x, y, w,
                               h, flags, static_cast<int32_t>(rgba), static_cast<int32_t>(c.solidColour)});
        composeDrawn_.push_back(i);
        bx0 = std::min(bx0, x);
        by0 = std::min(by0, y);
        bx1 = std::max(bx1, x + w);
        by1 = std::max(by1, y + h);
    }
    if (composeDrawn_.empty()) return;
    // Wholly off the screen: nothing to compose, and the draws show nothing.
    if (pixelX + bx1 <= 0 || pixelY + by1 <= 0 || pixelX + bx0 >= viewWidth_ || pixelY + by0 >= viewHeight_)
        return;
    // Reaching past the screen: only what shows is composed, so that the
    // picture is drawn as a plain copy (the screen's edge is in the look).
    if (bx0 < -pixelX || by0 < -pixelY || bx1 > viewWidth_ - pixelX || by1 > viewHeight_ - pixelY) {
        bx0 = std::max(bx0, -pixelX);
        by0 = std::max(by0, -pixelY);
        bx1 = std::min(bx1, viewWidth_ - pixelX);
        by1 = std::min(by1, viewHeight_ - pixelY);
        key.insert(key.end(), {bx0, by0, bx1, by1});
    }
    const int boxW = bx1 - bx0, boxH = by1 - by0;
    if (boxW > Composer::kMaxSide || boxH > Composer::kMaxSide ||
        (maxTextureSide_ > 0 && std::max(boxW, boxH) > maxTextureSide_))
        return;

    const uint64_t hash = HashWords(key);
    auto it = composed_.find(hash);
    if (it == composed_.end()) {
        static_assert(kComposeAfterFrames >= 2, "a look seen once is not composed");
        // A look gets an entry the second frame in a row it is drawn: one
        // that never stands (a copy dragged past the screen's edge, cut
        // anew each frame) takes nothing from the heap.
        auto seen = std::find_if(newLooks_.begin(), newLooks_.end(),
                                 [hash](const std::pair<uint64_t, uint64_t>& l) { return l.first == hash; });
        if (seen == newLooks_.end()) {
            std::erase_if(newLooks_,
                          [this](const std::pair<uint64_t, uint64_t>& l) { return l.second + 1 < frame_; });
            newLooks_.emplace_back(hash, frame_);
            waitForLook();
            return;
        }
        if (seen->second == frame_) {
            waitForLook();
            return;
        }
        if (seen->second + 1 != frame_) {
            seen->second = frame_;
            waitForLook();
            return;
        }
        newLooks_.erase(seen);
        auto made = std::make_unique<ComposedEntry>();
        made->key = key;
        made->lastSeen = frame_;
        made->framesInRow = 2;
        it = composed_.emplace(hash, std::move(made)).first;
    }
    ComposedEntry& e = *it->second;
    if (e.key != key) return;  // another look under the same hash: drawn layer by layer
    if (e.lastSeen != frame_) {
        e.framesInRow = e.lastSeen + 1 == frame_ ? e.framesInRow + 1 : 1;
        e.lastSeen = frame_;
    }
    if (e.state == ComposedEntry::State::Seen) {
        if (e.framesInRow < kComposeAfterFrames || composeSubmitted_ >= kComposeJobsPerFrame) {
            waitForLook();
            return;
        }
        composeLayers_.clear();
        for (size_t k : composeDrawn_) composeLayers_.push_back(composePictures_[k]);
        // A look the workers cannot take is drawn layer by layer.
        if (SubmitLook(hash, e, key, composeLayers_, bx0, by0, boxW, boxH)) waitForLook();
        return;
    }
    if (e.state == ComposedEntry::State::Composing) waitForLook();
    if (e.state != ComposedEntry::State::Ready) return;
    if (group) group->shownWhole = true;
    ComposeVariants(e, key, bx0, by0, boxW, boxH);
    // The subtree is its picture, 1:1 at whole pixels; tints and fading are in it.
    frame_commands_.resize(first);
    Command c;
    c.texture = e.texture;
    c.serial = e.serial;
    const float x = static_cast<float>(pixelX + e.x), y = static_cast<float>(pixelY + e.y);
    const float hw = e.width * 0.5f, hh = e.height * 0.5f;
    c.toScreen = {1, 0, 0, -1, 0, 0};
    c.centre = {x + hw, -(y + hh)};
    c.half = {hw, hh};
    c.colour = {1, 1, 1, 1};
    c.clip = clip;
    c.viewWidth = viewWidth_;
    c.viewHeight = viewHeight_;
    ShownOfComposed(e, c);
    frame_commands_.push_back(c);
    frame_looks_.push_back({frame_commands_.size() - 1, hash, e.serial, pixelX, pixelY});
    ++composedDrawn_;
}

void Renderer::ComposeVariants(ComposedEntry& e, const std::vector<int32_t>& key, int bx0, int by0, int boxW,
                               int boxH) {
    // Kept as long as the look is drawn: the looks, and the pictures they were made of.
    for (const ComposedEntry::Variant& v : e.variants) {
        if (auto it = composed_.find(v.hash); it != composed_.end()) it->second->lastSeen = frame_;
        if (auto it = sprites_.find(v.picture); it != sprites_.end()) it->second->lastUsed = frame_;
    }
    // The layers' alternatives, told apart by a hash: offered anew (a blink
    // switched back on), they are made anew.
    uint64_t offered = 0;
    size_t count = 0;
    for (size_t k = 0; k < composeDrawn_.size(); ++k) {
        const Picture* source = composeSources_[composeDrawn_[k]];
        if (!source) continue;
        for (const SpriteRef& alternative : source->alternatives)
            offered = Mix(offered ^ k, reinterpret_cast<uintptr_t>(alternative.get()));
        count += source->alternatives.size();
    }
    if (e.variantsDone && e.offered == offered) return;
    if (e.offered != offered) {
        e.variants.clear();
        e.offered = offered;
    }
    // Room for one variant an alternative, made now and not when a blink
    // first shows this look (a frame must not allocate).
    e.variants.reserve(count);
    bool done = true;
    for (size_t k = 0; k < composeDrawn_.size(); ++k) {
        const Picture* source = composeSources_[composeDrawn_[k]];
        const SpriteEntry* current = composePictures_[composeDrawn_[k]];
        if (!source || source->alternatives.empty() || !current) continue;
        for (const SpriteRef& alternative : source->alternatives) {
            if (!alternative || alternative == source->sprite || alternative->width <= 0 ||
                alternative->height <= 0)
                continue;
            // Decoded as the layer's own picture is: a thumbnail of the same size, or whole.
            SpriteKey at{alternative.get(), 0, 0};
            if (current->decodeWidth > 0 && current->decodeWidth < alternative->width &&
                current->decodeHeight < alternative->height)
                at = {alternative.get(), current->decodeWidth, current->decodeHeight};
            bool known = false;
            for (const ComposedEntry::Variant& v : e.variants) known = known || v.picture == at;
            if (known) continue;
            auto it = FindEntry(at, alternative);
            if (it == sprites_.end()) {
                SpriteEntry& made = NewEntry(at, alternative);
                if (composeInOrder_) {
                    // Headless frames depend on nothing but the frames: decoded
                    // here, ahead of the frame that shows it.
                    Fill(made, PictureLoader::Decode(*alternative, at.width, at.height), *alternative,
                         at.width == 0);
                } else {
                    Submit(made, at, alternative);
                    done = false;
                    continue;
                }
                it = FindEntry(at, alternative);
                if (it == sprites_.end()) continue;
            }
            SpriteEntry& picture = *it->second;
            picture.lastUsed = frame_;
            if (picture.pending) {
                done = false;
                continue;
            }
            if (!picture.texture) {
                e.variants.push_back({at, 0});  // cannot be had: drawn layer by layer if it shows
                continue;
            }
            if (composeSubmitted_ >= kComposeJobsPerFrame) {
                done = false;
                continue;
            }
            // The look as the frame that shows the alternative will key it.
            variantKey_ = key;
            int32_t* w = variantKey_.data() + kHeadWords + k * kLayerWords;
            w[0] = static_cast<int32_t>(picture.serial);
            w[1] = static_cast<int32_t>(picture.serial >> 32);
            w[6] =
                (w[6] & ~(kOpaque | kSolid)) | (picture.opaque ? kOpaque : 0) | (picture.solid ? kSolid : 0);
            w[8] = static_cast<int32_t>(picture.solidColour);
            const uint64_t hash = HashWords(variantKey_);
            e.variants.push_back({at, hash});
            auto found = composed_.find(hash);
            if (found != composed_.end()) {
                found->second->lastSeen = frame_;
                continue;  // there already (or another look under its hash)
            }
            auto made = std::make_unique<ComposedEntry>();
            made->key = variantKey_;
            made->lastSeen = frame_;
            made->variants.reserve(count);
            ComposedEntry& variant = *made;
            composed_.emplace(hash, std::move(made));
            composeLayers_.clear();
            for (size_t j : composeDrawn_) composeLayers_.push_back(composePictures_[j]);
            composeLayers_[k] = &picture;
            SubmitLook(hash, variant, variantKey_, composeLayers_, bx0, by0, boxW, boxH);
        }
    }
    e.variantsDone = done;
}

bool Renderer::SubmitLook(uint64_t hash, ComposedEntry& e, const std::vector<int32_t>& key,
                          const std::vector<const SpriteEntry*>& pictures, int bx0, int by0, int boxW,
                          int boxH) {
    ComposeJob job;
    job.width = boxW;
    job.height = boxH;
    job.layers.reserve(pictures.size());
    for (size_t k = 0; k < pictures.size(); ++k) {
        const int32_t* w = key.data() + kHeadWords + k * kLayerWords;
        const SpriteEntry& picture = *pictures[k];
        ComposeLayer layer;
        layer.x = w[2] - bx0;
        layer.y = w[3] - by0;
        layer.width = w[4];
        layer.height = w[5];
        layer.flipX = (w[6] & kFlipX) != 0;
        layer.flipY = (w[6] & kFlipY) != 0;
        const auto rgba = static_cast<uint32_t>(w[7]);
        const uint8_t r = rgba >> 24, g = (rgba >> 16) & 0xff, b = (rgba >> 8) & 0xff, a = rgba & 0xff;
        if (w[6] & kSolid) {
            // Filled as Quad fills it: the colour modulated by the tint, truncated.
            const auto p = static_cast<uint32_t>(w[8]);
            auto mod = [](uint32_t texel, uint8_t by) {
                return static_cast<uint8_t>((texel & 0xff) * by / 255);
            };
            layer.solid = true;
            layer.r = mod(p >> 24, r);
            layer.g = mod(p >> 16, g);
            layer.b = mod(p >> 8, b);
            layer.a = mod(p, a);
        } else {
            layer.sprite = picture.sprite.lock();
            if (!layer.sprite) return false;
            layer.decodeWidth = picture.decodeWidth;
            layer.decodeHeight = picture.decodeHeight;
            if (picture.pixels && picture.pixels->Ok()) layer.pixels = picture.pixels;
            layer.r = r;
            layer.g = g;
            layer.b = b;
            layer.a = a;
        }
        job.layers.push_back(std::move(layer));
    }
    e.shown.resize(pictures.size());
    e.shownAll = {};
    for (size_t k = 0; k < pictures.size(); ++k) {
        e.shown[k] = ShownPart(key.data() + kHeadWords + k * kLayerWords, pictures[k]);
        e.shownAll = e.shownAll.Join(e.shown[k]);
    }
    if (!composer_) composer_ = std::make_unique<Composer>();
    e.state = ComposedEntry::State::Composing;
    e.ticket = nextSerial_++;
    e.x = bx0;
    e.y = by0;
    e.width = boxW;
    e.height = boxH;
    composeTickets_[e.ticket] = hash;
    composer_->Submit(e.ticket, std::move(job));
    ++composeSubmitted_;
    return true;
}

void Renderer::ReceiveComposed() {
    if (!composer_) return;
    if (composeInOrder_) composer_->WaitIdle();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        std::vector<Composer::Done> done = composer_->Take(1);
        if (done.empty()) return;
        auto ticket = composeTickets_.find(done[0].ticket);
        if (ticket == composeTickets_.end()) continue;  // let go meanwhile
        auto it = composed_.find(ticket->second);
        composeTickets_.erase(ticket);
        if (it == composed_.end() || it->second->state != ComposedEntry::State::Composing ||
            it->second->ticket != done[0].ticket)
            continue;
        ComposedEntry& e = *it->second;
        const ComposedPicture& picture = *done[0].picture;
        e.state = ComposedEntry::State::Failed;
        if (!picture.Ok()) {
            if (FirstReport("compose:" + picture.error))
                Log::Warning("A character is drawn layer by layer: " + picture.error);
            continue;
        }
        SDL_Texture* texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 picture.width, picture.height);
        if (!texture) {
            if (FirstReport("compose texture"))
                Log::Warning(std::string("A character is drawn layer by layer: no texture: ") +
                             SDL_GetError());
            continue;
        }
        SDL_UpdateTexture(texture, nullptr, picture.argb.data(), picture.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        e.texture = texture;
        e.serial = nextSerial_++;
        e.bytes = picture.Bytes();
        pictureBytes_ += e.bytes;
        e.state = ComposedEntry::State::Ready;
        ++composedMade_;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (!composeInOrder_ && spent.count() >= kUploadBudgetSeconds) return;
    }
}

void Renderer::SweepComposed() {
    // Looks stay as long as the pictures they are made of would: a blink
    // comes back to the same few looks, and finds them.
    std::erase_if(composed_, [this](const auto& kv) {
        const ComposedEntry& e = *kv.second;
        if (frame_ - e.lastSeen <= kPictureKeepFrames) return false;
        if (e.state == ComposedEntry::State::Composing) composeTickets_.erase(e.ticket);
        pictureBytes_ -= e.bytes;
        return true;
    });
}

size_t Renderer::ComposedPictureCount() const {
    size_t n = 0;
    for (const auto& kv : composed_) n += kv.second->state == ComposedEntry::State::Ready ? 1 : 0;
    return n;
}

}  // namespace engine

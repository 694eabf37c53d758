#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/CaptureImage.h"
#include "engine/CaptureSnapshot.h"
#include "engine/Damage.h"
#include "engine/Math.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Camera;
class Component;
class ComposedGroup;
class Composer;
struct DecodedPicture;
class Object;
class Picture;
class PictureLoader;
class TextLabel;
class World;
struct Sprite;

// Draws what the cameras see with SDL2's 2D renderer: pictures (tint, alpha
// through the canvas groups above them, rotation, mirroring), texts, and the
// clipping of rect masks. Objects are drawn depth first, a parent before its
// children, later children over earlier ones. Cameras draw in order of depth;
// without a camera the world is shown centred at the origin (ScreenSpace).
class Renderer {
public:
    // Draws into a window's renderer (not owned).
    explicit Renderer(SDL_Renderer* target);
    // A software renderer over an ARGB8888 picture in memory: the same pixels
    // on every machine (headless runs, tests, big captures).
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the running app (the latest made), for captures.
    static Renderer* Current();

    // Clears and draws every camera into the output, which is width x height.
    // A frame that would issue exactly the draws of the one before is not
    // drawn again: the output already holds it. Otherwise only the pixels
    // that can differ are drawn again (where draws came, went or changed),
    // and the output is, byte for byte, what drawing it all would give. A
    // window's frame is kept in a texture of its own, since what was
    // presented is gone, and copied to the screen. Returns whether it drew.
    bool DrawFrame(World& world, int width, int height);
    // Draws the world's screen (Device's screen size).
    bool DrawFrame(World& world);
    // The next frame is drawn in full (the window was exposed or resized).
    void Invalidate() { previous_frame_valid_ = false; }
    // SDL lost its target textures (a device reset): what they kept goes too.
    void TargetsLost();
    // The share of the output the last frame drew: 1 in full, 0 when it was
    // not drawn, in between when drawn in part.
    double DrawnShare() const { return drawnShare_; }
    // Draws the frame just drawn again, all of it, over the output (what a
    // frame drawn in part is held against). Only right after DrawFrame: the
    // textures of that frame may go later.
    void RedrawInFull();
    // Where a window keeps the frame drawn before, which a frame drawn in
    // part draws over. A software GL that keeps the back buffer's pixels
    // across presents (seen by presenting three colours and reading each
    // back) draws straight into it and saves a copy of the whole window per
    // frame; any other keeps the frame in a texture and copies it over.
    enum class WindowFrames { Unknown, BackBuffer, Texture };
    WindowFrames WindowFramesKept() const { return windowFrames_; }
    // Texture: never the back buffer, whatever the GL (benchmarks, tests).
    void KeepWindowFramesIn(WindowFrames where) { windowFrames_ = where; }
    // The draws at the head of a frame that have stood still for a while (a
    // board's background and its characters) are drawn once into a texture
    // of their own, the underlay, in frames that draw nothing else; a frame
    // drawn in part then copies the underlay where it changed and draws only
    // what comes after the head. Off: never (tests and benchmarks compare).
    void SetUnderlay(bool on);
    // Pictures are drawn, and damage the screen, only where their texels are
    // not wholly clear (and the filter's reach). Off: whole, as laid (tests
    // compare the two).
    void SetCutToShown(bool on) {
        cutToShown_ = on;
        Invalidate();
    }
    // The draws the underlay holds, once it is whole; 0 while it is built or without one.
    size_t UnderlayDraws() const;
    // Frames in a row the head must stand before an underlay is made of it.
    static constexpr size_t kUnderlaySettleFrames = 30;
    // Built over this many frames that draw nothing, a band of rows each.
    static constexpr int kUnderlayBuildBands = 4;
    // Draws one camera (null: the default view) over what is already there.
    void DrawCamera(World& world, const Camera* camera, int width, int height);

    // Renders a camera into an off-screen target (up to 16384 per side) and reads it back.
    CaptureImage CaptureCamera(World& world, const Camera& camera, int width, int height);
    // Renders the whole frame, every camera, at the world's screen size.
    CaptureImage CaptureFrame(World& world);
    // What a camera sees at a size, for drawing elsewhere (CaptureRaster): the
    // draws this renderer would make, with the pictures they show. Texts are
    // laid out at that size here; nothing is drawn.
    CaptureSnapshot Snapshot(World& world, const Camera& camera, int width, int height);
    // The offscreen output as it stands (offscreen renderers only).
    CaptureImage ReadOutput() const;

    SDL_Renderer* Sdl() const { return sdl_; }
    static constexpr int kMaxCaptureSide = 16384;
    size_t CachedTextureCount() const { return sprites_.size() + texts_.size(); }
    size_t CachedTextCount() const { return texts_.size(); }
    // Pictures (full or thumbnails) held as textures, and their pixels' size
    // (composed pictures included).
    size_t CachedPictureCount() const { return sprites_.size(); }
    size_t CachedPictureBytes() const { return pictureBytes_; }
    // Draws of the last drawn frame left out because a later opaque one covers them.
    size_t DrawsCoveredLastFrame() const { return hiddenCount_; }
    // Pictures and texts the last frame put on the output (a draw cut into
    // several rectangles counts once for each).
    size_t QuadsDrawnLastFrame() const { return quadsDrawn_; }
    // The decoded pixels kept beside those textures for captures (a second
    // copy of each full-size picture, in memory whatever the renderer).
    size_t KeptPixelBytes() const;
    // Subtrees drawn as one (ComposedGroup): composed pictures held as
    // textures, and those being composed.
    size_t ComposedPictureCount() const;
    size_t ComposedPending() const { return composeTickets_.size(); }
    // Composed pictures made so far, and subtrees the last frame drew from one.
    size_t ComposedPicturesMade() const { return composedMade_; }
    size_t ComposedDrawnLastFrame() const { return composedDrawnLast_; }
    // Off: every subtree is drawn layer by layer (benchmarks compare the two).
    void SetComposing(bool on) { composing_ = on; }
    // A subtree's look that stood this many frames in a row is composed.
    static constexpr uint64_t kComposeAfterFrames = 2;
    // At most this many looks are handed to the workers a frame.
    static constexpr int kComposeJobsPerFrame = 4;
    // Waits for every picture being decoded and uploads them all, budget or
    // not (scripts that settle before they look).
    void FinishPictures();
    // Pictures asked for off the main thread and not yet on screen.
    size_t PicturesPending() const { return waiting_.size(); }
    // Starts decoding a picture (at its full size) on the workers before
    // anything draws it, so that the frame which first shows it (a screen
    // about to open) only finds it. Kept as long as a drawn picture is; a
    // picture already there or on its way is left as it is.
    void Preload(const std::shared_ptr<const Sprite>& sprite);
    // Pictures decoded on the main thread because a frame wanted them at once
    // and no worker had them ready, since the renderer was made.
    size_t PicturesDecodedHere() const { return decodedHere_; }
    // Pictures nobody drew for this many frames are let go (and decoded
    // again if they come back); texts go sooner.
    static constexpr uint64_t kPictureKeepFrames = 270;
    // At most this long of a frame goes to turning decoded pictures into
    // textures; one picture always goes.
    static constexpr double kUploadBudgetSeconds = 0.002;
    // While the world holds the screen (a scene just loaded), each frame is
    // not drawn but got ready, up to this long of texts laid out a frame (at
    // least one); once nothing is left to lay out or decode, the world lets
    // the screen go and the next frame is drawn.
    static constexpr double kReadyBudgetSeconds = 0.008;
    // Lets every laid-out text go; the next frame lays them out again.
    void ForgetTexts();

private:
    struct View;
    struct SpriteEntry;
    struct TextEntry;
    struct GroupScope;
    struct ComposedEntry;
    struct Underlay;
    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool on = false;
        bool operator==(const ClipRect&) const = default;
    };
    // One draw of a frame, as the walk of the tree asks for it. Textures are
    // told apart by a serial, never reused, so a texture made at the address
    // of a freed one still reads as a change.
    struct Command {
        enum class Kind : uint8_t { Clear, Quad } kind = Kind::Quad;
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0;
        bool opaque = false;
        bool solid = false;  // every texel is solidColour (r, g, b, a from the top byte down)
        uint32_t solidColour = 0;
        Affine toScreen;
        Vec2 centre, half;
        Color colour;
        ClipRect clip;
        int viewWidth = 0, viewHeight = 0;
        // The part of the texture [u0, u1) x [v0, v1) whose texels can reach
        // a pixel (those not wholly clear, and the next one for the filter):
        // outside it the draw changes nothing.
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        bool operator==(const Command&) const = default;
    };

    Renderer(SDL_Renderer* sdl, SDL_Surface* surface);
    // Walks what the cameras see into frame_commands_.
    void Record(World& world, int width, int height);
    // A held screen's frame: walked, not drawn (kReadyBudgetSeconds); true
    // when it is all there.
    bool GetReady(World& world, int width, int height);
    void ClearTo(const Color& color);
    void Walk(const View& view, Object* o, const Affine& parentToWorld, float alpha, ClipRect clip);
    // A ComposedGroup's subtree: walked as usual, then its draws give way to
    // its composed picture when there is one.
    void WalkComposed(const View& view, Object* o, const Affine& parentToWorld, float alpha, ClipRect clip);
    // group: the subtree's ComposedGroup, told when its look is first drawn.
    void FinishComposed(Vec2 origin, const ClipRect& clip, ComposedGroup* group);
    // Hands a look to the workers: pictures[k] is the picture of its k-th
    // layer; the box is the composed picture's place from the origin's pixel.
    bool SubmitLook(uint64_t hash, ComposedEntry& e, const std::vector<int32_t>& key,
                    const std::vector<const SpriteEntry*>& pictures, int bx0, int by0, int boxW, int boxH);
    // The looks of a drawn look with its layers' alternative pictures
    // (Picture::alternatives) composed ahead, and kept while it is.
    void ComposeVariants(ComposedEntry& e, const std::vector<int32_t>& key, int bx0, int by0, int boxW,
                         int boxH);
    void ReceiveComposed();
    void SweepComposed();
    // The part of a composed picture its layers can change, on its draw.
    static void ShownOfComposed(const ComposedEntry& e, Command& c);
    // A composed picture drawn by a frame: its command and its look.
    struct LookDraw {
        size_t command = 0;
        uint64_t hash = 0;
        uint64_t serial = 0;
        int pixelX = 0, pixelY = 0;  // the whole pixel its origin falls in
    };
    // Where two composed pictures of one copy at one place differ, into
    // damage_: the layers that differ, in both looks. False when they cannot
    // be held against each other (the whole boxes go in instead).
    bool AddLookChange(const LookDraw& before, const LookDraw& after) {
        return AddLookChange(before, after, damage_);
    }
    // The same, into another region (the underlay's).
    bool AddLookChange(const LookDraw& before, const LookDraw& after, DamageRegion& into);
    // The part of a layer's box (its words in a look's key) that its picture
    // can change once laid, from the origin's whole pixel.
    static DamageRect ShownPart(const int32_t* words, const SpriteEntry* picture);
    // The composed picture a list of a frame's looks says command k draws, or null.
    static const LookDraw* FindLook(const std::vector<LookDraw>& looks, size_t command);
    struct SpriteKey {
        const Sprite* sprite = nullptr;
        int width = 0, height = 0;  // a thumbnail's size; 0 for the full picture
        bool operator==(const SpriteKey&) const = default;
    };
    struct SpriteKeyHash {
        size_t operator()(const SpriteKey& k) const {
            return std::hash<const void*>()(k.sprite) ^
                   (static_cast<size_t>(k.width) * 0x9e3779b97f4a7c15ull) ^
                   (static_cast<size_t>(k.height) << 20);
        }
    };
    using SpriteMap = std::unordered_map<SpriteKey, std::unique_ptr<SpriteEntry>, SpriteKeyHash>;
    // The entry of a key, unless it belongs to a sprite freed since (then it goes).
    SpriteMap::iterator FindEntry(const SpriteKey& key, const std::shared_ptr<const Sprite>& ref);
    SpriteEntry& NewEntry(const SpriteKey& key, const std::shared_ptr<const Sprite>& ref);
    // Hands the entry's decoding to the workers.
    void Submit(SpriteEntry& entry, const SpriteKey& key, const std::shared_ptr<const Sprite>& ref);
    // The texture of a picture drawn over `size` (local units) mapped by
    // toScreen; null until its pixels have come, when it loads later.
    const SpriteEntry* SpriteTexture(const Picture& picture, const Affine& toScreen, Vec2 size);
    // keepPixels: the decoded pixels stay with the entry for captures.
    void Fill(SpriteEntry& entry, std::shared_ptr<const DecodedPicture> picture, const Sprite& sprite,
              bool keepPixels);
    // Uploads what the loader finished, within the frame's budget.
    void ReceivePictures(bool all = false);
    const TextEntry* TextTexture(const TextLabel& label, int pixelSize, int wrapWidth,
                                 bool breakWords = true);
    // Queues a texture over a local rectangle (centre and half size) mapped to the screen.
    void Queue(SDL_Texture* texture, uint64_t serial, bool opaque, const Affine& toScreen, Vec2 centre,
               Vec2 half, Color tint, const ClipRect& clip, const SpriteEntry* picture = nullptr,
               const Picture* source = nullptr);
    void Quad(const Command& command);
    // A blended one-colour rectangle written straight into the picture in
    // memory (BlendFill: SDL's pixels, much faster); false where SDL draws it.
    bool BlendFillHere(const SDL_FRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // The texture drawn at w x h pixels, scaled once and kept (software only), or null.
    SDL_Texture* ScaledCopy(const Command& command, int w, int h);
    void SweepScaledCopies();
    // boxes[k]: what commands[k] can touch (BoundsOf).
    // Commands [first, end) only, when given.
    void Execute(const std::vector<Command>& commands, const std::vector<DamageRect>& boxes,
                 size_t first = 0);
    // Draws the commands inside the region only: each rectangle cleared and
    // drawn by the commands [first, end) that reach into it.
    void ExecuteIn(const std::vector<Command>& commands, const std::vector<DamageRect>& boxes,
                   const DamageRegion& region, size_t first = 0, size_t end = SIZE_MAX);
    // Where this frame's draws differ from the last frame's, into damage_;
    // false when the frame must be drawn in full.
    bool FindDamage(int width, int height);
    // A frame that begins with the very draws of the last one and differs
    // after them (a window or popup opened over the screen, a touch ring
    // fading on top): the output holds those first draws already, so once
    // what the last frame drew after them is drawn away (overUnder_), only
    // this frame's later draws are drawn over it. Returns how many draws are
    // kept when that draws fewer pixels than the usual way, else 0. keep: how
    // many draws the two frames begin with alike.
    size_t DrawOverFrom(int width, int height, bool part, size_t keep);
    void DrawOver(size_t keep);
    // The output pixels a command can touch (widened for filtering and
    // rounding, cut by its clip); empty when it draws nothing.
    DamageRect BoundsOf(const Command& command) const;
    // Equal commands have equal keys.
    static uint64_t KeyOf(const Command& command);
    // Whether drawing the command through a clip that cuts it gives other
    // pixels than drawing it whole (SDL's software scaling samples only the
    // part that shows).
    bool CutChangesIt(const Command& command);
    // Whether a draw is worth cutting to the part of it that shows.
    bool TrimWorth(const Command& command) const;
    // A window draws into frameTarget_: bound for the frame, false when it
    // was made afresh or cannot be had (the frame is then drawn in full).
    bool FrameTargetKept() const;
    void BindFrameTarget();
    // Back to the screen, and the frame copied onto it.
    void PresentFrameTarget();
    // Whether the window's GL draws in software and keeps the back buffer.
    bool BackBufferKeepsFrames();
    // The underlay: how many leading draws matched the frame before (for
    // when the head has settled), brought up to date before a frame is drawn
    // (false: not used for it), built a band at a time in frames not drawn.
    void NoteSettledHead(size_t head);
    bool UnderlayServes(int width, int height);
    // Whether the damage found so far is more than a frame drawn in part
    // saves on one drawn in full.
    bool DamageCostsAFullFrame() const;
    // Where this frame's draws equal the underlay's head with one run of it
    // taken out: the run's first draw and its length (0: no such run).
    std::pair<size_t, size_t> RunGoneFromHead() const;
    // The run leaves the underlay, drawn again where it lay; false: let go.
    bool TakeRunOutOfUnderlay(std::pair<size_t, size_t> gone, int width, int height);
    void BuildUnderlayStep(int width, int height);
    // Draws commands [0, end) into the underlay where the region says.
    bool DrawIntoUnderlay(const std::vector<Command>& commands, const std::vector<DamageRect>& boxes,
                          size_t end, DamageRegion& region);
    // Copies the underlay over the output, in the region's rectangles or whole.
    void CopyUnderlay(const DamageRegion* region);
    // Adds to the region the whole box of every draw among [0, end) that a
    // rectangle cuts and that would look otherwise when cut (software only:
    // a GL cuts every draw exactly); false when it cannot settle or then
    // covers most of the output.
    bool WidenForCuts(DamageRegion& region, const std::vector<Command>& commands,
                      const std::vector<DamageRect>& boxes, size_t end);
    // After SDL switched targets: the clip (and for the frame target its
    // layout) apply again.
    void RestoreTarget(SDL_Texture* target);
    void ApplyClip(const ClipRect& clip);
    // A clip in the output's own pixels (inPixels, under a scaled window) or
    // as ApplyClip takes it.
    void ApplyDrawClip(const ClipRect& clip, bool inPixels);
    // Every output pixel a rectangle of a window scaled to its size touches,
    // from the corner of its viewport.
    static ClipRect PixelsTouched(const DamageRect& r, float scaleX, float scaleY);
    static ClipRect AsClip(const DamageRect& r);
    static ClipRect Cut(const ClipRect& a, const ClipRect& b);
    // A clip in the output's units as SDL makes it pixels in a scaled window.
    static ClipRect InPixels(const ClipRect& c, float scaleX, float scaleY);
    void EndFrameSweep();
    CaptureImage CaptureInto(World& world, const Camera* camera, int width, int height);

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned, offscreen only
    bool owns_ = false;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    int maxTextureSide_ = 0;  // 0: no limit
    uint64_t frame_ = 0;
    ClipRect appliedClip_;
    ClipRect pixelClip_;  // set in pixels by ApplyDrawClip, while on
    uint64_t nextSerial_ = 1;
    // Software renderer: a picture drawn at one size frame after frame is
    // scaled once into a texture of that size and then copied unscaled. SDL
    // would scale it into a temporary of exactly that size on every draw and
    // copy that, so the pixels are the same.
    struct ScaledKey {
        uint64_t serial = 0;
        int w = 0, h = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            return std::hash<uint64_t>()(k.serial * 0x9E3779B97F4A7C15ull ^
                                         (uint64_t(uint32_t(k.w)) << 32 | uint32_t(k.h)));
        }
    };
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;  // null until the size is seen a second time
        uint64_t lastUsed = 0;
    };
    bool software_ = false;
    size_t scaledBytes_ = 0;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;

public:
    // Pictures kept scaled to the size they are drawn at (software renderer).
    size_t ScaledCopyCount() const;

private:
    std::vector<Component*> cameras_;         // this frame's, kept to spare an allocation a frame
    std::string textKey_;                     // the text cache's key being looked up
    std::vector<Command> frame_commands_;     // being recorded
    std::vector<Command> previous_commands_;  // what the output holds
    bool previous_frame_valid_ = false;
    bool recording_ = false;
    // Keys of the commands (equal commands, equal keys), for the matcher.
    std::vector<uint64_t> frame_keys_, previous_keys_;
    std::vector<DamageRect> frame_boxes_, previous_boxes_;  // what each command can touch
    int previousWidth_ = 0, previousHeight_ = 0;            // the size previous_commands_ were drawn at
    DamageRegion damage_{0, 0};
    DamageRegion overUnder_{0, 0}, overDrawn_{0, 0};  // DrawOverFrom's
    std::vector<Command> overCommands_;
    std::vector<DamageRect> overBoxes_;
    size_t quadsDrawn_ = 0;
    bool cutToShown_ = true;
    bool gettingReady_ = false;
    std::chrono::steady_clock::time_point readyBudgetEnd_;
    size_t textsPutOff_ = 0;   // texts GetReady left for the next frame
    size_t textsLaidOut_ = 0;  // and those it laid out
    double drawnShare_ = 0;
    // Draws a later opaque draw wholly covers cannot show and are left out:
    // hidden_[k] for commands[k] of the list being drawn.
    // Only commands [0, end) count when given.
    void MarkHidden(const std::vector<Command>& commands, const std::vector<DamageRect>& boxes,
                    size_t end = SIZE_MAX);
    std::vector<uint8_t> hidden_;
    size_t hiddenCount_ = 0;
    bool scaleNow_ = false;  // kept scaled copies are made at first sight (frames drawn in part)
    // A window's frame, at the window's pixel size, laid out as the window is.
    SDL_Texture* frameTarget_ = nullptr;
    int frameTargetWidth_ = 0, frameTargetHeight_ = 0;
    int logicalWidth_ = 0, logicalHeight_ = 0;
    bool frameTargetBound_ = false;
    bool frameTargetFailed_ = false;
    WindowFrames windowFrames_ = WindowFrames::Unknown;
    int backWidth_ = 0, backHeight_ = 0;  // the back buffer's size when its frame was drawn
    SpriteMap sprites_;
    std::unordered_map<uint64_t, SpriteKey> waiting_;  // by ticket
    std::unique_ptr<PictureLoader> loader_;
    size_t pictureBytes_ = 0;
    size_t decodedHere_ = 0;
    bool loadAll_ = false;  // a capture: every picture is there, none waits
    int inGroup_ = 0;       // picture groups around the object being walked
    int groupMissing_ = 0;  // their pictures not there yet
    std::unordered_map<std::string, std::unique_ptr<TextEntry>> texts_;
    Renderer* previous_ = nullptr;
    // While a snapshot is taken: its own texts, kept with their pixels.
    std::unordered_map<std::string, std::unique_ptr<TextEntry>>* snapshotTexts_ = nullptr;

    // Subtrees drawn as one, by the hash of their look (ComposedEntry::key).
    std::unordered_map<uint64_t, std::unique_ptr<ComposedEntry>> composed_;
    std::unordered_map<uint64_t, uint64_t> composeTickets_;  // ticket -> look being composed
    std::unique_ptr<Composer> composer_;
    bool composing_ = true;
    std::unique_ptr<Underlay> underlay_;
    bool underlayOn_ = true;
    bool inComposed_ = false;
    size_t composeFirst_ = 0;                          // the subtree's first draw in frame_commands_
    std::vector<const SpriteEntry*> composePictures_;  // the picture of each of its draws (null: a text)
    std::vector<const Picture*> composeSources_;       // and the component that drew it
    std::vector<const SpriteEntry*> composeLayers_;    // the picture of each layer of a look being submitted
    std::vector<int32_t> variantKey_;                  // a look with one layer's picture switched
    std::vector<LookDraw> frame_looks_, previous_looks_;  // composed pictures drawn, by command
    std::vector<int32_t> composeKey_;                     // the look being worked out
    // Looks drawn in a frame that have no entry yet: the hash, and the frame.
    std::vector<std::pair<uint64_t, uint64_t>> newLooks_;
    std::vector<size_t> composeDrawn_;  // the draws in it, by their place after composeFirst_
    int composeSubmitted_ = 0;          // looks handed to the workers this frame
    size_t composedMade_ = 0;
    size_t composedDrawn_ = 0, composedDrawnLast_ = 0;
    bool composeInOrder_ = false;  // software: a look asked for in one frame shows in the next
};

}  // namespace engine

#include "support/SdlRecorder.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <vector>

// The calls are caught on their way to SDL: these definitions stand in front
// of the library's, record when asked, and pass every call on.

namespace {

// One recorded call, flat: kind says which of the other fields were filled, and the rest keep
// their defaults. Rectangles, vertices and indices are copied because the caller's may be gone by
// the time of Replay.
struct Call {
    enum Kind {
        Copy,
        CopyEx,
        Geometry,
        Fill,
        ColorMod,
        AlphaMod,
        TextureBlend,
        DrawBlend,
        Clip,
        NoClip,
        DrawColor,
        Clear,
        Scale
    } kind = Copy;
    // Not owned: the texture must outlive the recording, since Replay hands this pointer back to
    // SDL.
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{};
    int flip = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_Rect clip{};
    float scaleX = 1, scaleY = 1;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

Call Make(Call::Kind kind, SDL_Texture* texture = nullptr) {
    Call c;
    c.kind = kind;
    c.texture = texture;
    return c;
}

std::atomic<bool> g_recording{false};
std::vector<Call> g_calls;

template <class Fn>
Fn Real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {
int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    static auto real =
        Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>("SDL_RenderCopyF");
    // A null dst means the whole target to SDL; such a call is passed on but not recorded, as Call
    // holds the rectangle by value. The source rectangle isn't kept either.
    if (g_recording && dst) {
        Call c = Make(Call::Copy, t);
        c.dst = *dst;
        g_calls.push_back(c);
    }
    return real(r, t, src, dst);
}
int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    static auto real = Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                                    const SDL_FPoint*, SDL_RendererFlip)>("SDL_RenderCopyExF");
    // Of the extra arguments only the flip is kept; Replay passes an angle of 0 and no centre.
    if (g_recording && dst) {
        Call c = Make(Call::CopyEx, t);
        c.dst = *dst;
        c.flip = flip;
        g_calls.push_back(c);
    }
    return real(r, t, src, dst, angle, centre, flip);
}
int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    static auto real = Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>(
        "SDL_RenderGeometry");
    if (g_recording) {
        Call c = Make(Call::Geometry, t);
        // The counts aren't stored apart: a quad of 4 vertices and 6 indices comes back from the
        // vectors' sizes. idx may be null only when ni is 0.
        c.vertices.assign(v, v + nv);
        c.indices.assign(idx, idx + ni);
        // Moved, so the two vectors aren't copied a second time.
        g_calls.push_back(std::move(c));
    }
    return real(r, t, v, nv, idx, ni);
}
int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
    static auto real = Real<int (*)(SDL_Texture*, Uint8, Uint8, Uint8)>("SDL_SetTextureColorMod");
    if (g_recording) {
        // The mod belongs to the texture and lasts until it is set again, so it has to stay in
        // order with the copies that use it.
        Call c = Make(Call::ColorMod, t);
        c.r = r, c.g = g, c.b = b;
        g_calls.push_back(c);
    }
    return real(t, r, g, b);
}
int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    static auto real = Real<int (*)(SDL_Texture*, Uint8)>("SDL_SetTextureAlphaMod");
    if (g_recording) {
        Call c = Make(Call::AlphaMod, t);
        c.a = a;
        g_calls.push_back(c);
    }
    return real(t, a);
}
int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    static auto real = Real<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderSetClipRect");
    if (g_recording) {
        // A null rect turns clipping off, which is an instruction of its own and so gets its own
        // kind.
        Call c = Make(rect ? Call::Clip : Call::NoClip);
        if (rect) c.clip = *rect;
        g_calls.push_back(c);
    }
    return real(r, rect);
}
int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    static auto real = Real<int (*)(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8)>("SDL_SetRenderDrawColor");
    if (g_recording) {
        Call c = Make(Call::DrawColor);
        c.r = cr, c.g = cg, c.b = cb, c.a = ca;
        g_calls.push_back(c);
    }
    return real(r, cr, cg, cb, ca);
}
int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
    static auto real = Real<int (*)(SDL_Texture*, SDL_BlendMode)>("SDL_SetTextureBlendMode");
    if (g_recording) {
        // Shares the blend field with DrawBlend; the kind tells whether the mode goes to a texture
        // or to the renderer.
        Call c = Make(Call::TextureBlend, t);
        c.blend = mode;
        g_calls.push_back(c);
    }
    return real(t, mode);
}
int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
    static auto real = Real<int (*)(SDL_Renderer*, SDL_BlendMode)>("SDL_SetRenderDrawBlendMode");
    if (g_recording) {
        Call c = Make(Call::DrawBlend);
        c.blend = mode;
        g_calls.push_back(c);
    }
    return real(r, mode);
}
int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    static auto real = Real<int (*)(SDL_Renderer*, const SDL_FRect*)>("SDL_RenderFillRectF");
    // Null means filling the whole target; as with the copies, it is forwarded without being
    // recorded.
    if (g_recording && rect) {
        Call c = Make(Call::Fill);
        c.dst = *rect;
        g_calls.push_back(c);
    }
    return real(r, rect);
}
// A clip in the window's own pixels is set at a scale of 1.
int SDL_RenderSetScale(SDL_Renderer* r, float scaleX, float scaleY) {
    static auto real = Real<int (*)(SDL_Renderer*, float, float)>("SDL_RenderSetScale");
    if (g_recording) {
        Call c = Make(Call::Scale);
        c.scaleX = scaleX, c.scaleY = scaleY;
        g_calls.push_back(c);
    }
    return real(r, scaleX, scaleY);
}
int SDL_RenderClear(SDL_Renderer* r) {
    static auto real = Real<int (*)(SDL_Renderer*)>("SDL_RenderClear");
    if (g_recording) g_calls.push_back(Make(Call::Clear));
    return real(r);
}
}

namespace bench {

// State set before this call isn't in the list, so a replay begins with whatever the renderer and
// textures hold at that moment.
void StartRecording() {
    g_calls.clear();
    g_recording = true;
}

// Keeps the list, so the same recording can be replayed many times until the next StartRecording.
void StopRecording() {
    g_recording = false;
}

// Counts state changes as well as draws.
size_t RecordedCalls() {
    return g_calls.size();
}

void Replay(SDL_Renderer* sdl) {
    // Each break leaves the switch, not the loop. There is no default, so a new Kind without a
    // case here would be skipped silently.
    for (const Call& c : g_calls) switch (c.kind) {
            case Call::Copy:
                SDL_RenderCopyF(sdl, c.texture, nullptr, &c.dst);
                break;
            case Call::CopyEx:
                SDL_RenderCopyExF(sdl, c.texture, nullptr, &c.dst, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(c.flip));
                break;
            case Call::Geometry:
                SDL_RenderGeometry(sdl, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                   c.indices.data(), static_cast<int>(c.indices.size()));
                break;
            case Call::ColorMod:
                SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
                break;
            case Call::AlphaMod:
                SDL_SetTextureAlphaMod(c.texture, c.a);
                break;
            case Call::Clip:
                SDL_RenderSetClipRect(sdl, &c.clip);
                break;
            case Call::NoClip:
                SDL_RenderSetClipRect(sdl, nullptr);
                break;
            case Call::Scale:
                SDL_RenderSetScale(sdl, c.scaleX, c.scaleY);
                break;
            case Call::DrawColor:
                SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
                break;
            case Call::Fill:
                SDL_RenderFillRectF(sdl, &c.dst);
                break;
            case Call::TextureBlend:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                break;
            case Call::DrawBlend:
                SDL_SetRenderDrawBlendMode(sdl, c.blend);
                break;
            case Call::Clear:
                SDL_RenderClear(sdl);
                break;
        }
    // SDL may queue render commands; the flush makes it submit them now, so that work falls within
    // the replay. Nothing is presented.
    SDL_RenderFlush(sdl);
}

}  // namespace bench

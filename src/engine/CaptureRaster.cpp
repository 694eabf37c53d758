#include "engine/CaptureRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/CaptureWorkers.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {

struct Texels {
    int width = 0;
    int height = 0;
    std::shared_ptr<const std::vector<uint8_t>> rgba;
};

// A picture file's pixels as RGBA rows; empty (and logged) when it cannot be read.
Texels Decode(const std::string& path) {
    std::string reason;
    auto bytes = Files::ReadFile(path, Files::kPictureLimit, &reason);
    if (!bytes) {
        Log::Warning("Picture " + path + " is left out of the capture: it cannot be read: " + reason);
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!surface) {
        Log::Warning("Picture " + path +
                     " is left out of the capture: it cannot be decoded: " + IMG_GetError());
        return {};
    }
    Texels t;
    t.width = surface->w;
    t.height = surface->h;
    auto rgba = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(t.width) * t.height * 4);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < t.height; ++y)
        std::copy_n(static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(t.width) * 4, rgba->data() + static_cast<size_t>(y) * t.width * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    t.rgba = std::move(rgba);
    return t;
}

// One draw made ready: the map from an output pixel's centre to texel units,
// U = ua x + ub y + uc and V = va x + vb y + vc, and the rows and columns it may touch.
struct Prepared {
    bool clear = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    const Texels* texels = nullptr;
    double ua = 0, ub = 0, uc = 0, va = 0, vb = 0, vc = 0;
    int y0 = 0, y1 = 0;  // rows [y0, y1)
    int x0 = 0, x1 = 0;  // columns [x0, x1)
};

Prepared Prepare(const CaptureSnapshot& snapshot, const CaptureSnapshot::Draw& d, const Texels* texels) {
    Prepared p;
    p.r = d.r;
    p.g = d.g;
    p.b = d.b;
    p.a = d.a;
    if (d.clear) {
        p.clear = true;
        p.y1 = snapshot.height;
        p.x1 = snapshot.width;
        return p;
    }
    if (!texels || !texels->rgba || !(d.half.x > 0) || !(d.half.y > 0) || d.a == 0) return p;
    const Affine& s = d.toScreen;
    const double a = s.a, b = s.b, c = s.c, dd = s.d, tx = s.tx, ty = s.ty;
    const double det = a * dd - b * c;
    if (!(std::fabs(det) > 1e-12) || !std::isfinite(det)) return p;
    // Local x = (d (X - tx) - c (Y - ty)) / det, local y = (-b (X - tx) + a (Y - ty)) / det;
    // the texture's top left is the rectangle's top left corner (local y runs up).
    const double left = static_cast<double>(d.centre.x) - d.half.x;
    const double top = static_cast<double>(d.centre.y) + d.half.y;
    const double su = texels->width / (2.0 * d.half.x), sv = texels->height / (2.0 * d.half.y);
    p.ua = su * dd / det;
    p.ub = -su * c / det;
    p.uc = su * ((c * ty - dd * tx) / det - left);
    p.va = sv * b / det;
    p.vb = -sv * a / det;
    p.vc = sv * (top - (b * tx - a * ty) / det);
    // The rows whose pixel centres the corners can reach, one more each side;
    // the test of each pixel decides.
    double minY = 1e300, maxY = -1e300, minX = 1e300, maxX = -1e300;
    for (double lx : {left, left + 2.0 * d.half.x})
        for (double ly : {top, top - 2.0 * d.half.y}) {
            const double X = a * lx + c * ly + tx, Y = b * lx + dd * ly + ty;
            minX = std::min(minX, X);
            maxX = std::max(maxX, X);
            minY = std::min(minY, Y);
            maxY = std::max(maxY, Y);
        }
    auto cut = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
    };
    p.y0 = cut(std::floor(minY) - 1, 0, snapshot.height);
    p.y1 = cut(std::ceil(maxY) + 1, 0, snapshot.height);
    p.x0 = cut(std::floor(minX) - 1, 0, snapshot.width);
    p.x1 = cut(std::ceil(maxX) + 1, 0, snapshot.width);
    if (d.clip.on) {
        p.y0 = std::max(p.y0, d.clip.y);
        p.y1 = std::min(p.y1, d.clip.y + d.clip.h);
        p.x0 = std::max(p.x0, d.clip.x);
        p.x1 = std::min(p.x1, d.clip.x + d.clip.w);
    }
    if (p.y1 <= p.y0 || p.x1 <= p.x0) {
        p.y1 = p.y0;
        return p;
    }
    p.texels = texels;
    return p;
}

// The columns of a row where lo <= k x + m < hi may hold, with x a pixel
// centre, widened by one each side and cut to [x0, x1).
void Columns(double k, double m, double hi, int& x0, int& x1) {
    if (k == 0) {
        if (!(m >= 0 && m < hi)) x1 = x0;
        return;
    }
    double t0 = -m / k, t1 = (hi - m) / k;
    if (t0 > t1) std::swap(t0, t1);
    const double from = std::floor(t0 - 0.5) - 1, to = std::ceil(t1 - 0.5) + 2;
    if (from > x0) x0 = static_cast<int>(std::min(from, static_cast<double>(x1)));
    if (to < x1) x1 = static_cast<int>(std::max(to, static_cast<double>(x0)));
}

inline uint8_t Div255(uint32_t v) {
    v += 128;
    return static_cast<uint8_t>((v + (v >> 8)) >> 8);
}

// A texel with its colour multiplied by its alpha, so that filtering never
// pulls in the colour of clear texels (no dark fringes round cut-out art).
struct Premultiplied {
    uint32_t r, g, b, a;
};

inline Premultiplied Texel(const uint8_t* t) {
    const uint32_t a = t[3];
    return {Div255(t[0] * a), Div255(t[1] * a), Div255(t[2] * a), a};
}

void DrawRows(const Prepared& p, int width, int y0, int y1, uint8_t* rows) {
    const int from = std::max(y0, p.y0), to = std::min(y1, p.y1);
    if (from >= to) return;
    const size_t stride = static_cast<size_t>(width) * 3;
    if (p.clear) {
        for (int y = from; y < to; ++y) {
            uint8_t* row = rows + stride * static_cast<size_t>(y - y0);
            for (int x = 0; x < width; ++x) {
                row[x * 3] = p.r;
                row[x * 3 + 1] = p.g;
                row[x * 3 + 2] = p.b;
            }
        }
        return;
    }
    const int tw = p.texels->width, th = p.texels->height;
    const uint8_t* texels = p.texels->rgba->data();
    const size_t pitch = static_cast<size_t>(tw) * 4;
    const bool tinted = p.r != 255 || p.g != 255 || p.b != 255 || p.a != 255;
    for (int y = from; y < to; ++y) {
        const double cy = y + 0.5;
        const double ru = p.ub * cy + p.uc, rv = p.vb * cy + p.vc;
        int x0 = p.x0, x1 = p.x1;
        Columns(p.ua, ru, tw, x0, x1);
        Columns(p.va, rv, th, x0, x1);
        uint8_t* row = rows + stride * static_cast<size_t>(y - y0);
        for (int x = x0; x < x1; ++x) {
            const double cx = x + 0.5;
            const double u = p.ua * cx + ru, v = p.va * cx + rv;
            if (!(u >= 0 && u < tw && v >= 0 && v < th)) continue;
            // Filtered between the four texel centres around the point, as
            // the window's renderer does, the edges held at the last texel.
            const double fu = u - 0.5, fv = v - 0.5;  // >= -0.5
            const int iu = static_cast<int>(fu + 1) - 1, iv = static_cast<int>(fv + 1) - 1;
            const auto wx = static_cast<uint32_t>((fu - iu) * 256),
                       wy = static_cast<uint32_t>((fv - iv) * 256);
            const int u0 = std::max(iu, 0), u1 = std::min(iu + 1, tw - 1);
            const int v0 = std::max(iv, 0), v1 = std::min(iv + 1, th - 1);
            const uint8_t* top = texels + pitch * static_cast<size_t>(v0);
            const uint8_t* bottom = texels + pitch * static_cast<size_t>(v1);
            const Premultiplied t00 = Texel(top + u0 * 4), t01 = Texel(top + u1 * 4);
            const Premultiplied t10 = Texel(bottom + u0 * 4), t11 = Texel(bottom + u1 * 4);
            if ((t00.a | t01.a | t10.a | t11.a) == 0) continue;
            auto mix = [&](uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11) {
                const uint32_t upper = c00 * (256 - wx) + c01 * wx, lower = c10 * (256 - wx) + c11 * wx;
                return (upper * (256 - wy) + lower * wy + 32768) >> 16;
            };
            uint32_t sr = mix(t00.r, t01.r, t10.r, t11.r), sg = mix(t00.g, t01.g, t10.g, t11.g);
            uint32_t sb = mix(t00.b, t01.b, t10.b, t11.b), sa = mix(t00.a, t01.a, t10.a, t11.a);
            if (tinted) {
                sr = Div255(Div255(sr * p.r) * p.a);
                sg = Div255(Div255(sg * p.g) * p.a);
                sb = Div255(Div255(sb * p.b) * p.a);
                sa = Div255(sa * p.a);
            }
            if (sa == 0) continue;
            uint8_t* o = row + static_cast<size_t>(x) * 3;
            if (sa == 255) {
                o[0] = static_cast<uint8_t>(sr);
                o[1] = static_cast<uint8_t>(sg);
                o[2] = static_cast<uint8_t>(sb);
            } else {
                const uint32_t keep = 255 - sa;
                o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, sr + Div255(o[0] * keep)));
                o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, sg + Div255(o[1] * keep)));
                o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, sb + Div255(o[2] * keep)));
            }
        }
    }
}

// The pictures and draws of a snapshot made ready to draw, files decoded in
// parallel, each once.
struct Scene {
    std::vector<Texels> texels;
    std::vector<Prepared> draws;
};

Scene Ready(const CaptureSnapshot& snapshot, bool parallel) {
    Scene scene;
    scene.texels.resize(snapshot.sources.size());
    std::vector<size_t> files;
    for (size_t i = 0; i < snapshot.sources.size(); ++i) {
        const auto& s = snapshot.sources[i];
        if (s.rgba && s.width > 0 && s.height > 0 &&
            s.rgba->size() >= static_cast<size_t>(s.width) * s.height * 4)
            scene.texels[i] = {s.width, s.height, s.rgba};
        else if (!s.path.empty())
            files.push_back(i);
    }
    auto decode = [&](int k) {
        const size_t i = files[static_cast<size_t>(k)];
        scene.texels[i] = Decode(snapshot.sources[i].path);
    };
    if (parallel)
        CaptureWorkers::RunBands(static_cast<int>(files.size()), decode);
    else
        for (int k = 0; k < static_cast<int>(files.size()); ++k) decode(k);
    scene.draws.reserve(snapshot.draws.size());
    for (const auto& d : snapshot.draws) {
        const bool known = d.source >= 0 && static_cast<size_t>(d.source) < scene.texels.size();
        scene.draws.push_back(
            Prepare(snapshot, d, known ? &scene.texels[static_cast<size_t>(d.source)] : nullptr));
    }
    return scene;
}

CaptureImage Blank(const CaptureSnapshot& snapshot) {
    CaptureImage image;
    if (snapshot.Empty()) return image;
    image.width = snapshot.width;
    image.height = snapshot.height;
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    return image;
}

}  // namespace

CaptureImage CaptureRaster::DrawOnePass(const CaptureSnapshot& snapshot) {
    CaptureImage image = Blank(snapshot);
    if (image.Empty()) return image;
    const Scene scene = Ready(snapshot, false);
    for (const Prepared& p : scene.draws) DrawRows(p, image.width, 0, image.height, image.rgb.data());
    return image;
}

CaptureImage CaptureRaster::Draw(const CaptureSnapshot& snapshot) {
    CaptureImage image = Blank(snapshot);
    if (image.Empty()) return image;
    const Scene scene = Ready(snapshot, true);
    const int bands = (image.height + kBandRows - 1) / kBandRows;
    const size_t stride = static_cast<size_t>(image.width) * 3;
    CaptureWorkers::RunBands(bands, [&](int band) {
        const int y0 = band * kBandRows, y1 = std::min(image.height, y0 + kBandRows);
        uint8_t* rows = image.rgb.data() + stride * static_cast<size_t>(y0);
        for (const Prepared& p : scene.draws) DrawRows(p, image.width, y0, y1, rows);
    });
    return image;
}

void CaptureRaster::DrawAsync(CaptureSnapshot snapshot, std::function<void(CaptureImage)> done) {
    World* world = World::HasCurrent() ? &World::Current() : nullptr;
    auto shot = std::make_shared<CaptureSnapshot>(std::move(snapshot));
    CaptureWorkers::Post([shot, done = std::move(done), world] {
        auto image = std::make_shared<CaptureImage>(Draw(*shot));
        *shot = {};  // the pictures it shares go as soon as they are drawn
        if (done && world) world->Post([done, image] { done(std::move(*image)); });
    });
}

}  // namespace engine

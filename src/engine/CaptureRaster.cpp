#include "engine/CaptureRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/CaptureWorkers.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PictureLoader.h"
#include "engine/World.h"

namespace engine {

namespace {

struct Texels {
    int width = 0;
    int height = 0;
    std::shared_ptr<const std::vector<uint8_t>> rgba;  // premultiplied
    // Each row's first and last texel that is not clear (first > last: none),
    // and the columns and rows any such texel stands in: cut-out art is
    // mostly clear, and a pixel whose four texels are all clear changes nothing.
    std::vector<std::pair<int, int>> rows;
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    // Each row's longest run of solid texels (first > last: none): a pixel
    // whose four texels are all solid hides whatever was drawn there before.
    std::vector<std::pair<int, int>> solid;
    bool anySolid = false;

    static Texels Of(int width, int height, std::shared_ptr<const std::vector<uint8_t>> rgba) {
        Texels t;
        t.width = width;
        t.height = height;
        t.rgba = std::move(rgba);
        t.FindShown();
        return t;
    }

    void FindShown() {
        rows.assign(static_cast<size_t>(height), {width, -1});
        solid.assign(static_cast<size_t>(height), {width, -1});
        anySolid = false;
        x0 = width;
        x1 = -1;
        y0 = height;
        y1 = -1;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = rgba->data() + static_cast<size_t>(y) * width * 4;
            int first = 0, last = width - 1;
            while (first < width && row[first * 4 + 3] == 0) ++first;
            if (first == width) continue;
            while (row[last * 4 + 3] == 0) --last;
            rows[static_cast<size_t>(y)] = {first, last};
            int best = 0;
            for (int x = first; x <= last;) {
                if (row[x * 4 + 3] != 255) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end + 1 <= last && row[(end + 1) * 4 + 3] == 255) ++end;
                if (end - x + 1 > best) {
                    best = end - x + 1;
                    solid[static_cast<size_t>(y)] = {x, end};
                }
                x = end + 1;
            }
            anySolid = anySolid || best > 0;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
};

inline uint8_t Div255(uint32_t v) {
    v += 128;
    return static_cast<uint8_t>((v + (v >> 8)) >> 8);
}

// Texels with their colour multiplied by their alpha, so that filtering
// never pulls in the colour of clear texels (no dark fringes round cut-out art).
void Premultiply(const uint8_t* from, size_t count, uint8_t* to) {
    for (size_t i = 0; i < count; ++i, from += 4, to += 4) {
        const uint32_t a = from[3];
        to[0] = Div255(from[0] * a);
        to[1] = Div255(from[1] * a);
        to[2] = Div255(from[2] * a);
        to[3] = static_cast<uint8_t>(a);
    }
}

// The same from the renderer's decoded pixels (ARGB words).
void PremultiplyArgb(const uint32_t* from, size_t count, uint8_t* to) {
    for (size_t i = 0; i < count; ++i, to += 4) {
        const uint32_t w = from[i], a = w >> 24;
        // Cut-out art is mostly clear or solid, where the sums below give
        // nothing or the colour itself.
        if (a == 0) {
            std::memset(to, 0, 4);
            continue;
        }
        if (a == 255) {
            const uint32_t rgba = ((w >> 16) & 0xFF) | (w & 0xFF00) | ((w & 0xFF) << 16) | 0xFF000000u;
            std::memcpy(to, &rgba, 4);
            continue;
        }
        to[0] = Div255(((w >> 16) & 0xFF) * a);
        to[1] = Div255(((w >> 8) & 0xFF) * a);
        to[2] = Div255((w & 0xFF) * a);
        to[3] = static_cast<uint8_t>(a);
    }
}

// A picture file's pixels as premultiplied RGBA rows; empty (and logged) when it cannot be read.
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
        Premultiply(static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(t.width), rgba->data() + static_cast<size_t>(y) * t.width * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    t.rgba = std::move(rgba);
    return t;
}

// Where a coordinate in texel units falls between texel centres: the texel
// before it and the one after (held at the edges) and the weight of the
// second in 256ths. t >= 0.
struct Tap {
    int i0, i1;
    uint32_t w;
};

inline Tap TapAt(double t, int count) {
    const double f = t - 0.5;  // >= -0.5
    const int i = static_cast<int>(f + 1) - 1;
    return {std::max(i, 0), std::min(i + 1, count - 1), static_cast<uint32_t>((f - i) * 256)};
}

// Texel coordinates at which a pixel's four texels are not all clear, given
// the first and last shown texel: the taps are floor(t - 0.5) and the one after.
inline double ShownFrom(int first) {
    return std::max(0.0, first - 0.5);
}
inline double ShownTo(int last, int count) {
    return std::min(static_cast<double>(count), last + 1.5);
}

// The columns of a row where lo <= k x + m < hi may hold, with x a pixel
// centre, widened by one each side and cut to [x0, x1).
void Columns(double k, double m, double lo, double hi, int& x0, int& x1) {
    if (k == 0) {
        if (!(m >= lo && m < hi)) x1 = x0;
        return;
    }
    double t0 = (lo - m) / k, t1 = (hi - m) / k;
    if (t0 > t1) std::swap(t0, t1);
    const double from = std::floor(t0 - 0.5) - 1, to = std::ceil(t1 - 0.5) + 2;
    if (from > x0) x0 = static_cast<int>(std::min(from, static_cast<double>(x1)));
    if (to < x1) x1 = static_cast<int>(std::max(to, static_cast<double>(x0)));
}

// An output column of an upright draw: its x and where it falls among the texels.
struct Column {
    int x;
    Tap tap;
};

// One draw made ready: the map from an output pixel's centre to texel units,
// U = ua x + ub y + uc and V = va x + vb y + vc, and the rows and columns it may touch.
struct Prepared {
    bool clear = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    const Texels* texels = nullptr;
    double ua = 0, ub = 0, uc = 0, va = 0, vb = 0, vc = 0;
    int y0 = 0, y1 = 0;  // rows [y0, y1)
    int x0 = 0, x1 = 0;  // columns [x0, x1)
    // Upright (maybe mirrored): u follows the column alone and v the row
    // alone, so each column's taps are worked out once, by the same sums as
    // for any draw, for the columns where some texel shows (x one by one).
    bool upright = false;
    std::vector<Column> columns;
    bool rising = true;  // the taps rise along the columns (else the picture is mirrored)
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
    if (!texels || !texels->rgba || texels->x1 < 0 || !(d.half.x > 0) || !(d.half.y > 0) || d.a == 0)
        return p;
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
    if (p.ub == 0 && p.va == 0) {
        p.upright = true;
        const double ru = p.ub * (p.y0 + 0.5) + p.uc;
        const int tw = texels->width;
        int x0 = p.x0, x1 = p.x1;
        Columns(p.ua, ru, ShownFrom(texels->x0), ShownTo(texels->x1, tw), x0, x1);
        for (int x = x0; x < x1; ++x) {
            const double u = p.ua * (x + 0.5) + ru;
            if (u >= 0 && u < tw) p.columns.push_back({x, TapAt(u, tw)});
        }
        if (!p.columns.empty()) p.rising = p.columns.front().tap.i0 <= p.columns.back().tap.i0;
    }
    return p;
}

// The four texels around a point, filtered by its offsets from the first
// (in 256ths), tinted and laid over the output pixel o: RGB (N 3) or
// premultiplied RGBA (N 4), whose alpha is laid over by the same sum. Texels
// are read as words, red in the low byte, and filtered two channels a multiply.
template <int N>
struct Blend {
    uint8_t r, g, b, a;
    bool tinted;

    static uint32_t Word(const uint8_t* t) {
        uint32_t w;
        std::memcpy(&w, t, 4);
        return w;
    }
    // Between two words, w/256 of the way to the second, each channel rounded.
    static uint32_t Lerp(uint32_t from, uint32_t to, uint32_t w) {
        const uint32_t k = 256 - w;
        const uint32_t rb = ((from & 0x00FF00FF) * k + (to & 0x00FF00FF) * w + 0x00800080) >> 8;
        const uint32_t ga = (((from >> 8) & 0x00FF00FF) * k + ((to >> 8) & 0x00FF00FF) * w + 0x00800080) >> 8;
        return (rb & 0x00FF00FF) | ((ga & 0x00FF00FF) << 8);
    }

    __attribute__((always_inline)) void operator()(const uint8_t* p00, const uint8_t* p01, const uint8_t* p10,
                                                   const uint8_t* p11, uint32_t wx, uint32_t wy,
                                                   uint8_t* o) const {
        const uint32_t t00 = Word(p00), t01 = Word(p01), t10 = Word(p10), t11 = Word(p11);
        if (((t00 | t01 | t10 | t11) >> 24) == 0) return;
        // Inside flat art the four are one colour, and filtering keeps it.
        Put(t00 == t01 && t00 == t10 && t00 == t11 ? t00 : Lerp(Lerp(t00, t01, wx), Lerp(t10, t11, wx), wy),
            o);
    }

    // A filtered texel tinted and laid over o. A clear one changes nothing.
    __attribute__((always_inline)) void Put(uint32_t texel, uint8_t* o) const {
        uint32_t sr = texel & 0xFF, sg = (texel >> 8) & 0xFF, sb = (texel >> 16) & 0xFF, sa = texel >> 24;
        if (tinted) {
            sr = Div255(Div255(sr * r) * a);
            sg = Div255(Div255(sg * g) * a);
            sb = Div255(Div255(sb * b) * a);
            sa = Div255(sa * a);
        }
        if (sa == 0) return;
        if (sa == 255) {
            o[0] = static_cast<uint8_t>(sr);
            o[1] = static_cast<uint8_t>(sg);
            o[2] = static_cast<uint8_t>(sb);
            if constexpr (N == 4) o[3] = 255;
            return;
        }
        const uint32_t keep = 255 - sa;
        o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, sr + Div255(o[0] * keep)));
        o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, sg + Div255(o[1] * keep)));
        o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, sb + Div255(o[2] * keep)));
        if constexpr (N == 4) o[3] = static_cast<uint8_t>(std::min<uint32_t>(255, sa + Div255(o[3] * keep)));
    }
};

// The run of an upright draw's columns whose taps are all within texels
// [first, last] (all: at least one within, any: ...); taps run one way along
// the columns, so it is one run, found by halving.
inline void ColumnRun(const Prepared& p, int first, int last, bool all, int& c0, int& c1) {
    const auto& columns = p.columns;
    // Which columns lie after the texels' start and before their end.
    auto afterStart = [&](const Column& c) { return (all ? c.tap.i0 : c.tap.i1) >= first; };
    auto beforeEnd = [&](const Column& c) { return (all ? c.tap.i1 : c.tap.i0) <= last; };
    if (p.rising) {
        c0 = static_cast<int>(std::partition_point(columns.begin(), columns.end(),
                                                   [&](const Column& c) { return !afterStart(c); }) -
                              columns.begin());
        c1 = static_cast<int>(std::partition_point(columns.begin() + c0, columns.end(), beforeEnd) -
                              columns.begin());
    } else {
        c0 = static_cast<int>(std::partition_point(columns.begin(), columns.end(),
                                                   [&](const Column& c) { return !beforeEnd(c); }) -
                              columns.begin());
        c1 = static_cast<int>(std::partition_point(columns.begin() + c0, columns.end(), afterStart) -
                              columns.begin());
    }
}

// The rows [from, to) of an upright draw where some texel shows, each with
// its place among the texel rows: fn(y, tap).
template <class Fn>
inline void UprightRows(const Prepared& p, int from, int to, Fn fn) {
    const Texels& t = *p.texels;
    const int th = t.height;
    int ry0 = from, ry1 = to;
    Columns(p.vb, p.vc, ShownFrom(t.y0), ShownTo(t.y1, th), ry0, ry1);
    for (int y = ry0; y < ry1; ++y) {
        const double rv = p.vb * (y + 0.5) + p.vc;
        const double v = p.va * (p.columns.front().x + 0.5) + rv;
        if (!(v >= 0 && v < th)) continue;
        fn(y, TapAt(v, th));
    }
}

// Marks, in the rows [from, to) held at cover (one index a pixel), the
// pixels an upright draw that is not faded covers with solid texels: there
// it hides every draw before it.
void CoverUpright(const Prepared& p, int32_t index, int width, int from, int to, int32_t* cover) {
    const Texels& t = *p.texels;
    UprightRows(p, from, to, [&](int y, const Tap& tv) {
        const auto& a = t.solid[static_cast<size_t>(tv.i0)];
        const auto& b = t.solid[static_cast<size_t>(tv.i1)];
        const int first = std::max(a.first, b.first), last = std::min(a.second, b.second);
        if (first > last) return;
        int c0 = 0, c1 = 0;
        ColumnRun(p, first, last, true, c0, c1);
        if (c0 >= c1) return;
        int32_t* row = cover + static_cast<size_t>(width) * static_cast<size_t>(y - from);
        std::fill(row + p.columns[static_cast<size_t>(c0)].x,
                  row + p.columns[static_cast<size_t>(c1 - 1)].x + 1, index);
    });
}

// Which draw covers each pixel of a band last with solid texels, as runs
// along each row, so that a draw passes over what a later one hides a run at
// a time.
struct Hiding {
    int width = 0;
    std::vector<int32_t> first;  // each row's first run; one more for the end
    std::vector<int32_t> start;  // where each run starts
    std::vector<int32_t> owner;  // the draw that covers it last (-1: none)

    void Build(const int32_t* cover, int w, int rows) {
        width = w;
        first.clear();
        start.clear();
        owner.clear();
        for (int y = 0; y < rows; ++y) {
            first.push_back(static_cast<int32_t>(start.size()));
            const int32_t* row = cover + static_cast<size_t>(w) * static_cast<size_t>(y);
            for (int x = 0; x < w; ++x)
                if (x == 0 || row[x] != row[x - 1]) {
                    start.push_back(x);
                    owner.push_back(row[x]);
                }
        }
        first.push_back(static_cast<int32_t>(start.size()));
    }

    // fn(a, b) for each part [a, b) of [x0, x1) of the band's row y where
    // the draw at index is not hidden.
    template <class Fn>
    void Visible(int y, int32_t index, int x0, int x1, Fn fn) const {
        const int32_t* s = start.data() + first[static_cast<size_t>(y)];
        const int32_t* o = owner.data() + first[static_cast<size_t>(y)];
        const int n = first[static_cast<size_t>(y) + 1] - first[static_cast<size_t>(y)];
        auto end = [&](int r) { return r + 1 < n ? s[r + 1] : width; };
        int r = static_cast<int>(std::upper_bound(s, s + n, x0) - s) - 1;
        for (; r < n && s[r] < x1; ++r) {
            if (o[r] > index) continue;
            const int a = std::max(x0, s[r]);
            while (r + 1 < n && s[r + 1] < x1 && o[r + 1] <= index) ++r;
            fn(a, std::min(x1, end(r)));
        }
    }
};

// Calls fn(a, b) for the parts of [x0, x1) of the band's row y where the
// draw at index shows: all of it without a hiding.
template <class Fn>
inline void Shown(const Hiding* hiding, int y, int32_t index, int x0, int x1, Fn fn) {
    if (x0 >= x1) return;
    if (hiding)
        hiding->Visible(y, index, x0, x1, fn);
    else
        fn(x0, x1);
}

// An upright draw into the output rows [from, to) held at rows, leaving out
// what a later draw hides (hiding's rows start at `first`). The filter is
// taken in two steps that give the same words: along each texel row for the
// columns (kept while output rows still use that texel row), then between
// the two rows. Clear texels round the art are passed over: only the texel
// rows where some texel shows, and in each output row only the columns whose
// texels show in its two texel rows.
template <int N>
void DrawUpright(const Prepared& p, int32_t index, const Blend<N>& blend, int width, int from, int to,
                 uint8_t* rows, const Hiding* hiding, int first) {
    const Texels& t = *p.texels;
    if (p.columns.empty()) return;
    const size_t stride = static_cast<size_t>(width) * N;
    const int count = static_cast<int>(p.columns.size());
    const int left = p.columns.front().x;
    // Two texel rows filtered along the columns, each for the run of columns
    // its texels show in (0 elsewhere: clear texels filter to 0).
    struct Filtered {
        int row = -1;
        int c0 = 0, c1 = 0;
        std::vector<uint32_t> words;
    };
    thread_local Filtered held[2];
    held[0].row = held[1].row = -1;
    const uint8_t* texels = t.rgba->data();
    const size_t pitch = static_cast<size_t>(t.width) * 4;
    auto filtered = [&](int v, int keep) -> const Filtered& {
        for (const Filtered& f : held)
            if (f.row == v) return f;
        Filtered& f = held[held[0].row == keep ? 1 : 0];
        f.row = v;
        const auto& shown = t.rows[static_cast<size_t>(v)];
        f.c0 = f.c1 = 0;
        if (shown.first <= shown.second) ColumnRun(p, shown.first, shown.second, false, f.c0, f.c1);
        if (f.words.size() < static_cast<size_t>(count)) f.words.resize(static_cast<size_t>(count));
        const uint8_t* row = texels + pitch * static_cast<size_t>(v);
        for (int c = f.c0; c < f.c1; ++c) {
            const Tap& tap = p.columns[static_cast<size_t>(c)].tap;
            const uint32_t a = Blend<N>::Word(row + static_cast<size_t>(tap.i0) * 4);
            const uint32_t b = Blend<N>::Word(row + static_cast<size_t>(tap.i1) * 4);
            f.words[static_cast<size_t>(c)] = a == b ? a : Blend<N>::Lerp(a, b, tap.w);
        }
        return f;
    };
    UprightRows(p, from, to, [&](int y, const Tap& tv) {
        const auto& sa = t.rows[static_cast<size_t>(tv.i0)];
        const auto& sb = t.rows[static_cast<size_t>(tv.i1)];
        if (sa.first > sa.second && sb.first > sb.second) return;
        const Filtered& f0 = filtered(tv.i0, tv.i1);
        const Filtered& f1 = filtered(tv.i1, tv.i0);
        uint8_t* row = rows + stride * static_cast<size_t>(y - from) + static_cast<size_t>(left) * N;
        const uint32_t* w0 = f0.words.data();
        const uint32_t* w1 = f1.words.data();
        const uint32_t wy = tv.w;
        // Columns [c0, c1) where they show.
        auto shown = [&](int c0, int c1, auto body) {
            Shown(hiding, first + y - from, index, left + c0, left + c1, [&](int a, int b) {
                for (int c = a - left; c < b - left; ++c) body(c);
            });
        };
        // Where only one of the two rows shows, the other's words are 0.
        auto only = [&](const uint32_t* w, int c0, int c1, bool second) {
            shown(c0, c1, [&](int c) {
                const uint32_t texel = second ? Blend<N>::Lerp(0, w[c], wy) : Blend<N>::Lerp(w[c], 0, wy);
                if (texel) blend.Put(texel, row + static_cast<size_t>(c) * N);
            });
        };
        const int both0 = std::max(f0.c0, f1.c0), both1 = std::min(f0.c1, f1.c1);
        if (both0 >= both1) {
            only(w0, f0.c0, f0.c1, false);
            only(w1, f1.c0, f1.c1, true);
            return;
        }
        only(w0, f0.c0, both0, false);
        only(w1, f1.c0, both0, true);
        shown(both0, both1, [&](int c) {
            const uint32_t texel = w0[c] == w1[c] ? w0[c] : Blend<N>::Lerp(w0[c], w1[c], wy);
            if (texel) blend.Put(texel, row + static_cast<size_t>(c) * N);
        });
        only(w0, both1, f0.c1, false);
        only(w1, both1, f1.c1, true);
    });
}

// Draws p, the draw at index, into the output rows [y0, y1), held at rows, of
// N bytes a pixel; with a hiding (of those rows), only where no later draw
// hides it.
template <int N>
void DrawRows(const Prepared& p, int32_t index, int width, int y0, int y1, uint8_t* rows,
              const Hiding* hiding = nullptr) {
    const int from = std::max(y0, p.y0), to = std::min(y1, p.y1);
    if (from >= to) return;
    const size_t stride = static_cast<size_t>(width) * N;
    if (p.clear) {
        // With alpha kept, the colour is kept multiplied by it as all pixels are.
        uint8_t fill[4] = {p.r, p.g, p.b, p.a};
        if constexpr (N == 4)
            for (int c = 0; c < 3; ++c) fill[c] = Div255(fill[c] * uint32_t{p.a});
        for (int y = from; y < to; ++y) {
            uint8_t* row = rows + stride * static_cast<size_t>(y - y0);
            Shown(hiding, y - y0, index, 0, width, [&](int a, int b) {
                for (int x = a; x < b; ++x) std::memcpy(row + static_cast<size_t>(x) * N, fill, N);
            });
        }
        return;
    }
    const int tw = p.texels->width, th = p.texels->height;
    const uint8_t* texels = p.texels->rgba->data();
    const size_t pitch = static_cast<size_t>(tw) * 4;
    const Blend<N> blend{p.r, p.g, p.b, p.a, p.r != 255 || p.g != 255 || p.b != 255 || p.a != 255};
    auto texel = [&](int u, int v) {
        return texels + pitch * static_cast<size_t>(v) + static_cast<size_t>(u) * 4;
    };

    if (p.upright) {
        DrawUpright(p, index, blend, width, from, to, rows + stride * static_cast<size_t>(from - y0), hiding,
                    from - y0);
        return;
    }
    for (int y = from; y < to; ++y) {
        const double cy = y + 0.5;
        const double ru = p.ub * cy + p.uc, rv = p.vb * cy + p.vc;
        int x0 = p.x0, x1 = p.x1;
        Columns(p.ua, ru, ShownFrom(p.texels->x0), ShownTo(p.texels->x1, tw), x0, x1);
        Columns(p.va, rv, ShownFrom(p.texels->y0), ShownTo(p.texels->y1, th), x0, x1);
        uint8_t* row = rows + stride * static_cast<size_t>(y - y0);
        Shown(hiding, y - y0, index, x0, x1, [&](int a, int b) {
            for (int x = a; x < b; ++x) {
                const double cx = x + 0.5;
                const double u = p.ua * cx + ru, v = p.va * cx + rv;
                if (!(u >= 0 && u < tw && v >= 0 && v < th)) continue;
                // Filtered between the four texel centres around the point, as
                // the window's renderer does, the edges held at the last texel.
                const Tap tu = TapAt(u, tw), tv = TapAt(v, th);
                blend(texel(tu.i0, tv.i0), texel(tu.i1, tv.i0), texel(tu.i0, tv.i1), texel(tu.i1, tv.i1),
                      tu.w, tv.w, row + static_cast<size_t>(x) * N);
            }
        });
    }
}

// The pictures and draws of a snapshot made ready to draw, files decoded in
// parallel, each once.
struct Scene {
    std::vector<Texels> texels;
    std::vector<Prepared> draws;
};

// Pixels the renderer decoded, whole (else the file is read).
bool Usable(const DecodedPicture* d) {
    return d && d->Ok() && d->argb.size() >= static_cast<size_t>(d->width) * static_cast<size_t>(d->height);
}

Scene Ready(const CaptureSnapshot& snapshot, bool parallel) {
    Scene scene;
    scene.texels.resize(snapshot.sources.size());
    std::vector<size_t> files;
    for (size_t i = 0; i < snapshot.sources.size(); ++i) {
        const auto& s = snapshot.sources[i];
        if ((s.rgba && s.width > 0 && s.height > 0 &&
             s.rgba->size() >= static_cast<size_t>(s.width) * s.height * 4) ||
            Usable(s.decoded.get()) || !s.path.empty())
            files.push_back(i);
    }
    // Each picture once: pixels in memory or decoded by the renderer
    // premultiplied into a working copy of the capture's own (the game's stay
    // as they are), files nobody has decoded decoded.
    auto decode = [&](int k) {
        const size_t i = files[static_cast<size_t>(k)];
        const auto& s = snapshot.sources[i];
        if (Usable(s.decoded.get())) {
            const DecodedPicture& d = *s.decoded;
            const size_t count = static_cast<size_t>(d.width) * d.height;
            auto pm = std::make_shared<std::vector<uint8_t>>(count * 4);
            PremultiplyArgb(d.argb.data(), count, pm->data());
            scene.texels[i] = Texels::Of(d.width, d.height, std::move(pm));
            return;
        }
        if (!s.rgba) {
            scene.texels[i] = Decode(s.path);
            if (scene.texels[i].rgba) scene.texels[i].FindShown();
            return;
        }
        const size_t count = static_cast<size_t>(s.width) * s.height;
        auto pm = std::make_shared<std::vector<uint8_t>>(count * 4);
        Premultiply(s.rgba->data(), count, pm->data());
        scene.texels[i] = Texels::Of(s.width, s.height, std::move(pm));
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

// The snapshot's draws over the pixels at out (N bytes each), band by band on
// the band workers and the calling thread.
//
// Most of a full board is hidden under what is drawn later (characters
// stand in front of each other, clothes over bodies), so each band first
// finds, for every pixel, the last draw that covers it with solid texels:
// that draw replaces the pixel whatever lay under it, so the draws before it
// are left out there. The picture is the same as drawing everything.
template <int N>
void DrawBands(const CaptureSnapshot& snapshot, uint8_t* out) {
    const Scene scene = Ready(snapshot, true);
    const int bands = (snapshot.height + CaptureRaster::kBandRows - 1) / CaptureRaster::kBandRows;
    const size_t stride = static_cast<size_t>(snapshot.width) * N;
    const int width = snapshot.width;
    CaptureWorkers::RunBands(bands, [&](int band) {
        const int y0 = band * CaptureRaster::kBandRows,
                  y1 = std::min(snapshot.height, y0 + CaptureRaster::kBandRows);
        uint8_t* rows = out + stride * static_cast<size_t>(y0);
        thread_local std::vector<int32_t> cover;
        cover.assign(static_cast<size_t>(width) * static_cast<size_t>(y1 - y0), -1);
        const int count = static_cast<int>(scene.draws.size());
        for (int i = 0; i < count; ++i) {
            const Prepared& p = scene.draws[static_cast<size_t>(i)];
            const int from = std::max(y0, p.y0), to = std::min(y1, p.y1);
            if (from >= to) continue;
            int32_t* at = cover.data() + static_cast<size_t>(width) * static_cast<size_t>(from - y0);
            if (p.clear)
                std::fill(at, at + static_cast<size_t>(width) * static_cast<size_t>(to - from), i);
            else if (p.upright && p.a == 255 && p.texels->anySolid)
                CoverUpright(p, i, width, from, to, at);
        }
        thread_local Hiding hiding;
        hiding.Build(cover.data(), width, y1 - y0);
        for (int i = 0; i < count; ++i)
            DrawRows<N>(scene.draws[static_cast<size_t>(i)], i, width, y0, y1, rows, &hiding);
    });
}

}  // namespace

CaptureImage CaptureRaster::DrawOnePass(const CaptureSnapshot& snapshot) {
    CaptureImage image = Blank(snapshot);
    if (image.Empty()) return image;
    const Scene scene = Ready(snapshot, false);
    for (size_t i = 0; i < scene.draws.size(); ++i)
        DrawRows<3>(scene.draws[i], static_cast<int32_t>(i), image.width, 0, image.height, image.rgb.data());
    return image;
}

CaptureImage CaptureRaster::Draw(const CaptureSnapshot& snapshot) {
    CaptureImage image = Blank(snapshot);
    if (image.Empty()) return image;
    DrawBands<3>(snapshot, image.rgb.data());
    return image;
}

CaptureRaster::Rgba CaptureRaster::DrawRgba(const CaptureSnapshot& snapshot, Alpha alpha) {
    Rgba picture;
    if (snapshot.Empty()) return picture;
    picture.width = snapshot.width;
    picture.height = snapshot.height;
    picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0);
    DrawBands<4>(snapshot, picture.rgba.data());
    if (alpha == Alpha::Straight)
        for (size_t i = 0; i < picture.rgba.size(); i += 4) {
            uint8_t* px = picture.rgba.data() + i;
            const uint32_t a = px[3];
            if (a == 255) continue;
            // Rounded to nearest; a colour over its alpha (sums rounded up) is held at 255.
            for (int c = 0; c < 3; ++c)
                px[c] =
                    a == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (px[c] * 255u + a / 2) / a));
        }
    return picture;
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

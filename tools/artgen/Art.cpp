/*
 * Provides the colour arithmetic, the seeded number generator, the job lists and the Cairo helpers
 * that the painters build on. ArtBook only stores jobs and returns their manifest entries; the
 * stored closures do the drawing when something calls them. Shape helpers add a closed outline to
 * the context's current path and paint nothing themselves. A caller then finishes with
 * fillAndStroke, which uses the path up, or patternFill, which keeps it.
 */
#include "Art.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Rgb rgb255(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

// t = 0 gives a and t = 1 gives b; values outside that range are not clamped and run past the two
// colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb shade(Rgb c, double factor) {
    // Factors above 1 brighten until a channel hits the limit: 0.8 * 1.5 stops at 1.
    auto f = [factor](double v) { return std::clamp(v * factor, 0.0, 1.0); };
    return {f(c.r), f(c.g), f(c.b)};
}

Rgb hsv(double h, double s, double v) {
    // The double remainder wraps negative hues as well: -30 becomes 330, then sector 5.5, which
    // the default case handles with x at half of c.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    double c = v * s;
    double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double m = v - c;
    Rgb out{0, 0, 0};
    switch (int(h)) {
        case 0:
            out = {c, x, 0};
            break;
        case 1:
            out = {x, c, 0};
            break;
        case 2:
            out = {0, c, x};
            break;
        case 3:
            out = {0, x, c};
            break;
        case 4:
            out = {x, 0, c};
            break;
        default:
            out = {c, 0, x};
            break;
    }
    return {out.r + m, out.g + m, out.b + m};
}

Json toJson(Rgb c) {
    // Rounding rather than truncating lets a colour made by rgb255 come back as the same integers.
    return Json::array(
        {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))});
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

Rng::Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

// A SplitMix64 step: the state moves on by an odd constant and the shifts and multiplications
// scramble a copy. Unsigned overflow wraps and is part of the method.
uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::range(int lo, int hi) {
    // The + 1 makes hi reachable: range(0, 5) takes a remainder by 6. hi must not be below lo, as
    // hi = lo - 1 would divide by zero.
    return lo + int(next() % uint64_t(hi - lo + 1));
}
double Rng::unit() {
    // Keeps the top 53 bits, which a double holds exactly, so the result can be 0 but stays below
    // 1.
    return double(next() >> 11) / double(1ull << 53);
}
double Rng::between(double lo, double hi) {
    return lo + (hi - lo) * unit();
}

Json ArtBook::picture(const std::string& path, int w, int h, DrawFn draw) {
    // Clamped before storing, so the job and the returned entry carry the same size.
    w = std::clamp(w, 1, 720);
    h = std::clamp(h, 1, 1280);
    pictures_.push_back({path, w, h, std::move(draw)});
    return Json{{"path", path}, {"w", w}, {"h", h}};
}

Json ArtBook::empty() {
    // The shared blank picture is queued on the first call only; later calls just return the same
    // entry.
    if (!emptyQueued_) {
        emptyQueued_ = true;
        pictures_.push_back({"empty.png", 1, 1, [](cairo_t*) {}});
    }
    return Json{{"path", "empty.png"}, {"w", 1}, {"h", 1}};
}

void ArtBook::sound(const std::string& path, std::vector<int16_t> samples, int rate) {
    sounds_.push_back({path, std::move(samples), rate});
}

void bodySpace(cairo_t* cr, int w, int h, double cx, double cy) {
    // Cairo applies the later scale to points first, so (cx, cy) lands on (w / 2, h / 2). With h =
    // 140 and cy = 380, body height 420 becomes pixel row 70 + 380 - 420 = 30.
    cairo_translate(cr, w / 2.0 - cx, h / 2.0 + cy);
    cairo_scale(cr, 1, -1);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so the corner arcs cannot overlap: 20 by 10 with
    // r = 8 uses 5.
    r = std::min({r, w / 2, h / 2});
    // Without a new subpath, the first arc would be joined by a line to wherever the path last
    // ended.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate, half a point's angle apart: 36 degrees for five
        // points. The first tip faces smaller y, which is up in pixel space.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s, double dir) {
    cairo_new_sub_path(cr);
    // Starts at the tip, 0.9 * s from the centre towards dir; the notch lies 0.45 * s on the
    // opposite side.
    cairo_move_to(cr, cx, cy + dir * s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + dir * s * 0.1, cx - s * 0.9, cy - dir * s * 1.0, cx,
                   cy - dir * s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - dir * s * 1.0, cx + s * 1.3, cy + dir * s * 0.1, cx,
                   cy + dir * s * 0.9);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the Cairo context into an error state and stop later drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring drops the scale but not the path, so a later stroke has an even width around the
    // ellipse.
    cairo_restore(cr);
}

void fillAndStroke(cairo_t* cr, Rgb fill, Rgb line, double width, double alpha) {
    setColor(cr, fill, alpha);
    cairo_fill_preserve(cr);
    setColor(cr, line, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// s must be positive, since the pattern loops advance by multiples of it. Kind 0 leaves just the
// base colour.
void patternFill(cairo_t* cr, int kind, Rgb base, Rgb accent, double s) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    setColor(cr, base);
    cairo_fill_preserve(cr);
    // cairo_clip uses up the path and cairo_restore does not bring it back, so a copy is taken now
    // and appended at the end.
    cairo_path_t* outline = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    setColor(cr, accent);
    cairo_set_line_width(cr, 2.5 * s);
    switch (kind % 8) {
        case 1:  // horizontal stripes
            for (double y = y0; y < y1; y += 9 * s) cairo_rectangle(cr, x0, y, x1 - x0, 3.5 * s);
            cairo_fill(cr);
            break;
        case 2:  // dots
            for (double y = y0; y < y1; y += 10 * s)
                for (double x = x0 + (int((y - y0) / (10 * s)) % 2) * 5 * s; x < x1; x += 10 * s)
                    ellipsePath(cr, x, y, 2.2 * s, 2.2 * s);
            cairo_fill(cr);
            break;
        case 3:  // checks
            for (double y = y0; y < y1; y += 12 * s) cairo_rectangle(cr, x0, y, x1 - x0, 6 * s);
            for (double x = x0; x < x1; x += 12 * s) cairo_rectangle(cr, x, y0, 6 * s, y1 - y0);
            // Where a horizontal and a vertical band cross, the area counts twice and stays
            // unpainted, which makes the checks. Both sets must therefore share one fill.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            break;
        case 4:  // vertical stripes
            for (double x = x0; x < x1; x += 10 * s) cairo_rectangle(cr, x, y0, 3 * s, y1 - y0);
            cairo_fill(cr);
            break;
        case 5: {  // soft gradient
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
            cairo_pattern_add_color_stop_rgba(g, 0, accent.r, accent.g, accent.b, 0.0);
            cairo_pattern_add_color_stop_rgba(g, 1, accent.r, accent.g, accent.b, 0.8);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            break;
        }
        case 6:  // diagonal lines
            // Lines lean right by the full height, so they start that far to the left; otherwise
            // the corner at x0, y1 would stay bare.
            for (double x = x0 - (y1 - y0); x < x1; x += 9 * s) {
                cairo_move_to(cr, x, y0);
                cairo_line_to(cr, x + (y1 - y0), y1);
            }
            cairo_stroke(cr);
            break;
        case 7:  // little stars
            for (double y = y0 + 6 * s; y < y1; y += 16 * s)
                for (double x = x0 + 6 * s + (int((y - y0) / (16 * s)) % 2) * 8 * s; x < x1; x += 16 * s)
                    starPath(cr, x, y, 4 * s, 1.8 * s, 5, 0);
            cairo_fill(cr);
            break;
        default:
            break;
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
}

void sparkle(cairo_t* cr, double x, double y, double size, Rgb c) {
    starPath(cr, x, y, size, size * 0.28, 4, 0);
    setColor(cr, c);
    cairo_fill(cr);
}

void textCentered(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
                  Rgb outline, double outlineWidth) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the visible ink, not the pen position. At x = 100 with width 40 and bearing 2, the
    // pen starts at 78 and the ink spans 80 to 120.
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline goes first and the fill then covers its inner half, so about half of
        // outlineWidth shows around the letters.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

}  // namespace artgen

// The round buttons that take a change back, do it again, and dress the
// character at random (a die).
#include <cmath>

#include "Art.h"

namespace artgen {
namespace {

const Rgb kInk = rgb255(92, 74, 96);
const Rgb kPink = rgb255(255, 150, 180);
const Rgb kWhite = rgb255(255, 255, 255);

constexpr int kSize = 64;
constexpr double kPi = 3.14159265358979323846;

void badge(cairo_t* cr) {
    ellipsePath(cr, kSize / 2.0, kSize / 2.0, 29, 29);
    fillAndStroke(cr, kPink, kInk, 2.5);
}

// A curved arrow turning to the left (or, mirrored, to the right).
void turnArrow(cairo_t* cr, bool left) {
    cairo_save(cr);
    if (!left) {
        cairo_translate(cr, kSize, 0);
        cairo_scale(cr, -1, 1);
    }
    const double cx = 33, cy = 35, r = 13;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, -kPi * 0.95, kPi * 0.55);
    cairo_set_source_rgb(cr, kWhite.r, kWhite.g, kWhite.b);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The head, at the arc's start, pointing up and to the left.
    const double hx = cx - r * std::cos(kPi * 0.05), hy = cy - r * std::sin(kPi * 0.05);
    cairo_move_to(cr, hx - 9, hy + 1);
    cairo_line_to(cr, hx + 1, hy - 11);
    cairo_line_to(cr, hx + 7, hy + 3);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void die(cairo_t* cr) {
    roundedRect(cr, 17, 17, 30, 30, 6);
    fillAndStroke(cr, kWhite, kInk, 2);
    const double pips[5][2] = {{24, 24}, {40, 24}, {32, 32}, {24, 40}, {40, 40}};
    for (const auto& p : pips) {
        ellipsePath(cr, p[0], p[1], 3, 3);
        setColor(cr, kInk);
        cairo_fill(cr);
    }
}

}  // namespace

void addUndo(ArtBook& book, Json& m) {
    Json undo;
    undo["undo"] = book.picture("undo/undo.png", kSize, kSize, [](cairo_t* cr) {
        badge(cr);
        turnArrow(cr, true);
    });
    undo["redo"] = book.picture("undo/redo.png", kSize, kSize, [](cairo_t* cr) {
        badge(cr);
        turnArrow(cr, false);
    });
    undo["random"] = book.picture("undo/random.png", kSize, kSize, [](cairo_t* cr) {
        badge(cr);
        die(cr);
    });
    m["undo"] = undo;
}

}  // namespace artgen

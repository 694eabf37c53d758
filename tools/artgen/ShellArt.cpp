// Start-up and screen pictures: the two intro pictures, the start button,
// the top bar's icons and the touch cursor.
#include <cmath>

#include "Art.h"

namespace artgen {
namespace {

using controls::kInk;
using controls::kPink;
using controls::kWhite;

// A sky of soft bands with stars and hearts; the two intros differ in their
// colours and in what floats in them.
void intro(cairo_t* cr, int kind) {
    const int w = 360, h = 640;
    Rgb top = kind == 0 ? rgb255(255, 214, 228) : rgb255(206, 222, 255);
    Rgb bottom = kind == 0 ? rgb255(255, 244, 214) : rgb255(244, 216, 255);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    Rng rng(kind == 0 ? 0x5eed01 : 0x5eed02);
    for (int i = 0; i < 26; ++i) {
        double x = rng.between(10, w - 10), y = rng.between(10, h - 10), s = rng.between(5, 14);
        Rgb c = mix(kWhite, kind == 0 ? kPink : rgb255(150, 170, 250), rng.unit() * 0.6);
        if (kind == 0 ? i % 3 == 0 : i % 3 != 0)
            heartPath(cr, x, y, s, 1);
        else
            starPath(cr, x, y, s, s * 0.45, 5, rng.unit());
        setColor(cr, c, 0.9);
        cairo_fill(cr);
    }
    // A round badge in the middle carries the title, drawn by the game.
    ellipsePath(cr, w / 2.0, h * 0.40, 130, 130);
    setColor(cr, kWhite, 0.75);
    cairo_fill_preserve(cr);
    setColor(cr, kind == 0 ? kPink : rgb255(150, 170, 250));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void bars(cairo_t* cr) {
    for (int k = 0; k < 3; ++k) {
        roundedRect(cr, 14, 15 + k * 10, 28, 5, 2.5);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
}

}  // namespace

void addShell(ArtBook& book, Json& m) {
    Json shell;
    for (int kind = 0; kind < 2; ++kind)
        shell["intro_" + std::to_string(kind)] =
            book.picture("shell/intro_" + std::to_string(kind) + ".png", 360, 640,
                         [kind](cairo_t* cr) { intro(cr, kind); });
    shell["start_button"] = book.picture("shell/start_button.png", 320, 110, [](cairo_t* cr) {
        roundedRect(cr, 4, 4, 312, 102, 51);
        fillAndStroke(cr, kPink, kInk, 4);
        roundedRect(cr, 30, 14, 260, 22, 11);
        setColor(cr, kWhite, 0.35);
        cairo_fill(cr);
        // A play mark: the button needs no words in any language.
        cairo_move_to(cr, 140, 30);
        cairo_line_to(cr, 188, 55);
        cairo_line_to(cr, 140, 80);
        cairo_close_path(cr);
        setColor(cr, kWhite);
        cairo_fill(cr);
    });
    shell["icon_main"] = book.picture("shell/icon_main.png", 56, 56, [](cairo_t* cr) {
        ellipsePath(cr, 28, 28, 25, 25);
        fillAndStroke(cr, kPink, kInk, 2.5);
        bars(cr);
    });
    shell["icon_menu"] = book.picture("shell/icon_menu.png", 56, 56, [](cairo_t* cr) {
        ellipsePath(cr, 28, 28, 25, 25);
        fillAndStroke(cr, kPink, kInk, 2.5);
        for (int k = 0; k < 3; ++k) {
            ellipsePath(cr, 16 + k * 12, 28, 4, 4);
            setColor(cr, kWhite);
            cairo_fill(cr);
        }
    });
    // An arrow pointing down; turned over while the list is open.
    shell["arrow"] = book.picture("shell/arrow.png", 28, 28, [](cairo_t* cr) {
        cairo_move_to(cr, 5, 9);
        cairo_line_to(cr, 14, 19);
        cairo_line_to(cr, 23, 9);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
    // The fade only changes the alpha, so the colours are in the picture.
    shell["cursor"] = book.picture("shell/cursor.png", 64, 64, [](cairo_t* cr) {
        ellipsePath(cr, 32, 32, 25, 25);
        setColor(cr, kPink, 0.9);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        ellipsePath(cr, 32, 32, 7, 7);
        setColor(cr, kWhite, 0.9);
        cairo_fill(cr);
    });
    // A soft halo behind the start button.
    // A soft halo behind the start button: rings of white, denser to the middle.
    shell["start_glow"] = book.picture("shell/start_glow.png", 400, 160, [](cairo_t* cr) {
        for (int k = 0; k < 16; ++k) {
            double t = 1.0 - k / 16.0;
            ellipsePath(cr, 200, 80, 196 * t, 76 * t);
            setColor(cr, kWhite, 0.06);
            cairo_fill(cr);
        }
    });
    shell["camera"] = book.picture("shell/camera.png", 56, 56, [](cairo_t* cr) {
        ellipsePath(cr, 28, 28, 25, 25);
        fillAndStroke(cr, kPink, kInk, 2.5);
        roundedRect(cr, 13, 19, 30, 21, 4);
        setColor(cr, kWhite);
        cairo_fill(cr);
        roundedRect(cr, 22, 15, 12, 6, 2);
        cairo_fill(cr);
        ellipsePath(cr, 28, 29.5, 6, 6);
        setColor(cr, kInk);
        cairo_fill(cr);
    });
    m["shell"] = shell;
}

}  // namespace artgen

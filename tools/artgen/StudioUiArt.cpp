// The studio's own controls: the trash and its markers, the clear and mirror
// buttons, the speech box with its outline and resize handle, the frame
// places' buttons and the sparkles of the second frame kind.
#include <cmath>

#include "Art.h"

namespace artgen {
namespace {

using controls::kInk;
using controls::kPink;
using controls::kWhite;

void trashCan(cairo_t* cr, double s) {
    roundedRect(cr, 22 * s, 30 * s, 56 * s, 62 * s, 8 * s);
    fillAndStroke(cr, rgb255(240, 236, 244), kInk, 3 * s);
    roundedRect(cr, 14 * s, 18 * s, 72 * s, 12 * s, 5 * s);
    fillAndStroke(cr, rgb255(250, 246, 252), kInk, 3 * s);
    roundedRect(cr, 40 * s, 10 * s, 20 * s, 9 * s, 3 * s);
    fillAndStroke(cr, rgb255(250, 246, 252), kInk, 3 * s);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, (36 + k * 14) * s, 42 * s);
        cairo_line_to(cr, (36 + k * 14) * s, 82 * s);
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
}

}  // namespace

void addStudioUi(ArtBook& book, Json& m) {
    Json& ui = m["ui"];
    ui["trash"] = book.picture("ui/trash.png", 100, 100, [](cairo_t* cr) { trashCan(cr, 1); });
    // A ring around the trash and an arrow over it, shown while something is dragged.
    ui["trash_ring"] = book.picture("ui/trash_ring.png", 140, 140, [](cairo_t* cr) {
        ellipsePath(cr, 70, 70, 62, 62);
        setColor(cr, kPink, 0.35);
        cairo_fill_preserve(cr);
        const double dash[] = {10, 7};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, rgb255(230, 80, 120));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    ui["trash_arrow"] = book.picture("ui/trash_arrow.png", 60, 60, [](cairo_t* cr) {
        cairo_move_to(cr, 30, 56);
        cairo_line_to(cr, 6, 28);
        cairo_line_to(cr, 20, 28);
        cairo_line_to(cr, 20, 4);
        cairo_line_to(cr, 40, 4);
        cairo_line_to(cr, 40, 28);
        cairo_line_to(cr, 54, 28);
        cairo_close_path(cr);
        fillAndStroke(cr, rgb255(255, 110, 150), kWhite, 3);
    });
    ui["clear"] = book.picture("ui/clear.png", 96, 48, [](cairo_t* cr) {
        roundedRect(cr, 2, 2, 92, 44, 22);
        fillAndStroke(cr, kWhite, kInk, 2.5);
        textCentered(cr, "Clear", 48, 24, 20, kInk, kWhite, 0);
    });
    ui["mirror"] = book.picture("ui/mirror.png", 96, 48, [](cairo_t* cr) {
        roundedRect(cr, 2, 2, 92, 44, 22);
        fillAndStroke(cr, kWhite, kInk, 2.5);
        // two triangles facing each other across a dashed line
        cairo_move_to(cr, 44, 10);
        cairo_line_to(cr, 44, 38);
        cairo_line_to(cr, 20, 38);
        cairo_close_path(cr);
        fillAndStroke(cr, kPink, kInk, 2);
        cairo_move_to(cr, 52, 10);
        cairo_line_to(cr, 52, 38);
        cairo_line_to(cr, 76, 38);
        cairo_close_path(cr);
        fillAndStroke(cr, kWhite, kInk, 2);
    });
    // The speech box stretches: a plain rounded body drawn large enough to scale down cleanly.
    ui["speech_box"] = book.picture("ui/speech_box.png", 96, 96, [](cairo_t* cr) {
        roundedRect(cr, 3, 3, 90, 90, 22);
        fillAndStroke(cr, kWhite, rgb255(70, 70, 80), 3);
    });
    ui["speech_box"]["border"] = 28;
    ui["textbox_outline"] = book.picture("ui/textbox_outline.png", 96, 96, [](cairo_t* cr) {
        roundedRect(cr, 3, 3, 90, 90, 22);
        const double dash[] = {8, 6};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, rgb255(80, 140, 240));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    ui["textbox_outline"]["border"] = 28;
    ui["textbox_handle"] = book.picture("ui/textbox_handle.png", 44, 44, [](cairo_t* cr) {
        ellipsePath(cr, 22, 22, 19, 19);
        fillAndStroke(cr, rgb255(80, 140, 240), kWhite, 3);
        cairo_move_to(cr, 13, 22);
        cairo_line_to(cr, 22, 31);
        cairo_line_to(cr, 31, 22);
        cairo_move_to(cr, 22, 13);
        cairo_line_to(cr, 31, 22);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    ui["frame_place"] = book.picture("ui/frame_place.png", 64, 64, [](cairo_t* cr) {
        ellipsePath(cr, 32, 32, 28, 28);
        fillAndStroke(cr, kWhite, kPink, 4, 0.85);
        cairo_rectangle(cr, 29, 16, 6, 32);
        cairo_rectangle(cr, 16, 29, 32, 6);
        setColor(cr, kPink);
        cairo_fill(cr);
    });
    // Drawn white: each sparkle group takes its frame picture's colour.
    ui["twinkle"] =
        book.picture("ui/twinkle.png", 48, 48, [](cairo_t* cr) { sparkle(cr, 24, 24, 20, kWhite); });
}

}  // namespace artgen

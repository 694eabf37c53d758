// The window panel in nine pieces, so that a window of any size keeps the
// panel's thin border and round corners: the corners are drawn at their own
// size, the edges stretch along, the middle both ways.
#include "Art.h"

namespace artgen {

namespace {

constexpr int kSize = 128, kBorder = 32;

// The same panel as ui/panel.
void drawPanel(cairo_t* cr) {
    roundedRect(cr, 3, 3, kSize - 6, kSize - 6, 24);
    fillAndStroke(cr, rgb255(255, 250, 252), controls::kPink, 4);
}

}  // namespace

void addPanelSlices(ArtBook& book, Json& m) {
    struct Piece {
        const char* name;
        int x, y, w, h;
    };
    const int mid = kSize - 2 * kBorder, far = kSize - kBorder;
    const Piece pieces[] = {
        {"tl", 0, 0, kBorder, kBorder},     {"t", kBorder, 0, mid, kBorder},
        {"tr", far, 0, kBorder, kBorder},   {"l", 0, kBorder, kBorder, mid},
        {"c", kBorder, kBorder, mid, mid},  {"r", far, kBorder, kBorder, mid},
        {"bl", 0, far, kBorder, kBorder},   {"b", kBorder, far, mid, kBorder},
        {"br", far, far, kBorder, kBorder},
    };
    Json slices;
    for (const Piece& p : pieces)
        slices[p.name] =
            book.picture(std::string("ui/panel_slice_") + p.name + ".png", p.w, p.h, [p](cairo_t* cr) {
                cairo_translate(cr, -p.x, -p.y);
                drawPanel(cr);
            });
    slices["border"] = kBorder;
    m["ui"]["panel_slice"] = slices;
}

}  // namespace artgen

// Editor screen pictures: panels, buttons, marks and chips.
#include <cmath>

#include "Art.h"

namespace artgen {
namespace {

using controls::kInk;
using controls::kPink;
using controls::kWhite;

// State 0 lights both circles, 1 only the left and 2 only the right. The loop's k is 0 for the
// circle centred at x = 30 and 1 for the one at x = 66, so state 2 matches k + 1 only on the
// second pass.
void lensSelect(cairo_t* cr, int state) {
    roundedRect(cr, 2, 2, 92, 44, 22);
    fillAndStroke(cr, kWhite, kInk, 2.5);
    for (int k = 0; k < 2; ++k) {
        bool on = state == 0 || state == k + 1;
        ellipsePath(cr, 30 + k * 36, 24, 12, 12);
        fillAndStroke(cr, on ? kPink : rgb255(230, 230, 236), kInk, 2);
        if (on) {
            ellipsePath(cr, 30 + k * 36, 24, 5, 5);
            setColor(cr, kInk);
            cairo_fill(cr);
        }
    }
}

// The pink card is drawn last in both states, so it covers the blue one where they overlap; only
// the sideways positions swap.
void topDepth(cairo_t* cr, int state) {
    roundedRect(cr, 2, 2, 92, 44, 22);
    fillAndStroke(cr, kWhite, kInk, 2.5);
    // two stacked cards: which one is in front shows whether the top is over or under
    Rgb front = kPink, back = rgb255(150, 190, 240);
    // Each card is 26 wide, so the two share x = 44 to 54. State 0 puts the pink card at 28 to 54
    // and the blue at 44 to 70, and state 1 the reverse.
    double fx = state == 0 ? 28 : 44, bx = state == 0 ? 44 : 28;
    roundedRect(cr, bx, 10, 26, 24, 4);
    fillAndStroke(cr, back, kInk, 2);
    roundedRect(cr, fx, 16, 26, 24, 4);
    fillAndStroke(cr, front, kInk, 2);
}

}  // namespace

// The lambdas are stored with the book and run later on generate's worker threads, after this
// function has returned. They must therefore capture loop variables by value and share no changing
// state.
void addUi(ArtBook& book, Json& m) {
    Json ui;
    ui["panel"] = book.picture("ui/panel.png", 128, 128, [](cairo_t* cr) {
        roundedRect(cr, 3, 3, 122, 122, 24);
        fillAndStroke(cr, rgb255(255, 250, 252), kPink, 4);
    });
    // The corner curves end 3 + 24 = 27 pixels in, so a border of 32 holds them whole.
    ui["panel"]["border"] = 32;
    for (int sel = 0; sel < 2; ++sel)
        ui[sel ? "tab_selected" : "tab"] =
            book.picture(sel ? "ui/tab_selected.png" : "ui/tab.png", 112, 64, [sel](cairo_t* cr) {
                // The shape reaches down to y = 73 on a picture 64 high, so its bottom edge is cut
                // off and the tab stays open below.
                roundedRect(cr, 3, 3, 106, 70, 18);
                fillAndStroke(cr, sel ? kPink : rgb255(250, 236, 242), kInk, 2.5);
            });
    ui["item_button"] = book.picture("ui/item_button.png", 104, 104, [](cairo_t* cr) {
        roundedRect(cr, 3, 3, 98, 98, 16);
        fillAndStroke(cr, kWhite, rgb255(220, 200, 214), 3);
    });
    ui["select_mark"] = book.picture("ui/select_mark.png", 104, 104, [](cairo_t* cr) {
        // Only the outline is stroked, which leaves the middle transparent. The picture has the
        // same 104 by 104 size as item_button.
        roundedRect(cr, 4, 4, 96, 96, 16);
        setColor(cr, kPink);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    ui["check"] = book.picture("ui/check.png", 36, 36, [](cairo_t* cr) {
        ellipsePath(cr, 18, 18, 16, 16);
        fillAndStroke(cr, rgb255(90, 200, 140), kWhite, 2);
        cairo_move_to(cr, 10, 18);
        cairo_line_to(cr, 16, 25);
        cairo_line_to(cr, 27, 11);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
    ui["new_badge"] = book.picture("ui/new_badge.png", 56, 28, [](cairo_t* cr) {
        roundedRect(cr, 1, 1, 54, 26, 13);
        setColor(cr, rgb255(240, 70, 90));
        cairo_fill(cr);
        textCentered(cr, "NEW", 28, 14, 15, kWhite, kWhite, 0);
    });
    ui["color_chip"] = book.picture("ui/color_chip.png", 48, 48, [](cairo_t* cr) {
        ellipsePath(cr, 24, 24, 21, 21);
        fillAndStroke(cr, kWhite, rgb255(200, 200, 200), 2);
    });
    // The order must match lensSelect's states, because the index is passed to it as the state.
    const char* lensNames[3] = {"lens_select_both", "lens_select_left", "lens_select_right"};
    for (int s = 0; s < 3; ++s)
        ui[lensNames[s]] = book.picture(std::string("ui/") + lensNames[s] + ".png", 96, 48,
                                        [s](cairo_t* cr) { lensSelect(cr, s); });
    for (int s = 0; s < 2; ++s)
        ui["top_depth_" + std::to_string(s)] = book.picture("ui/top_depth_" + std::to_string(s) + ".png", 96,
                                                            48, [s](cairo_t* cr) { topDepth(cr, s); });
    ui["close"] = book.picture("ui/close.png", 56, 56, [](cairo_t* cr) {
        ellipsePath(cr, 28, 28, 25, 25);
        fillAndStroke(cr, kPink, kInk, 2.5);
        cairo_move_to(cr, 19, 19);
        cairo_line_to(cr, 37, 37);
        cairo_move_to(cr, 37, 19);
        cairo_line_to(cr, 19, 37);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
    ui["back"] = book.picture("ui/back.png", 56, 56, [](cairo_t* cr) {
        ellipsePath(cr, 28, 28, 25, 25);
        fillAndStroke(cr, kPink, kInk, 2.5);
        cairo_move_to(cr, 34, 16);
        cairo_line_to(cr, 21, 28);
        cairo_line_to(cr, 34, 40);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The round join keeps the chevron's tip at (21, 28) from ending in a sharp point.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
    ui["button"] = book.picture("ui/button.png", 200, 72, [](cairo_t* cr) {
        // A radius of 33 is half the height of 66, so both ends are half circles.
        roundedRect(cr, 3, 3, 194, 66, 33);
        fillAndStroke(cr, kPink, kInk, 3);
        roundedRect(cr, 16, 10, 168, 16, 8);
        setColor(cr, kWhite, 0.35);
        cairo_fill(cr);
    });
    ui["button"]["border"] = 34;
    // This replaces the whole "ui" object, so addStudioUi, which adds to it in place, has to run
    // afterwards, as it does in buildManifest.
    m["ui"] = ui;
}

}  // namespace artgen

// Front hair, its outline and back hair, one set per hair colour.
#include <cmath>

#include "Art.h"
#include "Body.h"
#include "Placement.h"
#include "character/ColorTables.h"

namespace artgen {
namespace {

using namespace body;

// The outline colour of each hair colour (1..16) is fixed by the game; these
// are the lighter hair colours the outlines belong to.
const Rgb kHairColours[17] = {
    rgb255(228, 200, 160),  // 0 is never chosen; kept like colour 3
    rgb255(238, 238, 244), rgb255(246, 236, 214), rgb255(228, 200, 160), rgb255(250, 222, 160),
    rgb255(168, 126, 96),  rgb255(96, 64, 52),    rgb255(136, 138, 148), rgb255(56, 50, 48),
    rgb255(46, 58, 90),    rgb255(244, 186, 186), rgb255(196, 224, 238), rgb255(228, 132, 78),
    rgb255(186, 36, 40),   rgb255(110, 42, 52),   rgb255(124, 218, 192), rgb255(214, 194, 250)};

// The game's outline tint of a hair colour number; 0 is never chosen and
// takes colour 3's, like the hair pictures it shares.
Rgb outlineColour(int colour) {
    // The table starts at colour 1, so the number is lowered by one: colour 16 reads entry 15, and
    // 0 goes through 3 to entry 2.
    const ColorTables::Rgb c = ColorTables::kHairOutLine[size_t(colour == 0 ? 3 : colour) - 1];
    return rgb255(c.r, c.g, c.b);
}

using Part = std::function<void(cairo_t*)>;

// Pads with zeros on the left, so 3 at width 2 gives "03". A number already wider than that is
// kept whole, never cut.
std::string num(int v, int width) {
    std::string s = std::to_string(v);
    while (int(s.size()) < width) s = "0" + s;
    return s;
}

// Shape of one front hair in body coordinates, where y grows upwards. cx and cy are the middle of
// the picture and bottom is the height its locks aim for.
struct FrontHair {
    double cx, cy, bottom;
    int fringe;
    double fringeY;
    bool curl, ring;
    double lockW;
};

// The item must have a placement, as the result is dereferenced at once. The seed depends on the
// item alone, so each call gives the same shape and the sizes reported by addHair match what is
// drawn. Braced initialisers run in order, so moving or inserting a random draw changes every
// value after it. bottom mirrors 372 about the middle: p.y = 330 gives 288.
FrontHair frontHair(int item) {
    Place p = *placement("fronthair", item);
    Rng r(5000 + item);
    FrontHair h{p.x,
                p.y,
                2 * p.y - 372,
                r.range(0, 5),
                r.between(296, 306),
                r.range(0, 4) == 0,
                r.range(0, 1) == 1,
                r.between(14, 22)};
    return h;
}

// Height of the fringe's lower edge at x, measured from the middle of the face. The scallops touch
// the base every 26 units and rise 6 between them. The spikes sit at the base for x = 0, where 200
// mod 16 is 8, and 8 above it at x = 8. The parting meets the base at x = 60 and drops below it
// further out. Case 5 ignores fringeY.
double fringeAt(const FrontHair& h, double x) {
    double base = h.fringeY;
    switch (h.fringe) {
        case 1:
            return base + 6 * std::fabs(std::sin(x / 13.0 * M_PI / 2));  // scallops
        case 2:
            return base + 8 * std::fabs(std::fmod(std::fabs(x) + 200, 16.0) - 8) / 8;  // spikes
        case 3:
            return base + (h.cx < 0 ? -x : x) * 0.22;  // swept to one side
        case 4:
            return base + 18 - std::fabs(x) * 0.3;  // parted in the middle
        case 5:
            return 338 - std::fabs(x) * 0.35;  // forehead left free
        default:
            return base;
    }
}

// Builds the shape as separate closed paths, so that paintParts and clipToParts can replay them.
// The closures copy what they need because they outlive this function's locals.
std::vector<Part> frontParts(const FrontHair& h) {
    std::vector<Part> parts;
    parts.push_back([h](cairo_t* cr) {
        const double rx = 76, ry = 80, ey = 294;
        // Drops the current point, so the first line_to starts the cap instead of joining it to an
        // earlier path.
        cairo_new_sub_path(cr);
        for (int k = 0; k <= 40; ++k) {
            double a = M_PI - M_PI * k / 40;
            cairo_line_to(cr, rx * std::cos(a), ey + ry * std::sin(a));
        }
        // Comes back from right to left along the fringe to close the cap.
        for (int k = 0; k <= 40; ++k) {
            double x = rx - 2 * rx * k / 40;
            // Rounding could push the term slightly below zero at x = ±rx, and sqrt would then
            // give NaN.
            double top = ey + ry * std::sqrt(std::max(0.0, 1 - (x / rx) * (x / rx)));
            // Near the temples the cap is lower than the fringe, so the lower of the two is used.
            // At x = 76 the cap is at 294, and a fringe at 300 would otherwise stick out above it.
            cairo_line_to(cr, x, std::min(fringeAt(h, x), top));
        }
        cairo_close_path(cr);
    });
    // Keeps the tips at 292 or lower, so even short hair has locks hanging clear of their roots at
    // about 320. A bottom of 300 gives 292, and 260 gives 264.
    double lockEnd = std::min(h.bottom + 4, 292.0);
    for (int s : {-1, 1}) {
        parts.push_back([h, s, lockEnd](cairo_t* cr) {
            double outer = s * 76, inner = s * (76 - h.lockW);
            cairo_move_to(cr, inner, 322);
            cairo_line_to(cr, outer, 318);
            cairo_curve_to(cr, s * 80, 290, s * 74, lockEnd + 20, s * (72 - h.lockW * 0.3), lockEnd);
            cairo_curve_to(cr, s * (70 - h.lockW * 0.6), lockEnd + 24, inner, 290, inner, 322);
            cairo_close_path(cr);
        });
    }
    if (h.curl)
        parts.push_back([](cairo_t* cr) {
            cairo_move_to(cr, 4, 368);
            cairo_curve_to(cr, 6, 384, 24, 386, 22, 376);
            cairo_curve_to(cr, 18, 382, 10, 378, 12, 368);
            cairo_close_path(cr);
        });
    return parts;
}

// Strokes every part first and fills them afterwards, so only the outer edge of
// the union keeps its line.
void paintParts(cairo_t* cr, const std::vector<Part>& parts, Rgb fill, Rgb line, double lineWidth) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Part& p : parts) {
        p(cr);
        setColor(cr, line);
        // A stroke is centred on its path and the fill later covers the inner half, so a width of
        // 2.5 shows as 1.25.
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
    }
    for (const Part& p : parts) {
        // The path has to be built again because cairo_stroke clears it.
        p(cr);
        setColor(cr, fill);
        cairo_fill(cr);
    }
}

// The clip and the fill rule stay in force on the context, so callers wrap this in cairo_save and
// cairo_restore.
void clipToParts(cairo_t* cr, const std::vector<Part>& parts) {
    cairo_new_path(cr);
    for (const Part& p : parts) p(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

constexpr int kFrontW = 200;
// The picture is centred on cy, so its height is twice the distance up to 388, just above the
// curl. With cy = 330 that is 116.
int frontH(const FrontHair& h) {
    return int(2 * (388 - h.cy));
}

void drawFrontHair(cairo_t* cr, int item, int colour, bool outline, const char* special) {
    FrontHair h = frontHair(item);
    bodySpace(cr, kFrontW, frontH(h), h.cx, h.cy);
    auto parts = frontParts(h);
    // The outline is a solid white silhouette reaching 4 units past the shape, against 1.25 for
    // the coloured line. Colour and special play no part in it.
    if (outline) {
        paintParts(cr, parts, rgb255(255, 255, 255), rgb255(255, 255, 255), 8);
        return;
    }
    Rgb c = kHairColours[colour];
    paintParts(cr, parts, c, shade(c, 0.78), 2.5);
    cairo_save(cr);
    clipToParts(cr, parts);
    // A seed of its own keeps the strands independent of the draws in frontHair. It leaves out the
    // colour, so an item has the same strands in all its colours.
    Rng r(5500 + item);
    for (int k = 0; k < 5; ++k) {  // strands
        double x = r.between(-50, 50);
        cairo_move_to(cr, x * 0.5, 368);
        cairo_curve_to(cr, x * 0.8, 350, x, 330, x * 1.1, 300);
        setColor(cr, shade(c, 0.82), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (h.ring) {  // shine across the crown
        cairo_move_to(cr, -50, 344);
        cairo_curve_to(cr, -20, 356, 20, 356, 50, 344);
        setColor(cr, mix(c, rgb255(255, 255, 255), 0.55), 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Drawn after the restore, so the sparkles may reach over the edge of the hair.
    if (special) {
        sparkle(cr, 44, 350, 8, rgb255(255, 236, 120));
        sparkle(cr, -40, 356, 6, rgb255(255, 255, 255));
    }
}

struct BackHair {
    double cx, cy, bottom;
    int style;
    double width;
};

// Needs a placement and repeats its values per item, as frontHair does. The style is overridden
// only after both draws, so the width stays the same either way.
BackHair backHair(int item) {
    Place p = *placement("backhair", item);
    Rng r(6000 + item);
    BackHair h{p.x, p.y, 2 * p.y - 376, r.range(0, 5), r.between(74, 86)};
    if (p.x != 0) h.style = 3;  // off-centre pictures carry a side tail
    return h;
}

std::vector<Part> backParts(const BackHair& h) {
    std::vector<Part> parts;
    parts.push_back([](cairo_t* cr) { ellipsePath(cr, 0, 292, 82, 82); });
    double bottom = h.bottom, w = h.width;
    // Short hair shows little below the head. Twin tails are then left out, buns stay, and only
    // style 0 still gets the hanging sheet.
    bool shortHair = bottom > 250;
    if (h.style == 2 && !shortHair) {  // twin tails
        for (int s : {-1, 1})
            parts.push_back([s, bottom](cairo_t* cr) {
                cairo_move_to(cr, s * 64, 330);
                cairo_curve_to(cr, s * 120, 320, s * 112, bottom + 60, s * 92, bottom);
                cairo_curve_to(cr, s * 84, bottom + 50, s * 86, 300, s * 60, 300);
                cairo_close_path(cr);
            });
        return parts;
    }
    if (h.style == 3) {  // one tail to the side of the picture's offset
        // An item that drew style 3 with no offset gets its tail on the positive side.
        double s = h.cx < 0 ? -1 : 1;
        parts.push_back([s, bottom](cairo_t* cr) {
            cairo_move_to(cr, s * 60, 340);
            cairo_curve_to(cr, s * 124, 330, s * 118, bottom + 50, s * 96, bottom);
            cairo_curve_to(cr, s * 86, bottom + 40, s * 90, 310, s * 56, 312);
            cairo_close_path(cr);
        });
        return parts;
    }
    if (h.style == 4) {  // buns on top
        for (int s : {-1, 1}) parts.push_back([s](cairo_t* cr) { ellipsePath(cr, s * 56, 352, 22, 22); });
    }
    if (shortHair && h.style != 0) return parts;
    int style = h.style;
    // The hanging sheet runs down the left side, along the tips and up the right side, so each
    // branch must end near the lower right corner.
    parts.push_back([w, bottom, style](cairo_t* cr) {
        cairo_move_to(cr, -w, 300);
        cairo_line_to(cr, -w - 2, bottom + 10);
        if (style == 1) {  // layered tips
            // Odd points reach down to bottom and even ones stop 12 higher, which makes four tips.
            // With w = 80 the points are 20 apart.
            for (int k = 0; k <= 8; ++k) cairo_line_to(cr, -w + 2 * w * k / 8.0, bottom + (k % 2 ? 0 : 12));
        } else if (style == 5) {  // tips curling inwards
            cairo_curve_to(cr, -w, bottom - 6, -w * 0.5, bottom - 2, -w * 0.4, bottom + 8);
            cairo_line_to(cr, w * 0.4, bottom + 8);
            cairo_curve_to(cr, w * 0.5, bottom - 2, w, bottom - 6, w + 2, bottom + 10);
        } else {
            cairo_curve_to(cr, -w * 0.6, bottom - 2, w * 0.6, bottom - 2, w + 2, bottom + 10);
        }
        cairo_line_to(cr, w, 300);
        cairo_close_path(cr);
    });
    return parts;
}

// The picture is centred on cx but must still reach 126 units to both sides of the body's middle,
// enough for the tails. With cx = 10 the width is 272, covering -126 to 146.
int backW(const BackHair& h) {
    return int(2 * (126 + std::fabs(h.cx)));
}
int backH(const BackHair& h) {
    return int(2 * (382 - h.cy));
}

void drawBackHair(cairo_t* cr, int item, int colour, const char* special) {
    BackHair h = backHair(item);
    bodySpace(cr, backW(h), backH(h), h.cx, h.cy);
    Rgb c = shade(kHairColours[colour], 0.9);
    auto parts = backParts(h);
    paintParts(cr, parts, c, shade(c, 0.75), 2.5);
    cairo_save(cr);
    clipToParts(cr, parts);
    Rng r(6500 + item);
    for (int k = 0; k < 6; ++k) {
        double x = r.between(-70, 70);
        cairo_move_to(cr, x * 0.6, 360);
        cairo_curve_to(cr, x, 320, x * 1.1, 280, x * 1.1, h.bottom + 12);
        setColor(cr, shade(c, 0.85), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    if (special) {
        // Follows the same side rule as the side tail in backParts, so the ornament sits near its
        // root and the sparkle beside its tip.
        double s = h.cx < 0 ? -1 : 1;
        ellipsePath(cr, s * 62, 334, 10, 10);
        fillAndStroke(cr, rgb255(255, 214, 90), rgb255(200, 140, 40), 1.5);
        sparkle(cr, s * 96, h.bottom + 40, 7, rgb255(255, 255, 255));
    }
}

}  // namespace

// Fills the manifest with pictures indexed by colour and then item. Every number from 1 to the
// last placed item needs a placement, since the shapes are looked up without a check.
void addHair(ArtBook& book, Json& m) {
    Json front = Json::array(), back = Json::array(), outline = Json::array(), colours = Json::array(),
         outlineColours = Json::array();
    // Entry 0 is a blank picture, so item numbers index the array directly.
    outline.push_back(book.empty());
    for (int i = 1; i <= lastPlacedItem("fronthair"); ++i) {
        FrontHair h = frontHair(i);
        outline.push_back(book.picture("hair/front_outline_" + num(i, 2) + ".png", kFrontW, frontH(h),
                                       [i](cairo_t* cr) { drawFrontHair(cr, i, 0, true, nullptr); }));
    }
    for (int c = 0; c <= 16; ++c) {
        colours.push_back(toJson(kHairColours[c]));
        outlineColours.push_back(toJson(outlineColour(c)));
        // Colour 0 is never chosen by a button; it shares the pictures of colour 3.
        int drawn = c == 0 ? 3 : c;
        Json f = Json::array({book.empty()}), b = Json::array({book.empty()});
        for (int i = 1; i <= lastPlacedItem("fronthair"); ++i) {
            FrontHair h = frontHair(i);
            const char* sp = specialKey("fronthair", i);
            std::string path = "hair/front_c" + num(drawn, 2) + "_" + num(i, 2) + ".png";
            // Colour 0 only names the file that colour 3 draws later in this loop, so nothing is
            // drawn twice. Item 7 gives "hair/front_c03_07.png" for both.
            Json e = c == 0 ? Json{{"path", path}, {"w", kFrontW}, {"h", frontH(h)}}
                            : book.picture(path, kFrontW, frontH(h),
                                           [i, c, sp](cairo_t* cr) { drawFrontHair(cr, i, c, false, sp); });
            if (sp) e["special"] = sp;
            f.push_back(e);
        }
        for (int i = 1; i <= lastPlacedItem("backhair"); ++i) {
            BackHair h = backHair(i);
            const char* sp = specialKey("backhair", i);
            std::string path = "hair/back_c" + num(drawn, 2) + "_" + num(i, 2) + ".png";
            Json e = c == 0 ? Json{{"path", path}, {"w", backW(h)}, {"h", backH(h)}}
                            : book.picture(path, backW(h), backH(h),
                                           [i, c, sp](cairo_t* cr) { drawBackHair(cr, i, c, sp); });
            if (sp) e["special"] = sp;
            b.push_back(e);
        }
        front.push_back(f);
        back.push_back(b);
    }
    m["c_HaveFrontHair"] = front;
    m["sprite_HaveFrontHair_OutLine"] = outline;
    m["c_HaveBackHair"] = back;
    m["hairColors"] = colours;
    m["hairOutlineColors"] = outlineColours;
}

}  // namespace artgen

// Tops, pants, skirts, one-pieces, vests, outer wear, socks and shoes.
//
// Each garment is drawn in body coordinates around the placement of its item:
// its upper edge sits where the garment starts on the body (neck, waist or
// sole), so the offset of the item decides how far down (or up) it reaches.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Body.h"
#include "Placement.h"

namespace artgen {
namespace {

using namespace body;

// The look of one garment, drawn from its seed. The numbers in pattern, detail and cut select
// variants, and each painter reads detail and cut in its own way: detail 1 is a V neck on a top
// but a scalloped hem on a skirt. drawVest and drawOuter use u to set how far the front stands
// open.
struct Style {
    Rgb base, accent, line;
    int pattern;
    int detail;
    int cut;
    double u;
};

// Painters pass a base for their kind (80000 for tops, 90000 for pants, up to 150000 for shoes)
// plus the item number, so equal item numbers of different kinds get different seeds. The fields
// come from one random sequence: adding, removing or moving a draw changes the fields after it and
// so redraws existing items.
Style styleFor(int seed) {
    Rng r(seed);
    Style s{};
    s.base = hsv(r.between(0, 360), r.between(0.25, 0.75), r.between(0.55, 0.97));
    s.accent = r.range(0, 1) ? mix(s.base, rgb255(255, 255, 255), 0.55) : shade(s.base, 0.7);
    s.line = shade(s.base, 0.6);
    // A patterned garment takes one more draw here than a plain one, so detail, cut and u then
    // come from later points of the sequence.
    s.pattern = r.range(0, 9) < 4 ? 0 : r.range(1, 7);
    s.detail = r.range(0, 5);
    s.cut = r.range(0, 2);
    s.u = r.unit();
    return s;
}

// Fills and outlines the current path. The stroke needs that path to be still there after
// patternFill, and cairo_stroke then clears it, so callers build a new path before the next call.
void dress(cairo_t* cr, const Style& s) {
    patternFill(cr, s.pattern, s.base, s.accent, 0.8);
    setColor(cr, s.line);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Marks a special item with two sparkles; a null key draws nothing. The second sits on the other
// side and 14 lower: x 18, y 214 puts it at x -14.4, y 200.
void specialMark(cairo_t* cr, const char* special, double x, double y) {
    if (!special) return;
    sparkle(cr, x, y, 8, rgb255(255, 230, 110));
    sparkle(cr, -x * 0.8, y - 14, 5, rgb255(255, 255, 255));
}

// Splits the height into n equal slices and puts a button in the middle of each. Since y points
// up, top is the larger value: 228 to 190 with three buttons gives y 221.7, 209 and 196.3.
void buttons(cairo_t* cr, double x, double top, double bottom, int n, Rgb c) {
    for (int k = 0; k < n; ++k) {
        ellipsePath(cr, x, top - (top - bottom) * (k + 0.5) / n, 1.8, 1.8);
        setColor(cr, c);
        cairo_fill(cr);
    }
}

// Draws one sleeve along the line from shoulder to hand; s is -1 or 1 for the side and endY the
// height of the cuff.
void sleeve(cairo_t* cr, double s, double endY, double width, const Style& st) {
    double dx = kHandX - kArmTopX, dy = kArmTopY - kHandY;
    // Share of the arm that is covered. The arm drops 66, so a cuff at 204 gives 20 / 66 = 0.30
    // and one at 166 gives 0.88. The clamp keeps at least a quarter of the arm covered and stops
    // the sleeve at the hand.
    double t = std::clamp((kArmTopY - endY) / dy, 0.25, 1.0);
    double ex = s * (kArmTopX + dx * t), ey = kArmTopY - dy * t;
    // Unit vector at right angles to the arm, so the cuff is cut square to the arm and measures
    // exactly width across, whatever the slope.
    double nx = dy / std::hypot(dx, dy), ny = dx / std::hypot(dx, dy);
    cairo_move_to(cr, s * (kArmTopX - 8), kArmTopY + 8);
    cairo_line_to(cr, s * (kArmTopX + 6), kArmTopY + 6);
    cairo_line_to(cr, ex + s * nx * width / 2, ey + ny * width / 2);
    cairo_line_to(cr, ex - s * nx * width / 2, ey - ny * width / 2);
    cairo_close_path(cr);
    dress(cr, st);
}

// Upper garments share one body: shoulders, waist, and a hem that flares with length.
void upperBody(cairo_t* cr, double top, double bottom, double extra, double neckDip, bool vNeck) {
    // The hem widens by 0.3 for each pixel it lies below the hips: with extra 2 and bottom 150 it
    // is 30 + 22 * 0.3 = 36.6 to each side.
    double hem = 28 + extra + std::max(0.0, kHipY - bottom) * 0.3;
    // A garment that ends above or just at the waist has no narrow point to pass through, so its
    // sides run straight to the hem width instead.
    double waist = bottom < kWaistY - 4 ? kWaistX + extra : hem;
    cairo_move_to(cr, -14, top);
    if (vNeck)
        cairo_line_to(cr, 0, top - neckDip * 1.8);
    else
        cairo_curve_to(cr, -8, top - neckDip, 8, top - neckDip, 14, top);
    cairo_line_to(cr, kShoulderX + extra, top - 6);
    // The side curve aims for the waist line, or for the bottom edge when that is higher. Without
    // the max, a cropped garment would dip to the waist and come back up to its hem.
    cairo_curve_to(cr, kShoulderX + extra, top - 20, waist + 1, kWaistY + 12, waist,
                   std::max(bottom, kWaistY));
    cairo_line_to(cr, hem, bottom);
    cairo_curve_to(cr, hem * 0.4, bottom - 3, -hem * 0.4, bottom - 3, -hem, bottom);
    cairo_line_to(cr, -waist, std::max(bottom, kWaistY));
    cairo_curve_to(cr, -waist - 1, kWaistY + 12, -kShoulderX - extra, top - 20, -kShoulderX - extra, top - 6);
    cairo_close_path(cr);
}

void drawTop(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    Style s = styleFor(80000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    // The placement is the centre of the garment, so the lower edge mirrors the neckline around
    // it: a placement at y 200 gives 2 * 200 - 238 = 162. The other painters find their far edge
    // in the same way.
    double top = kNeckTop + 2, bottom = 2 * p.y - top;
    double sleeveEnd = s.cut == 0 ? 0 : (s.cut == 1 ? 204 : 166);
    if (s.cut > 0)
        for (int k : {-1, 1}) sleeve(cr, k, sleeveEnd, 17, s);
    // Drawn after the sleeves so that the body covers their inner ends at the shoulder.
    upperBody(cr, top, bottom, 2, 7, s.detail == 1);
    dress(cr, s);
    switch (s.detail) {
        case 2:
            // On a long top the buttons stop at the waist; on a cropped one they stop at its lower
            // edge.
            buttons(cr, 0, top - 10, std::max(bottom, 190.0), 3, s.line);
            break;
        case 3:
            for (int k : {-1, 1}) {
                cairo_move_to(cr, k * 2, top - 7);
                cairo_line_to(cr, k * 14, top);
                cairo_line_to(cr, k * 10, top - 12);
                cairo_close_path(cr);
                fillAndStroke(cr, rgb255(255, 255, 255), s.line, 1.2);
            }
            break;
        case 4:
            heartPath(cr, 0, 210, 7, -1);
            setColor(cr, s.accent);
            cairo_fill(cr);
            break;
        case 5:
            starPath(cr, 0, 210, 8, 3.5, 5, 0);
            setColor(cr, s.accent);
            cairo_fill(cr);
            break;
        default:
            break;
    }
    specialMark(cr, special, 18, 214);
}

void drawPants(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    // Item 0 has a fixed plain white style and uses no seed, so changes to styleFor leave it
    // alone.
    Style s = item == 0
                  ? Style{rgb255(246, 246, 250), rgb255(220, 220, 232), rgb255(180, 180, 196), 0, 0, 0, 0}
                  : styleFor(90000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    double waist = 188, bottom = 2 * p.y - waist;
    double flare = s.cut == 2 ? 6 : (s.cut == 1 ? 2 : 0);
    // A placement above y 158 makes shorts, because bottom = 2 * p.y - 188 then lies above 128.
    // Shorts take their leg width from the hips and ignore the flare; long legs take it from the
    // leg and the cut.
    bool shorts = bottom > 128;
    double outerBottom = shorts ? kHipX + 1 : kLegX + kLegHalf + 2 + flare;
    double innerBottom = shorts ? 2 : kLegX - kLegHalf - 1 - flare * 0.5;
    cairo_move_to(cr, -kWaistX - 2, waist);
    cairo_line_to(cr, kWaistX + 2, waist);
    cairo_line_to(cr, kHipX + 2, kHipY);
    cairo_line_to(cr, outerBottom, bottom);
    cairo_line_to(cr, innerBottom, bottom);
    // The legs part at y 162, but at least 6 above the hem, so very short shorts still show a gap
    // between the legs.
    cairo_line_to(cr, 1, std::max(bottom + 6, 162.0));
    cairo_line_to(cr, -1, std::max(bottom + 6, 162.0));
    cairo_line_to(cr, -innerBottom, bottom);
    cairo_line_to(cr, -outerBottom, bottom);
    cairo_line_to(cr, -kHipX - 2, kHipY);
    cairo_close_path(cr);
    dress(cr, s);
    // The waistband goes on after the legs so that it covers the pattern and outline in the top 5
    // pixels.
    cairo_rectangle(cr, -kWaistX - 2, waist - 5, 2 * kWaistX + 4, 5);
    fillAndStroke(cr, shade(s.base, 0.85), s.line, 1);
    if (s.detail == 2 && !shorts)
        for (int k : {-1, 1}) {
            cairo_move_to(cr, k * (outerBottom - 1), bottom + 2);
            cairo_line_to(cr, k * (kHipX + 1), kHipY);
            setColor(cr, s.accent);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    specialMark(cr, special, 20, 176);
}

void drawSkirt(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    Style s = styleFor(100000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    // The waist rests at 190 until the placement rises above 168; from there it moves up with the
    // item and the length stays 44. A placement at 185 gives waist 207 and bottom 163. The extent
    // function for skirts in addCloth repeats this formula, so change both together.
    double waist = std::max(190.0, p.y + 22), bottom = 2 * p.y - waist;
    // With a length of 44 the hem is 45.2 to each side, or 54 for the wide cut.
    double hem = 32 + (waist - bottom) * (s.cut == 2 ? 0.5 : 0.3);
    cairo_move_to(cr, -kWaistX - 2, waist);
    cairo_line_to(cr, kWaistX + 2, waist);
    cairo_curve_to(cr, kWaistX + 6, waist - 8, hem, bottom + 12, hem, bottom);
    if (s.detail == 1) {
        // Eight scallops run from the right end of the hem to the left. Scallop k ends at hem - 2
        // * hem * k / 8, so the eighth lands on -hem, where the left side curve has to start.
        for (int k = 1; k <= 8; ++k)
            cairo_curve_to(cr, hem - 2 * hem * (k - 0.7) / 8, bottom - 5, hem - 2 * hem * (k - 0.3) / 8,
                           bottom - 5, hem - 2 * hem * k / 8, bottom);
    } else {
        cairo_curve_to(cr, hem * 0.4, bottom - 4, -hem * 0.4, bottom - 4, -hem, bottom);
    }
    cairo_curve_to(cr, -hem, bottom + 12, -kWaistX - 6, waist - 8, -kWaistX - 2, waist);
    cairo_close_path(cr);
    dress(cr, s);
    if (s.cut == 1)  // pleats
        for (int k = -3; k <= 3; ++k) {
            // The seven pleats fan out from 6 apart at the waist to a quarter of the hem apart
            // below, stopping 2 short of both edges to stay off the outline.
            cairo_move_to(cr, k * 6, waist - 2);
            cairo_line_to(cr, k * hem / 4, bottom + 2);
            setColor(cr, s.line, 0.6);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    // This limit of 200 appears again in the skirt's extent function, which makes room up to the
    // neck for the braces. If only one is changed, the braces can be cut off.
    if (waist > 200)  // high skirts hang from braces
        for (int k : {-1, 1}) {
            cairo_move_to(cr, k * 16, waist);
            cairo_line_to(cr, k * 18, kNeckTop);
            setColor(cr, s.line);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    specialMark(cr, special, 24, bottom + 14);
}

void drawOnepiece(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    Style s = styleFor(110000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    double top = kNeckTop + 2, bottom = 2 * p.y - top;
    if (s.cut == 1)
        for (int k : {-1, 1}) sleeve(cr, k, 206, 18, s);
    // Flares by 0.4 per pixel below the waist: a placement at 180 gives bottom 122 and a hem of
    // 61.2. The outline expects the hem to lie below the waist, as the sides always pass through
    // the waist point.
    double hem = 34 + (kWaistY - bottom) * 0.4;
    cairo_move_to(cr, -14, top);
    cairo_curve_to(cr, -8, top - 8, 8, top - 8, 14, top);
    cairo_line_to(cr, kShoulderX + 2, top - 6);
    cairo_curve_to(cr, kShoulderX + 2, top - 20, kWaistX + 2, kWaistY + 14, kWaistX + 1, kWaistY);
    cairo_curve_to(cr, kWaistX + 8, kWaistY - 10, hem, bottom + 14, hem, bottom);
    cairo_curve_to(cr, hem * 0.4, bottom - 4, -hem * 0.4, bottom - 4, -hem, bottom);
    cairo_curve_to(cr, -hem, bottom + 14, -kWaistX - 8, kWaistY - 10, -kWaistX - 1, kWaistY);
    cairo_curve_to(cr, -kWaistX - 2, kWaistY + 14, -kShoulderX - 2, top - 20, -kShoulderX - 2, top - 6);
    cairo_close_path(cr);
    dress(cr, s);
    cairo_rectangle(cr, -kWaistX - 1, kWaistY - 2, 2 * kWaistX + 2, 5);
    setColor(cr, s.accent);
    cairo_fill(cr);
    if (s.detail >= 3) {
        heartPath(cr, 0, kWaistY + 1, 5, -1);
        setColor(cr, shade(s.accent, 0.8));
        cairo_fill(cr);
    }
    specialMark(cr, special, 26, 160);
}

void drawVest(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    Style s = styleFor(120000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    double top = kNeckTop + 2, bottom = 2 * p.y - top;
    // Half the width of the open front. The two panels are mirror images, each starting its front
    // edge 30 below the neckline, which leaves a V-shaped opening at the top.
    double gap = 4 + s.u * 8;
    for (int k : {-1, 1}) {
        double hem = 31 + std::max(0.0, kHipY - bottom) * 0.3;
        cairo_move_to(cr, k * 12, top);
        cairo_line_to(cr, k * (kShoulderX + 1), top - 6);
        cairo_curve_to(cr, k * (kShoulderX - 4), top - 14, k * (kWaistX + 3), kWaistY + 16, k * (kWaistX + 3),
                       std::max(bottom, kWaistY));
        cairo_line_to(cr, k * hem, bottom);
        cairo_line_to(cr, k * gap, bottom);
        cairo_line_to(cr, k * gap, top - 30);
        cairo_close_path(cr);
        dress(cr, s);
    }
    if (s.detail % 2) buttons(cr, -gap - 3, top - 32, bottom + 4, 3, s.line);
    specialMark(cr, special, 20, 210);
}

void drawOuter(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    Style s = styleFor(130000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    // Outer wear starts 2 higher than tops and is wider at shoulder, waist and sleeve, so a top
    // worn underneath does not stick out at those places.
    double top = kNeckTop + 4, bottom = 2 * p.y - top;
    for (int k : {-1, 1}) sleeve(cr, k, s.cut == 0 ? 190 : 162, 21, s);
    double gap = 5 + s.u * 7;
    for (int k : {-1, 1}) {
        double hem = 34 + std::max(0.0, kHipY - bottom) * 0.3;
        cairo_move_to(cr, k * 14, top);
        cairo_line_to(cr, k * (kShoulderX + 5), top - 8);
        cairo_curve_to(cr, k * (kShoulderX + 5), top - 24, k * (kWaistX + 6), kWaistY + 14, k * (kWaistX + 6),
                       std::max(bottom, kWaistY));
        cairo_line_to(cr, k * hem, bottom);
        cairo_line_to(cr, k * gap, bottom);
        cairo_line_to(cr, k * gap, top - 34);
        cairo_close_path(cr);
        dress(cr, s);
        // lapel
        cairo_move_to(cr, k * 14, top);
        cairo_line_to(cr, k * gap, top - 34);
        cairo_line_to(cr, k * (gap + 10), top - 16);
        cairo_close_path(cr);
        // The lapel is painted after its own panel and shares that panel's slanted front edge, so
        // it looks folded back onto it.
        fillAndStroke(cr, s.accent, s.line, 1.2);
    }
    if (s.detail >= 2) buttons(cr, gap + 4, top - 40, bottom + 6, 3, s.line);
    specialMark(cr, special, 24, 206);
}

void drawSocks(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    Style s = styleFor(140000 + item);
    if (s.pattern == 0 && item % 3 == 0) s.pattern = 1;
    bodySpace(cr, w, h, p.x, p.y);
    // A placement with x other than 0 means a single sock, 64 high and centred on the placement.
    // With x 0 it is a pair that runs from just above the sole up to the mirrored height.
    double top = p.x != 0 ? p.y + 32 : 2 * p.y - kSoleY, low = p.x != 0 ? p.y - 32 : kSoleY + 2;
    for (int k : {-1, 1}) {
        // For a single sock this skips the leg on the other side of x 0.
        if (p.x != 0 && (k < 0) != (p.x < 0)) continue;
        double x = k * kLegX;
        cairo_new_sub_path(cr);
        // The legs stop at most 4 above the hip line. Tights cover the rest with the hip piece
        // below, which is drawn later and hides where the legs end.
        roundedRect(cr, x - kLegHalf - 1.5, low, 2 * kLegHalf + 3, std::min(top, kHipY + 4) - low, 6);
        if (p.x == 0) ellipsePath(cr, k * (kLegX + 2), kFootY, 13, 7);
        dress(cr, s);
        if (top < kHipY) {
            cairo_rectangle(cr, x - kLegHalf - 1.5, top - 5, 2 * kLegHalf + 3, 5);
            setColor(cr, s.accent);
            cairo_fill(cr);
        }
    }
    // Reached by a pair once its placement is at 128 or higher: 2 * 128 - 84 = 172, the hip line.
    if (top >= kHipY) {  // tights carry on over the hips
        cairo_move_to(cr, -kHipX - 1, kHipY);
        cairo_line_to(cr, kHipX + 1, kHipY);
        cairo_line_to(cr, kWaistX + 1, top);
        cairo_line_to(cr, -kWaistX - 1, top);
        cairo_close_path(cr);
        dress(cr, s);
    }
    specialMark(cr, special, 14, top - 12);
}

void drawShoes(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    Style s = styleFor(150000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    double top = 2 * p.y - kSoleY;
    for (int k : {-1, 1}) {
        double x = k * (kLegX + 2);
        // A placement above y 100 gives a boot, with a shaft from the ankle to the mirrored
        // height. The shaft is centred on the leg, while the shoe sits 2 further out like the foot
        // of the body. Shoe and sole are drawn over the shaft's lower end.
        if (top > 116) {
            roundedRect(cr, k * kLegX - kLegHalf - 3, kFootY, 2 * kLegHalf + 6, top - kFootY, 5);
            dress(cr, s);
        }
        cairo_move_to(cr, x - 15, kSoleY + 4);
        cairo_curve_to(cr, x - 16, kSoleY + 16, x + 16, kSoleY + 18, x + 15, kSoleY + 4);
        cairo_close_path(cr);
        dress(cr, s);
        roundedRect(cr, x - 16, kSoleY, 32, 5, 2);
        setColor(cr, shade(s.base, 0.45));
        cairo_fill(cr);
        if (s.detail == 1) {
            cairo_move_to(cr, x - 12, kSoleY + 12);
            cairo_line_to(cr, x + 12, kSoleY + 12);
            setColor(cr, s.accent);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else if (s.detail == 2) {
            heartPath(cr, x, kSoleY + 12, 4, -1);
            setColor(cr, s.accent);
            cairo_fill(cr);
        }
    }
    specialMark(cr, special, 30, top);
}

using Painter = void (*)(cairo_t*, int, Place, int, int, const char*);

// Ties one garment kind to its manifest key, placement table, picture name, special key and
// painter. last is included in the loop in addCloth. extent must cover what the painter draws,
// because the picture size comes from it alone.
struct Category {
    const char* field;
    const char* table;
    const char* file;
    const char* specialName;
    int last;
    Painter paint;
    // Picture half-width and how far above and below the placement the garment reaches.
    std::function<void(Place, double& halfW, double& up, double& down)> extent;
};

}  // namespace

void addCloth(ArtBook& book, Json& m) {
    const Category cats[] = {
        {"sprite_HaveClothTop", "top", "top", "top", lastPlacedItem("top"), drawTop,
         [](Place p, double& hw, double& up, double& down) {
             hw = 70;
             up = kNeckTop + 6 - p.y;
             // The 150 keeps room for long sleeves, which reach y 166 even when the top itself is
             // cropped.
             down = p.y - std::min(2 * p.y - kNeckTop - 2, 150.0) + 6;
         }},
        {"sprite_HaveClothPants", "pants", "pants", "pants", lastPlacedItem("pants"), drawPants,
         [](Place p, double& hw, double& up, double& down) {
             hw = 46;
             up = 194 - p.y;
             down = p.y - (2 * p.y - 188) + 4;
         }},
        {"sprite_HaveClothSkirt", "skirt", "skirt", "skirt", lastPlacedItem("skirt"), drawSkirt,
         [](Place p, double& hw, double& up, double& down) {
             double waist = std::max(190.0, p.y + 22);
             // Uses the widest flare, 0.5, for all cuts, so narrower skirts get some empty margin.
             hw = 36 + (waist - (2 * p.y - waist)) * 0.5 + 6;
             up = std::max(waist + 4, waist > 200 ? kNeckTop + 4 : 0.0) - p.y;
             down = p.y - (2 * p.y - waist) + 8;
         }},
        {"sprite_HaveClothOnepiece", "onepiece", "onepiece", "onepiece", lastPlacedItem("onepiece"),
         drawOnepiece,
         [](Place p, double& hw, double& up, double& down) {
             hw = std::max(64.0, 40 + (kWaistY - (2 * p.y - kNeckTop - 2)) * 0.4 + 6);
             up = kNeckTop + 6 - p.y;
             down = p.y - (2 * p.y - kNeckTop - 2) + 6;
         }},
        {"sprite_HaveClothVest", "vest", "vest", "vest", lastPlacedItem("vest"), drawVest,
         [](Place p, double& hw, double& up, double& down) {
             hw = 56;
             up = kNeckTop + 6 - p.y;
             down = p.y - (2 * p.y - kNeckTop - 2) + 6;
         }},
        {"sprite_HaveClothOuter", "outer", "outer", "outer", lastPlacedItem("outer"), drawOuter,
         [](Place p, double& hw, double& up, double& down) {
             hw = 74;
             up = kNeckTop + 8 - p.y;
             // As with tops, the limit of 150 makes room for sleeves, here down to y 162, on a
             // short jacket.
             down = p.y - std::min(2 * p.y - kNeckTop - 4, 150.0) + 6;
         }},
        {"sprite_HaveClothSocks", "socks", "socks", "socks", lastPlacedItem("socks"), drawSocks,
         [](Place p, double& hw, double& up, double& down) {
             hw = 36;
             double top = p.x != 0 ? p.y + 32 : 2 * p.y - kSoleY;
             up = top + 4 - p.y;
             down = p.y - (p.x != 0 ? p.y - 34 : kFootY - 10);
         }},
        {"sprite_HaveClothShoes", "shoes", "shoes", "shoes", lastPlacedItem("shoes"), drawShoes,
         [](Place p, double& hw, double& up, double& down) {
             hw = 38;
             up = 2 * p.y - kSoleY + 4 - p.y;
             down = p.y - kSoleY + 4;
         }},
    };
    for (const Category& c : cats) {
        Json list = Json::array();
        for (int i = 0; i <= c.last; ++i) {
            auto p = placement(c.table, i);
            if (!p) {
                // An item without a placement still takes a slot, so that the position in the list
                // stays equal to the item number.
                list.push_back(book.empty());
                continue;
            }
            double hw = 0, up = 0, down = 0;
            c.extent(*p, hw, up, down);
            // The picture is centred on the placement but garments are drawn around x 0, so a
            // sideways placement widens it on both sides: half-width 36 at x 14 gives 100 pixels.
            // Height is likewise twice the larger reach, since the centre must stay on the
            // placement.
            int w = int(std::ceil(2 * (hw + std::fabs(p->x))));
            int h = int(std::ceil(2 * std::max(up, down)));
            const char* sp = specialKey(c.specialName, i);
            Painter paint = c.paint;
            Place at = *p;
            Json e = book.picture(std::string("cloth/") + c.file + "_" + num3(i) + ".png", w, h,
                                  [paint, i, at, w, h, sp](cairo_t* cr) { paint(cr, i, at, w, h, sp); });
            if (sp) e["special"] = sp;
            list.push_back(e);
        }
        m[c.field] = list;
    }
}

}  // namespace artgen

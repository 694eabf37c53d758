// Body skins, eye white, eye lines with blink frames, lenses, brows, mouths and make-up.
#include <cmath>

#include "Art.h"
#include "Body.h"
#include "Placement.h"
#include "character/CatalogueTables.h"
#include "character/CharacterTables.h"
#include "character/ColorTables.h"
#include "character/PlacementTables.h"

namespace artgen {
namespace {

using namespace body;

// The eye line is tinted with the skin's eye-line colour; its eyelids are drawn
// in this base skin so that the tint turns them into the skin of the body.
const Rgb kLidBase = rgb255(255, 226, 208);

// Multiplies the lid base by the skin's tint, channel by channel, which is what tinting does to
// the painted eyelids; that is how body and lids come to match. The index is used directly, so it
// must lie within ColorTables::kSkin.
Rgb skinColour(int skin) {
    const ColorTables::Rgb t = ColorTables::kSkin[size_t(skin)].eyeLine;
    Rgb c{kLidBase.r * t.r / 255.0, kLidBase.g * t.g / 255.0, kLidBase.b * t.b / 255.0};
    // The eye-line tint is the same for these fair skins; give them their own hue.
    if (skin == 10) c = rgb255(255, 232, 228);
    if (skin == 11) c = rgb255(255, 232, 200);
    return c;
}

const Rgb kInk = rgb255(52, 36, 40);

// Pads with zeros on the left for file names: 7 becomes "07". A number longer than the width is
// kept whole.
std::string num(int v, int width = 2) {
    std::string s = std::to_string(v);
    while (int(s.size()) < width) s = "0" + s;
    return s;
}

// Paints from back to front with opaque fills, so each later part hides the ends and outlines of
// the parts it overlaps. Moving a block changes which seams show.
void drawBody(cairo_t* cr, int skin) {
    Rgb fill = skinColour(skin);
    Rgb line = shade(fill, 0.72);
    bodySpace(cr, kBodyW, kBodyH, kBodyCx, kBodyCy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // legs and feet
    for (int s : {-1, 1}) {
        // The legs reach 6 above the hip line, and the torso painted later covers that overlap so
        // no gap opens between them.
        roundedRect(cr, s * kLegX - kLegHalf, kFootY, 2 * kLegHalf, kHipY + 6 - kFootY, 8);
        fillAndStroke(cr, fill, line, 2);
        ellipsePath(cr, s * (kLegX + 2), kFootY, 12, 6);
        fillAndStroke(cr, fill, line, 2);
    }
    // arms behind the torso's edge
    for (int s : {-1, 1}) {
        // The arm is one line stroked twice, 16 wide in the outline colour and then 12.5 wide in
        // the skin colour, which leaves a rim of 1.75 on each side. The order of the pairs
        // matters.
        for (auto [wid, col] : {std::pair{16.0, line}, std::pair{12.5, fill}}) {
            setColor(cr, col);
            cairo_set_line_width(cr, wid);
            cairo_move_to(cr, s * kArmTopX, kArmTopY);
            cairo_line_to(cr, s * kHandX, kHandY + 6);
            cairo_stroke(cr);
        }
        ellipsePath(cr, s * kHandX, kHandY, 8, 8);
        fillAndStroke(cr, fill, line, 2);
    }
    // torso
    cairo_move_to(cr, -kShoulderX, kShoulderY + 2);
    cairo_curve_to(cr, -kShoulderX + 2, kWaistY + 14, -kWaistX, kWaistY + 6, -kWaistX, kWaistY);
    cairo_curve_to(cr, -kWaistX, kWaistY - 8, -kHipX, kHipY + 8, -kHipX, kHipY);
    cairo_line_to(cr, kHipX, kHipY);
    cairo_curve_to(cr, kHipX, kHipY + 8, kWaistX, kWaistY - 8, kWaistX, kWaistY);
    cairo_curve_to(cr, kWaistX, kWaistY + 6, kShoulderX - 2, kWaistY + 14, kShoulderX, kShoulderY + 2);
    cairo_curve_to(cr, 20, kShoulderY + 8, -20, kShoulderY + 8, -kShoulderX, kShoulderY + 2);
    cairo_close_path(cr);
    fillAndStroke(cr, fill, line, 2);
    // neck, ears, head
    cairo_rectangle(cr, -10, kShoulderY - 2, 20, 14);
    setColor(cr, fill);
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        // The ears are centred almost on the edge of the head, and the head drawn next hides their
        // inner halves.
        ellipsePath(cr, s * (kHeadRx - 2), 276, 9, 12);
        fillAndStroke(cr, fill, line, 2);
    }
    ellipsePath(cr, 0, kHeadY, kHeadRx, kHeadRy);
    fillAndStroke(cr, fill, line, 2);
    // a hint of a nose
    ellipsePath(cr, 0, 258, 2, 1.4);
    setColor(cr, line, 0.7);
    cairo_fill(cr);
}

// One white serves all eye lines. The lid ellipses in drawOpenEyeLine, 22 by 18, are larger than
// this 17 by 13 so that a shut eye hides it.
void drawEyeWhite(cairo_t* cr) {
    bodySpace(cr, 100, 36, 0, kEyeBgCy);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * kEyeX, kEyeBgCy, 17, 13);
        setColor(cr, rgb255(255, 255, 255));
        cairo_fill(cr);
    }
}

// Proportions of one open eye: halfW is half its width, archH the height of the upper curve, slant
// how far the outer corner lies above the inner one, lid the line width, and lower whether a lower
// lid line is drawn.
struct EyeShape {
    double halfW, archH, slant, lid;
    int lashes;
    bool lower;
};

// Seeded by the item alone, so the three blink frames of an eye line share one shape.
EyeShape eyeShape(int item) {
    Rng r(1000 + item);
    // A braced list is evaluated from left to right, so these draws reach the fields in their
    // declared order. Reordering the struct's fields would therefore change the eyes.
    return {r.between(17, 21), r.between(13, 16), r.between(-3, 3),
            r.between(2.5, 5), r.range(0, 3),     r.range(0, 2) > 0};
}

// Local eye coordinates: u grows outwards from the face's centre, v upwards.
struct EyeFrame {
    // Centre of the eye, and the side as -1 or 1. Multiplying u by s mirrors a shape, so both eyes
    // are drawn with the same numbers.
    double ex, ey, s;
    // With move set this starts a new line at the point; otherwise it extends the current one.
    // curve continues from the last point, so a shape begins with a call that has move set.
    void to(cairo_t* cr, double u, double v, bool move) const {
        if (move)
            cairo_move_to(cr, ex + s * u, ey + v);
        else
            cairo_line_to(cr, ex + s * u, ey + v);
    }
    void curve(cairo_t* cr, double u1, double v1, double u2, double v2, double u3, double v3) const {
        cairo_curve_to(cr, ex + s * u1, ey + v1, ex + s * u2, ey + v2, ex + s * u3, ey + v3);
    }
};

// Strokes and clears the current path. It sets round caps but leaves the line join as it is,
// unlike strokePixel.
void stroke(cairo_t* cr, Rgb c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Frame 0 is the open eye, 1 half shut and 2 shut. The picture is centred on the placement of the
// item, but the eye is drawn at the body's own eye height, so a different placement shifts the
// frame and not the eye.
void drawOpenEyeLine(cairo_t* cr, int item, int frame) {
    EyeShape e = eyeShape(item);
    bodySpace(cr, 120, 60, 0, PlacementTables::EyeLine(item).y);
    for (int s : {-1, 1}) {
        EyeFrame f{s * kEyeX, kEyeY, double(s)};
        if (frame == 2) {
            // Covers the eye white and lens with lid colour. The lid line is drawn afterwards,
            // sagging below the eye's centre.
            ellipsePath(cr, f.ex, 269, 22, 18);
            setColor(cr, kLidBase);
            cairo_fill(cr);
            f.to(cr, -e.halfW, 0, true);
            f.curve(cr, -e.halfW * 0.4, -6, e.halfW * 0.4, -6, e.halfW, e.slant);
            stroke(cr, kInk, e.lid * 0.8);
            // The shut eye has one lash more than the open one, so even an item with no lashes
            // shows one here. They point down, and the continue below skips the upward lashes of
            // the other frames.
            for (int k = 0; k < e.lashes + 1; ++k) {
                double u = e.halfW * (0.2 + 0.25 * k);
                f.to(cr, u, -4.0 + k * 0.6, true);
                f.to(cr, u + 3, -9.0 + k, false);
                stroke(cr, kInk, 1.6);
            }
            continue;
        }
        if (frame == 1) {
            cairo_save(cr);
            // Limits the lid to y 267 and above, which covers the upper half of the eye and leaves
            // the lower half visible.
            cairo_rectangle(cr, f.ex - 24, kEyeY - 1, 48, 30);
            cairo_clip(cr);
            ellipsePath(cr, f.ex, 269, 22, 18);
            setColor(cr, kLidBase);
            cairo_fill(cr);
            // Ends the clip before the lines are drawn. Clips in cairo intersect, so without this
            // the second eye's area would have nothing in common with the first and would stay
            // empty.
            cairo_restore(cr);
            f.to(cr, -e.halfW, 0, true);
            f.curve(cr, -e.halfW * 0.5, -1, e.halfW * 0.5, -1, e.halfW, e.slant);
            stroke(cr, kInk, e.lid);
        } else {
            f.to(cr, -e.halfW, 0, true);
            // Such a curve rises to three quarters of its control height, so the factor 1.3 brings
            // its middle to 0.975 * archH, plus an eighth of the slant.
            f.curve(cr, -e.halfW * 0.6, e.archH * 1.3, e.halfW * 0.6, e.archH * 1.3, e.halfW, e.slant);
            stroke(cr, kInk, e.lid);
            if (e.lower) {
                f.to(cr, -e.halfW * 0.5, -e.archH * 0.85, true);
                f.curve(cr, -e.halfW * 0.1, -e.archH * 0.95, e.halfW * 0.4, -e.archH * 0.9, e.halfW * 0.75,
                        -e.archH * 0.6);
                stroke(cr, kInk, 1.4);
            }
        }
        // The open lid curves, so its lashes start higher than the corner and step down: an arch
        // of 15 gives 6, 4.2 and 2.4 above it. The half-shut lid is nearly flat and they start at
        // the corner's height.
        double lashBase = frame == 1 ? 0 : e.archH * 0.4;
        for (int k = 0; k < e.lashes; ++k) {
            double v = e.slant + lashBase * (1.0 - 0.3 * k);
            f.to(cr, e.halfW - 1 - k * 3, v, true);
            f.to(cr, e.halfW + 5 - k * 2, v + 5 - k, false);
            stroke(cr, kInk, 1.8);
        }
    }
}

// Draws eyes that stay shut and so have a single picture. Unlike the open eyes they follow the
// placement, 2 below it, and no lid colour is painted, just the marks.
void drawClosedEyeLine(cairo_t* cr, int item) {
    double cy = PlacementTables::EyeLine(item).y;
    bodySpace(cr, 120, 60, 0, cy);
    double ey = cy - 2;
    for (int s : {-1, 1}) {
        EyeFrame f{s * kEyeX, ey, double(s)};
        switch (item) {
            case 14:
            case 41:  // happy arches
                f.to(cr, -14, -4, true);
                f.curve(cr, -7, 9, 7, 9, 14, -4);
                stroke(cr, kInk, 4);
                break;
            case 28:  // squeezed shut
                // The point of the wedge faces the nose, since negative u lies towards the centre
                // of the face.
                f.to(cr, 12, 6, true);
                f.to(cr, -10, 0, false);
                f.to(cr, 12, -6, false);
                stroke(cr, kInk, 3.5);
                break;
            case 29:  // flat
                f.to(cr, -14, 0, true);
                f.to(cr, 14, 0, false);
                stroke(cr, kInk, 3.5);
                break;
            case 42:  // dizzy spirals
                // Two and a half turns, with the radius growing from 1 to about 13.5. The first
                // step, where a is 0, starts the line; mirroring makes the two spirals turn in
                // opposite directions.
                for (double a = 0; a < 5 * M_PI; a += 0.2) {
                    double r = 1 + a * 0.8;
                    f.to(cr, r * std::cos(a), r * std::sin(a), a == 0);
                }
                stroke(cr, kInk, 2);
                break;
            case 43:  // crosses
                f.to(cr, -9, -8, true);
                f.to(cr, 9, 8, false);
                f.to(cr, -9, 8, true);
                f.to(cr, 9, -8, false);
                stroke(cr, kInk, 3.5);
                break;
            case 44:  // thick crescents
                f.to(cr, -15, 2, true);
                f.curve(cr, -8, -10, 8, -10, 15, 2);
                // Goes back to the start along a shallower curve, and the area between the two
                // curves is the crescent.
                f.curve(cr, 8, -5, -8, -5, -15, 2);
                setColor(cr, kInk);
                cairo_fill(cr);
                break;
            default: {  // 15, 30, 31: calm closed lids with lashes
                // Sets how far the lid sags. The lashes hang from 0.6 of this depth, so they
                // follow the lid when it changes. Any item without a case of its own also ends up
                // here, with depth 9.
                double depth = item == 15 ? 7 : (item == 30 ? 5 : 9);
                f.to(cr, -16, 2, true);
                f.curve(cr, -7, -depth, 7, -depth, 16, 2);
                stroke(cr, kInk, 3.5);
                for (int k = 0; k < 3; ++k) {
                    double u = 2 + k * 5;
                    f.to(cr, u, -depth * 0.6 + k * 0.8, true);
                    f.to(cr, u + 2, -depth * 0.6 - 5, false);
                    stroke(cr, kInk, 1.6);
                }
                if (item == 31) {
                    f.to(cr, 4, -16, true);
                    f.curve(cr, 2, -19, 6, -21, 4, -24);
                    stroke(cr, rgb255(120, 170, 230), 2);
                }
            }
        }
    }
}

// The index is the colour number. addFace loops over 0 to 16 and exports the same entries as
// lensColors, so table size and loop must change together.
const Rgb kLensColours[17] = {rgb255(120, 78, 50),   rgb255(60, 40, 35),    rgb255(120, 78, 50),
                              rgb255(160, 110, 60),  rgb255(200, 150, 50),  rgb255(70, 140, 70),
                              rgb255(40, 150, 150),  rgb255(60, 110, 210),  rgb255(40, 50, 120),
                              rgb255(130, 80, 200),  rgb255(230, 110, 160), rgb255(200, 40, 50),
                              rgb255(130, 130, 140), rgb255(230, 190, 60),  rgb255(110, 190, 240),
                              rgb255(90, 210, 170),  rgb255(180, 120, 230)};

// Works in picture pixels with y pointing down and the centre at 12, 14 of a 24 by 28 picture;
// there is no bodySpace call here.
void drawLens(cairo_t* cr, int colour, int item) {
    Rgb c = kLensColours[colour];
    double cx = 12, cy = 14, rx = item == 14 ? 8 : 9, ry = 11;
    // The last digit picks the pupil and finish, so items 10 to 19 repeat the ten kinds with a
    // light rim and a second highlight. Item 14 has the star pupil of item 4, on a slightly
    // narrower lens.
    int kind = item % 10;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    Rgb top = shade(c, kind == 8 ? 0.35 : 0.6), bottom = mix(c, rgb255(255, 255, 255), kind == 8 ? 0.6 : 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_set_source(cr, g);
    // Keeps the ellipse so that the outline below can stroke the same path. The gradient can be
    // destroyed right after, as the context holds its own reference while it is the source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, shade(c, 0.4));
    cairo_set_line_width(cr, kind == 3 ? 3 : 1.2);
    cairo_stroke(cr);
    if (item >= 10) {  // a light rim
        ellipsePath(cr, cx, cy, rx - 2.5, ry - 2.5);
        setColor(cr, mix(c, rgb255(255, 255, 255), 0.7), 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    Rgb pupil = shade(c, 0.25);
    setColor(cr, pupil);
    switch (kind) {
        case 2:
            ellipsePath(cr, cx, cy + 1, 5.5, 6.5);
            cairo_fill(cr);
            break;
        case 4:
            starPath(cr, cx, cy + 1, 5.5, 2.4, 5, 0);
            cairo_fill(cr);
            break;
        case 5:
            // The last argument is 1 here because y points down; hearts drawn in body space pass
            // -1 to stand upright.
            heartPath(cr, cx, cy + 1, 4.5, 1);
            cairo_fill(cr);
            break;
        case 6:
            ellipsePath(cr, cx, cy, 1.6, 7.5);
            cairo_fill(cr);
            break;
        case 9:
            // Rings at radius 2, 4.5 and 7 take the place of a filled pupil.
            for (double r = 2; r < 8; r += 2.5) {
                ellipsePath(cr, cx, cy, r, r * 1.2);
                cairo_set_line_width(cr, 0.9);
                cairo_stroke(cr);
            }
            break;
        default:
            ellipsePath(cr, cx, cy + 1, 3.8, 4.5);
            cairo_fill(cr);
            break;
    }
    // The highlights come last so that they lie on top of the pupil. The smaller one below reuses
    // the white set here.
    ellipsePath(cr, cx - 3, cy - 4, 2.6, 2.6);
    setColor(cr, rgb255(255, 255, 255), 0.95);
    cairo_fill(cr);
    if (kind == 1 || kind == 7 || item >= 10) {
        ellipsePath(cr, cx + 3, cy + 4, 1.3, 1.3);
        cairo_fill(cr);
    }
    if (kind == 7) {
        sparkle(cr, cx + 3.5, cy - 3, 2.8, rgb255(255, 255, 255));
        sparkle(cr, cx - 3, cy + 5, 2.0, rgb255(255, 255, 255));
    }
}

void drawBrow(cairo_t* cr, int item, double cy) {
    Rng r(2000 + item);
    double len = r.between(22, 32), thick = r.between(2, 5.5), tilt = r.between(-5, 5),
           arch = r.between(-2, 5);
    Rgb c = mix(rgb255(60, 40, 34), rgb255(150, 110, 80), r.between(0, 0.6));
    // For these items the tilt and arch are drawn but not used, and length and thickness only
    // change the size of the oval.
    bool round = item >= 19 && item <= 27;  // short rounded brows sit higher
    bodySpace(cr, 120, 34, 0, cy);
    for (int s : {-1, 1}) {
        double ex = s * kEyeX;
        if (round) {
            ellipsePath(cr, ex + s * 2, cy, 7 + len * 0.1, 3.5 + thick * 0.3);
            setColor(cr, c);
            cairo_fill(cr);
            continue;
        }
        double x0 = ex - s * len / 2, x1 = ex + s * len / 2;
        // A positive tilt raises the inner end and lowers the outer one by half of it each; a tilt
        // of 4 puts them 2 above and 2 below the placement.
        cairo_move_to(cr, x0, cy + tilt / 2);
        cairo_curve_to(cr, ex - s * len / 6, cy + arch + 1, ex + s * len / 6, cy + arch + 1, x1,
                       cy - tilt / 2);
        setColor(cr, c);
        cairo_set_line_width(cr, thick);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Mouths share one frame so that the second-layer pictures fit every open mouth.
void openMouthPath(cairo_t* cr, double w, double depth) {
    // Picture pixels, y down, centred on x 22 of a 44 by 30 picture, with the upper lip at y 11.
    // The curve reaches three quarters of depth: 12 gives a lowest point at y 20. drawMouthLose
    // places its pictures by these same coordinates.
    cairo_move_to(cr, 22 - w, 11);
    cairo_line_to(cr, 22 + w, 11);
    cairo_curve_to(cr, 22 + w, 11 + depth, 22 - w, 11 + depth, 22 - w, 11);
    cairo_close_path(cr);
}

void strokePixel(cairo_t* cr, Rgb c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Mouths with a second layer return early, before the switch, so a case below has no effect for an
// item that MouthSecondLayer accepts.
void drawMouth(cairo_t* cr, int item) {
    const Rgb line = rgb255(120, 50, 55), inside = rgb255(150, 40, 60), tongue = rgb255(240, 120, 130);
    Rng r(3000 + item);
    // A mouth the game gives a second layer (teeth, tongue, ...) is drawn open
    // so that layer has a mouth to sit in.
    if (PlacementTables::MouthSecondLayer(item)) {
        double w = r.between(7, 10), depth = r.between(10, 14);
        openMouthPath(cr, w, depth);
        setColor(cr, inside);
        // The path is kept so that the outline follows the edge of the filled mouth.
        cairo_fill_preserve(cr);
        strokePixel(cr, line, 1.6);
        if (item % 2 == 0) {
            ellipsePath(cr, 22, 11 + depth * 0.6, w * 0.55, depth * 0.22);
            setColor(cr, tongue);
            cairo_fill(cr);
        }
        return;
    }
    switch (item) {
        case 7:
            ellipsePath(cr, 22, 15, 4, 5);
            setColor(cr, inside);
            cairo_fill_preserve(cr);
            strokePixel(cr, line, 1.5);
            return;
        case 12:  // cat mouth
            cairo_move_to(cr, 13, 12);
            cairo_curve_to(cr, 14, 18, 21, 18, 22, 12);
            cairo_curve_to(cr, 23, 18, 30, 18, 31, 12);
            strokePixel(cr, line, 2);
            return;
        case 13:
            cairo_move_to(cr, 16, 15);
            cairo_line_to(cr, 28, 15);
            strokePixel(cr, line, 2);
            return;
        case 14:
        case 25:  // frown or pout
            cairo_move_to(cr, 15, 18);
            cairo_curve_to(cr, 18, 11, 26, 11, 29, 18);
            strokePixel(cr, line, 2);
            return;
        case 15:
        case 26:  // wavy / w-mouth
            cairo_move_to(cr, 12, 13);
            // Zigzag through x 17, 22, 27 and 32, with y going down to 18 on odd steps and back to
            // 13 on even ones.
            for (int k = 1; k <= 4; ++k) cairo_line_to(cr, 12 + k * 5, k % 2 ? 18 : 13);
            strokePixel(cr, line, 2);
            return;
        case 24:  // tongue out
            cairo_move_to(cr, 14, 13);
            cairo_curve_to(cr, 18, 17, 26, 17, 30, 13);
            strokePixel(cr, line, 2);
            cairo_move_to(cr, 19, 16);
            cairo_curve_to(cr, 19, 25, 27, 25, 27, 15.5);
            setColor(cr, tongue);
            // Filling closes the path by itself but stroking does not, so the tongue has no line
            // across the top where it meets the mouth.
            cairo_fill_preserve(cr);
            strokePixel(cr, line, 1.2);
            return;
        default: {  // smiles of different width and depth
            double w = r.between(5, 10), d = r.between(3, 7);
            cairo_move_to(cr, 22 - w, 13);
            cairo_curve_to(cr, 22 - w / 2, 13 + d, 22 + w / 2, 13 + d, 22 + w, 13);
            strokePixel(cr, line, item == 18 ? 1.5 : 2);
        }
    }
}

// Draws the layer that goes over an open mouth from drawMouth, in a picture of the same size.
// Numbers 1 to 7 have their own shape; higher ones share the sparkle.
void drawMouthLose(cairo_t* cr, int n) {
    switch (n) {
        case 1:
            ellipsePath(cr, 22, 19.5, 5, 3);
            setColor(cr, rgb255(240, 120, 130));
            cairo_fill(cr);
            break;
        case 2:
            // Starts half a pixel below the lip line at y 11, so the teeth leave most of that line
            // visible.
            cairo_rectangle(cr, 14, 11.5, 16, 3.5);
            setColor(cr, rgb255(255, 255, 255));
            cairo_fill(cr);
            break;
        case 3:
        case 4:
            for (int s : {-1, 1}) {
                // Number 3 gets the left fang alone, number 4 both.
                if (n == 3 && s == 1) continue;
                cairo_move_to(cr, 22 + s * 6 - 2, 11.5);
                cairo_line_to(cr, 22 + s * 6 + 2, 11.5);
                cairo_line_to(cr, 22 + s * 6, 16);
                cairo_close_path(cr);
                setColor(cr, rgb255(255, 255, 255));
                cairo_fill(cr);
            }
            break;
        case 5:
            cairo_move_to(cr, 20, 21);
            cairo_curve_to(cr, 20, 29, 28, 29, 28, 21);
            setColor(cr, rgb255(240, 120, 130));
            cairo_fill_preserve(cr);
            strokePixel(cr, rgb255(120, 50, 55), 1.2);
            break;
        case 6:
            heartPath(cr, 22, 17, 4, 1);
            setColor(cr, rgb255(230, 60, 90));
            cairo_fill(cr);
            break;
        case 7:
            ellipsePath(cr, 17, 13, 3, 1.3);
            setColor(cr, rgb255(255, 255, 255), 0.8);
            cairo_fill(cr);
            break;
        default:
            sparkle(cr, 33, 8, 5, rgb255(255, 240, 150));
            break;
    }
}

// The branches are tested in order, and each upper bound takes what earlier tests left over. Item
// 24 passes 10, 18 and 22 and becomes soft cheeks, while 26 and 33 are caught earlier by name.
// Moving a branch can therefore change items that it does not mention.
void drawMakeUp(cairo_t* cr, int item, Place p, int w, int h) {
    Rng r(4000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    const Rgb white = rgb255(255, 255, 255);
    Rgb c = hsv(r.between(330, 380), r.between(0.35, 0.6), 1.0);
    auto bothSides = [&](auto&& fn) {
        for (int s : {-1, 1}) fn(double(s));
    };
    // Tinted items are painted pure white, so multiplying by a colour gives exactly that colour.
    // addFace uses the same test to set the tinted flag, and the two must agree.
    if (CharacterTables::IsTintedMakeUp(item)) {
        if (item == 27 || item == 28) {
            ellipsePath(cr, p.x, p.y, 2.2, 2.2);
        } else if (item == 41) {
            ellipsePath(cr, 0, p.y - 4, 20, 12);
        } else if (item == 46 || item == 47) {
            heartPath(cr, p.x, p.y, 6, -1);
        } else {
            bothSides(
                [&](double s) { ellipsePath(cr, s * 42, p.y - 4, item == 29 ? 9 : 12, item == 29 ? 6 : 8); });
        }
        setColor(cr, white);
        cairo_fill(cr);
        return;
    }
    if (item <= 10) {  // blush
        bothSides([&](double s) {
            ellipsePath(cr, s * 42, p.y, 11 + item % 3, 6.5);
            setColor(cr, c, 0.55);
            cairo_fill(cr);
            // Even items get three short slanted strokes on top of the blush.
            if (item % 2 == 0)
                for (int k = -1; k <= 1; ++k) {
                    cairo_move_to(cr, s * 42 + k * 5 - 2, p.y - 3);
                    cairo_line_to(cr, s * 42 + k * 5 + 2, p.y + 3);
                    stroke(cr, shade(c, 0.8), 1.3);
                }
        });
    } else if (item <= 18 || item == 26) {  // marks under the eyes
        bothSides([&](double s) {
            double x = s * 30, y = p.y - 8;
            // The remainder picks the mark: 12 gives a star, 13 a curved line and 14 a heart.
            if (item % 3 == 0) {
                starPath(cr, x + s * 14, y, 5, 2, 5, 0);
                setColor(cr, hsv(item * 37, 0.6, 1));
                cairo_fill(cr);
            } else if (item % 3 == 1) {
                cairo_move_to(cr, x - 10, y);
                cairo_curve_to(cr, x - 4, y - 4, x + 4, y - 4, x + 10, y);
                stroke(cr, shade(c, 0.7), 1.5);
            } else {
                heartPath(cr, x + s * 12, y, 4, -1);
                setColor(cr, hsv(item * 37, 0.55, 1));
                cairo_fill(cr);
            }
        });
    } else if (item <= 22 || item == 33) {  // freckles
        bothSides([&](double s) {
            // Positions are drawn inside the loop, so the two cheeks differ. The count for each
            // cheek is 4 to 6; item 20 gets 4 + 2 = 6.
            for (int k = 0; k < 4 + item % 3; ++k) {
                ellipsePath(cr, s * (36 + r.between(-8, 8)), p.y + r.between(-5, 5), 1.3, 1.3);
                setColor(cr, rgb255(170, 110, 90), 0.8);
                cairo_fill(cr);
            }
        });
    } else if (item <= 25) {  // big soft cheeks
        bothSides([&](double s) {
            // The colour fades to nothing at radius 16, the size of the circle filled below, so
            // the cheek has no visible edge.
            cairo_pattern_t* g = cairo_pattern_create_radial(s * 40, p.y, 1, s * 40, p.y, 16);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.6);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            ellipsePath(cr, s * 40, p.y, 16, 16);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        });
    } else if (item == 31 || item == 32) {  // lip colour
        ellipsePath(cr, 0, p.y, 8, 3.5);
        setColor(cr, item == 31 ? rgb255(220, 60, 80) : rgb255(240, 130, 150), 0.8);
        cairo_fill(cr);
    } else if (item == 34) {  // forehead mark
        starPath(cr, 0, p.y, 6, 2.5, 4, 0);
        setColor(cr, rgb255(230, 80, 120));
        cairo_fill(cr);
    } else if (item <= 40) {  // face stickers
        bothSides([&](double s) {
            if (item % 2)
                starPath(cr, s * 46, p.y - 4, 6, 2.6, 5, 0.3 * s);
            else
                heartPath(cr, s * 46, p.y - 4, 5.5, -1);
            setColor(cr, hsv(item * 53, 0.6, 1));
            cairo_fill(cr);
        });
    } else if (item == 42) {  // eye patch over the left eye
        // Wider and taller than the eye white, so the eye is hidden. The strap is a sloping line
        // across the face.
        ellipsePath(cr, -kEyeX, p.y - 1, 19, 16);
        setColor(cr, rgb255(40, 40, 48));
        cairo_fill(cr);
        cairo_move_to(cr, -60, p.y + 20);
        cairo_line_to(cr, 60, p.y + 12);
        stroke(cr, rgb255(40, 40, 48), 2);
    } else if (item == 43) {  // starry sparkles over the eyes
        bothSides([&](double s) {
            sparkle(cr, s * (kEyeX + 10), p.y + 8, 6, rgb255(255, 240, 140));
            sparkle(cr, s * (kEyeX - 12), p.y - 8, 4, rgb255(255, 255, 255));
        });
    } else if (item == 44) {  // plaster on the forehead
        // Moving and turning the coordinates lets the plaster be drawn as an upright box around 0,
        // 0. The restore puts the axes back.
        cairo_save(cr);
        cairo_translate(cr, 18, p.y);
        cairo_rotate(cr, 0.4);
        roundedRect(cr, -12, -4, 24, 8, 3);
        fillAndStroke(cr, rgb255(245, 215, 180), rgb255(200, 160, 130), 1);
        cairo_restore(cr);
    } else if (item == 45) {  // sweat drop
        cairo_move_to(cr, 40, p.y + 10);
        cairo_curve_to(cr, 32, p.y - 2, 36, p.y - 8, 40, p.y - 8);
        cairo_curve_to(cr, 44, p.y - 8, 48, p.y - 2, 40, p.y + 10);
        fillAndStroke(cr, rgb255(190, 225, 255), rgb255(90, 150, 220), 1.3);
    } else {  // eye shadow, 48..53
        bothSides([&](double s) {
            // A thin band: one curve arches over the eye and the other returns below it to the
            // starting point.
            cairo_move_to(cr, s * (kEyeX - 20), p.y - 8);
            cairo_curve_to(cr, s * (kEyeX - 10), p.y + 6, s * (kEyeX + 10), p.y + 6, s * (kEyeX + 22),
                           p.y - 6);
            cairo_curve_to(cr, s * (kEyeX + 10), p.y - 1, s * (kEyeX - 10), p.y - 1, s * (kEyeX - 20),
                           p.y - 8);
            setColor(cr, hsv(item * 47, 0.5, 0.9), 0.5);
            cairo_fill(cr);
        });
    }
}

}  // namespace

// Fills the manifest lists so that the position in a list is the item number. Lists whose items
// start at 1 begin with an empty picture to keep that true.
void addFace(ArtBook& book, Json& m) {
    Json skins = Json::array();
    const int skinCount = int(ColorTables::kSkin.size());
    for (int i = 0; i < skinCount; ++i)
        skins.push_back(book.picture("body/skin_" + num(i) + ".png", kBodyW, kBodyH,
                                     [i](cairo_t* cr) { drawBody(cr, i); }));
    m["sprite_HaveBodySkin"] = skins;
    Json skinColours = Json::array();
    // Uses the same function as drawBody, so the exported colours equal the fill of the skins.
    for (int i = 0; i < skinCount; ++i) skinColours.push_back(toJson(skinColour(i)));
    m["skinColors"] = skinColours;
    m["eyeBG"] = book.picture("body/eye_bg.png", 100, 36, drawEyeWhite);

    Json eyeLines = Json::array();
    // Each entry is itself a list of frames, so the empty item 0 is wrapped in a list as well.
    eyeLines.push_back(Json::array({book.empty()}));
    for (int i = 1; i <= CatalogueTables::kLastEyeLine; ++i) {
        Json frames = Json::array();
        std::string base = "eyeline/eyeline_" + num(i);
        // A closed eye line has one frame, an open one three in the order open, half shut, shut
        // that drawOpenEyeLine expects.
        if (CharacterTables::IsClosedEyeLine(i)) {
            frames.push_back(
                book.picture(base + "_0.png", 120, 60, [i](cairo_t* cr) { drawClosedEyeLine(cr, i); }));
        } else {
            for (int f = 0; f < 3; ++f)
                frames.push_back(book.picture(base + "_" + std::to_string(f) + ".png", 120, 60,
                                              [i, f](cairo_t* cr) { drawOpenEyeLine(cr, i, f); }));
        }
        eyeLines.push_back(frames);
    }
    m["c_HaveEyeLine"] = eyeLines;

    constexpr int kLensItems = 20;
    Json lenses = Json::array(), lensColours = Json::array();
    for (int c = 0; c <= 16; ++c) {
        Json record = Json::array();
        // Every colour gets all 20 items, 340 pictures in total, stored by colour first and item
        // second.
        for (int i = 0; i < kLensItems; ++i)
            record.push_back(book.picture("lens/lens_c" + num(c) + "_" + num(i) + ".png", 24, 28,
                                          [c, i](cairo_t* cr) { drawLens(cr, c, i); }));
        lenses.push_back(record);
        lensColours.push_back(toJson(kLensColours[c]));
    }
    m["c_HaveLens"] = lenses;
    m["lensColors"] = lensColours;

    Json brows = Json::array({book.empty()});
    for (int i = 1; i <= lastPlacedItem("brow"); ++i) {
        // The result is used without a test, so each brow from 1 to the last needs a placement;
        // gaps are not handled here as they are in addCloth.
        double y = placement("brow", i)->y;
        brows.push_back(book.picture("brow/brow_" + num(i) + ".png", 120, 34,
                                     [i, y](cairo_t* cr) { drawBrow(cr, i, y); }));
    }
    m["sprite_HaveBrow"] = brows;

    Json mouths = Json::array({book.empty()});
    for (int i = 1; i <= lastPlacedItem("mouth"); ++i)
        mouths.push_back(
            book.picture("mouth/mouth_" + num(i) + ".png", 44, 30, [i](cairo_t* cr) { drawMouth(cr, i); }));
    m["sprite_HaveMouth"] = mouths;
    Json lose = Json::array({book.empty()});
    // One less than the required number of entries, because the empty picture already fills entry
    // 0.
    const int losePictures = CatalogueTables::MinimumLength("sprite_HaveMouthLose").entries - 1;
    for (int n = 1; n <= losePictures; ++n)
        lose.push_back(book.picture("mouth/mouth_lose_" + std::to_string(n) + ".png", 44, 30,
                                    [n](cairo_t* cr) { drawMouthLose(cr, n); }));
    m["sprite_HaveMouthLose"] = lose;

    Json makeUp = Json::array({book.empty()});
    for (int i = 1; i <= lastPlacedItem("makeup"); ++i) {
        Place p = *placement("makeup", i);
        int w = 150, h = 70;
        // A sideways placement means one small mark, and 40 by 40 around it is enough. Marks on
        // both cheeks reach x 54 and beyond, so they rely on a placement at x 0 and the wide
        // picture, which spans -75 to 75.
        if (std::abs(p.x) > 0) {
            w = 40;
            h = 40;
        }
        Json e = book.picture("makeup/makeup_" + num(i) + ".png", w, h,
                              [i, p, w, h](cairo_t* cr) { drawMakeUp(cr, i, p, w, h); });
        if (CharacterTables::IsTintedMakeUp(i)) e["tinted"] = true;
        makeUp.push_back(e);
    }
    m["sprite_HaveMakeUp"] = makeUp;
}

}  // namespace artgen

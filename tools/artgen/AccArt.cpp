// Accessories and extra items. What an item is follows from where it sits on
// the body: hats above the head, glasses at the eyes, necklaces on the chest,
// belts at the waist, tails and wings beside the body, pets at the feet.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Body.h"
#include "Placement.h"

namespace artgen {
namespace {

using namespace body;

// Queues a picture for each placed item of two lists, accessories and extras, and picks the
// drawing from where the item sits. addAccessories runs addList once per list; addList looks up
// the placement, asks an extent function how far the drawing reaches and stores a closure that
// calls the paint function later. Extent and paint functions test the same placement, through
// accKind or through matching coordinate ranges, so both sides have to change together. Painters
// call bodySpace first; after that, coordinates are body units with y up and the placement at the
// picture's centre. Colours and shape variants come from lookFor, seeded by item number.
struct Look {
    Rgb main, second, line;
    int variant;
};

Look lookFor(int seed) {
    Rng r(seed);
    Rgb main = hsv(r.between(0, 360), r.between(0.35, 0.8), r.between(0.6, 0.97));
    // Braces evaluate left to right, so the second colour takes its two draws before variant takes
    // the sixth. A draw added or removed above this would change the variant of existing items.
    // Variant runs from 0 to 5 inclusive.
    return {main, hsv(r.between(0, 360), r.between(0.2, 0.6), 1.0), shade(main, 0.55), r.range(0, 5)};
}

// Uses up the path built by the caller. The round cap and join stay set on the context afterwards;
// fillAndStroke sets its own join but inherits the cap.
void stroke(cairo_t* cr, Rgb c, double w) {
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void bow(cairo_t* cr, double x, double y, double s, const Look& l) {
    for (int k : {-1, 1}) {
        cairo_move_to(cr, x, y);
        // Both ends of the curve lie on the knot, so one curve makes a closed loop. It reaches
        // about 1.1 * s sideways, which is 13.5 for s = 12.
        cairo_curve_to(cr, x + k * s * 1.4, y + s * 1.1, x + k * s * 1.6, y - s * 1.1, x, y);
        fillAndStroke(cr, l.main, l.line, 1.4);
    }
    // Drawn last to cover the point where the two loops meet.
    ellipsePath(cr, x, y, s * 0.3, s * 0.3);
    fillAndStroke(cr, l.second, l.line, 1.2);
}

void flower(cairo_t* cr, double x, double y, double s, const Look& l) {
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5;
        // Petal centres sit 0.6 * s out with radius 0.45 * s, so a flower reaches 1.05 * s from
        // its centre, plus half the outline.
        ellipsePath(cr, x + std::cos(a) * s * 0.6, y + std::sin(a) * s * 0.6, s * 0.45, s * 0.45);
        fillAndStroke(cr, l.main, l.line, 1);
    }
    ellipsePath(cr, x, y, s * 0.35, s * 0.35);
    setColor(cr, rgb255(255, 220, 90));
    cairo_fill(cr);
}

void hat(cairo_t* cr, double x, double y, const Look& l) {
    double base = y - 24;  // brim on the crown of the head
    // With variants 0 to 5, the remainder gives 0 and 1 twice, so top hats and berets come from
    // two variants each, witch hats and crowns from one.
    switch (l.variant % 4) {
        case 0:  // top hat
            roundedRect(cr, x - 30, base, 60, 58, 4);
            fillAndStroke(cr, l.main, l.line, 2);
            cairo_rectangle(cr, x - 30, base + 6, 60, 8);
            setColor(cr, l.second);
            cairo_fill(cr);
            break;
        case 1:  // beret
            ellipsePath(cr, x + 6, base + 18, 60, 22);
            fillAndStroke(cr, l.main, l.line, 2);
            break;
        case 2:  // witch hat
            cairo_move_to(cr, x - 34, base + 6);
            cairo_line_to(cr, x + 20, base + 64);
            cairo_line_to(cr, x + 30, base + 6);
            cairo_close_path(cr);
            fillAndStroke(cr, l.main, l.line, 2);
            break;
        default:  // crown
            cairo_move_to(cr, x - 30, base);
            // Five points 15 apart at heights 44, 30, 44, 30, 44 make three tall tips with two
            // dips between them.
            for (int k = 0; k <= 4; ++k) cairo_line_to(cr, x - 30 + k * 15, base + (k % 2 ? 30 : 44));
            cairo_line_to(cr, x + 30, base);
            cairo_close_path(cr);
            fillAndStroke(cr, rgb255(250, 210, 80), rgb255(190, 140, 40), 2);
            ellipsePath(cr, x, base + 14, 5, 5);
            setColor(cr, l.main);
            cairo_fill(cr);
            // Leaves before the shared brim below, which the other three shapes fall through to.
            return;
    }
    // The brim goes over the hat's lower edge, so it has to be drawn after the body.
    ellipsePath(cr, x, base, 64, 9);
    fillAndStroke(cr, l.main, l.line, 2);
}

void glasses(cairo_t* cr, double y, const Look& l) {
    // The frames follow only half of the placement's distance from 266, which keeps them near the
    // eyes: y = 274 lifts them 4 above kEyeY, not 8.
    double ey = kEyeY + (y - 266) * 0.5;
    for (int s : {-1, 1}) {
        double x = s * kEyeX;
        switch (l.variant % 4) {
            case 0:
                ellipsePath(cr, x, ey, 18, 16);
                break;
            case 1:
                roundedRect(cr, x - 19, ey - 13, 38, 26, 5);
                break;
            case 2:
                heartPath(cr, x, ey + 2, 15, -1);
                break;
            default:
                roundedRect(cr, x - 20, ey - 11, 40, 22, 10);
                break;
        }
        // Variants 3 to 5 get dark lenses. Together with the remainder above, hearts (2) are
        // clear, pill shapes (3) are dark, and round or square frames occur both ways (0 and 4, 1
        // and 5).
        if (l.variant >= 3) {
            setColor(cr, shade(l.main, 0.35), 0.75);
            // The path is preserved because the frame is stroked along the same outline after the
            // lens is filled.
            cairo_fill_preserve(cr);
        } else {
            setColor(cr, rgb255(220, 240, 255), 0.25);
            cairo_fill_preserve(cr);
        }
        stroke(cr, l.line, 3);
    }
    cairo_move_to(cr, -10, ey + 4);
    cairo_curve_to(cr, -4, ey + 8, 4, ey + 8, 10, ey + 4);
    stroke(cr, l.line, 2.5);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 47, ey + 4);
        cairo_line_to(cr, s * 66, ey + 8);
        stroke(cr, l.line, 2.5);
    }
}

void necklace(cairo_t* cr, double y, const Look& l, int item) {
    // Variants 0 and 5 both give the chain; the other four styles have one variant each.
    switch (l.variant % 5) {
        case 0:  // chain with pendant
            cairo_move_to(cr, -16, kNeckTop);
            cairo_curve_to(cr, -16, y - 6, 16, y - 6, 16, kNeckTop);
            stroke(cr, rgb255(230, 190, 80), 1.8);
            // The pendant's shape comes from the item number, not the variant, so chains differ
            // between odd and even items.
            if (item % 2)
                heartPath(cr, 0, y - 6, 6, -1);
            else
                starPath(cr, 0, y - 6, 7, 3, 5, 0);
            setColor(cr, l.main);
            cairo_fill(cr);
            break;
        case 1:  // necktie
            cairo_move_to(cr, -4, kNeckTop - 2);
            cairo_line_to(cr, 4, kNeckTop - 2);
            cairo_line_to(cr, 7, y - 24);
            cairo_line_to(cr, 0, y - 32);
            cairo_line_to(cr, -7, y - 24);
            cairo_close_path(cr);
            fillAndStroke(cr, l.main, l.line, 1.4);
            break;
        case 2:  // bow tie
            bow(cr, 0, kNeckTop - 6, 11, l);
            break;
        case 3:  // scarf
            roundedRect(cr, -30, kNeckTop - 14, 60, 16, 7);
            fillAndStroke(cr, l.main, l.line, 1.5);
            roundedRect(cr, 8, y - 40, 14, 34, 4);
            fillAndStroke(cr, l.main, l.line, 1.5);
            break;
        default:  // beads
            for (int k = -5; k <= 5; ++k) {
                double a = k * 0.26;
                // The angle runs from -1.3 to 1.3, so the string sags: the middle bead sits 4
                // below kNeckTop and the end beads about 9 above it. A placement under 210 lowers
                // the whole string by 10.
                ellipsePath(cr, 26 * std::sin(a), kNeckTop - 4 - 18 * std::cos(a) + 18 - (y < 210 ? 10 : 0),
                            3, 3);
                fillAndStroke(cr, l.second, l.line, 0.8);
            }
    }
}

enum class AccKind {
    Hat,
    Headband,
    Clip,
    Monocle,
    Earring,
    Glasses,
    Plaster,
    LowerFace,
    Choker,
    Brooch,
    Necklace,
    Waist
};

// Tests run from the head downwards and the first match wins, so each one relies on those above
// it. (0, 360) is a headband but (10, 360) a clip, and (40, 266) is an earring because that test
// precedes the glasses. Comparisons with 0, 28 and 268 are exact: (28, 268) is a monocle, (28,
// 269) glasses. Whatever is left lies below 196 and goes to the waist.
AccKind accKind(Place p) {
    double x = p.x, y = p.y;
    if (y >= 370) return AccKind::Hat;
    if (y >= 352 && x == 0) return AccKind::Headband;
    if (y >= 300) return AccKind::Clip;
    if (x == 28 && y == 268) return AccKind::Monocle;
    if (std::fabs(x) >= 30 && y > 240) return AccKind::Earring;
    if (y >= 262 && y <= 282) return AccKind::Glasses;
    if (y >= 244 && std::fabs(x) > 0) return AccKind::Plaster;
    if (y >= 244) return AccKind::LowerFace;
    if (y >= 224 && x == 0) return AccKind::Choker;
    if (x != 0 && y >= 200) return AccKind::Brooch;
    if (y >= 196) return AccKind::Necklace;
    return AccKind::Waist;
}

void drawAcc(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    // The offset keeps these seeds apart from the ones drawEtc uses, so items with the same number
    // in the two lists start from different seeds.
    Look l = lookFor(160000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    double x = p.x, y = p.y;
    switch (accKind(p)) {
        case AccKind::Hat:
            hat(cr, x, y, l);
            break;
        case AccKind::Headband:
            cairo_move_to(cr, -66, 316);
            // Control points at 370 pull the curve up to 356.5 in the middle, so the ornaments at
            // height 356 rest on the band. The band ignores the placement, which only positions
            // the picture.
            cairo_curve_to(cr, -50, 370, 50, 370, 66, 316);
            stroke(cr, l.main, 6);
            if (l.variant % 2)
                bow(cr, 30, 356, 14, l);
            else
                flower(cr, -28, 356, 14, l);
            break;
        case AccKind::Clip:
            if (l.variant % 2)
                bow(cr, x, y, 12, l);
            else
                flower(cr, x, y, 12, l);
            break;
        case AccKind::Monocle:
            ellipsePath(cr, x, y, 16, 16);
            setColor(cr, rgb255(220, 240, 255), 0.3);
            cairo_fill_preserve(cr);
            stroke(cr, rgb255(200, 160, 60), 2.5);
            break;
        case AccKind::Earring:
            cairo_move_to(cr, x, y + 12);
            cairo_line_to(cr, x, y);
            stroke(cr, rgb255(210, 180, 90), 1.5);
            if (l.variant % 3 == 0)
                heartPath(cr, x, y - 4, 6, -1);
            else if (l.variant % 3 == 1)
                starPath(cr, x, y - 4, 7, 3, 5, 0);
            else
                ellipsePath(cr, x, y - 4, 5, 5);
            fillAndStroke(cr, l.main, l.line, 1.2);
            break;
        case AccKind::Glasses:
            glasses(cr, y, l);
            break;
        case AccKind::Plaster:
            roundedRect(cr, x - 9, y - 3.5, 18, 7, 3);
            fillAndStroke(cr, rgb255(245, 215, 180), rgb255(200, 160, 130), 1);
            break;
        case AccKind::LowerFace:
            // This item is picked by number, and the test must come first: 32 is even and would
            // otherwise become a mask or stickers depending on y.
            if (item == 32) {  // lollipop
                cairo_move_to(cr, 6, y - 2);
                cairo_line_to(cr, 18, y - 14);
                stroke(cr, rgb255(250, 250, 250), 2.5);
                ellipsePath(cr, 22, y - 18, 8, 8);
                patternFill(cr, 6, l.main, rgb255(255, 255, 255), 0.5);
                // patternFill leaves its path in place. Without this, the sparkle for special
                // items would fill the candy's circle too.
                cairo_new_path(cr);
            } else if (item % 2 || y >= 254) {  // face mask
                roundedRect(cr, -28, y - 14, 56, 26, 10);
                fillAndStroke(cr, mix(l.second, rgb255(255, 255, 255), 0.6), shade(l.second, 0.6), 1.5);
                for (int s : {-1, 1}) {
                    cairo_move_to(cr, s * 28, y + 8);
                    cairo_line_to(cr, s * 62, y + 14);
                    stroke(cr, rgb255(250, 250, 250), 1.5);
                }
            } else {  // cheek stickers
                for (int s : {-1, 1}) {
                    starPath(cr, s * 44, y, 6, 2.5, 5, 0);
                    setColor(cr, l.main);
                    cairo_fill(cr);
                }
            }
            break;
        case AccKind::Choker:
            roundedRect(cr, -13, kNeckTop - 10, 26, 6, 3);
            fillAndStroke(cr, l.main, l.line, 1);
            if (l.variant % 2) {
                bow(cr, 0, y - 2, 8, l);
            } else {
                ellipsePath(cr, 0, kNeckTop - 11, 3.5, 3.5);
                fillAndStroke(cr, l.second, l.line, 1);
            }
            break;
        case AccKind::Brooch:
            flower(cr, x, y, 9, l);
            break;
        case AccKind::Necklace:
            necklace(cr, y, l, item);
            break;
        case AccKind::Waist:
            roundedRect(cr, -kWaistX - 4, y - 4, 2 * kWaistX + 8, 8, 2);
            fillAndStroke(cr, l.main, l.line, 1.2);
            roundedRect(cr, -5, y - 5, 10, 10, 2);
            stroke(cr, rgb255(230, 200, 90), 2);
            if (l.variant % 2) {
                // The pouch spans 26 to 48 sideways and ends 22 below the belt line, inside the 52
                // and 28 that accExtent reserves.
                roundedRect(cr, 26, y - 22, 22, 20, 5);
                fillAndStroke(cr, l.second, l.line, 1.4);
            }
            break;
    }
    // Only tested for null here; the text itself goes into the manifest through addList.
    if (special) {
        sparkle(cr, x + 14, y + 10, 6, rgb255(255, 235, 120));
        sparkle(cr, x - 12, y - 8, 4, rgb255(255, 255, 255));
    }
}

// Draws one mirrored pair around the body's centre line at fixed heights. The tallest shape, the
// rabbit ear, ends at 392 + 36 = 428, under the 440 that etcExtent allows.
void ears(cairo_t* cr, int kind, const Look& l) {
    for (int s : {-1, 1}) {
        double x = s * 42;
        switch (kind) {
            case 0:  // cat
                cairo_move_to(cr, x - s * 18, 346);
                cairo_line_to(cr, x + s * 6, 392);
                cairo_line_to(cr, x + s * 22, 340);
                cairo_close_path(cr);
                break;
            case 1:  // rabbit
                ellipsePath(cr, x * 0.6, 392, 10, 36);
                break;
            case 2:  // bear
                ellipsePath(cr, x * 1.15, 356, 16, 16);
                break;
            default:  // horns
                cairo_move_to(cr, x - 8, 350);
                cairo_curve_to(cr, x - 4, 380, x + s * 10, 392, x + s * 14, 396);
                cairo_curve_to(cr, x + s * 6, 380, x + s * 8, 360, x + 8, 350);
                cairo_close_path(cr);
        }
        fillAndStroke(cr, l.main, l.line, 2);
    }
}

// Placement decides first and item number second. The bounds 60, 130, 185, 240 and 300 are
// repeated in etcExtent, so moving one here without the other would cut the drawing off or pad it.
// From y = 300 upwards and x below 60, the halo numbers come first, then x > 20, then the
// remainders.
void drawEtc(cairo_t* cr, int item, Place p, int w, int h, const char* special) {
    Look l = lookFor(170000 + item);
    bodySpace(cr, w, h, p.x, p.y);
    double x = p.x, y = p.y;
    if (x >= 60 && y <= 130) {  // a little pet at the feet
        ellipsePath(cr, x, y - 6, 18, 13);
        fillAndStroke(cr, l.main, l.line, 1.8);
        ellipsePath(cr, x + 12, y + 8, 11, 10);
        fillAndStroke(cr, l.main, l.line, 1.8);
        ellipsePath(cr, x + 15, y + 9, 1.5, 1.5);
        setColor(cr, rgb255(30, 30, 30));
        cairo_fill(cr);
    } else if (x >= 60 && y <= 185) {  // tail
        // The tail starts and ends close to the body's centre line, while only its tip follows the
        // placement.
        cairo_move_to(cr, 10, 172);
        cairo_curve_to(cr, x + 20, y - 30, x + 40, y + 10, x + 18, y + 34);
        cairo_curve_to(cr, x + 26, y + 4, x, y - 20, 14, 180);
        cairo_close_path(cr);
        fillAndStroke(cr, l.main, l.line, 2);
    } else if (x >= 60) {  // a wing
        cairo_move_to(cr, 20, 226);
        cairo_curve_to(cr, x + 10, y + 60, x + 60, y + 40, x + 50, y);
        cairo_curve_to(cr, x + 40, y - 40, x, y - 30, 22, 206);
        cairo_close_path(cr);
        if (l.variant % 2)
            fillAndStroke(cr, rgb255(255, 255, 255), rgb255(170, 180, 200), 2);
        else
            fillAndStroke(cr, shade(l.main, 0.6), shade(l.main, 0.3), 2);
    } else if (y <= 240) {  // collar
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 0, kNeckTop - 4);
            cairo_curve_to(cr, s * 20, kNeckTop + 4, s * 44, kNeckTop - 2, s * 40, kNeckTop - 16);
            cairo_curve_to(cr, s * 24, kNeckTop - 18, s * 8, kNeckTop - 12, 0, kNeckTop - 4);
            fillAndStroke(cr, rgb255(255, 255, 255), l.line, 1.5);
        }
    } else if (y < 300) {  // headphones
        cairo_move_to(cr, -70, 286);
        cairo_curve_to(cr, -74, 390, 74, 390, 70, 286);
        stroke(cr, l.line, 6);
        for (int s : {-1, 1}) {
            roundedRect(cr, s * 72 - 10, 262, 20, 34, 8);
            fillAndStroke(cr, l.main, l.line, 2);
        }
    } else if (item == 7 || item == 28 || item == 30 || item == 24 || item == 25) {  // halo
        ellipsePath(cr, x, 398, 40, 9);
        setColor(cr, rgb255(255, 225, 100));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    } else if (x > 20) {  // something floating by the head
        starPath(cr, x, y, 14, 6, 5, 0.2);
        fillAndStroke(cr, l.second, l.line, 1.5);
    } else if (item % 5 == 4) {  // antennae
        for (int s : {-1, 1}) {
            cairo_move_to(cr, s * 10, 354);
            cairo_curve_to(cr, s * 14, 380, s * 26, 392, s * 30, 398);
            stroke(cr, l.line, 2.5);
            ellipsePath(cr, s * 30, 400, 6, 6);
            fillAndStroke(cr, l.main, l.line, 1.5);
        }
    } else if (item % 5 == 3) {  // flower crown
        // Seven flowers 18 apart follow a shallow arch, from 364 in the middle to about 359 at the
        // ends. Multiplying by 7 gives each item its own run of seven seeds: item 3 uses 18 to 24,
        // item 8 uses 53 to 59.
        for (int k = -3; k <= 3; ++k)
            flower(cr, k * 18, 356 + 8 * std::cos(k * 0.4), 9, lookFor(item * 7 + k));
    } else {
        ears(cr, item % 4, l);
    }
    if (special) sparkle(cr, x + 20, y + 20, 7, rgb255(255, 235, 120));
}

// Half-width, reach upwards and downwards of an item's picture around its placement.
void accExtent(Place p, double& hw, double& up, double& down) {
    double y = p.y;
    switch (accKind(p)) {
        case AccKind::Hat:
            hw = 74;
            up = 70;
            // The brim's lower edge is 24 + 9 = 33 below the placement, and half of its 2 wide
            // outline brings that to 34.
            down = 34;
            break;
        case AccKind::Headband:
            hw = 78;
            up = 24;
            down = 44;
            break;
        case AccKind::Clip:
        case AccKind::Monocle:
        case AccKind::Earring:
        case AccKind::Plaster:
        case AccKind::Brooch:
            hw = 24;
            up = 24;
            down = 24;
            break;
        case AccKind::Glasses:
            hw = 74;
            up = 26;
            down = 26;
            break;
        case AccKind::LowerFace:
            hw = 70;
            up = 30;
            down = 30;
            break;
        case AccKind::Choker:
            hw = 30;
            up = kNeckTop + 2 - y;
            down = 14;
            break;
        case AccKind::Necklace:
            hw = 40;
            up = kNeckTop + 2 - y;
            // Leaves room for the scarf's hanging end, which stops 40 below the placement.
            down = 48;
            break;
        case AccKind::Waist:
            hw = 52;
            up = 10;
            down = 28;
            break;
    }
    // Many shapes are drawn around the body's centre while the picture is centred on the
    // placement, so the offset has to be added. Glasses at x = 10 get 84, and the picture spans
    // -74 to 94.
    hw += std::fabs(p.x);
    up = std::max(up, 4.0);
}

void etcExtent(Place p, double& hw, double& up, double& down) {
    double x = p.x, y = p.y;
    if (x >= 60 && y <= 130) {
        // Adding x puts the left edge beyond the body's centre line, at -34 here whatever x is.
        // The tail and wing cases rely on the same sum to include their roots near the centre.
        hw = x + 34;
        up = 24;
        down = 24;
    } else if (x >= 60 && y <= 185) {
        hw = x + 44;
        up = 38;
        down = 34;
    } else if (x >= 60) {
        hw = x + 64;
        up = std::max(60.0, 232 - y);
        // Keeps the wing's lower joint at 206 in the picture: y = 260 gives 60, so the bottom edge
        // lies at 200.
        down = std::max(44.0, y - 200);
    } else if (y <= 240) {
        hw = 48;
        up = kNeckTop + 8 - y;
        down = y - (kNeckTop - 22);
    } else if (y < 300) {
        hw = 86;
        // The band's curve peaks at 364 and its 6 wide line adds 3, so 372 leaves a small margin.
        up = 372 - y;
        down = y - 258;
    } else {
        hw = 84 + std::fabs(x);
        up = std::max(440 - y, 20.0);
        down = std::max(y - 336, 20.0);
    }
    // Replaces the head-wide size set above with a small one, since the floating star has a radius
    // of only 14.
    if (x > 20 && x < 60 && y > 300) {
        hw = x + 20;
        up = 20;
        down = 20;
    }
}

// The extent and paint arguments must belong to the same table, because the size from one is the
// canvas of the other. A negative last gives an empty array rather than null.
void addList(ArtBook& book, Json& m, const char* field, const char* table, const char* dir, int last,
             void (*extent)(Place, double&, double&, double&),
             void (*paint)(cairo_t*, int, Place, int, int, const char*), const char* specialName) {
    Json list = Json::array();
    for (int i = 0; i <= last; ++i) {
        auto p = placement(table, i);
        if (!p) {
            // A gap still takes a slot, so the position in the list stays equal to the item
            // number.
            list.push_back(book.empty());
            continue;
        }
        double hw = 0, up = 0, down = 0;
        extent(*p, hw, up, down);
        // The placement is the picture's centre, so the larger vertical reach counts twice. A hat
        // at x = 0 has reaches 74, 70 and 34 and gets 148 by 140.
        int w = int(std::ceil(2 * hw)), h = int(std::ceil(2 * std::max(up, down)));
        const char* sp = specialKey(specialName, i);
        Place at = *p;
        // The closure runs after this loop has ended, so it copies its values. sp is copied as a
        // pointer, so its text has to outlive the drawing. The dir argument already holds the file
        // stem: "acc/acc" and item 7 give "acc/acc_007.png".
        Json e = book.picture(std::string(dir) + "_" + num3(i) + ".png", w, h,
                              [paint, i, at, w, h, sp](cairo_t* cr) { paint(cr, i, at, w, h, sp); });
        if (sp) e["special"] = sp;
        list.push_back(e);
    }
    m[field] = list;
}

}  // namespace

void addAccessories(ArtBook& book, Json& m) {
    addList(book, m, "sprite_HaveAcc", "acc", "acc/acc", lastPlacedItem("acc"), accExtent, drawAcc, "acc");
    addList(book, m, "sprite_HaveEtc", "etc", "etc/etc", lastPlacedItem("etc"), etcExtent, drawEtc, "etc");
}

}  // namespace artgen

// Studio pictures: decorations with their animation frames, text images,
// background patterns and the frame pictures of the special studio.
#include <cmath>
#include <set>

#include "Art.h"
#include "character/CatalogueTables.h"
#include "studio/FramePlaces.h"

namespace artgen {
namespace {

// The basic studio's board, which the background patterns fill.
constexpr int kBoardW = 720, kBoardH = 860;

// Pads to at least two digits for the file names: 7 becomes "07", while 100 stays "100".
std::string num(int v) {
    std::string s = std::to_string(v);
    while (s.size() < 2) s = "0" + s;
    return s;
}

// Decorations that cycle through their pictures, and how many they have.
int decoFrames(int item) {
    // The count decides both how many files addStudio writes and how far drawDeco moves from one
    // picture to the next. Items not listed stand still with one picture.
    switch (item) {
        case 1:
            return 3;
        case 2:
            return 4;
        case 3:
            return 6;
        case 8:
            return 4;
        case 9:
            return 3;
        case 22:
            return 5;
        case 31:
            return 6;
        default:
            return 1;
    }
}

// Only adds three overlapping puffs to the path; the caller sets the colour and fills or strokes
// them.
void cloud(cairo_t* cr, double x, double y, double s) {
    ellipsePath(cr, x - s * 0.5, y + s * 0.1, s * 0.45, s * 0.35);
    ellipsePath(cr, x + s * 0.45, y + s * 0.1, s * 0.5, s * 0.4);
    ellipsePath(cr, x, y - s * 0.2, s * 0.55, s * 0.5);
}

void drawDeco(cairo_t* cr, int item, int frame, int frames, const char* special) {
    // The seed depends on the item and not on the frame, so that all frames of a decoration start
    // from the same colours and only phase makes them differ.
    Rng r(7000 + item);
    // Dividing by frames, not frames - 1, keeps the last picture from repeating the first: four
    // frames give 0, 0.25, 0.5 and 0.75.
    double phase = frames > 1 ? double(frame) / frames : 0;
    // Odd items run once round the colour circle in a cycle, even ones keep their hue. Item 1 has
    // three frames, so its hue moves by 0, 120 and 240 degrees.
    Rgb main = hsv(r.between(0, 360) + phase * 360 * (item % 2), r.between(0.4, 0.8), 1.0);
    Rgb line = shade(main, 0.6);
    const double c = 60;
    // Size swings between 0.88 and 1.12. With four frames it goes 1, 1.12, 1, 0.88 and so returns
    // smoothly to the start.
    double pulse = 1.0 + 0.12 * std::sin(phase * 2 * M_PI);
    // A full cycle turns by a fifth of a circle, after which a five-pointed star looks the same,
    // so its loop closes without a jump.
    double spin = phase * 2 * M_PI / 5;
    // The remainder is at most 8, so kind 9, the default case below, is reached by special items
    // alone.
    int kind = special ? 9 : item % 9;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (kind) {
        case 0:
            starPath(cr, c, c, 40 * pulse, 17 * pulse, 5, spin);
            fillAndStroke(cr, main, line, 3);
            break;
        case 1:
            heartPath(cr, c, c + 4, 34 * pulse, 1);
            fillAndStroke(cr, main, line, 3);
            break;
        case 2:
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3 + spin;
                ellipsePath(cr, c + 22 * std::cos(a), c + 22 * std::sin(a), 15 * pulse, 15 * pulse);
            }
            fillAndStroke(cr, main, line, 2.5);
            // The petals reach inwards to 22 - 15 = 7 from the centre at normal size; this disc of
            // radius 13 comes last to cover where they meet.
            ellipsePath(cr, c, c, 13, 13);
            fillAndStroke(cr, rgb255(255, 220, 90), rgb255(200, 150, 40), 2);
            break;
        case 3:  // outline first, so the puffs merge into one cloud
            cloud(cr, c, c + 6, 46 * pulse);
            setColor(cr, rgb255(170, 190, 220));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            // The stroke used up the path, so the cloud is built again. The white fill hides the
            // lines between the puffs and the inner half of the outline, leaving 3 units showing
            // outside.
            cloud(cr, c, c + 6, 46 * pulse);
            setColor(cr, rgb255(255, 255, 255));
            cairo_fill(cr);
            break;
        case 4:  // balloon
            cairo_move_to(cr, c, c + 30);
            cairo_curve_to(cr, c - 8, c + 40, c + 8, c + 48, c, c + 58);
            setColor(cr, line);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // Only the balloon bobs, by 4 units either way; the string stays where it is.
            ellipsePath(cr, c, c - 8 - 4 * std::sin(phase * 2 * M_PI), 28, 36);
            fillAndStroke(cr, main, line, 3);
            break;
        case 5:  // music note
            ellipsePath(cr, c - 12, c + 26, 14, 10);
            setColor(cr, main);
            cairo_fill(cr);
            cairo_rectangle(cr, c - 1, c - 36, 5, 62);
            cairo_fill(cr);
            cairo_move_to(cr, c + 4, c - 36);
            cairo_curve_to(cr, c + 30, c - 26, c + 24, c - 10, c + 30, c);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        case 6:  // moon
            // The bite is cleared inside a group, so that it cuts the moon only and not the
            // picture underneath. Popping the group also brings back the normal operator for the
            // paint.
            cairo_push_group(cr);
            ellipsePath(cr, c, c, 40 * pulse, 40 * pulse);
            setColor(cr, rgb255(255, 226, 120));
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            ellipsePath(cr, c + 18, c - 10, 34 * pulse, 34 * pulse);
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            break;
        case 7:  // gift
            roundedRect(cr, c - 34, c - 18, 68, 52, 4);
            fillAndStroke(cr, main, line, 3);
            cairo_rectangle(cr, c - 5, c - 18, 10, 52);
            setColor(cr, rgb255(255, 255, 255));
            cairo_fill(cr);
            starPath(cr, c, c - 26, 14 * pulse, 6, 6, spin);
            fillAndStroke(cr, rgb255(255, 255, 255), line, 2);
            break;
        case 8:  // sparkles
            for (int k = 0; k < 4; ++k) {
                double a = k * M_PI / 2 + spin + 0.5;
                // This groups as (5 * k) % 3, so the four sizes are 10, 12, 11 and 10, times
                // pulse.
                sparkle(cr, c + 30 * std::cos(a), c + 30 * std::sin(a), (10 + 5 * k % 3) * pulse, main);
            }
            sparkle(cr, c, c, 20 * pulse, rgb255(255, 255, 255));
            break;
        default:  // the special ones: a rainbow and a crown of stars
            for (int k = 0; k < 5; ++k) {
                // The radii are 50, 43, 36, 29 and 22; the step of 7 equals the line width, so the
                // bands touch. With y pointing down, the angles from pi to two pi give the upper
                // half.
                cairo_arc(cr, c, c + 30, 50 - k * 7, M_PI, 2 * M_PI);
                setColor(cr, hsv(k * 60 + item * 40, 0.6, 1));
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
            }
            sparkle(cr, c + 40, c - 36, 10, rgb255(255, 235, 120));
            sparkle(cr, c - 42, c - 30, 7, rgb255(255, 255, 255));
    }
    if (item >= 50 && !special) {  // the second half carries a small accent
        sparkle(cr, 100, 18, 9, rgb255(255, 255, 255));
    }
}

// Indexed by item number, so kTextImageCount must not go beyond 41. Entry 0 is empty because item
// 0 is drawn as a speech box.
const char* kWords[41] = {"",      "Hi!",   "WOW",    "LOVE",  "OMG",  "Yay!",  "Cute",  "Best",   "Happy",
                          "Cool",  "Hello", "Thanks", "Oops",  "Zzz",  "Ha ha", "Boo!",  "Yum",    "Shh",
                          "Hey!",  "Oh!",   "Nice",   "Sweet", "Star", "Magic", "Party", "Wink",   "Ta-da",
                          "Hug",   "Bye",   "Yes",    "No",    "Why?", "Ok",    "Fun",   "Cheers", "Dream",
                          "Smile", "Go!",   "Wait",   "Hmm",   "Wah!"};

void drawText(cairo_t* cr, int item, int w, int h) {
    if (item == 0) {  // the button that places a speech box
        roundedRect(cr, 10, 10, w - 20, h - 34, 18);
        cairo_move_to(cr, w * 0.3, h - 25);
        cairo_line_to(cr, w * 0.22, h - 8);
        cairo_line_to(cr, w * 0.45, h - 25);
        fillAndStroke(cr, rgb255(255, 255, 255), rgb255(60, 60, 70), 3);
        textCentered(cr, "...", w / 2.0, (h - 24) / 2.0, 30, rgb255(60, 60, 70), rgb255(0, 0, 0), 0);
        return;
    }
    // addStudio marks the same items as tinted with its own test for 28; change both together, or
    // a white text would lose its tint.
    if (item > 28) {  // tinted with the text colour when placed, so drawn white on a grey edge
        textCentered(cr, kWords[item], w / 2.0, h / 2.0, 44, rgb255(255, 255, 255), rgb255(90, 90, 96), 5);
        return;
    }
    Rng r(8000 + item);
    Rgb fill = hsv(r.between(0, 360), 0.65, 1.0);
    textCentered(cr, kWords[item], w / 2.0, h / 2.0, 44, fill, shade(fill, 0.45), 6);
}

void drawPattern(cairo_t* cr, int item) {
    Rng r(9000 + item);
    Rgb base = item == 0 ? rgb255(250, 250, 252) : hsv(r.between(0, 360), r.between(0.12, 0.3), 1.0);
    Rgb accent = item == 0 ? rgb255(240, 240, 246) : hsv(r.between(0, 360), r.between(0.25, 0.5), 0.97);
    cairo_rectangle(cr, 0, 0, kBoardW, kBoardH);
    // The remainder picks the style and item / 5 varies it in the first two cases: item 10 passes
    // 10 / 5 * 2 + 1 = 5 to patternFill, item 11 passes 2 + 2 = 4.
    switch (item % 5) {
        case 0:
            patternFill(cr, item / 5 * 2 + 1, base, accent, 4);
            break;
        case 1:
            patternFill(cr, 2 + item / 5, base, accent, 5);
            break;
        case 2: {
            patternFill(cr, 5, base, accent, 1);
            // Drops what is left of the board rectangle, which would otherwise be filled along
            // with the first heart.
            cairo_new_path(cr);
            for (int k = 0; k < 40; ++k) {
                heartPath(cr, r.between(0, kBoardW), r.between(0, kBoardH), r.between(12, 30), 1);
                setColor(cr, mix(accent, rgb255(255, 255, 255), 0.3), 0.8);
                cairo_fill(cr);
            }
            break;
        }
        case 3: {
            patternFill(cr, 0, base, accent, 1);
            cairo_new_path(cr);
            // The rows go on below the board, because the last one, at 880, still shows: its crest
            // reaches 880 - 16 - 7 = 857, just inside the height of 860.
            for (int y = 0; y < kBoardH + 80; y += 80) {
                cairo_move_to(cr, 0, y);
                for (int x = 0; x <= kBoardW; x += 20) cairo_line_to(cr, x, y + 16 * std::sin(x / 60.0));
                setColor(cr, accent);
                cairo_set_line_width(cr, 14);
                cairo_stroke(cr);
            }
            break;
        }
        default:
            patternFill(cr, 7, base, accent, 3);
            cairo_new_path(cr);
            for (int k = 0; k < 12; ++k) {
                cloud(cr, r.between(0, kBoardW), r.between(0, kBoardH), r.between(60, 110));
                setColor(cr, rgb255(255, 255, 255), 0.7);
                // The three puffs are filled as one path, so the see-through white does not get
                // denser where they overlap.
                cairo_fill(cr);
            }
    }
    cairo_new_path(cr);
}

// Drawn in the frame's layout units, at the scale it is shown (kinds 2 and 3 are seen from further away).
void drawFrame(cairo_t* cr, int kind, int item) {
    const FramePlaces::Kind& k = FramePlaces::Of(kind);
    const double W = k.width, H = k.height;
    // addStudio makes the picture as large as the layout times this same scale, so everything
    // below can use layout units.
    cairo_scale(cr, k.shownScale, k.shownScale);
    Rng r(10000 + kind * 100 + item);
    Rgb base = hsv(r.between(0, 360), r.between(0.15, 0.4), 0.98);
    Rgb deep = hsv(r.between(0, 360), r.between(0.45, 0.7), 0.8);
    cairo_rectangle(cr, 0, 0, W, H);
    patternFill(cr, (item + kind) % 8, base, mix(base, deep, 0.25), 4);
    cairo_new_path(cr);
    // a border band and a title ribbon for the frame's labels
    double band = W / 30;
    cairo_rectangle(cr, 0, 0, W, H);
    roundedRect(cr, band, band, W - 2 * band, H - 2 * band, band * 1.6);
    // With the even-odd rule the area inside both shapes stays empty, which leaves just the band
    // between them. The rule is set back afterwards, or later overlapping shapes would get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, deep);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // titleY is measured upwards from the middle of the frame. With H = 1000, titleY = 400 and
    // titleHeight = 80, the top is 500 - 400 - 40 = 60.
    double titleW = W * 0.62, titleTop = H / 2 - k.titleY - k.titleHeight / 2;
    roundedRect(cr, (W - titleW) / 2, titleTop, titleW, k.titleHeight, k.titleHeight / 2);
    fillAndStroke(cr, mix(deep, rgb255(255, 255, 255), 0.3), shade(deep, 0.6), 4);
    for (const FramePlaces::Place& p : k.places) {
        // Places give their centre from the middle of the frame, y up; this turns it into a top
        // left corner. For W = 1000, cx = -200 and w = 300, x is 500 - 200 - 150 = 150.
        double x = W / 2 + p.cx - p.w / 2, y = H / 2 - p.cy - p.h / 2;
        if (kind == 1)
            roundedRect(cr, x, y, p.w, p.h, 24);
        else if (kind == 2)
            ellipsePath(cr, x + p.w / 2, y + p.h / 2, p.w / 2, p.h / 2);
        else
            cairo_rectangle(cr, x, y, p.w, p.h);
        setColor(cr, rgb255(255, 255, 255), 0.55);
        // The path is kept so that the outline follows exactly the shape just filled.
        cairo_fill_preserve(cr);
        setColor(cr, deep);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        ellipsePath(cr, x + p.w / 2, y + p.h - 26, p.w * 0.35, 12);  // where the feet stand
        setColor(cr, shade(deep, 0.8), 0.35);
        cairo_fill(cr);
    }
    if (kind == 2)  // the sparkle groups themselves are separate, tinted objects
        for (int n = 0; n < 10; ++n)
            sparkle(cr, r.between(60, W - 60), r.between(200, H - 60), r.between(8, 16),
                    rgb255(255, 255, 255));
}

}  // namespace

// Each array is filled in item order, so an item's number is also its index in the manifest. The
// drawing lambdas hold their numbers by value and do not depend on the loop variables.
void addStudio(ArtBook& book, Json& m) {
    Json decos = Json::array();
    for (int i = 0; i < CatalogueTables::kBackDecoCount; ++i) {
        int n = decoFrames(i);
        const char* sp = specialKey("deco", i);
        Json frames = Json::array();
        for (int f = 0; f < n; ++f)
            frames.push_back(book.picture("deco/deco_" + num(i) + "_" + std::to_string(f) + ".png", 120, 120,
                                          [i, f, n, sp](cairo_t* cr) { drawDeco(cr, i, f, n, sp); }));
        // The key goes on the first frame only. That entry exists because decoFrames returns at
        // least 1.
        if (sp) frames[0]["special"] = sp;
        decos.push_back(frames);
    }
    m["c_HaveBackDeco"] = decos;

    Json texts = Json::array();
    for (int i = 0; i < CatalogueTables::kTextImageCount; ++i) {
        // The speech box button has its own size, 120 by 110; the words are 240 by 90.
        int w = i == 0 ? 120 : 240, h = i == 0 ? 110 : 90;
        Json e = book.picture("text/text_" + num(i) + ".png", w, h,
                              [i, w, h](cairo_t* cr) { drawText(cr, i, w, h); });
        if (i > 28) e["tinted"] = true;
        texts.push_back(e);
    }
    m["sprite_HaveTextImage"] = texts;

    Json patterns = Json::array();
    for (int i = 0; i < CatalogueTables::kPatternCount; ++i)
        patterns.push_back(book.picture("pattern/pattern_" + num(i) + ".png", kBoardW, kBoardH,
                                        [i](cairo_t* cr) { drawPattern(cr, i); }));
    m["sprite_HavePattern"] = patterns;

    // Kinds count from 1, giving the keys sprite_HaveFrame01 to sprite_HaveFrame03. Adding 0.5
    // before the cast rounds the picture size to the nearest pixel, so 431.6 becomes 432 and not
    // 431.
    for (int kind = 1; kind <= 3; ++kind) {
        const FramePlaces::Kind& k = FramePlaces::Of(kind);
        Json list = Json::array();
        for (int i = 0; i < 20; ++i)
            list.push_back(book.picture("frame/frame" + std::to_string(kind) + "_" + num(i) + ".png",
                                        static_cast<int>(k.width * k.shownScale + 0.5f),
                                        static_cast<int>(k.height * k.shownScale + 0.5f),
                                        [kind, i](cairo_t* cr) { drawFrame(cr, kind, i); }));
        m["sprite_HaveFrame0" + std::to_string(kind)] = list;
    }
}

}  // namespace artgen

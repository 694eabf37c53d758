// velumi_artgen --preview DIR OUT.png: dresses a row of sample characters from
// the pictures in DIR, so an artist can see at a glance whether new pictures
// still line up with the placements.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "Art.h"
#include "Placement.h"
#include "character/CharacterTables.h"
#include "character/ColorTables.h"
#include "character/PlacementTables.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// The deleter is a function pointer, so it is named here, or an empty Surface could not be made.
struct Surface {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s{nullptr, cairo_surface_destroy};
};

class Pictures {
public:
    explicit Pictures(fs::path dir) : dir_(std::move(dir)) {}
    // Loads a picture on first use and hands out the cached one afterwards. The cache keeps
    // ownership: callers must not destroy the surface or use it after this object is gone. An
    // entry without "path" throws.
    cairo_surface_t* get(const Json& entry) {
        std::string path = entry.at("path");
        auto it = cache_.find(path);
        if (it == cache_.end()) {
            Surface s;
            s.s.reset(cairo_image_surface_create_from_png((dir_ / path).c_str()));
            it = cache_.emplace(path, std::move(s)).first;
        }
        return it->second.s.get();
    }

private:
    fs::path dir_;
    std::map<std::string, Surface> cache_;
};

// Paints a picture centred at container position (x, y) of a character whose origin is at (ox, oy).
void place(cairo_t* cr, cairo_surface_t* img, double ox, double oy, double x, double y, const Rgb* tint) {
    int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    // Placements count y upwards and cairo counts it downwards, so y is subtracted. A 100 by 60
    // picture at (10, 200), with the origin at (130, 450), gets left = 130 + 10 - 50 = 90 and top
    // = 450 - 200 - 30 = 220.
    double left = ox + x - w / 2.0, top = oy - y - h / 2.0;
    if (!tint) {
        cairo_set_source_surface(cr, img, left, top);
        cairo_paint(cr);
        return;
    }
    // The tinting happens in a group of its own, so that the multiply touches this picture and not
    // the layers already painted below it.
    cairo_push_group(cr);
    cairo_set_source_surface(cr, img, left, top);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    setColor(cr, *tint);
    cairo_paint(cr);
    // Multiplying also coloured the clear pixels around the picture. Keeping the result only where
    // the picture has alpha cuts it back to the picture's shape, soft edges included.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, img, left, top);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
}

Rgb colourOf(const Json& c) {
    return rgb255(c[0], c[1], c[2]);
}

}  // namespace

// Returns 0 once the sheet is written, and 1 if the manifest cannot be read or the PNG cannot be
// saved.
int preview(const std::string& dirText, const std::string& outPath) {
    fs::path dir(dirText);
    std::ifstream in(dir / "manifest.json");
    Json m = Json::parse(in, nullptr, false);
    if (!in || m.is_discarded()) {
        std::fprintf(stderr, "preview: cannot read %s/manifest.json\n", dirText.c_str());
        return 1;
    }
    Pictures pics(dir);
    const int cols = 8, rows = 2, cellW = 260, cellH = 470;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cellW, rows * cellH);
    cairo_t* cr = cairo_create(out);
    setColor(cr, rgb255(236, 240, 246));
    cairo_paint(cr);
    for (int n = 0; n < cols * rows; ++n) {
        // Each character has its own seed, so an extra random draw for one changes the later
        // choices of that character but not its neighbours.
        Rng r(n * 31 + 7);
        // The origin is the middle of the cell, 20 above its bottom edge. For n = 10 that is
        // column 2, row 1: ox = 520 + 130 = 650 and oy = 470 + 470 - 20 = 920.
        double ox = n % cols * cellW + cellW / 2.0, oy = n / cols * cellH + cellH - 20;
        // Over the 16 characters, hair and lensColour each take every value from 1 to 16 once,
        // because 5 and 16 share no factor.
        int skin = n % 15, hair = 1 + n % 16, lensColour = 1 + (n * 5) % 16;
        auto item = [&](const char* table, int lo) { return r.range(lo, lastPlacedItem(table)); };
        int eye = n == 0 ? 1 : r.range(1, 44), lens = n == 0 ? 1 : r.range(0, 14);
        int fh = item("fronthair", 1), bh = item("backhair", 1);
        bool closed = CharacterTables::IsClosedEyeLine(eye);
        const ColorTables::Rgb eyeLine = ColorTables::kSkin[size_t(skin)].eyeLine;
        Rgb eyeTint = rgb255(eyeLine.r, eyeLine.g, eyeLine.b);
        Rgb outline = colourOf(m["hairOutlineColors"][hair]);
        // An item without a placement is silently left out of the picture.
        auto at = [&](const char* table, int i, const Json& entry, const Rgb* tint = nullptr) {
            if (auto p = placement(table, i)) place(cr, pics.get(entry), ox, oy, p->x, p->y, tint);
        };
        // Layers are painted from back to front, so the order of these calls matters. The front
        // hair comes twice: its outline here behind everything, its coloured picture after the
        // face.
        at("fronthair", fh, m["sprite_HaveFrontHair_OutLine"][fh], &outline);
        at("backhair", bh, m["c_HaveBackHair"][hair][bh]);
        place(cr, pics.get(m["sprite_HaveBodySkin"][skin]), ox, oy, m["bodyPosition"][0],
              m["bodyPosition"][1], nullptr);
        bool dress = n % 3 == 1;
        if (n % 2) at("socks", item("socks", 1), m["sprite_HaveClothSocks"][r.range(1, 59)]);
        int shoes = item("shoes", 1);
        at("shoes", shoes, m["sprite_HaveClothShoes"][shoes]);
        if (dress) {
            int o = item("onepiece", 1);
            at("onepiece", o, m["sprite_HaveClothOnepiece"][o]);
        } else {
            int t = item("top", 1), b = n % 4 == 0 ? item("skirt", 1) : item("pants", 1);
            at("top", t, m["sprite_HaveClothTop"][t]);
            if (n % 4 == 0)
                at("skirt", b, m["sprite_HaveClothSkirt"][b]);
            else
                at("pants", b, m["sprite_HaveClothPants"][b]);
        }
        if (n % 5 == 2) {
            int v = item("vest", 1);
            at("vest", v, m["sprite_HaveClothVest"][v]);
        }
        if (n % 4 == 3) {
            int o = item("outer", 1);
            at("outer", o, m["sprite_HaveClothOuter"][o]);
        }
        // Closed eyes show no eyeball, so the white and both lenses are skipped.
        if (!closed) {
            place(cr, pics.get(m["eyeBG"]), ox, oy, m["eyeBGPosition"][0], m["eyeBGPosition"][1], nullptr);
            auto [left, right] = PlacementTables::Lens(lens);
            for (const Placement& p : {left, right})
                place(cr, pics.get(m["c_HaveLens"][lensColour][lens]), ox, oy, p.x, p.y, nullptr);
        }
        int frame = (!closed && n % 7 == 3) ? 2 : 0;  // one character caught mid-blink
        const Placement eyeAt = PlacementTables::EyeLine(eye);
        place(cr, pics.get(m["c_HaveEyeLine"][eye][frame]), ox, oy, eyeAt.x, eyeAt.y, &eyeTint);
        int mk = n == 0 ? 2 : item("makeup", 1);
        at("makeup", mk, m["sprite_HaveMakeUp"][mk]);
        int brow = item("brow", 1), mouth = n == 0 ? 1 : item("mouth", 1);
        at("brow", brow, m["sprite_HaveBrow"][brow]);
        // The mouth takes the eye line's colour, which comes from the skin, so both suit the same
        // skin tone.
        Rgb mouthTint = eyeTint;
        at("mouth", mouth, m["sprite_HaveMouth"][mouth], &mouthTint);
        at("fronthair", fh, m["c_HaveFrontHair"][hair][fh]);
        // Gives 0, 1 or 2 accessories; each is drawn separately, so the same one can come twice.
        for (int k = 0; k < n % 3; ++k) {
            int a = item("acc", 1);
            at("acc", a, m["sprite_HaveAcc"][a]);
        }
        if (n % 4 == 1) {
            int e = item("etc", 1);
            at("etc", e, m["sprite_HaveEtc"][e]);
        }
        char label[64];
        // The eye, front hair and back hair numbers let a badly placed picture be traced to its
        // item.
        std::snprintf(label, sizeof label, "e%d f%d b%d", eye, fh, bh);
        textCentered(cr, label, ox, oy + 10, 12, rgb255(80, 80, 90), rgb255(0, 0, 0), 0);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(out, outPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    return ok ? 0 : 1;
}

}  // namespace artgen

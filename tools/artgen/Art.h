#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace artgen {

using Json = nlohmann::json;

struct Rgb {
    double r, g, b;
};

Rgb rgb255(int r, int g, int b);
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);
Rgb hsv(double hueDegrees, double s, double v);
Json toJson(Rgb c);
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// The colours every control shares: the outline ink, the button pink and white.
namespace controls {
inline const Rgb kInk = rgb255(92, 74, 96);
inline const Rgb kPink = rgb255(255, 150, 180);
inline const Rgb kWhite = rgb255(255, 255, 255);
}  // namespace controls

// Small deterministic generator so every build draws the same pictures.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint64_t next();
    int range(int lo, int hi);  // inclusive
    double unit();
    double between(double lo, double hi);

private:
    uint64_t state_;
};

using DrawFn = std::function<void(cairo_t*)>;

struct PictureJob {
    std::string path;
    int w;
    int h;
    DrawFn draw;
};

// Collects what has to be drawn; the entries it hands back go into the manifest
// before a single pixel exists, so drawing can run on any number of threads.
class ArtBook {
public:
    Json picture(const std::string& path, int w, int h, DrawFn draw);
    Json empty();
    void sound(const std::string& path, std::vector<int16_t> samples, int rate);
    const std::vector<PictureJob>& pictures() const { return pictures_; }

    struct SoundJob {
        std::string path;
        std::vector<int16_t> samples;
        int rate;
    };
    const std::vector<SoundJob>& sounds() const { return sounds_; }

private:
    std::vector<PictureJob> pictures_;
    std::vector<SoundJob> sounds_;
    bool emptyQueued_ = false;
};

// Music track 0, 1 or 2 (a seamless loop) and the camera shutter, as samples in -1..1.
std::vector<double> musicTrack(int track, int rate);
std::vector<double> shutterSound(int rate);

// Maps the character container (y up, pixels) onto a picture whose centre sits
// at (cx, cy): everything drawn afterwards in body coordinates lines up with
// the placement of that picture.
void bodySpace(cairo_t* cr, int w, int h, double cx, double cy);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
// dir = 1 for pixel space (point down), -1 for body space (y up).
void heartPath(cairo_t* cr, double cx, double cy, double size, double dir);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void fillAndStroke(cairo_t* cr, Rgb fill, Rgb line, double width, double alpha = 1.0);
// Fills the current path with a pattern of kind 0..7 over base; keeps the path.
void patternFill(cairo_t* cr, int kind, Rgb base, Rgb accent, double scale);
void sparkle(cairo_t* cr, double x, double y, double size, Rgb c);
void textCentered(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
                  Rgb outline, double outlineWidth);

// The parts of the catalogue, each adding its pictures and manifest fields.
void addFace(ArtBook& book, Json& manifest);
void addHair(ArtBook& book, Json& manifest);
void addCloth(ArtBook& book, Json& manifest);
void addAccessories(ArtBook& book, Json& manifest);
void addStudio(ArtBook& book, Json& manifest);
void addUi(ArtBook& book, Json& manifest);
void addShell(ArtBook& book, Json& manifest);
// After addUi: the window panel in nine pieces ("ui/panel_slice").
void addPanelSlices(ArtBook& book, Json& manifest);
// After addUi: adds the studio's controls to the "ui" pictures.
void addStudioUi(ArtBook& book, Json& manifest);
void addSounds(ArtBook& book, Json& manifest);
// The undo, redo and randomize buttons.
void addUndo(ArtBook& book, Json& manifest);

int preview(const std::string& dir, const std::string& outPng);

// Special items of the draw, so the manifest can mark their pictures.
const char* specialKey(const std::string& category, int item);
Json specialItems();

// Item numbers in file names, three digits with leading zeros ("007").
inline std::string num3(int v) {
    std::string s = std::to_string(v);
    while (s.size() < 3) s = "0" + s;
    return s;
}

}  // namespace artgen

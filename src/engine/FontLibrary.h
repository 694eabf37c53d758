#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/TextLabel.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

struct SDL_RWops;

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The Noto faces and the text layout. SDL2_ttf has no fallback of its own, so
// a text is cut into runs and each run is drawn with the first face of its
// family that has its glyphs. Fonts are found under /usr/share/fonts, or first
// in the folder named by VELUMI_FONT_DIR.
class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();

    // Lays the text out white on clear at a pixel size, wrapped at wrapWidth
    // pixels (0: only at line breaks), lines aligned as the label asks. Lines
    // break between words only; a word wider than the whole line is broken
    // between its letters when breakWords is set, and otherwise keeps its
    // line, wider than wrapWidth (a label that shrinks to fit tries a smaller
    // size first). Null when there is nothing to draw.
    SurfacePtr Render(const std::string& text, const std::string& family, int pixelSize, TextStyle style,
                      TextAlign alignment, int wrapWidth, bool breakWords = true);

    // Where a line may start inside a text, as code point positions (neither
    // 0 nor the end): between words, where ICU's line rules allow a break and
    // its word rules (dictionaries for Thai, Chinese and Japanese) end a word.
    static std::vector<size_t> BreakOpportunities(const std::u32string& text);

    // Closes every open font (the next Render opens them again). A face that
    // would not open stays refused, so it is reported once.
    void Clear();
    // Forgets the folders searched and the faces refused too (tests).
    void Reset();
    size_t OpenFontCount() const { return fonts_.size(); }

private:
    struct Face {
        std::string file;  // file name, found under the font folders
        int index = 0;     // face within a collection
        bool thai = false;
        bool syntheticBold = false;
        bool syntheticItalic = false;
    };
    std::vector<Face> FacesFor(const std::string& family, TextStyle style) const;
    TTF_Font* Open(const Face& face, int pixelSize);
    std::string FindFile(const std::string& file);

    // A font file mapped into memory once: each size of a face opens from it,
    // several times faster than from the file (a collection of faces as
    // large as the CJK one takes milliseconds to open from its file).
    struct Mapped;
    // A stream over the file's mapping, or null (then the file is opened).
    SDL_RWops* MappedStream(const std::string& path);

    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts_;  // (file, index, size, style)
    std::map<std::string, std::shared_ptr<Mapped>> mapped_;              // by path; outlive the fonts
    std::map<std::string, std::string> paths_;          // file name -> full path ("" missing)
    std::set<std::pair<std::string, int>> refused_;     // (path, index) that would not open
    std::set<std::pair<std::string, int>> unopenable_;  // faces that would not open, told once
    bool scanned_ = false;
    std::map<std::string, std::string> systemFiles_;
    bool ttfReady_ = false;
};

}  // namespace engine

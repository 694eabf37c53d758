/*
 * Turns a UTF-8 string into one SDL surface of white glyphs on a clear ground. Render opens the
 * family's faces in order of preference, decodes the text to code points, gives each a face, cuts
 * paragraphs into lines, then measures, draws and places runs that share a face. Opening a face
 * goes through FindFile for the path and MappedStream for the bytes, and both cache their results,
 * failures included. Open fonts read from the mappings, so fonts have to be closed before the
 * mappings go. BreakOpportunities supplies the wrap points from ICU, or from simpler character
 * rules when ICU has none.
 */
#include "engine/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/Log.h"

namespace engine {

// The header only forward-declares SDL_Surface, so the call that frees it has to live here, where
// the SDL headers are included.
void SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

namespace {

// Compared with fonts_.size(), which counts failed opens too. The check comes before a Render
// opens its faces, and FacesFor names three, so the map can reach 51 entries.
constexpr size_t kMaxOpenFonts = 48;

// Decodes without ever failing: a stray, cut-off or malformed byte gives one U+FFFD and the scan
// moves on by that single byte, so the valid text after it still comes through.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // For a multi-byte sequence this asks whether its last byte lies past the end of the
        // string, so the loop below never reads beyond it. A plain ASCII byte always passes.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three continuation bytes. For C3 A9 this leaves 0x03, and the loop makes (0x03 << 6) |
        // 0x29 = U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) bad = true;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The reverse of DecodeUtf8, used to hand runs back to SDL_ttf. U+0E01 takes the three-byte branch
// and becomes E0 B8 81.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Line breaks are not counted as spaces here; Render splits paragraphs at them. U+3000 is the
// full-width space of Chinese and Japanese text.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Chinese and Japanese lines may break between any two characters.
bool BreaksAround(char32_t c) {
    // Hangul syllables start at U+AC00, outside these ranges, so under the fallback rules Korean
    // text breaks at spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60);
}

// Thai vowel and tone marks sit on the consonant before them; a line never starts with one.
bool IsMark(char32_t c) {
    // The last range, U+0300 to U+036F, adds the general combining accents to the Thai marks.
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x0300 && c <= 0x036F);
}

// Two arrays of equal length, one entry for each code point. A face is an index into the fonts
// that opened for the current Render, not into the list from FacesFor; -1 means not chosen yet.
struct Glyphs {
    std::vector<char32_t> cps;
    std::vector<int> face;
};

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

// Owns one mapping and unmaps it with the size it was mapped with. MAP_FAILED, not null, marks the
// state without a mapping.
struct FontLibrary::Mapped {
    void* data = MAP_FAILED;
    size_t size = 0;
    ~Mapped() {
        if (data != MAP_FAILED) munmap(data, size);
    }
};

FontLibrary::~FontLibrary() {
    // Runs before the members are destroyed, so the fonts are closed while the mappings they read
    // from still exist.
    Clear();
}

SDL_RWops* FontLibrary::MappedStream(const std::string& path) {
    auto it = mapped_.find(path);
    if (it == mapped_.end()) {
        // An entry is stored even when opening or mapping fails, so the failure is remembered and
        // later calls return null at once.
        auto mapped = std::make_shared<Mapped>();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // An empty file cannot be mapped, and SDL_RWFromConstMem takes its size as an int, hence
        // both limits.
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
            mapped->size = static_cast<size_t>(st.st_size);
            mapped->data = mmap(nullptr, mapped->size, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        // A mapping stays valid after its descriptor is closed.
        if (fd >= 0) ::close(fd);
        it = mapped_.emplace(path, std::move(mapped)).first;
    }
    const Mapped& m = *it->second;
    if (m.data == MAP_FAILED) return nullptr;
    return SDL_RWFromConstMem(m.data, static_cast<int>(m.size));
}

void FontLibrary::Clear() {
    // Null entries stand for faces that failed to open, and there is nothing to close for them.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

void FontLibrary::Reset() {
    // Has to come before mapped_.clear(): open fonts still read from the mapped bytes.
    Clear();
    mapped_.clear();
    paths_.clear();
    refused_.clear();
    systemFiles_.clear();
    scanned_ = false;
}

// Lists the faces in the order Render tries them. An unknown family gets the Latin face first.
// Only Latin has italic files here; the CJK and Thai faces are slanted by SDL_ttf instead.
// "SansKR" in BoldItalic gives NotoSansCJK-Bold.ttc at index 1 with a synthetic slant, then
// NotoSans-BoldItalic.ttf, then NotoSansThai-Bold.ttf.
std::vector<FontLibrary::Face> FontLibrary::FacesFor(const std::string& family, TextStyle style) const {
    bool bold = style == TextStyle::Bold || style == TextStyle::BoldItalic;
    bool italic = style == TextStyle::Italic || style == TextStyle::BoldItalic;
    int cjkIndex = family == "SansKR" ? 1 : family == "SansSC" ? 2 : family == "SansTC" ? 3 : 0;

    const char* latinFile = bold && italic ? "NotoSans-BoldItalic.ttf"
                            : bold         ? "NotoSans-Bold.ttf"
                            : italic       ? "NotoSans-Italic.ttf"
                                           : "NotoSans-Regular.ttf";
    Face latin{latinFile, 0, false, false, false};
    Face cjk{bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc", cjkIndex, false, false, italic};
    Face thai{bold ? "NotoSansThai-Bold.ttf" : "NotoSansThai-Regular.ttf", 0, true, false, italic};

    if (family == "SansThai") return {thai, latin, cjk};
    if (family == "SansJP" || family == "SansKR" || family == "SansSC" || family == "SansTC")
        return {cjk, latin, thai};
    return {latin, cjk, thai};
}

std::string FontLibrary::FindFile(const std::string& file) {
    // A missing file is cached as an empty path, so its warning is logged once until Reset.
    if (auto it = paths_.find(file); it != paths_.end()) return it->second;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string found;
    if (const char* dir = std::getenv("VELUMI_FONT_DIR"); dir && *dir) {
        fs::path p = fs::path(dir) / file;
        if (fs::is_regular_file(p, ec)) found = p.string();
    }
    if (found.empty()) {
        // The system folders are walked once, and only when a file was not found in the
        // environment's folder. An error while walking ends the scan and keeps what was found so
        // far; of two files with the same name, the first one met stays.
        if (!scanned_) {
            scanned_ = true;
            for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (it->is_regular_file(ec))
                    systemFiles_.emplace(it->path().filename().string(), it->path().string());
            }
        }
        if (auto it = systemFiles_.find(file); it != systemFiles_.end()) found = it->second;
    }
    if (found.empty()) Log::Warning("Font not found: " + file);
    paths_[file] = found;
    return found;
}

TTF_Font* FontLibrary::Open(const Face& face, int pixelSize) {
    int ttfStyle = (face.syntheticBold ? TTF_STYLE_BOLD : 0) | (face.syntheticItalic ? TTF_STYLE_ITALIC : 0);
    // Style is set on the font handle itself, so each style needs a handle of its own and is part
    // of the key, as size is.
    auto key = std::make_tuple(face.file, face.index, pixelSize, ttfStyle);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    std::string path = FindFile(face.file);
    if (!path.empty()) {
        SDL_RWops* stream = MappedStream(path);
        // The font frees the stream when it closes; the mapping stays.
        font = stream ? TTF_OpenFontIndexRW(stream, 1, pixelSize, face.index)
                      : TTF_OpenFontIndex(path.c_str(), pixelSize, face.index);
        if (!font) {
            // Reported once a face, whatever the sizes asked of it.
            if (unopenable_.insert({path, face.index}).second)
                Log::Warning("Could not open the font " + path + ": " + TTF_GetError());
        } else {
            TTF_SetFontStyle(font, ttfStyle);
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            // Without the script HarfBuzz stacks Thai vowels and tone marks on top of each other.
            if (face.thai) TTF_SetFontScriptName(font, "Thai");
        }
    }
    // Failures are stored as null too, so the same face and size is not tried again until Clear.
    fonts_[key] = font;
    return font;
}

namespace {

// Making an iterator loads ICU's rules and dictionaries: once a thread and kind.
std::unique_ptr<icu::BreakIterator> MakeBreakIterator(bool lines) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        lines ? icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status)
              : icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        Log::Warning(std::string("No ") + (lines ? "line" : "word") + " breaking rules (" +
                     u_errorName(status) +
                     "); lines break at spaces and between Chinese and Japanese characters");
        it.reset();
    }
    // Null on failure, which makes BreakOpportunities use its own character rules.
    return it;
}

// The boundaries an iterator finds, as code point positions inside the text.
std::vector<size_t> Boundaries(icu::BreakIterator& it, const icu::UnicodeString& u, size_t length) {
    std::vector<size_t> out;
    it.setText(u);
    size_t position = 0;
    int32_t previous = 0;
    for (int32_t b = it.next(); b != icu::BreakIterator::DONE; b = it.next()) {
        // ICU counts in UTF-16 units, while Render counts code points. Counting only the stretch
        // since the previous boundary avoids starting over from the beginning each time; a
        // character outside the BMP takes two units but adds one.
        position += static_cast<size_t>(u.countChar32(previous, b - previous));
        previous = b;
        if (position > 0 && position < length) out.push_back(position);
    }
    return out;
}

}  // namespace

std::vector<size_t> FontLibrary::BreakOpportunities(const std::u32string& text) {
    std::vector<size_t> out;
    if (text.size() < 2) return out;
    // An iterator holds the text it is working on, so each thread has its own. A failed creation
    // leaves null for the life of the thread, and is reported once.
    thread_local std::unique_ptr<icu::BreakIterator> lines = MakeBreakIterator(true);
    thread_local std::unique_ptr<icu::BreakIterator> words = MakeBreakIterator(false);
    if (!lines || !words) {
        for (size_t k = 1; k < text.size(); ++k) {
            char32_t prev = text[k - 1], cur = text[k];
            // Breaks after a run of spaces, never before one. "ab cd" gives only position 3.
            if ((IsSpace(prev) && !IsSpace(cur)) ||
                ((BreaksAround(prev) || BreaksAround(cur)) && !IsSpace(cur)))
                out.push_back(k);
        }
        return out;
    }
    // One UTF-16 unit or two for each code point; invalid ones become U+FFFD, still one each.
    const icu::UnicodeString u = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                                               static_cast<int32_t>(text.size()));
    // Where the line rules allow a break and a word ends: the line rules alone
    // would break Japanese between any two kana ("アクセサ" over "リー"); the
    // word dictionaries keep Thai, Chinese and Japanese words whole.
    std::vector<size_t> lineBreaks = Boundaries(*lines, u, text.size());
    std::vector<size_t> wordEnds = Boundaries(*words, u, text.size());
    // Needs both lists sorted, which Boundaries ensures by walking forward. For "ab cd" the word
    // rules give 2 and 3, the line rules give 3, and 3 remains.
    std::set_intersection(lineBreaks.begin(), lineBreaks.end(), wordEnds.begin(), wordEnds.end(),
                          std::back_inserter(out));
    return out;
}

SurfacePtr FontLibrary::Render(const std::string& text, const std::string& family, int pixelSize,
                               TextStyle style, TextAlign alignment, int wrapWidth, bool breakWords) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    if (!ttfReady_) {
        // A failure leaves ttfReady_ false, so the next Render tries again.
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text drawing is unavailable: ") + TTF_GetError());
            return nullptr;
        }
        ttfReady_ = true;
    }
    // Done before any font is fetched: clearing later would leave the pointers collected below
    // dangling.
    if (fonts_.size() > kMaxOpenFonts) Clear();

    std::vector<TTF_Font*> fonts;
    for (const Face& f : FacesFor(family, style))
        if (TTF_Font* font = Open(f, pixelSize)) fonts.push_back(font);
    if (fonts.empty()) return nullptr;

    Glyphs g;
    g.cps = DecodeUtf8(text);
    g.face.assign(g.cps.size(), -1);
    for (size_t i = 0; i < g.cps.size(); ++i) {
        char32_t c = g.cps[i];
        if (IsSpace(c) || c == '\n' || c == '\r') continue;
        // Marks stay with the face of the letter they sit on.
        if (IsMark(c) && i > 0 && g.face[i - 1] >= 0 && TTF_GlyphIsProvided32(fonts[g.face[i - 1]], c)) {
            g.face[i] = g.face[i - 1];
            continue;
        }
        // When no face has the glyph, the first one draws whatever it shows for a missing
        // character.
        g.face[i] = 0;
        for (size_t f = 0; f < fonts.size(); ++f)
            if (TTF_GlyphIsProvided32(fonts[f], c)) {
                g.face[i] = static_cast<int>(f);
                break;
            }
    }
    // Spaces join the run before them (or after them at the start).
    int last = -1;
    for (size_t i = 0; i < g.cps.size(); ++i) {
        if (g.face[i] >= 0) {
            last = g.face[i];
        } else if (last >= 0) {
            g.face[i] = last;
        }
    }
    // After the forward pass only leading entries can still be unset; this fills them from the
    // right. Text made of nothing but spaces and line breaks falls back to face 0.
    for (size_t i = g.cps.size(); i-- > 0;) {
        if (g.face[i] >= 0)
            last = g.face[i];
        else
            g.face[i] = last >= 0 ? last : 0;
    }

    // Splits by face just as the drawing below does, so wrapping decisions rest on the same run
    // widths that place the pieces.
    auto measure = [&](size_t begin, size_t end) {
        int width = 0;
        for (size_t i = begin; i < end;) {
            size_t j = i;
            std::string run;
            while (j < end && g.face[j] == g.face[i]) AppendUtf8(run, g.cps[j++]);
            int w = 0, h = 0;
            TTF_SizeUTF8(fonts[g.face[i]], run.c_str(), &w, &h);
            width += w;
            i = j;
        }
        return width;
    };

    // Lines as ranges of code points, trailing spaces left out.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t paragraph = 0;
    // Runs one step past the end so that the last paragraph is closed as well. "a\n" therefore
    // gives two lines, the second empty.
    for (size_t i = 0; i <= g.cps.size(); ++i) {
        if (i < g.cps.size() && g.cps[i] != '\n') continue;
        size_t end = i;
        if (end > paragraph && g.cps[end - 1] == '\r') --end;
        if (wrapWidth <= 0) {
            lines.push_back({paragraph, end});
        } else {
            // Cut the paragraph into pieces that may not be broken, then fill lines greedily.
            std::vector<size_t> cuts{paragraph};
            // Positions come back relative to the paragraph and are shifted to the whole text.
            for (size_t k : BreakOpportunities(std::u32string(g.cps.begin() + static_cast<long>(paragraph),
                                                              g.cps.begin() + static_cast<long>(end))))
                cuts.push_back(paragraph + k);
            cuts.push_back(end);
            size_t lineStart = paragraph;
            size_t lineEnd = paragraph;  // without trailing spaces
            auto trimmed = [&](size_t b, size_t e) {
                while (e > b && IsSpace(g.cps[e - 1])) --e;
                return e;
            };
            for (size_t c = 0; c + 1 < cuts.size(); ++c) {
                size_t pb = cuts[c], pe = cuts[c + 1];
                size_t pt = trimmed(pb, pe);
                // Adds a piece if the line still fits with it, its trailing spaces not counted.
                // With wrapWidth 100, and "one two" measuring 90 and "one two three" 150, the line
                // ends after "two" and "three" starts the next. An empty line takes its first
                // piece whatever the width, so no blank line is emitted ahead of a long word.
                if (lineEnd > lineStart && measure(lineStart, pt) > wrapWidth) {
                    lines.push_back({lineStart, lineEnd});
                    lineStart = pb;
                }
                lineEnd = pt;
                // A piece wider than the whole line is broken between letters.
                while (breakWords && lineEnd > lineStart && measure(lineStart, lineEnd) > wrapWidth) {
                    // At least one code point goes on each line, even if it alone is too wide;
                    // otherwise the loop would never advance.
                    size_t fit = lineStart + 1;
                    while (fit < lineEnd && (IsMark(g.cps[fit]) || measure(lineStart, fit + 1) <= wrapWidth))
                        ++fit;
                    while (fit < lineEnd && IsMark(g.cps[fit])) ++fit;
                    // What is left cannot be split further, so it stays on its line although it is
                    // too wide.
                    if (fit >= lineEnd) break;
                    lines.push_back({lineStart, fit});
                    lineStart = fit;
                }
            }
            lines.push_back({lineStart, lineEnd});
        }
        paragraph = i + 1;
    }

    struct Piece {
        SurfacePtr surface;
        int x = 0;
        int face = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
        int ascent = 0;
        int descent = 0;
        int skip = 0;
    };
    std::vector<Line> laid;
    const SDL_Color white{255, 255, 255, 255};
    for (auto [begin, end] : lines) {
        Line line;
        int x = 0;
        for (size_t i = begin; i < end;) {
            size_t j = i;
            std::string run;
            while (j < end && g.face[j] == g.face[i]) AppendUtf8(run, g.cps[j++]);
            TTF_Font* font = fonts[g.face[i]];
            int w = 0, h = 0;
            TTF_SizeUTF8(font, run.c_str(), &w, &h);
            Piece p;
            p.surface.reset(TTF_RenderUTF8_Blended(font, run.c_str(), white));
            p.x = x;
            p.face = g.face[i];
            if (p.surface) line.pieces.push_back(std::move(p));
            // Advances by the measured width even when a run could not be drawn, so later runs
            // keep their place.
            x += w;
            i = j;
        }
        line.width = x;
        std::vector<int> used;
        for (const Piece& p : line.pieces) used.push_back(p.face);
        // An empty line has no pieces but still needs a height, so it borrows the metrics of the
        // face at its start. After a final line break that start lies past the end, and the first
        // code point's face is used.
        if (used.empty()) used.push_back(g.face.empty() ? 0 : g.face[begin < g.face.size() ? begin : 0]);
        for (int f : used) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(fonts[f]));
            line.descent = std::max(line.descent, TTF_FontHeight(fonts[f]) - TTF_FontAscent(fonts[f]));
            line.skip = std::max(line.skip, TTF_FontLineSkip(fonts[f]));
        }
        // A drawn surface can be wider than its measured advance; the line grows to hold it so
        // that the last glyph is not cut off.
        for (const Piece& p : line.pieces) line.width = std::max(line.width, p.x + p.surface->w);
        laid.push_back(std::move(line));
    }

    int width = 0, height = 0;
    for (size_t i = 0; i < laid.size(); ++i) {
        width = std::max(width, laid[i].width);
        // Every line but the last takes its full line skip. Two lines with ascent 20, descent 6
        // and skip 28 need 28 + 26 = 54 pixels.
        height += i + 1 < laid.size() ? std::max(laid[i].skip, laid[i].ascent + laid[i].descent)
                                      : laid[i].ascent + laid[i].descent;
    }
    if (width <= 0 || height <= 0) return nullptr;

    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    // Clear white, so that blending the white glyphs in keeps their edges white.
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    // Only the remainder counts for the horizontal place: 0 is left, 1 centred, 2 right.
    int hAlign = static_cast<int>(alignment) % 3;
    int y = 0;
    for (size_t i = 0; i < laid.size(); ++i) {
        const Line& line = laid[i];
        int xOffset = hAlign == 0 ? 0 : hAlign == 1 ? (width - line.width) / 2 : width - line.width;
        for (const Piece& p : line.pieces) {
            TTF_Font* font = fonts[p.face];
            // Lines the runs up on a common baseline: in a line of ascent 25, a face with ascent
            // 20 is drawn 5 pixels lower.
            SDL_Rect dst{xOffset + p.x, y + line.ascent - TTF_FontAscent(font), p.surface->w, p.surface->h};
            SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(p.surface.get(), nullptr, out.get(), &dst);
        }
        // Has to match the step used for the height above, or the lines would not fit the surface.
        y += std::max(line.skip, line.ascent + line.descent);
    }
    return out;
}

}  // namespace engine

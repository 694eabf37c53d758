/*
 * Reads manifest.json once into a JSON tree and answers each lookup from that tree. Load comes
 * first; before it, or after it fails, lookups give empty results. Picture lookups end in Make,
 * which checks the path, works out the drawn size and shares sprites through a cache kept beside
 * the tree. Values of the wrong kind become fallbacks instead of exceptions, so a damaged manifest
 * costs single pictures or sounds and not the whole content.
 */
#include "platform/ContentManifest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

#ifndef VELUMI_ART_DIR
// A build without its own setting uses a relative folder, which depends on the working directory.
#define VELUMI_ART_DIR "art"
#endif

// Defined here so that the header needs no JSON library. The sprite cache lives with the tree, so
// a new Load starts with both empty.
struct ContentManifest::Json {
    nlohmann::json root;
    // One sprite per file and size, however many buttons show it: the
    // renderer then decodes and keeps it once.
    std::map<std::string, engine::SpriteRef> made;
};

namespace {

// A number the game needs as an int. A text, or a number no int holds, reads
// as the fallback with a log line: nlohmann would throw for the one and make
// an undefined int of the other.
int WholeNumber(const nlohmann::json& value, int fallback, const std::string& what) {
    if (value.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, and those are compared as unsigned:
        // one above the int64_t range could turn negative in a signed read and pass. 2147483647 is
        // returned, 2147483648 goes on to the warning.
        if (value.is_number_unsigned()
                ? value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
            return value.get<int>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // The conversion drops the fraction, so 12.9 reads as 12. The limits lie one outside the
        // int range for the same reason: 2147483647.5 still becomes 2147483647, while 2147483648.0
        // is refused.
        if (std::isfinite(d) && d > INT32_MIN - 1.0 && d < INT32_MAX + 1.0) return static_cast<int>(d);
    }
    // With the replace handler, dump does not throw on a text with broken UTF-8, as its strict
    // default would.
    engine::Log::Warning("The content manifest's " + what + " is not a whole number: " +
                         value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "; reading " +
                         std::to_string(fallback));
    return fallback;
}

// An object's member read as WholeNumber, the fallback when it is absent.
int WholeNumber(const nlohmann::json& object, const char* name, int fallback, const std::string& what) {
    auto it = object.find(name);
    return it == object.end() ? fallback : WholeNumber(*it, fallback, what);
}

// A path the manifest gives, inside the content folder; empty (with a log
// line) when it would lead out of it.
std::string InsideFolder(const std::string& folder, const std::string& rel) {
    // The test is on the text alone and the disk is not asked: an absolute path, an embedded zero
    // byte or two dots in a row anywhere is refused, so a name like "a..b.png" is too.
    if (rel.empty() || rel.front() == '/' || rel.find("..") != std::string::npos ||
        rel.find('\0') != std::string::npos) {
        engine::Log::Warning("A content path leaves the content folder and is ignored: " + rel);
        return {};
    }
    return (std::filesystem::path(folder) / rel).string();
}

}  // namespace

std::string ContentManifest::DefaultFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("VELUMI_ART_DIR"); env && *env) return env;
    return VELUMI_ART_DIR;
}

bool ContentManifest::Load(const std::string& folder) {
    folder_ = folder;
    loaded_ = false;
    // The old tree goes before the new file is read, so a failed reload leaves no earlier content
    // behind.
    json_ = std::make_shared<Json>();
    const std::string path = (std::filesystem::path(folder) / "manifest.json").string();
    std::string reason;
    bool missing = false;
    auto bytes = engine::Files::ReadFile(path, engine::Files::kManifestLimit, &reason, &missing);
    if (!bytes) {
        engine::Log::Error(missing ? "The content folder has no manifest: " + path
                                   : "The content manifest cannot be read: " + path + ": " + reason);
        return false;
    }
    try {
        json_->root = nlohmann::json::parse(bytes->begin(), bytes->end());
    } catch (const std::exception& e) {
        engine::Log::Error("The content manifest cannot be read: " + std::string(e.what()));
        // An empty object keeps the later lookups valid: they find no field and return their empty
        // results.
        json_->root = nlohmann::json::object();
        return false;
    }
    if (!json_->root.is_object()) {
        engine::Log::Error("The content manifest is not an object");
        json_->root = nlohmann::json::object();
        return false;
    }
    loaded_ = true;
    return true;
}

namespace {

// The "bounds" of a picture entry ([x, y, w, h] in the file's pixels), scaled
// to the size the game draws it at. Absent, or not inside the picture (with a
// log line): unknown, and found from the pixels when they are needed.
std::optional<engine::PixelRect> VisiblePart(const nlohmann::json& entry, const std::string& rel, int w,
                                             int h, int drawnW, int drawnH) {
    auto it = entry.find("bounds");
    if (it == entry.end()) return std::nullopt;
    const nlohmann::json& b = *it;
    auto whole = [](const nlohmann::json& v) { return v.is_number_integer() && !v.is_number_float(); };
    if (!b.is_array() || b.size() != 4 || !std::all_of(b.begin(), b.end(), whole)) {
        engine::Log::Warning("The bounds of " + rel +
                             " are not four whole numbers; they are found from its pixels");
        return std::nullopt;
    }
    const int64_t x = b[0].get<int64_t>(), y = b[1].get<int64_t>(), bw = b[2].get<int64_t>(),
                  bh = b[3].get<int64_t>();
    if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > w || y + bh > h) {
        engine::Log::Warning("The bounds of " + rel + " do not fit in its " + std::to_string(w) + " x " +
                             std::to_string(h) + " pixels; they are found from its pixels");
        return std::nullopt;
    }
    // An empty rectangle is a known answer, unlike nullopt. It returns before the scaling, whose
    // minimum of 1 would turn it into a visible pixel.
    if (bw == 0 || bh == 0) return engine::PixelRect{};  // wholly transparent
    engine::PixelRect r{static_cast<int>(x), static_cast<int>(y), static_cast<int>(bw), static_cast<int>(bh)};
    if (drawnW == w && drawnH == h) return r;
    // The same rounding as bounds found from the pixels of a picture drawn at another size.
    const float sx = static_cast<float>(drawnW) / static_cast<float>(w);
    const float sy = static_cast<float>(drawnH) / static_cast<float>(h);
    // The corner is cut down and the size rounded, with at least one pixel kept. For a 100 x 50
    // picture drawn at 50 x 25, bounds of [11, 5, 21, 9] become 5, 2, 11, 5.
    return engine::PixelRect{static_cast<int>(static_cast<float>(r.x) * sx),
                             static_cast<int>(static_cast<float>(r.y) * sy),
                             std::max(1, static_cast<int>(static_cast<float>(r.w) * sx + 0.5f)),
                             std::max(1, static_cast<int>(static_cast<float>(r.h) * sy + 0.5f))};
}

}  // namespace

// The entry must point to a nlohmann::json; it is passed as void so that the header need not name
// the type. Null comes back for an entry without a text path or with a path that InsideFolder
// refuses.
engine::SpriteRef ContentManifest::Make(const void* entryPtr, float unitScale) const {
    const auto& entry = *static_cast<const nlohmann::json*>(entryPtr);
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) return nullptr;
    std::string rel = entry["path"].get<std::string>();
    std::string path = InsideFolder(folder_, rel);
    if (path.empty()) return nullptr;
    int w = WholeNumber(entry, "w", 0, "width of " + rel), h = WholeNumber(entry, "h", 0, "height of " + rel);
    // Halves round away from zero: a width of 101 at a scale of 0.5 is 50.5 and becomes 51.
    int sw = static_cast<int>(std::lround(w * unitScale));
    int sh = static_cast<int>(std::lround(h * unitScale));
    // The key joins path and drawn size, so the same file at two scales gives two sprites. The
    // reference points into the map, and filling it below stores the sprite for the next caller.
    engine::SpriteRef& made = json_->made[path + '\x1f' + std::to_string(sw) + 'x' + std::to_string(sh)];
    if (!made)
        made = engine::Sprite::FromFile(
            rel, path, sw, sh, w > 0 && h > 0 ? VisiblePart(entry, rel, w, h, sw, sh) : std::nullopt);
    return made;
}

std::vector<engine::SpriteRef> ContentManifest::Pictures(const std::string& field, float unitScale) const {
    std::vector<engine::SpriteRef> out;
    // The contains test has to come before the [] below: on a tree that is not const, [] would add
    // a missing field as null. The warning waits for loaded_ because a failed Load has already
    // logged its own error.
    if (!json_ || !json_->root.contains(field)) {
        if (loaded_) engine::Log::Warning("The content manifest has no " + field);
        return out;
    }
    const auto& list = json_->root[field];
    if (!list.is_array()) return out;
    out.reserve(list.size());
    // A bad entry stays in the list as null, so that positions still match the manifest, which
    // SpecialKey also indexes.
    for (const auto& entry : list) out.push_back(Make(&entry, unitScale));
    return out;
}

std::vector<std::vector<engine::SpriteRef>> ContentManifest::PictureLists(const std::string& field) const {
    std::vector<std::vector<engine::SpriteRef>> out;
    if (!json_ || !json_->root.contains(field) || !json_->root[field].is_array()) {
        if (loaded_) engine::Log::Warning("The content manifest has no " + field);
        return out;
    }
    for (const auto& list : json_->root[field]) {
        std::vector<engine::SpriteRef> inner;
        if (list.is_array())
            for (const auto& entry : list) inner.push_back(Make(&entry, 1));
        // An inner value that is not a list becomes an empty list, which keeps the later lists at
        // their index.
        out.push_back(std::move(inner));
    }
    return out;
}

// Walks one object deeper for each part between slashes: "ui/tab" looks up "ui" in the root and
// then "tab" inside it. A missing step gives null without a log line.
engine::SpriteRef ContentManifest::Picture(const std::string& field) const {
    if (!json_) return nullptr;
    const nlohmann::json* node = &json_->root;
    size_t start = 0;
    while (start <= field.size()) {
        size_t slash = field.find('/', start);
        std::string part =
            field.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!node->is_object() || !node->contains(part)) return nullptr;
        node = &(*node)[part];
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return Make(node, 1);
}

engine::Vec2 ContentManifest::Position(const std::string& field) const {
    if (!json_ || !json_->root.contains(field)) return {};
    const auto& v = json_->root[field];
    // Elements after the second are ignored; anything less than two numbers reads as the default
    // position.
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return {};
    return {v[0].get<float>(), v[1].get<float>()};
}

std::vector<std::array<int, 3>> ContentManifest::Colors(const std::string& field) const {
    std::vector<std::array<int, 3>> out;
    if (!json_ || !json_->root.contains(field) || !json_->root[field].is_array()) return out;
    for (const auto& c : json_->root[field]) {
        // White is the fallback, for a whole entry or for one component: [12, "x", 40] reads as
        // 12, 255, 40. The entry is kept either way, so the indexes hold.
        std::array<int, 3> rgb{255, 255, 255};
        if (c.is_array() && c.size() >= 3)
            for (int i = 0; i < 3; ++i)
                rgb[i] = c[i].is_number() ? WholeNumber(c[i], 255, "colour in " + field) : 255;
        out.push_back(rgb);
    }
    return out;
}

ContentManifest::Sound ContentManifest::SoundNamed(const std::string& name) const {
    // Without a usable path the whole result is empty; a bad length alone only sets the seconds to
    // 0.
    if (!json_ || !json_->root.contains("sounds")) return {};
    const auto& sounds = json_->root["sounds"];
    if (!sounds.is_object() || !sounds.contains(name)) return {};
    const auto& s = sounds[name];
    if (!s.is_object() || !s.contains("path") || !s["path"].is_string()) return {};
    std::string path = InsideFolder(folder_, s["path"].get<std::string>());
    if (path.empty()) return {};
    auto seconds = s.find("seconds");
    double length = 0;
    if (seconds != s.end() && seconds->is_number())
        length = seconds->get<double>();
    else if (seconds != s.end())
        engine::Log::Warning("The content manifest's length of the sound " + name +
                             " is not a number; reading 0");
    return {path, length};
}

std::string ContentManifest::SpecialKey(const std::string& field, int index) const {
    if (!json_ || !json_->root.contains(field)) return "";
    const auto& list = json_->root[field];
    // An index outside the list gives an empty key, the same as an entry without the mark.
    if (!list.is_array() || index < 0 || index >= static_cast<int>(list.size())) return "";
    const auto& e = list[index];
    return e.is_object() && e.contains("special") && e["special"].is_string()
               ? e["special"].get<std::string>()
               : "";
}

int ContentManifest::Border(const std::string& uiName) const {
    if (!json_ || !json_->root.contains("ui")) return 0;
    const auto& ui = json_->root["ui"];
    // contains is false on anything but an object, so a "ui" field of another kind also gives 0.
    if (!ui.contains(uiName) || !ui[uiName].is_object()) return 0;
    return WholeNumber(ui[uiName], "border", 0, "border of ui/" + uiName);
}

// velumi_artgen OUT_DIR     draws every placeholder picture and sound into OUT_DIR
// velumi_artgen --check DIR checks that DIR holds a complete, consistent set
// velumi_artgen --preview DIR OUT.png dresses sample characters from DIR
#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "Art.h"
#include "Body.h"
#include "character/CatalogueTables.h"
#include "character/CharacterTables.h"

namespace fs = std::filesystem;
using artgen::Json;

namespace {

// Drawing threads: the cores this process may use (a build under taskset or
// in a container gets fewer than the machine has), fewer when VELUMI_JOBS asks.
unsigned DrawingThreads() {
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) n = std::max(1, CPU_COUNT(&set));
    if (const char* jobs = std::getenv("VELUMI_JOBS")) {
        char* end = nullptr;
        long asked = std::strtol(jobs, &end, 10);
        if (end != jobs && *end == '\0' && asked > 0) n = std::min<unsigned>(n, static_cast<unsigned>(asked));
    }
    return std::min(n, 16u);
}

bool writeWav(const fs::path& path, const std::vector<int16_t>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.put(char(v & 0xff));
        out.put(char(v >> 8));
    };
    uint32_t bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int16_t s : samples) u16(uint16_t(s));
    return bool(out);
}

// A track lasts 30 to 90 seconds, and its end runs into its start with no
// bigger step than the music takes anywhere inside it: a step out of the
// ordinary at the seam would be heard as a click every time it loops.
template <class Fail>
void checkMusic(const fs::path& path, const std::string& name, Fail& fail) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t kHeader = 44;
    if (bytes.size() < kHeader + 4) return fail(name + ": too short to be music");
    std::vector<int16_t> samples((bytes.size() - kHeader) / 2);
    std::memcpy(samples.data(), bytes.data() + kHeader, samples.size() * 2);
    uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + 24, 4);
    double seconds = rate ? double(samples.size()) / rate : 0;
    if (seconds < 30 || seconds > 90) fail(name + ": lasts " + std::to_string(seconds) + " s, not 30 to 90");
    int largest = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    if (std::abs(samples.front() - samples.back()) > largest) fail(name + ": clicks where it loops");
}

// The part of a drawn picture that shows, as [x, y, w, h] in its pixels
// ([0, 0, 0, 0] when nothing does): the game fits item pictures into their
// cells from it without decoding them. A pixel with an alpha below 8 is dust,
// the same rule as the game's when it has to find the bounds itself.
std::array<int, 4> visibleBounds(cairo_surface_t* surface) {
    constexpr uint32_t kVisibleAlpha = 8;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; data && y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) < kVisibleAlpha) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Every picture entry of the manifest gets the bounds of its file.
void addBounds(Json& j, const std::map<std::string, std::array<int, 4>>& bounds) {
    if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        if (auto it = bounds.find(j["path"].get<std::string>()); it != bounds.end()) j["bounds"] = it->second;
        return;
    }
    if (j.is_object() || j.is_array())
        for (auto& child : j) addBounds(child, bounds);
}

Json buildManifest(artgen::ArtBook& book) {
    Json m;
    m["version"] = 1;
    m["bodyPosition"] = {artgen::body::kBodyCx, artgen::body::kBodyCy};
    m["eyeBGPosition"] = {0, artgen::body::kEyeBgCy};
    artgen::addFace(book, m);
    artgen::addHair(book, m);
    artgen::addCloth(book, m);
    artgen::addAccessories(book, m);
    artgen::addStudio(book, m);
    artgen::addUi(book, m);
    artgen::addPanelSlices(book, m);
    artgen::addShell(book, m);
    artgen::addStudioUi(book, m);
    artgen::addSounds(book, m);
    artgen::addUndo(book, m);
    m["specialItems"] = artgen::specialItems();
    return m;
}

int generate(const fs::path& out) {
    auto start = std::chrono::steady_clock::now();
    artgen::ArtBook book;
    Json manifest = buildManifest(book);

    std::set<fs::path> dirs;
    for (const auto& p : book.pictures()) dirs.insert((out / p.path).parent_path());
    for (const auto& s : book.sounds()) dirs.insert((out / s.path).parent_path());
    for (const auto& d : dirs) fs::create_directories(d);

    const auto& jobs = book.pictures();
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::vector<std::array<int, 4>> bounds(jobs.size());
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const auto& job = jobs[i];
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.w, job.h);
            cairo_t* cr = cairo_create(surface);
            job.draw(cr);
            cairo_destroy(cr);
            bounds[i] = visibleBounds(surface);
            if (cairo_surface_write_to_png(surface, (out / job.path).c_str()) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "artgen: cannot write %s\n", job.path.c_str());
                ++failures;
            }
            cairo_surface_destroy(surface);
        }
    };
    unsigned n = DrawingThreads();
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (const auto& s : book.sounds())
        if (!writeWav(out / s.path, s.samples, s.rate)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", s.path.c_str());
            ++failures;
        }
    for (auto& t : threads) t.join();
    if (failures > 0) return 1;
    std::map<std::string, std::array<int, 4>> byPath;
    for (size_t i = 0; i < jobs.size(); ++i) byPath[jobs[i].path] = bounds[i];
    addBounds(manifest, byPath);

    // Written last: the build treats the manifest as the sign that the art is complete.
    std::ofstream(out / "manifest.json") << manifest.dump(1) << "\n";
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu pictures, %zu sounds in %.2f s on %u threads\n", jobs.size(),
                book.sounds().size(), seconds, n);
    return 0;
}

// Walks the manifest: every picture must exist with the size it claims, every
// sound must be a WAV file, and the tables must be as long as the game expects.
int check(const fs::path& dir) {
    std::ifstream in(dir / "manifest.json");
    if (!in) {
        std::fprintf(stderr, "check: no manifest.json in %s\n", dir.c_str());
        return 1;
    }
    Json m = Json::parse(in, nullptr, false);
    if (m.is_discarded()) {
        std::fprintf(stderr, "check: manifest.json is not valid JSON\n");
        return 1;
    }
    int errors = 0;
    auto fail = [&](const std::string& what) {
        if (errors++ < 20) std::fprintf(stderr, "check: %s\n", what.c_str());
    };
    size_t pictures = 0;
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& j, const std::string& where) {
        if (j.is_object() && j.contains("path")) {
            std::string path = j["path"];
            fs::path full = dir / path;
            if (!fs::exists(full)) return fail(where + ": missing " + path);
            if (full.extension() == ".png") {
                ++pictures;
                cairo_surface_t* s = cairo_image_surface_create_from_png(full.c_str());
                if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
                    fail(where + ": unreadable " + path);
                else if (cairo_image_surface_get_width(s) != j.value("w", -1) ||
                         cairo_image_surface_get_height(s) != j.value("h", -1))
                    fail(where + ": size differs from the manifest in " + path);
                else if (j.contains("bounds") && j["bounds"] != Json(visibleBounds(s)))
                    fail(where + ": bounds differ from the pixels of " + path);
                cairo_surface_destroy(s);
            } else {
                std::ifstream f(full, std::ios::binary);
                char head[12] = {};
                f.read(head, 12);
                if (std::string(head, 4) != "RIFF" || std::string(head + 8, 4) != "WAVE")
                    fail(where + ": not a WAV file " + path);
            }
            return;
        }
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), where + "." + it.key());
        else if (j.is_array())
            for (size_t i = 0; i < j.size(); ++i) walk(j[i], where + "[" + std::to_string(i) + "]");
    };
    walk(m, "manifest");

    auto atLeast = [&](const char* field, size_t n) {
        if (!m.contains(field) || !m[field].is_array() || m[field].size() < n)
            fail(std::string(field) + " needs at least " + std::to_string(n) + " entries");
    };
    // The catalogue as long as the game's tables need it; the frames and the
    // hair colour list belong to the studio and the colour buttons.
    for (const CatalogueTables::Length& row : CatalogueTables::MinimumLengths())
        atLeast(std::string(row.field).c_str(), size_t(row.entries));
    const size_t hairRecords = size_t(CatalogueTables::MinimumLength("c_HaveFrontHair").entries);
    const std::pair<const char*, size_t> studio[] = {{"sprite_HaveFrame01", 20},
                                                     {"sprite_HaveFrame02", 20},
                                                     {"sprite_HaveFrame03", 20},
                                                     {"hairColors", hairRecords}};
    for (auto [field, n] : studio) atLeast(field, n);
    if (errors == 0) {
        for (const CatalogueTables::Length& row : CatalogueTables::MinimumLengths()) {
            if (row.perRecord == 0) continue;
            const std::string field(row.field);
            for (size_t r = 0; r < size_t(row.entries); ++r)
                if (m[field][r].size() < size_t(row.perRecord))
                    fail(field + "[" + std::to_string(r) + "] needs " + std::to_string(row.perRecord) +
                         " items");
        }
        // Closed eyes never blink; every other eye line needs its two blink frames.
        for (int i = 1; i < int(m["c_HaveEyeLine"].size()); ++i) {
            size_t frames = m["c_HaveEyeLine"][i].size();
            if (CharacterTables::IsClosedEyeLine(i) ? frames != 1 : frames < 3)
                fail("eye line " + std::to_string(i) + " has " + std::to_string(frames) + " frames");
        }
        for (const char* key : {"bodyPosition", "eyeBGPosition", "ui", "sounds"})
            if (!m.contains(key)) fail(std::string("missing ") + key);
        for (const char* s : {"click", "click2", "shutter", "bgm_01", "bgm_02", "bgm_03"})
            if (!m["sounds"].contains(s)) fail(std::string("missing sound ") + s);
        for (const char* s : {"bgm_01", "bgm_02", "bgm_03"})
            if (m["sounds"].contains(s)) checkMusic(dir / m["sounds"][s].value("path", ""), s, fail);
    }
    if (errors > 0) {
        std::fprintf(stderr, "check: %d problem(s)\n", errors);
        return 1;
    }
    std::printf("check: %zu pictures fine\n", pictures);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check") return check(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--preview") return artgen::preview(argv[2], argv[3]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velumi_artgen OUT_DIR | --check DIR | --preview DIR OUT.png\n");
        return 2;
    }
    try {
        return generate(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}

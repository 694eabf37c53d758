#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's few dealings with the file system, so that the game never
// touches it itself.
class Files {
public:
    // Where captures go: $XDG_PICTURES_DIR/Velumi, else ~/Pictures/Velumi.
    static std::string PicturesDir();
    // The game's cache: $XDG_CACHE_HOME/velumi, else ~/.cache/velumi.
    static std::string CacheDir();
    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureDir(const std::string& dir);
    // dir/name for a plain file name; empty when the name is empty, ".", ".."
    // or holds a separator, so a name made from outside input cannot leave dir.
    static std::string PathIn(const std::string& dir, std::string_view name);
    // Writes through a temporary file, synced and renamed, so a reader never
    // sees half a file. A target that exists and is not a regular file (a
    // folder, a device) is refused and left as it is.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
    // Writes a new file stem + ext in dir that never replaces one already
    // there: when the name is taken the next free of stem_2, stem_3, ...
    // is used. The bytes go to a temporary file first, synced, and are linked
    // under the name only when whole. Returns the path, or empty with the
    // reason (the system's words) in `reason`.
    static std::string WriteNewFile(const std::string& dir, const std::string& stem, const std::string& ext,
                                    const std::vector<uint8_t>& bytes, std::string* reason = nullptr);

    // How much the game reads of each kind of file at the most: enough for
    // any real one, and a device or a runaway file cannot eat the memory.
    static constexpr size_t kScriptLimit = 16u << 20;
    static constexpr size_t kManifestLimit = 16u << 20;
    static constexpr size_t kPictureLimit = 64u << 20;
    static constexpr size_t kSoundLimit = 64u << 20;

    // The whole file, or nothing with the reason in `reason` (the system's
    // own words, "Is a directory", or that it is larger than `limit`).
    // `missing` is set when the file does not exist.
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, size_t limit,
                                                        std::string* reason = nullptr,
                                                        bool* missing = nullptr);
    static bool Exists(const std::string& path);
};

}  // namespace engine

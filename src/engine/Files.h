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
    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureDir(const std::string& dir);
    // dir/name for a plain file name; empty when the name is empty, ".", ".."
    // or holds a separator, so a name made from outside input cannot leave dir.
    static std::string PathIn(const std::string& dir, std::string_view name);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
    static bool Exists(const std::string& path);
};

}  // namespace engine

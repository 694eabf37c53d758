#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CaptureImage.h"

namespace engine {

// International text chunks (iTXt) in PNG files: the game writes a few into
// its pictures and reads one back out of a picture it is handed.
class PngText {
public:
    // Puts one uncompressed iTXt chunk per entry right after the header, where
    // every reader meets them before the picture data. False, with the picture
    // left as it was, when it is not a PNG or a keyword is not a valid one
    // (1 to 79 printable Latin-1 characters, no leading, trailing or double
    // spaces).
    static bool Insert(std::vector<uint8_t>& png, std::span<const PngTextEntry> entries);

    enum class Status { Found, Missing, Damaged };
    struct Result {
        Status status = Status::Missing;
        std::string text;
        // Why a picture is damaged or has no text, for the log.
        std::string reason;
    };
    // The text of the first iTXt chunk with this keyword. A file that is not a
    // PNG, or whose chunks up to that one do not hold together (a length past
    // the end, a checksum that does not match), is Damaged; so is the chunk
    // when it is not UTF-8 or its text (inflated, if it is compressed) is
    // longer than `limit` bytes. Missing when the picture has no such chunk.
    static Result Find(std::span<const uint8_t> png, std::string_view keyword, size_t limit);

    static bool IsPng(std::span<const uint8_t> bytes);
    static bool ValidKeyword(std::string_view keyword);
};

}  // namespace engine

// Utility's text operations on text from outside (names typed by the player,
// numbers and Base64 from a server). Only the exceptions they document may
// come out: std::invalid_argument and std::out_of_range. Anything else,
// another exception included, stops the run.
//
// Input: the first byte picks the length argument of StringCut and CheckByte
// (as a signed byte) and the encoding of Base64Decoding; the rest is the text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/Log.h"
#include "util/Utility.h"

namespace {

template <typename Fn>
void Documented(Fn&& fn) {
    try {
        fn();
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
}

constexpr std::array<const char*, 4> kEncodings = {"UTF-8", "EUC-KR", "Shift_JIS", "UTF-16LE"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    if (size == 0) return 0;
    const int length = static_cast<int8_t>(data[0]);
    const char* encoding = kEncodings[data[0] % kEncodings.size()];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    Documented([&] { Utility::Base64Decoding(text); });
    Documented([&] { Utility::Base64Decoding(text, encoding); });
    Documented([&] { Utility::SetComma(text); });
    Documented([&] { Utility::GetChangeString(text); });
    for (int type = 0; type <= 11; ++type) Utility::IsRegexMatch(type, text);
    Utility::CheckByte(text, length);
    Utility::StringCut(text, length);
    engine::Log::ClearCaptured();
    return 0;
}

/*
 * Gathers helpers for text cutting, input checks, number display, chance draws, hashing, Base64
 * and object lookup. Text is taken as UTF-8, and one shared walker keeps the cutting functions
 * from splitting a character. Bad input is met in two ways: cutting and pattern checks return a
 * result anyway, while number parsing and Base64 decoding throw. Compiled patterns and the number
 * formatter are kept between calls, since building them is costly next to using them.
 */
#include "util/Utility.h"

#include <openssl/evp.h>
#include <unicode/localpointer.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/regex.h>
#include <unicode/ucnv.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/World.h"

namespace {

// Byte length of each character of a UTF-8 text, in order. A stray byte that
// starts no valid sequence counts as one character of one byte.
template <typename Fn>
void ForEachCharacter(std::string_view text, Fn&& fn) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        // U8_NEXT moves i past the whole character and sets c to a negative value for an
        // ill-formed sequence. The callback gets start, byte length and code point, and returns
        // false to stop the walk.
        U8_NEXT(bytes, i, length, c);
        if (!fn(static_cast<size_t>(start), static_cast<size_t>(i - start), c)) return;
    }
}

// Counts code points, so a letter followed by a separate combining mark counts as two.
size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    ForEachCharacter(text, [&](size_t, size_t, UChar32) {
        ++count;
        return true;
    });
    return count;
}

// Kept exactly as the name and mail fields have always checked them.
constexpr std::array<const char*, 10> kPatterns = {
    R"(^[0-9]*$)",
    R"(^[a-zA-Z]*$)",
    R"(^[가-힣]*$)",
    R"(^[a-zA-Z0-9]*$)",
    R"(^[a-zA-Z0-9ㄱ-힣]*$)",
    R"(^[a-zA-Z0-9ㄱ-힣@.]*$)",
    R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,4}$)",
    R"(^[0-9-]*$)",
    R"(^[a-zA-Z0-9\{\}\[\]\/?.,;:|\)*~`!^\-_+<>@\#$%^\\\=\(\)]*$)",
    // Found anywhere in the text, "[a-zA-Z0-9]*[\u0600-\u06FF]" matches just
    // where an Arabic letter stands; the run before it only made the search
    // retry from every position, slower with the square of the length.
    R"([\u0600-\u06FF])",
};

struct UTextCloser {
    void operator()(UText* text) const { utext_close(text); }
};
using UTextPtr = std::unique_ptr<UText, UTextCloser>;

// The UText refers to the caller's bytes without copying them, so the text must outlive the
// returned handle.
UTextPtr OpenUtf8(std::string_view text, UErrorCode& status) {
    return UTextPtr(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
}

// Types count from 1, and the caller must have checked the range. The patterns are compiled
// together on the first call and shared from then on; the result is owned here and is null for a
// pattern that did not compile.
const icu::RegexPattern* Pattern(int type) {
    static const auto compiled = [] {
        std::array<std::unique_ptr<icu::RegexPattern>, kPatterns.size()> patterns;
        for (size_t i = 0; i < kPatterns.size(); ++i) {
            UErrorCode status = U_ZERO_ERROR;
            UParseError parseError;
            UTextPtr source = OpenUtf8(kPatterns[i], status);
            if (U_SUCCESS(status))
                patterns[i].reset(icu::RegexPattern::compile(source.get(), 0, parseError, status));
            if (U_FAILURE(status)) {
                engine::Log::Error("Input pattern " + std::to_string(i + 1) +
                                   " does not compile: " + u_errorName(status));
                // One bad pattern is logged and left null, so the other types keep working.
                patterns[i].reset();
            }
        }
        return patterns;
    }();
    return compiled[static_cast<size_t>(type - 1)].get();
}

const icu::number::LocalizedNumberFormatter& GroupingFormatter() {
    // Rebuilt when the locale changes, e.g. after the player picks a language.
    static std::string localeName;
    static icu::number::LocalizedNumberFormatter formatter;
    const icu::Locale& locale = icu::Locale::getDefault();
    if (localeName != locale.getName()) {
        localeName = locale.getName();
        // This grouping mode separates from 1000 up even in locales that usually leave four-digit
        // numbers unseparated.
        formatter = icu::number::NumberFormatter::withLocale(locale)
                        .grouping(UNUM_GROUPING_ON_ALIGNED)
                        .precision(icu::number::Precision::integer());
    }
    return formatter;
}

// ASCII digits only, with no sign; an empty text is refused, so callers may go on to parse without
// checking for it.
bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Expects text made of digits. A value too large for int would leave 0, but the callers here pass
// at most four digits.
int ParseDigits(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return out;
}

// Converts between UTF-8 and another ICU encoding, either way.
std::string Convert(std::string_view text, const char* to, const char* from) {
    UErrorCode status = U_ZERO_ERROR;
    // Four bytes out per byte in, plus a little room, is a first guess that usually avoids a
    // second pass.
    std::string out(text.size() * 4 + 16, '\0');
    int32_t length = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                  static_cast<int32_t>(text.size()), &status);
    // On overflow ICU still returns the length it needs, so one retry with that size, plus one for
    // the terminator, is enough.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.resize(static_cast<size_t>(length) + 1);
        length = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), text.data(),
                              static_cast<int32_t>(text.size()), &status);
    }
    if (U_FAILURE(status))
        throw std::invalid_argument(std::string("Cannot convert text from ") + from + " to " + to + ": " +
                                    u_errorName(status));
    // Drops the unused tail of the buffer, which would otherwise stay in the string as zero bytes.
    out.resize(static_cast<size_t>(length));
    return out;
}

std::string ToBase64(std::string_view bytes) {
    // Four letters for every three bytes begun, plus one for the terminating zero EVP_EncodeBlock
    // writes: 5 bytes need 8 + 1. The resize below removes that zero again.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(length));
    return out;
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// OpenSSL's block decoder accepts stray characters and misplaced padding, so
// the text is checked here first: letters in groups of four, padding only at
// the end. Blanks and line breaks between letters are allowed.
std::string FromBase64(std::string_view text) {
    std::string letters;
    letters.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') letters.push_back(c);
    // Counted after the blanks are gone, so wrapped text passes while unpadded text is refused.
    if (letters.size() % 4 != 0)
        throw std::invalid_argument("Not a Base64 text: its length is not whole groups");
    size_t padding = 0;
    if (!letters.empty() && letters.back() == '=') ++padding;
    // Tested independently of the last letter. For "ab=c" this counts one, and the loop below
    // still reaches the '=' at index 2 and throws.
    if (letters.size() >= 2 && letters[letters.size() - 2] == '=') ++padding;
    for (size_t i = 0; i < letters.size() - padding; ++i)
        if (!IsBase64Letter(letters[i]))
            throw std::invalid_argument("Not a Base64 text: unexpected character");
    if (letters.empty()) return {};
    std::string out(letters.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                       reinterpret_cast<const unsigned char*>(letters.data()),
                                       static_cast<int>(letters.size()));
    if (length < 0) throw std::invalid_argument("Not a Base64 text");
    // The decoder counts padding as zero bytes: "TQ==" yields 3, and taking off 2 leaves the
    // single real byte.
    out.resize(static_cast<size_t>(length) - padding);
    return out;
}

// 1 to 100 from the game's random source; a program without a running world
// (tools, benchmarks) gets its own generator.
int DrawPercent() {
    if (engine::World::HasCurrent()) return engine::Random::Range(1, 101);
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, 100)(generator);
}

void CollectByName(const engine::Object* parent, std::string_view name, std::vector<engine::Object*>& out,
                   bool firstOnly) {
    // Goes depth first, a child before its own descendants; the parent itself is not tested. With
    // firstOnly the list must start empty, because a non-empty list is the signal to stop at every
    // level.
    for (const auto& child : parent->Children()) {
        if (firstOnly && !out.empty()) return;
        if (child->Name() == name) out.push_back(child.get());
        CollectByName(child.get(), name, out, firstOnly);
    }
}

void SetHitTarget(engine::Object* object, bool on) {
    if (object == nullptr) return;
    // Objects without a Picture are left alone, and the flag is written only when it changes.
    if (auto* picture = object->GetComponent<engine::Picture>(); picture && picture->hitTarget != on)
        picture->hitTarget = on;
}

}  // namespace

std::string Utility::StringCut(std::string_view str, int num) {
    if (num < 0) {
        engine::Log::Warning("StringCut: negative length " + std::to_string(num) + ", cutting at 0");
        num = 0;
    }
    // A text that fits comes back whole, without dots.
    if (static_cast<size_t>(num) >= CharacterCount(str)) return std::string(str);
    size_t end = 0;
    int taken = 0;
    ForEachCharacter(str, [&](size_t start, size_t bytes, UChar32) {
        // Reaching the character after the last wanted one fixes the cut at its start: "abcdef"
        // with 3 gives "abc...", and with 0 only the dots remain.
        if (taken == num) {
            end = start;
            return false;
        }
        ++taken;
        end = start + bytes;
        return true;
    });
    return std::string(str.substr(0, end)) + "...";
}

// The limit is in bytes, but the cut falls between characters. Two Korean syllables of 3 bytes
// each with a limit of 4 keep the first one only. The dots come on top of the limit, and a
// negative limit leaves just the dots.
std::string Utility::CheckByte(std::string_view str, int iLength) {
    if (iLength >= 0 && str.size() <= static_cast<size_t>(iLength)) return std::string(str);
    size_t end = 0;
    ForEachCharacter(str, [&](size_t start, size_t bytes, UChar32) {
        if (iLength < 0 || start + bytes > static_cast<size_t>(iLength)) return false;
        end = start + bytes;
        return true;
    });
    return std::string(str.substr(0, end)) + "...";
}

bool Utility::IsRegexMatch(int type, std::string_view plainText) {
    // Empty text is refused here, although most patterns would accept it because of their '*'.
    if (type < 1 || type > static_cast<int>(kPatterns.size()) || plainText.empty()) return false;
    const icu::RegexPattern* pattern = Pattern(type);
    if (pattern == nullptr) return false;
    UErrorCode status = U_ZERO_ERROR;
    // Declared before the matcher so that it is destroyed after it; the matcher reads through it
    // during the search.
    UTextPtr input = OpenUtf8(plainText, status);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(status));
    // One check covers both opening the text and creating the matcher, before either is used.
    if (U_FAILURE(status)) return false;
    matcher->reset(input.get());
    // find looks anywhere in the text. The anchored patterns thereby test it as a whole, while the
    // Arabic one succeeds on a single letter.
    const bool found = matcher->find(status);
    return U_SUCCESS(status) && found;
}

std::string Utility::SetComma(int32_t num) {
    // The cast selects the 64-bit overload; without it this function would call itself.
    return SetComma(static_cast<int64_t>(num));
}

std::string Utility::SetComma(int64_t num) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString formatted = GroupingFormatter().formatInt(num, status).toString(status);
    if (U_FAILURE(status)) {
        engine::Log::Error(std::string("Number grouping failed: ") + u_errorName(status));
        // The plain digits are still right to show, only without separators.
        return std::to_string(num);
    }
    std::string out;
    formatted.toUTF8String(out);
    return out;
}

std::string Utility::SetComma(std::string_view num) {
    // Same leniency as the number fields: blanks around, one sign in front.
    const auto first = num.find_first_not_of(" \t\r\n");
    const auto last = num.find_last_not_of(" \t\r\n");
    std::string_view digits =
        first == std::string_view::npos ? std::string_view{} : num.substr(first, last - first + 1);
    bool negative = false;
    // Only one sign is taken off, so "+-5" or "- 5" fails the digit check below.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (!IsDigits(digits)) throw std::invalid_argument("Not a decimal integer: \"" + std::string(num) + "\"");
    // from_chars accepts a minus but no plus, so only the minus is put back. Parsing with the sign
    // attached also lets the lowest 64-bit value through, whose positive form would not fit.
    const std::string signedDigits = (negative ? "-" : "") + std::string(digits);
    int64_t value = 0;
    const auto [end, error] =
        std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    if (error != std::errc{} || end != signedDigits.data() + signedDigits.size())
        throw std::out_of_range("Number does not fit in 64 bits: \"" + std::string(num) + "\"");
    return SetComma(value);
}

// Shortens a number to at most one decimal and a letter for the groups of three digits removed.
// "1234567" loses 567, then 234, leaving 1 with two groups: 1.234 becomes "1.2B". Only the last
// group removed affects the decimal.
std::string Utility::GetChangeString(std::string_view number) {
    static constexpr std::array<const char*, 22> kUnits = {"",  "A", "B", "C", "D", "E", "F", "G",
                                                           "H", "I", "J", "K", "L", "M", "N", "O",
                                                           "P", "Q", "R", "S", "T", "U"};
    static constexpr int kMaxGroups = 9;
    if (!IsDigits(number))
        throw std::invalid_argument("Not a decimal number: \"" + std::string(number) + "\"");
    // Nine groups plus three digits make 30, so at most three digits remain in front after the
    // loop.
    if (number.size() > 3 * kMaxGroups + 3)
        throw std::invalid_argument("Number has more than 30 digits: \"" + std::string(number) + "\"");

    std::string_view rest = number;
    int groups = 0;
    int lastGroup = 0;
    while (rest.size() >= 4 && groups < kMaxGroups) {
        // Four digits modulo 1000 are simply the last three, the same ones removed on the next
        // line.
        lastGroup = ParseDigits(rest.substr(rest.size() - 4)) % 1000;
        rest.remove_suffix(3);
        ++groups;
    }
    // Up to three digits go back exactly as given, leading zeros included.
    if (groups == 0) return std::string(number);

    const float value =
        (static_cast<float>(ParseDigits(rest)) * 1000.0f + static_cast<float>(lastGroup)) / 1000.0f;
    // "#.#": the shortest decimal form of the float, rounded half away from
    // zero to one decimal, without a trailing ".0" or a leading "0".
    std::array<char, 32> shortest{};
    // Rounding works on the printed digits, not on the float's exact value. "1150" gives 1.15,
    // stored slightly lower, yet its text "1.15" still rounds up to "1.2A".
    const auto written =
        std::to_chars(shortest.data(), shortest.data() + shortest.size(), value, std::chars_format::fixed);
    std::string_view text(shortest.data(), static_cast<size_t>(written.ptr - shortest.data()));
    const auto dot = text.find('.');
    int64_t tenths = 0;
    std::from_chars(text.data(), text.data() + (dot == std::string_view::npos ? text.size() : dot), tenths);
    tenths *= 10;
    if (dot != std::string_view::npos) {
        if (dot + 1 < text.size()) tenths += text[dot + 1] - '0';
        // Working in whole tenths lets a carry run into the integer part. "999950" gives 9999
        // tenths, then 10000, shown as "1000A"; the unit does not move up.
        if (dot + 2 < text.size() && text[dot + 2] >= '5') ++tenths;
    }
    // "#" shows no digit for a zero integer part: 0.5 is ".5".
    std::string out = tenths / 10 == 0 ? std::string() : std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
    return out + kUnits[static_cast<size_t>(groups)];
}

bool Utility::bProbability(int Prob) {
    // The draw is 1 to 100, so 0 or less never succeeds and 100 or more always does.
    return DrawPercent() <= Prob;
}

std::string Utility::Md5Sum(std::string_view strToEncrypt) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    // The buffer fits the largest digest OpenSSL has; length gives the 16 bytes MD5 fills, hence
    // 32 lower-case hex digits.
    return Hex(digest.data(), length);
}

// Our texts are UTF-8 already, which is also the system's text encoding.
std::string Utility::MD5(std::string_view password) {
    return Md5Sum(password);
}

std::string Utility::EncodeTo64(std::string_view toEncode) {
    std::string ascii;
    ascii.reserve(toEncode.size());
    ForEachCharacter(toEncode, [&](size_t start, size_t bytes, UChar32 c) {
        // Each character outside ASCII becomes one '?', however many bytes it had, and so does a
        // stray byte, whose code point is negative. This loses text; Base64Encoding keeps it where
        // the chosen encoding can hold it.
        ascii.push_back(bytes == 1 && c >= 0 && c < 0x80 ? toEncode[start] : '?');
        return true;
    });
    return ToBase64(ascii);
}

std::string Utility::Base64Encoding(std::string_view EncodingText, std::string_view oEncoding) {
    // ICU needs a zero-terminated name, which a string_view does not promise.
    const std::string encoding(oEncoding);
    return ToBase64(Convert(EncodingText, encoding.c_str(), "UTF-8"));
}

std::string Utility::Base64Decoding(std::string_view DecodingText, std::string_view oEncoding) {
    const std::string encoding(oEncoding);
    // Undoes Base64Encoding in reverse order: letters to bytes, then bytes from the named encoding
    // to UTF-8. Either stage throws std::invalid_argument on failure.
    return Convert(FromBase64(DecodingText), "UTF-8", encoding.c_str());
}

// Matches come in depth-first order and exclude go itself. The pointers do not own the objects, so
// they must not be kept beyond the objects' life.
std::vector<engine::Object*> Utility::FindObjectsByName(const engine::Object* go, std::string_view name) {
    std::vector<engine::Object*> found;
    if (go != nullptr) CollectByName(go, name, found, false);
    return found;
}

// Returns the match that would come first in FindObjectsByName, without walking the rest of the
// tree.
engine::Object* Utility::FindObjectByName(const engine::Object* go, std::string_view name) {
    std::vector<engine::Object*> found;
    if (go != nullptr) CollectByName(go, name, found, true);
    return found.empty() ? nullptr : found.front();
}

engine::Object* Utility::GetChildObj(const engine::Object* obj, std::string_view name) {
    return obj != nullptr ? obj->Find(name) : nullptr;
}

// Only the picture's hit flag changes; the object stays active and visible.
void Utility::ButtonDisable(engine::Object* ToButton) {
    SetHitTarget(ToButton, false);
}

void Utility::ButtonEnable(engine::Object* ToButton) {
    SetHitTarget(ToButton, true);
}

void Utility::NullChkObjectActive(engine::Object* obj, bool active) {
    // Compares the object's own flag first, so SetActive is called only for a real change.
    if (obj != nullptr && obj->ActiveSelf() != active) obj->SetActive(active);
}

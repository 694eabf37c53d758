#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

// Text, number, digest and screen-object helpers shared by every screen.
// Texts are UTF-8; a "character" is one Unicode code point.
class Utility {
public:
    // The first num characters and "..." when the text is longer than num.
    static std::string StringCut(std::string_view str, int num);
    // The text when it fits in iLength bytes, else as many leading characters
    // as fit whole, then "...".
    static std::string CheckByte(std::string_view str, int iLength);
    // Input checks of the name and mail fields; type 1 to 10.
    static bool IsRegexMatch(int type, std::string_view plainText);

    // Thousands grouping of the current locale, no decimals.
    static std::string SetComma(int32_t num);
    static std::string SetComma(int64_t num);
    // Throws std::invalid_argument when the text is not a decimal integer and
    // std::out_of_range when it does not fit in 64 bits.
    static std::string SetComma(std::string_view num);
    // 1234567 -> "1.2B". Throws std::invalid_argument for anything but 1 to 30
    // decimal digits.
    static std::string GetChangeString(std::string_view number);
    // True with a chance of Prob percent.
    static bool bProbability(int Prob);

    // MD5 as 32 lower-case hex digits. Both throw std::runtime_error when the
    // digest cannot be computed.
    static std::string Md5Sum(std::string_view strToEncrypt);
    static std::string MD5(std::string_view password);

    // Base64 of the text's ASCII bytes; a character outside ASCII counts as '?'.
    static std::string EncodeTo64(std::string_view toEncode);
    // Base64 of the text converted to oEncoding (an ICU converter name).
    // Throw std::invalid_argument for an unknown encoding.
    static std::string Base64Encoding(std::string_view EncodingText, std::string_view oEncoding = "UTF-8");
    // Also throws std::invalid_argument when DecodingText is not Base64.
    static std::string Base64Decoding(std::string_view DecodingText, std::string_view oEncoding = "UTF-8");

    // Every descendant of go with this name, depth first (a child before its
    // own descendants). Empty without go.
    static std::vector<engine::Object*> FindObjectsByName(const engine::Object* go, std::string_view name);
    static engine::Object* FindObjectByName(const engine::Object* go, std::string_view name);
    // The object at a child path ("Panel/Title") below obj.
    static engine::Object* GetChildObj(const engine::Object* obj, std::string_view name);
    // Whether the object's picture catches the pointer.
    static void ButtonDisable(engine::Object* ToButton);
    static void ButtonEnable(engine::Object* ToButton);
    static void NullChkObjectActive(engine::Object* obj, bool active);
};

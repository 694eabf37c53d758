#include "character/CharacterSlot.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "engine/Log.h"

#include "persistence/SpriteData.h"

namespace {

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        fields.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

// Fills the fixed-length record from the text; true when every field was good.
template <size_t N>
bool DecodeFixed(std::string_view text, std::array<int, N>& out) {
    auto fields = Split(text);
    bool good = fields.size() == N;
    for (size_t i = 0; i < N; ++i) {
        if (i < fields.size() && ParseInt(fields[i], out[i])) continue;
        good = false;
    }
    return good;
}

// A list record: the empty text is no items; a bad field is left out.
bool DecodeList(std::string_view text, std::vector<int>& out) {
    out.clear();
    if (text.empty()) return true;
    bool good = true;
    for (auto field : Split(text)) {
        int value = 0;
        if (ParseInt(field, value))
            out.push_back(value);
        else
            good = false;
    }
    return good;
}

// Hair and lens colour numbers run 1 to 16.
bool ValidColour(int colour) {
    return colour >= 1 && colour <= 16;
}

}  // namespace

CharacterSlot CharacterSlot::Decode(int slot, std::string_view base, std::string_view lensColor,
                                    int hairColor, int topDepth, std::string_view acc, std::string_view etc) {
    CharacterSlot s;
    bool good = DecodeFixed(base, s.base);
    good = DecodeFixed(lensColor, s.lensColor) && good;
    good = DecodeList(acc, s.acc) && good;
    good = DecodeList(etc, s.etc) && good;
    // A colour whose guard failed reads as 0, which no colour chip gives: loaded
    // into the editor it would be kept and saved again.
    if (ValidColour(hairColor))
        s.hairColor = hairColor;
    else
        good = false;
    for (int& colour : s.lensColor) {
        if (ValidColour(colour)) continue;
        colour = CharacterSlot{}.lensColor[0];
        good = false;
    }
    s.topDepth = topDepth;
    if (!good)
        engine::Log::Warning(fmt::format(
            "Slot {} holds a damaged record; its missing or bad values are drawn as the empty slot's", slot));
    return s;
}

CharacterSlot CharacterSlot::Read(int slot) {
    return Decode(slot, SpriteData::GetPartsData(slot), SpriteData::GetLensColorData(slot),
                  SpriteData::GetHairColorData(slot), SpriteData::GetTopDepthData(slot),
                  SpriteData::GetPartsData_ACC(slot), SpriteData::GetPartsData_ETC(slot));
}

/*
 * Supplies the built-in guard texts and checks the lengths of a set of them, counted in characters
 * rather than bytes.
 */
#include "persistence/GuardSettings.h"

#include <unicode/utf8.h>

namespace {

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    // U8_FWD_1 moves i past a whole UTF-8 sequence, so a three-byte character adds 1, not 3.
    for (int32_t i = 0; i < length; ++count) U8_FWD_1(bytes, i, length);
    return count;
}

}  // namespace

GuardSettings GuardSettings::Default() {
    // Released with these; never change them.
    return GuardSettings{"vLm9#qTz2@Rw8!pKx4Ys",
                         {"hX3kP9aQ", "Zt7mW2cE", "r8NfJ5vB", "Lq4dY6sG", "u2HnT9eK"}};
}

bool GuardSettings::IsValid() const {
    if (CharacterCount(privateKey) != 20) return false;
    for (const std::string& key : keyTable)
        if (CharacterCount(key) != 8) return false;
    return true;
}

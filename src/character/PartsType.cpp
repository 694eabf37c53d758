/*
 * Turns a part category into its written name, using the enum's number as the index into a table,
 * so the names must stay in the order of the PartsType values.
 */
#include "character/PartsType.h"

const char* PartsTypeName(PartsType type) {
    static constexpr const char* kNames[kPartsTypeCount] = {
        "BODY_SKIN",       "EYELINE",     "LENS",        "BROW",        "MOUTH",       "MAKEUP",
        "FRONT_HAIR",      "BACK_HAIR",   "CLOTH_TOP",   "CLOTH_PANTS", "CLOTH_SKIRT", "CLOTH_ONEPIECE",
        "CLOTH_VEST",      "CLOTH_OUTER", "CLOTH_SOCKS", "CLOTH_SHOES", "ACC",         "ETC",
        "BACKGROUND_DECO", "BACKGROUND",  "TEXT",        "FRAME_01",    "FRAME_02",    "FRAME_03"};
    int i = static_cast<int>(type);
    // An enum can be cast from any int, hence the range test: 24 gives the empty string.
    return i >= 0 && i < kPartsTypeCount ? kNames[i] : "";
}

#pragma once

#include "persistence/KeyAccessors.h"

// The 320 save-slot keys: eight value families, each numbered 01 to 40
// (CHAR_SAVE_NAME_01 ... DEPTH_SAVE_TOP_40). Every accessor, key text and
// lookup table of the slots is generated from these two lists; the
// accessors are the common key accessors of KeyAccessors.h.
//
// VELUMI_SLOT_FAMILIES(F) calls F(prefix, storeType) once per family, in the
// order the values of a slot are listed; storeType is Int or String.
// VELUMI_SLOT_NUMBERS(X, P, T) calls X(P, T, nn) for nn = 01 ... 40.

// clang-format off
#define VELUMI_SLOT_FAMILIES(F)     \
    F(CHAR_SAVE_NAME, String)       \
    F(CHAR_SAVE_SLOT, Int)          \
    F(PARTS_BASE_SAVE, String)      \
    F(PARTS_ACC_SAVE, String)       \
    F(PARTS_ETC_SAVE, String)       \
    F(PARTS_SAVE_LENSCOLOR, String) \
    F(PARTS_SAVE_HAIRCOLOR, Int)    \
    F(DEPTH_SAVE_TOP, Int)

#define VELUMI_SLOT_NUMBERS(X, P, T) \
    X(P, T, 01) X(P, T, 02) X(P, T, 03) X(P, T, 04) X(P, T, 05) X(P, T, 06) X(P, T, 07) X(P, T, 08) \
    X(P, T, 09) X(P, T, 10) X(P, T, 11) X(P, T, 12) X(P, T, 13) X(P, T, 14) X(P, T, 15) X(P, T, 16) \
    X(P, T, 17) X(P, T, 18) X(P, T, 19) X(P, T, 20) X(P, T, 21) X(P, T, 22) X(P, T, 23) X(P, T, 24) \
    X(P, T, 25) X(P, T, 26) X(P, T, 27) X(P, T, 28) X(P, T, 29) X(P, T, 30) X(P, T, 31) X(P, T, 32) \
    X(P, T, 33) X(P, T, 34) X(P, T, 35) X(P, T, 36) X(P, T, 37) X(P, T, 38) X(P, T, 39) X(P, T, 40)

// clang-format on

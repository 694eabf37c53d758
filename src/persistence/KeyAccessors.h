#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every stored value is reached through a pair of static accessors named after
// its key: Global::BGM_CHK() reads the key "BGM_CHK", Global::BGM_CHK(1)
// writes it. A class lists its keys once, as a list macro that calls
// X(Owner, Store, KEY, Type) for each key (Type is Int or String):
//
//   #define VELUMI_GLOBAL_KEYS(X, C, S) X(C, S, NEW_PLAYER_01, Int) X(C, S, BGM_CHK, Int)
//
//   class Global {                                        // header
//       VELUMI_DECLARE_KEYS(VELUMI_GLOBAL_KEYS)
//   };
//   VELUMI_DEFINE_KEYS(VELUMI_GLOBAL_KEYS, Global, GuardedStore)  // source
//
// Store is a class with static GetInt/SetInt/GetString/SetString:
// GuardedStore for values written with their guard entries, PlainStore for
// those kept as they are. The key text is the accessor's name, so the two can
// never drift apart. The same list can be walked for other per-key code (a
// lookup by name, a table of accessors).

#define VELUMI_KEY_VALUE_Int int32_t
#define VELUMI_KEY_VALUE_String std::string
#define VELUMI_KEY_ARG_Int int32_t
#define VELUMI_KEY_ARG_String std::string_view

#define VELUMI_DECLARE_KEY(C, S, KEY, T) \
    static VELUMI_KEY_VALUE_##T KEY();   \
    static void KEY(VELUMI_KEY_ARG_##T value);

#define VELUMI_DEFINE_KEY(C, S, KEY, T)     \
    VELUMI_KEY_VALUE_##T C::KEY() {         \
        return S::Get##T(#KEY);             \
    }                                       \
    void C::KEY(VELUMI_KEY_ARG_##T value) { \
        S::Set##T(#KEY, value);             \
    }

#define VELUMI_DECLARE_KEYS(LIST) LIST(VELUMI_DECLARE_KEY, , )
#define VELUMI_DEFINE_KEYS(LIST, C, S) LIST(VELUMI_DEFINE_KEY, C, S)

#pragma once

#include <array>
#include <string>

// The texts every guarded value is checked with. They must stay the same from
// one release to the next: a value stored under other texts reads as its
// default. The app may replace them once, before the first store access.
struct GuardSettings {
    std::string privateKey;               // 20 characters
    std::array<std::string, 5> keyTable;  // 8 characters each

    static GuardSettings Default();
    // True when the texts have the lengths above.
    bool IsValid() const;
};

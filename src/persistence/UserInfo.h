#pragma once

#include <cstdint>
#include <string>

#include "engine/Singleton.h"

// Language values of this run; not stored.
class UserInfo : public engine::Singleton<UserInfo> {
public:
    // The name the text table selects a column by ("Korean", "English", ...).
    static inline std::string m_szUserLanguage;
    // SELECT_LANGUAGE as read at start; 0 follows the device language.
    static inline int32_t m_iSelectLanguageIndex = 0;

    static UserInfo* Instance() { return Singleton::Instance("UserInfo"); }
};

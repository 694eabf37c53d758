/*
 * Holds two language values that the whole program shares.
 */
#include "persistence/UserInfo.h"

std::string UserInfo::m_szUserLanguage;
int32_t UserInfo::m_iSelectLanguageIndex = 0;

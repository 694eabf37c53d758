#include "app/IntroManager.h"

#include "persistence/GuardedStore.h"

int32_t IntroManager::SELECT_LANGUAGE() {
    return GuardedStore::GetInt("SELECT_LANGUAGE");
}
void IntroManager::SELECT_LANGUAGE(int32_t value) {
    GuardedStore::SetInt("SELECT_LANGUAGE", value);
}

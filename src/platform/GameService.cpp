/*
 * Holds the one current game service, creating the fake on first use and again after SetCurrent
 * was given null.
 */
#include "platform/GameService.h"

#include "platform/FakeGameService.h"

namespace {
std::unique_ptr<GameService>& Slot() {
    static std::unique_ptr<GameService> service;
    return service;
}
}  // namespace

GameService& GameService::Current() {
    if (!Slot()) Slot() = std::make_unique<FakeGameService>();
    return *Slot();
}

void GameService::SetCurrent(std::unique_ptr<GameService> service) {
    Slot() = std::move(service);
}

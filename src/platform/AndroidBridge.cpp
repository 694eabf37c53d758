/*
 * Keeps one bridge for the whole process, made on first use; SetCurrent destroys the previous one,
 * which ends references from Current.
 */
#include "platform/AndroidBridge.h"

namespace {
std::unique_ptr<AndroidBridge>& Slot() {
    static std::unique_ptr<AndroidBridge> bridge;
    return bridge;
}
}  // namespace

AndroidBridge& AndroidBridge::Current() {
    auto& bridge = Slot();
    if (!bridge) bridge = std::make_unique<DesktopAndroidBridge>();
    return *bridge;
}

void AndroidBridge::SetCurrent(std::unique_ptr<AndroidBridge> bridge) {
    Slot() = std::move(bridge);
}

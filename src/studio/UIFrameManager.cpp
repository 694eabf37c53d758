#include "studio/UIFrameManager.h"

#include <fmt/format.h>

#include "engine/Log.h"

void UIFrameManager::SetFrame(int _frameType, int _frameIndex) {
    engine::Log::Info(fmt::format("SetFrame({}, {}): the special studio frames are not built yet", _frameType,
                                  _frameIndex));
}

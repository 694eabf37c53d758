#include "studio/UIFrameManager.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Object.h"
#include "studio/UIFrameInfo.h"

void UIFrameManager::SetFrame(int _frameType, int _frameIndex) {
    HideFrame();
    engine::Log::Info(fmt::format("SetFrame({}, {}): the special studio frames are not built yet", _frameType,
                                  _frameIndex));
}

void UIFrameManager::HideFrame() {
    for (size_t kind = 1; kind < _uiFrameInfo.size(); ++kind)
        if (UIFrameInfo* frame = _uiFrameInfo[kind].Get()) frame->GetObject()->SetActive(false);
}

#include "effects/Animation2d.h"

void Animation2d::OnEnabled() {
    // Switching the object off stops the routine, so each activation plays from the start.
    if (iAnimationType == 0)
        StartRoutine(PlayOnce());
    else if (iAnimationType == 2)
        StartRoutine(Loop());
}

void Animation2d::Show(size_t i, bool shown) {
    if (i >= g_AnimationImage.size()) return;
    if (engine::Object* frame = g_AnimationImage[i].Get()) frame->SetActive(shown);
}

engine::Routine Animation2d::PlayOnce() {
    co_await engine::Wait(fStartDelay);
    // The frames are left as the layout has them until each one's turn comes.
    for (size_t i = 0; i < g_AnimationImage.size(); ++i) {
        if (i > 0) Show(i - 1, false);
        Show(i, true);
        co_await engine::Wait(fAnimationGapTime);
    }
    if (!g_AnimationImage.empty()) Show(g_AnimationImage.size() - 1, false);
}

engine::Routine Animation2d::Loop() {
    if (g_AnimationImage.empty()) co_return;
    for (size_t i = 0; i < g_AnimationImage.size(); ++i) Show(i, false);
    size_t current = 0;
    Show(current, true);
    for (;;) {
        co_await engine::Wait(fAnimationGapTime);
        Show(current, false);
        current = (current + 1) % g_AnimationImage.size();
        Show(current, true);
    }
}

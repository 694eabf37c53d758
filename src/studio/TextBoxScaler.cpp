/*
 * Turns the travel of a corner handle into the size of a text box. A drag opens an undo step,
 * records the handle position and box size, then moves the handle and recomputes the size on each
 * event; the drag end or disabling closes the step. The size comes from the recorded start plus
 * the total travel, not from adding up small moves, so the recorded pair must belong together. The
 * per-frame update brings a handle that went past its limits back to them.
 */
#include "studio/TextBoxScaler.h"

#include <algorithm>

#include "app/UndoManager.h"
#include "engine/World.h"
#include "studio/StudioDrag.h"

using engine::Object;
using engine::Vec3;

void TextBoxScaler::OnCreated() {
    // The position is the picture's centre, so half the size leads to the corner: centre (100,
    // -30) with size 200 x 60 gives (0, 0).
    if (Object* box = t_textBoxImage.Get())
        topLeft_ = {box->localPosition.x - box->size.x * 0.5f, box->localPosition.y + box->size.y * 0.5f};
    RecordStart();
}

void TextBoxScaler::RecordStart() {
    ScalePointStartPos = GetObject()->localPosition;
    if (Object* box = t_textBoxImage.Get()) TextBoxImageStartSacle = {box->size.x, box->size.y, 0};
}

void TextBoxScaler::ApplySize() {
    Object* handle = GetObject();
    ScalePointCurPos = handle->localPosition - ScalePointStartPos;
    // With a start size of 200 x 60, a handle moved by (30, -10) gives 230 x 70; y falls as the
    // box grows, hence the minus below.
    float w = TextBoxImageStartSacle.x + ScalePointCurPos.x;
    float h = TextBoxImageStartSacle.y - ScalePointCurPos.y;
    if (Object* box = t_textBoxImage.Get()) {
        box->size = {w, h};
        box->localPosition.x = topLeft_.x + w * 0.5f;
        box->localPosition.y = topLeft_.y - h * 0.5f;
    }
    if (Object* input = t_textBoxInput.Get()) input->size = {w, h};
    if (Object* text = t_textBoxInputText.Get()) text->size = {w - 20, h};
}

void TextBoxScaler::OnUpdate() {
    Object* handle = GetObject();
    if (handle->localPosition.x < kMinX) {
        handle->localPosition.x = kMinX;
        ApplySize();
    }
    if (handle->localPosition.y > kMaxY) {
        handle->localPosition.y = kMaxY;
        ApplySize();
    }
    engine::TextInput* input = _TexBox_TextInput.Get();
    if (input && input->wasCanceled && input->interactable) input->interactable = false;
    // A touch anywhere takes the outline away; releasing on a box shows that box's again.
    if (engine::Input::PointerWentDown()) HideTextBoxImage();
}

void TextBoxScaler::OnDragBegin(const engine::PointerEvent&) {
    if (!resizeStep_) UndoManager::BeginBoardStep();
    resizeStep_ = true;
    StudioDrag::Begin(GetObject(), screenPoint, offset);
    RecordStart();
    ShowTextBoxImage();
}

void TextBoxScaler::OnDrag(const engine::PointerEvent&) {
    Object* handle = GetObject();
    // Past a limit the drag waits until OnUpdate has put the handle back on it; a handle exactly
    // on the limit may move.
    if (handle->localPosition.x < kMinX || handle->localPosition.y > kMaxY) return;
    StudioDrag::Follow(handle, screenPoint, offset);
    ApplySize();
}

void TextBoxScaler::OnDragEnd(const engine::PointerEvent&) {
    // Both ways of ending share one path, and the flag keeps EndBoardStep from running twice.
    OnDisabled();
}

void TextBoxScaler::OnDisabled() {
    if (!resizeStep_) return;
    resizeStep_ = false;
    UndoManager::EndBoardStep();
}

void TextBoxScaler::SetImagesShown(bool shown) {
    for (auto& ref : _TextBoxImage)
        if (engine::Picture* p = ref.Get()) p->SetEnabled(shown);
}

void TextBoxScaler::ShowTextBoxImage() {
    SetImagesShown(true);
}

void TextBoxScaler::HideTextBoxImage() {
    SetImagesShown(false);
}

void TextBoxScaler::SetBoxSize(float width, float height) {
    // Recording first makes the wanted change relative to the present size. With the handle at x
    // 150 and width 200, asking for 230 puts the handle at 180; asking for 100 stops it at 107, so
    // the width becomes 157.
    RecordStart();
    Object* handle = GetObject();
    handle->localPosition.x = std::max(kMinX, ScalePointStartPos.x + width - TextBoxImageStartSacle.x);
    handle->localPosition.y = std::min(kMaxY, ScalePointStartPos.y - (height - TextBoxImageStartSacle.y));
    ApplySize();
}

void TextBoxScaler::SetInputOff() {
    // The engine changes the selection only inside its own event step, never
    // while a game handler runs, so there is nothing to wait for here.
    if (engine::TextInput* input = _TexBox_TextInput.Get(); input && input->interactable)
        input->interactable = false;
}

// Size depends on all three values together. No limit is applied here; OnUpdate does that on its
// next run.
void TextBoxScaler::RestoreSize(Vec3 handle, Vec3 startPos, Vec3 startSize) {
    GetObject()->localPosition = handle;
    ScalePointStartPos = startPos;
    TextBoxImageStartSacle = startSize;
    ApplySize();
}

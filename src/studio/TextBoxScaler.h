#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "engine/TextInput.h"

// The resize handle at the lower right of a text box, and the box's outline.
// Positions are local to the text box root. The box picture grows from its
// upper left corner: right as the handle goes right, down as it goes down.
class TextBoxScaler : public engine::Component {
public:
    // The handle never stays left of this x or above this y, which bounds the smallest box.
    static constexpr float kMinX = 107.0f;
    static constexpr float kMaxY = -27.2f;

    engine::Ref<engine::Object> t_textBoxImage;      // its size is the box size
    engine::Ref<engine::Object> t_textBoxInput;      // as large as the box
    engine::Ref<engine::Object> t_textBoxInputText;  // box width - 20, box height
    engine::Ref<engine::TextInput> _TexBox_TextInput;
    engine::Vec3 screenPoint{};
    engine::Vec3 offset{};
    // Shown while the box is worked on: its frame and the handle's own picture.
    std::vector<engine::Ref<engine::Picture>> _TextBoxImage;
    engine::Vec3 ScalePointStartPos{};
    engine::Vec3 ScalePointCurPos{};
    engine::Vec3 TextBoxImageStartSacle{};

    void OnCreated() override;
    void OnUpdate() override;
    unsigned PointerHooks() const override { return engine::kDragBegin | engine::kDrag | engine::kDragEnd; }
    void OnDragBegin(const engine::PointerEvent&) override;
    void OnDrag(const engine::PointerEvent&) override;
    // A resize is one undoable step, from the grab to the release.
    void OnDragEnd(const engine::PointerEvent&) override;
    void OnDisabled() override;

    void ShowTextBoxImage();
    void HideTextBoxImage();
    // Bound in the layout to the end of an edit: typing stops until the box is tapped again.
    void SetInputOff();
    // Puts back a size kept earlier: the handle and where its last resize began.
    void RestoreSize(engine::Vec3 handle, engine::Vec3 startPos, engine::Vec3 startSize);
    // Gives the box this size, as dragging the handle there would (never below the smallest box).
    void SetBoxSize(float width, float height);

private:
    void RecordStart();
    void ApplySize();
    void SetImagesShown(bool shown);
    // The box picture's upper left corner, which stays where it is while the box is resized.
    engine::Vec2 topLeft_{};
    bool resizeStep_ = false;
};

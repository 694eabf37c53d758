/*
 * Builds the capture buttons, the notice and the shutter flash, and hands the last two to
 * GameManager, whose methods the buttons call. Only the buttons depend on the bottom camera panel;
 * the notice and the flash are built even when it is missing.
 */
#include "scenes/CaptureLayout.h"

#include "app/GameManager.h"
#include "app/LabelRows.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "effects/ImageAlpha.h"
#include "scenes/LayoutParts.h"
#include "scenes/ReferenceLayout.h"
#include "scenes/ShellLayout.h"

using engine::Object;
using engine::Vec2;
using namespace layout;

namespace {

// The label starts empty and is tied to a caption row for its text. The method pointer is copied
// into the press handler, so the handler does not depend on this call's arguments.
void CaptureButton(const char* op, Object* parent, int caption, float x, GameManager& game,
                   void (GameManager::*call)()) {
    engine::Picture* p = PictureNode(op, parent, Solid("capture_button"), {x, 0}, {200, 84}, true);
    p->color = {1, 1, 1, 0.92f};
    UI_Localization_UITEXT::On(Label("Text", p->GetObject(), "", {0, 0}, {190, 80}, 28)->GetObject(),
                               caption);
    Bind(p->GetObject(), &game, [call](GameManager& g) { (g.*call)(); });
}

}  // namespace

void CaptureLayout::Build(Object* scene, GameManager& game, UIManager& screens) {
    if (Object* bottom = screens.g_Panel_BottomCameraScene.Get()) {
        Object* content = ShellLayout::ContentOf(bottom);
        if (!content) content = bottom;
        // The x positions lie 230 apart and each button is 200 wide, which leaves 30 between
        // neighbours.
        CaptureButton("SetCaptureByCamera", content, LabelRows::kSave, -230, game,
                      &GameManager::SetCaptureByCamera);
        CaptureButton("SetCamera", content, LabelRows::kAlbum, 0, game, &GameManager::SetCamera);
        CaptureButton("SetShared", content, LabelRows::kShare, 230, game, &GameManager::SetShared);
    }

    Object* notice = Node("g_CaptureNotice", scene, {0, 0}, {640, 200});
    AddPicture(notice, Solid("notice_panel"), false, {1, 1, 1, 0.95f});
    Label("Text", notice, "", {0, 0}, {600, 180}, 26, kInk, true);
    // It starts hidden and without text; the reference stored next is how the game reaches it.
    notice->SetActive(false);
    game.g_CaptureNotice = notice;

    // Over everything, hit by nothing; it fades out and switches itself off.
    engine::Picture* flash =
        PictureNode("g_CameraShutterFade", scene, Solid("shutter_flash"), {0, 0},
                    {static_cast<float>(kLayoutWidth), static_cast<float>(kLayoutHeight)});
    auto* fade = flash->GetObject()->AddComponent<ImageAlpha>();
    fade->_image = flash;
    flash->GetObject()->SetActive(false);
    game.g_CameraShutterFade = flash->GetObject();
}

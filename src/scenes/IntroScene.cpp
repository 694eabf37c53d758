/*
 * Builds the intro scene and the objects that are kept after it. Under the Canvas root go two
 * full-size pictures, the title and a start button with its glow, which the IntroManager receives
 * in its lists. The global state, the music player, the effect players and the quit popup's host
 * are created without a parent, outside the Canvas; the first three are handed to the IntroManager
 * as well. Register only names the builder to the world.
 */
#include "scenes/IntroScene.h"

#include <string>

#include "app/BGM_Sound.h"
#include "app/Global.h"
#include "app/IntroManager.h"
#include "app/PopupManager.h"
#include "app/Sound_EffectManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "character/ButtonHide.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "platform/ContentManifest.h"
#include "scenes/ContentLoader.h"
#include "scenes/EditorLayout.h"
#include "scenes/KeysLayout.h"
#include "scenes/LayoutParts.h"

using engine::Object;

namespace {

// Text rows for the quit question and its two answers; their labels are created empty and get
// these rows through UI_Localization_UITEXT.
constexpr int kQuitRow = 20, kYesRow = 8, kNoRow = 9;
// The shade spans a landscape window's whole width too.
constexpr float kShadeWidth = 1280 * 4;

// The popup host, kept for the whole run: holding the back key asks whether to quit.
void BuildQuitHost(const ContentManifest& content) {
    Object* host = Object::Create("PopupManager");
    auto* popups = host->AddComponent<PopupManager>();
    // The shade is the popup's root: the panel and both buttons hang below it, so hiding this one
    // object hides them all. It is a hit target, so a press beside the panel lands on it.
    engine::Picture* shade = layout::PictureNode("g_UiPopup", host, layout::Solid("popup_shade"), {0, 0},
                                                 {kShadeWidth, 1280}, true);
    shade->color = {0.1f, 0.08f, 0.12f, 0.45f};
    Object* popup = shade->GetObject();
    Object* panel = layout::PanelNode("Panel", popup, content, {0, 0}, {600, 340}, true)->GetObject();
    UI_Localization_UITEXT::On(
        layout::Label("Message", panel, "", {0, 60}, {540, 150}, 30, layout::kInk, true)->GetObject(),
        kQuitRow);
    Object* ok =
        layout::PictureNode("Popup_OK", panel, content.Picture("ui/button"), {-135, -95}, {250, 72}, true)
            ->GetObject();
    UI_Localization_UITEXT::On(layout::Label("Title", ok, "", {0, 0}, {234, 64}, 24)->GetObject(), kYesRow);
    ok->AddComponent<Popup_OK>()->g_Window = popup;
    Object* no =
        layout::PictureNode("HideWindow", panel, content.Picture("ui/button"), {135, -95}, {250, 72}, true)
            ->GetObject();
    UI_Localization_UITEXT::On(layout::Label("Title", no, "", {0, 0}, {234, 64}, 24)->GetObject(), kNoRow);
    auto* hide = no->AddComponent<ButtonHide>();
    hide->g_Window = popup;
    layout::Bind(no, hide, [](ButtonHide& h) { h.HideWindow(); });
    // Has to come after the label named Message, which it finds and changes to make room for the
    // note. The question goes from y 60 and height 150 to y 85 and height 100: its top stays at
    // 135 while its bottom rises from -15 to 35, clear of the note, whose top is at 20.
    layout::AddQuitNote(panel);
    // Only the popup is switched off; its host stays active.
    popup->SetActive(false);
    popups->g_UiPopup = popup;
}

void BuildIntroScene() {
    const ContentManifest& content = ContentLoader::Manifest();

    layout::MainCamera({1, 0.93f, 0.95f, 1});

    Object* scene = Object::Create("Canvas");
    auto* intro = Object::Create("_introManager", scene)->AddComponent<IntroManager>();
    // Both pictures fill the 720 x 1280 layout at the same spot, and the index in g_IntroImage
    // matches the number in the object's and the picture's name.
    for (int i = 0; i < 2; ++i) {
        engine::Picture* image =
            layout::PictureNode(EditorLayout::EntryName("g_IntroImage", i), scene,
                                content.Picture("shell/intro_" + std::to_string(i)), {0, 0}, {720, 1280});
        intro->g_IntroImage.push_back(image->GetObject());
    }
    layout::Label("Title", scene, "Velumi", {0, 256}, {400, 120}, 72)->style = engine::TextStyle::Bold;

    // Both start objects wait hidden for the saved data.
    Object* glow = layout::PictureNode(EditorLayout::EntryName("g_GameStart", 1), scene,
                                       content.Picture("shell/start_glow"), {0, -330}, {440, 176})
                       ->GetObject();
    Object* start = layout::PictureNode("StartGame", scene, content.Picture("shell/start_button"), {0, -330},
                                        {320, 110}, true)
                        ->GetObject();
    layout::Bind(start, intro, [](IntroManager& m) { m.StartGame(); });
    // The order counts: GameBoot::PressStart takes entry 0 as the button and presses only while it
    // is active. The glow is entry 1 although it is created first, which puts it under the button.
    intro->g_GameStart = {start, glow};
    start->SetActive(false);
    glow->SetActive(false);
    KeysLayout::Build(scene, {});

    Object* global = Object::Create("g_Global");
    global->AddComponent<Global>()->_introManager = intro;
    intro->g_Global = global;

    Object* musicObject = Object::Create("g_BGNSOUND");
    auto* music = musicObject->AddComponent<BGM_Sound>();
    music->_audioSource = musicObject->AddComponent<engine::AudioSource>();
    music->_audioSource->volume = BGM_Sound::kOnVolume;
    for (const char* track : {"bgm_01", "bgm_02", "bgm_03"})
        music->_bgm_Clip.push_back(ContentLoader::Clip(track));
    intro->g_BGNSOUND = musicObject;

    Object* effects = Object::Create("g_EFFECTSOUND");
    auto* sound = effects->AddComponent<Sound_EffectManager>();
    // With kEffectPlayers at 4 the players are named Sound_Effect_0 to Sound_Effect_3.
    for (int i = 0; i < IntroScene::kEffectPlayers; ++i)
        sound->AddPlayer("Sound_Effect_" + std::to_string(i));
    sound->_ButtonBase01 = ContentLoader::Clip("click");
    sound->_ButtonBase02 = ContentLoader::Clip("click2");
    sound->_CameraShutter = ContentLoader::Clip("shutter");
    intro->g_EFFECTSOUND = effects;

    BuildQuitHost(content);
}

}  // namespace

void IntroScene::Register() {
    engine::World::RegisterScene(kName, BuildIntroScene);
}

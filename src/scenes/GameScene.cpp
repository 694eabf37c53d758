/*
 * Builds the game scene as an ordered list of steps. The first step makes the camera, the Canvas
 * root and the manager components, links them to each other and stores them in a shared record.
 * The later steps read that record and add the editor, the shell, the studios, the slots, the shop
 * and the remaining layouts under the same root. The options and keyboard layouts come last
 * because they depend on what the earlier steps have put in the scene.
 */
#include "scenes/GameScene.h"

#include <functional>
#include <memory>
#include <vector>

#include "app/GameManager.h"
#include "app/UIButtonManager.h"
#include "app/UIManager.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "rewards/UIShopManager.h"
#include "scenes/CaptureLayout.h"
#include "scenes/ContentLoader.h"
#include "scenes/EditorLayout.h"
#include "scenes/KeysLayout.h"
#include "scenes/LayoutParts.h"
#include "scenes/OptionsLayout.h"
#include "scenes/RecipeLayout.h"
#include "scenes/ServicesLayout.h"
#include "scenes/ShellLayout.h"
#include "scenes/ShopLayout.h"
#include "scenes/SlotLayout.h"
#include "scenes/StudioLayout.h"
#include "scenes/UndoLayout.h"

using engine::Object;

namespace {

// What the steps of the build hand on to the ones after.
struct Built {
    // Held as Refs because frames may pass between the step that fills them and the steps that
    // read them; each reader calls Get() at the moment it runs.
    engine::Ref<Object> scene;
    engine::Ref<SpriteManager> model;
    engine::Ref<SpriteInfo> info;
    engine::Ref<UIManager> screens;
    engine::Ref<UIButtonManager> buttons;
    engine::Ref<GameManager> game;
};

// The game scene in the steps it is built in, each about one area's layout,
// so that a start press builds it over a few frames.
std::vector<engine::World::SceneBuilder> GameSceneSteps() {
    // One record shared by the step lambdas through their copies of the pointer, so it outlives
    // this function. A repeated run of the steps uses the same record, which the first step
    // overwrites whole.
    auto built = std::make_shared<Built>();
    // Looks the manifest up when a step runs, not at registration; std::cref keeps the lambda's
    // deduced return type from making a copy.
    auto content = [] { return std::cref(ContentLoader::Manifest()); };
    return {
        [built, content] {
            layout::MainCamera({0.97f, 0.91f, 0.93f, 1});

            Object* scene = Object::Create("Canvas");

            Object* modelObject = Object::Create("_spriteManager", scene);
            auto* model = modelObject->AddComponent<SpriteManager>();
            auto* info = modelObject->AddComponent<SpriteInfo>();
            // These links run both ways, so each pair is joined only once both components exist.
            info->_spriteManager = model;
            model->_spriteInfo = info;
            ContentLoader::FillSpriteManager(*model, content());

            auto* screens = Object::Create("_uiManager", scene)->AddComponent<UIManager>();
            screens->_spriteManager = model;
            model->_uiManager = screens;

            auto* buttons = Object::Create("_uiButtonManager", scene)->AddComponent<UIButtonManager>();
            buttons->_spriteManager = model;
            buttons->_uiManager = screens;

            auto* game = Object::Create("_gameManager", scene)->AddComponent<GameManager>();
            game->_spriteManager = model;
            game->_uiManager = screens;
            screens->_gameManager = game;
            *built = {scene, model, info, screens, buttons, game};
        },
        [built, content] {
            EditorLayout::Build(
                built->scene.Get(), content(),
                {built->model.Get(), built->info.Get(), built->screens.Get(), built->buttons.Get()});
        },
        [built, content] {
            ShellLayout::Build(built->scene.Get(), content(),
                               {built->model.Get(), built->screens.Get(), built->game.Get()});
        },
        // Each area's layout fills its windows' and panels' Content roots here.
        [built, content] {
            StudioLayout::Build(
                built->scene.Get(), content(),
                {built->model.Get(), built->info.Get(), built->screens.Get(), built->buttons.Get()});
        },
        [built, content] {
            SlotLayout::Build(built->scene.Get(), content(), {built->model.Get(), built->screens.Get()});
        },
        [built, content] {
            Object* scene = built->scene.Get();
            UIManager& screens = *built->screens.Get();
            // The shop's roots are taken from the screen manager, and the shop manager that Build
            // returns is stored back in it.
            screens._uiShopManager = ShopLayout::Build(scene, ShopLayout::RootsOf(screens), content());
            ServicesLayout::Build(scene);
            CaptureLayout::Build(scene, *built->game.Get(), screens);
            RecipeLayout::Build(scene, content(), *built->model.Get(), screens);
            UndoLayout::Build(scene, content(), *built->model.Get(), screens);
            // Places what is already in the scene, so it has to follow the editor and the top
            // bar's menus.
            EditorLayout::FitToScreen(scene);
        },
        [built, content] {
            Object* scene = built->scene.Get();
            // Last: the options component gathers every fixed label laid out above.
            OptionsLayout::Build(scene, content());
            // Follows the options so that the focus ring is drawn over them too. Emptying the
            // record afterwards leaves the registered lambdas with no links to this scene's
            // objects.
            KeysLayout::Build(scene, {built->screens.Get(), built->game.Get(), built->model.Get()});
            *built = {};
        },
    };
}

}  // namespace

// Calling GameSceneSteps only makes the lambdas; that call creates no object and does not read the
// manifest.
void GameScene::Register() {
    engine::Scenes::RegisterInSteps(kName, GameSceneSteps());
}

#include "scenes/GameScene.h"

#include "app/GameManager.h"
#include "app/UIButtonManager.h"
#include "app/UIManager.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "engine/Camera.h"
#include "engine/Object.h"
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

void BuildGameScene() {
    const ContentManifest& content = ContentLoader::Manifest();

    layout::MainCamera({0.97f, 0.91f, 0.93f, 1});

    Object* scene = Object::Create("Canvas");

    Object* modelObject = Object::Create("_spriteManager", scene);
    auto* model = modelObject->AddComponent<SpriteManager>();
    auto* info = modelObject->AddComponent<SpriteInfo>();
    info->_spriteManager = model;
    model->_spriteInfo = info;
    ContentLoader::FillSpriteManager(*model, content);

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

    EditorLayout::Build(scene, content, {model, info, screens, buttons});
    ShellLayout::Build(scene, content, {model, screens, game});
    // Each area's layout fills its windows' and panels' Content roots here.
    StudioLayout::Build(scene, content, {model, info, screens, buttons});
    SlotLayout::Build(scene, content, {model, screens});
    screens->_uiShopManager = ShopLayout::Build(scene, ShopLayout::RootsOf(*screens), content);
    ServicesLayout::Build(scene);
    CaptureLayout::Build(scene, *game, *screens);
    RecipeLayout::Build(scene, content, *model, *screens);
    UndoLayout::Build(scene, content, *model, *screens);
    EditorLayout::FitToScreen(scene);

    // Last: the options component gathers every fixed label laid out above.
    OptionsLayout::Build(scene, content);
    KeysLayout::Build(scene, {screens, game, model});
}

}  // namespace

void GameScene::Register() {
    engine::World::RegisterScene(kName, BuildGameScene);
}

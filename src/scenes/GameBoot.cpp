#include "scenes/GameBoot.h"

#include "character/SpriteManager.h"

#include <memory>

#include "app/IntroManager.h"
#include "app/UIManager.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/Object.h"
#include "engine/SqliteStore.h"
#include "engine/World.h"
#include "platform/BackendService.h"
#include "platform/DesktopGameService.h"
#include "platform/DesktopPhotoGallery.h"
#include "platform/DesktopScreenCapture.h"
#include "platform/DesktopShareSheet.h"
#include "platform/RewardedAds.h"
#include "scenes/ContentLoader.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/ReferenceLayout.h"

using engine::Object;

void GameBoot::Start(const std::string& storePath, const std::function<void()>& prepare) {
    engine::World::Current().GetScreenSpace().layoutHeight = kLayoutHeight;
    auto store = std::make_unique<engine::SqliteStore>(storePath.empty() ? engine::SqliteStore::DefaultPath()
                                                                         : storePath);
    // The game service keeps its scores in the same file, in tables of its own.
    GameService::SetCurrent(std::make_unique<DesktopGameService>(store->InMemoryOnly() ? "" : store->Path()));
    engine::KeyValueStore::SetCurrent(std::move(store));
    // A new run with a new store tells the player again if it cannot write.
    UIManager::m_bStoreNoticeShown = false;
    ScreenCapture::SetCurrent(std::make_unique<DesktopScreenCapture>());
    PhotoGallery::SetCurrent(std::make_unique<DesktopPhotoGallery>());
    ShareSheet::SetCurrent(std::make_unique<DesktopShareSheet>());
    if (prepare) prepare();

    GameScene::Register();
    IntroScene::Register();
    engine::World::Current().LoadSceneNow(IntroScene::kName);
}

bool GameBoot::PressStart() {
    engine::World& world = engine::World::Current();
    if (world.SceneName() != IntroScene::kName) return false;
    IntroManager* intro = world.FindObjectOfType<IntroManager>();
    if (!intro || intro->g_GameStart.empty() || !intro->g_GameStart[0].Get() ||
        !intro->g_GameStart[0].Get()->ActiveInHierarchy())
        return false;
    intro->StartGame();
    return true;
}

bool GameBoot::EnterGame(const std::function<void()>& frame, int maxFrames) {
    engine::World& world = engine::World::Current();
    // In once the editor is on screen: until then presses would go nowhere.
    auto in = [&world] { return world.SceneName() == GameScene::kName && !world.ScreenHeld(); };
    for (int n = 0; n < maxFrames; ++n) {
        if (in()) return true;
        PressStart();
        frame();
    }
    return in();
}

void GameBoot::Stop() {
    // The services' threads finish before the game they answer goes.
    BackendService::SetCurrent(nullptr);
    RewardedAds::SetCurrent(nullptr);
    engine::World::Current().Shutdown();
    // The next start is a new run: its intro keeps its own objects again.
    IntroManager::m_bStartFlag = false;
    GameService::SetCurrent(nullptr);
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
}

bool GameBoot::DressSample() {
    SpriteManager* model = SpriteManager::_incetance;
    if (!model) return false;
    model->SetClickItem(PartsType::FRONT_HAIR, 12);
    model->SetClickItem(PartsType::BACK_HAIR, 9);
    model->SetClickItem(PartsType::CLOTH_TOP, 5);
    model->SetClickItem(PartsType::CLOTH_SKIRT, 7);
    model->SetClickItem(PartsType::CLOTH_SOCKS, 3);
    model->SetClickItem(PartsType::CLOTH_SHOES, 4);
    // A necklace: the demo picture shows the face, nothing over it.
    model->SetClickItem(PartsType::ACC, 12);
    return true;
}

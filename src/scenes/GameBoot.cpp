#include "scenes/GameBoot.h"

#include "character/SpriteManager.h"

#include <memory>

#include "app/BGM_Sound.h"
#include "app/Global.h"
#include "app/Sound_EffectManager.h"
#include "engine/AudioSource.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/Object.h"
#include "engine/SqliteStore.h"
#include "engine/World.h"
#include "platform/DesktopGameService.h"
#include "scenes/ContentLoader.h"
#include "scenes/GameScene.h"
#include "scenes/ReferenceLayout.h"

using engine::Object;

void GameBoot::Start(const std::string& storePath) {
    engine::World::Current().GetScreenSpace().layoutHeight = kLayoutHeight;
    auto store = std::make_unique<engine::SqliteStore>(storePath.empty() ? engine::SqliteStore::DefaultPath()
                                                                         : storePath);
    // The game service keeps its scores in the same file, in tables of its own.
    GameService::SetCurrent(std::make_unique<DesktopGameService>(store->InMemoryOnly() ? "" : store->Path()));
    engine::KeyValueStore::SetCurrent(std::move(store));

    // The intro scene will own these; until it is laid out they are made here
    // and kept across scene loads, as the intro keeps them.
    Object* global = Object::Create("g_Global");
    global->AddComponent<Global>();
    engine::KeepAcrossScenes(global);

    Object* effects = Object::Create("g_EFFECTSOUND");
    auto* sound = effects->AddComponent<Sound_EffectManager>();
    for (int i = 0; i < kEffectPlayers; ++i) sound->AddPlayer("Sound_Effect_" + std::to_string(i));
    sound->_ButtonBase01 = ContentLoader::Clip("click");
    sound->_ButtonBase02 = ContentLoader::Clip("click2");
    sound->_CameraShutter = ContentLoader::Clip("shutter");
    engine::KeepAcrossScenes(effects);

    Object* musicObject = Object::Create("g_BGNSOUND");
    auto* music = musicObject->AddComponent<BGM_Sound>();
    music->_audioSource = musicObject->AddComponent<engine::AudioSource>();
    music->_audioSource->volume = BGM_Sound::kOnVolume;
    for (const char* track : {"bgm_01", "bgm_02", "bgm_03"})
        music->_bgm_Clip.push_back(ContentLoader::Clip(track));

    GameScene::Register();
    engine::World::Current().LoadSceneNow(GameScene::kName);
}

void GameBoot::Stop() {
    engine::World::Current().Shutdown();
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
    model->SetClickItem(PartsType::ACC, 5);
    return true;
}

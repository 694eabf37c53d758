/*
 * Sets up the whole game in a temporary pictures folder, so that captures can be made and their
 * files looked for without touching the player's own. The constructor does everything in order:
 * folder, app, store, saved characters, scene, then the board or the editor, and a few frames.
 * After that CaptureNow renders directly to an image, while PictureWritten and ClearPictures watch
 * and empty the folder between captures.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "scenes/GameBoot.h"
#include "scenes/GameScene.h"
#include "support/FullBoard.h"

// The game at 1080 x 1920 showing a scene the player captures, with its
// pictures folder of its own (removed afterwards): headless, or in a window
// drawn by its GL renderer with VELUMI_BENCH_WINDOW=1 (run it under Xvfb).
class CaptureScene {
public:
    enum class Kind { Board, Editor };

    std::unique_ptr<engine::App> app;
    GameManager* game = nullptr;

    explicit CaptureScene(Kind kind) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velumi-bench-pictures-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // buffer. dir_ is set only once the folder exists.
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        setenv("XDG_PICTURES_DIR", dir_.c_str(), 1);
        engine::AppOptions options;
        const char* window = std::getenv("VELUMI_BENCH_WINDOW");
        options.headless = !(window && std::string(window) == "1");
        options.width = 1080;
        options.height = 1920;
        app = std::make_unique<engine::App>(options);
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        // Before the scene loads, so that it is built with the slots already filled.
        SaveCharacters();
        GameScene::Register();
        app->GetWorld().SeedRandom(11);
        app->GetWorld().LoadSceneNow(GameScene::kName);
        GameManager::m_ePlatform = GameManager::RuntimePlatform::Desktop;
        game = app->GetWorld().FindObjectOfType<GameManager>();
        if (kind == Kind::Board)
            FillBoard();
        else
            DressEditor();
        for (int i = 0; i < 5; ++i) app->Frame();  // pictures loaded, texts laid out
    }
    ~CaptureScene() {
        // The app goes first, so that it is gone before its folder is deleted. The error_code
        // overload keeps a failed removal from throwing out of the destructor.
        app.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    CaptureScene(const CaptureScene&) = delete;
    CaptureScene& operator=(const CaptureScene&) = delete;

    // Twice the screen's width and height, so four times its pixels. A main camera must exist.
    engine::CaptureImage CaptureNow() const {
        return engine::Capture::RenderCamera(*engine::Camera::Main(), 2160, 3840);
    }
    // A picture is under its final name in the album folder.
    bool PictureWritten() const {
        // With the error code, a folder that can't be opened gives an empty walk and so false.
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir_, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("Screenshot_", 0) == 0 && e.path().extension() == ".png") return true;
        }
        return false;
    }
    // Empties the folder but keeps it, so that PictureWritten then answers for the next capture.
    void ClearPictures() const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_, ec))
            std::filesystem::remove_all(e.path(), ec);
    }

private:
    // Forty saved characters, each with hair, clothes and five accessories.
    static void SaveCharacters() {
        for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) {
            // Slots count from 1, so entry 0 is left alone.
            auto i = static_cast<size_t>(slot);
            SpriteData::m_iCharacterSaveSlot[i] = 1;
            // The remainders make the characters differ: slot 40 starts with 10 and has 41, 41, 41
            // in the middle.
            SpriteData::m_PartsBaseSave[i] =
                std::to_string(slot % 15) + ",2,4,1,2,2," + std::to_string(1 + slot % 60) + "," +
                std::to_string(1 + slot % 50) + "," + std::to_string(1 + slot % 140) + ",3,0,0,2,0,3,2";
            SpriteData::m_PartsAccSave[i] = "5,7,12,20,31";
            SpriteData::m_PartsEtcSave[i] = "";
            SpriteData::m_PartsSave_LensColor[i] = "3,4";
            SpriteData::m_PartsSave_HairColor[i] = 1 + slot % 16;
            SpriteData::m_PartsSave_TopDepth[i] = 0;
        }
    }

    static void FillBoard() { FillFullBoard(); }

    static void DressEditor() {
        GameBoot::DressSample();
        SpriteManager::_incetance->SetClickItem(PartsType::ACC, 22);
    }

    std::string dir_;
};

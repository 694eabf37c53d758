/*
 * Loads the game scene for a test and drives it by fake pointer and frame steps. SetUp replaces
 * the store, writes the save slots and only then loads the scene, caching raw pointers into it
 * that the helpers use. A pointer helper sets a position and a pressed state, then steps the world
 * once so that the scene handles it before the next call. A derived fixture with its own SetUp has
 * to call this one first, since the pointers are null until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "scenes/GameScene.h"
#include "scenes/StudioLayout.h"
#include "studio/DecoObject.h"
#include "studio/DropZone_Trash.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

// The real game scene with its generated art, headless at the layout size,
// with two saved characters in slots 1 and 2.
struct StudioWorld : ::testing::Test {
    engine::World world;
    SpriteManager* model = nullptr;
    GameManager* game = nullptr;
    UIManager* screens = nullptr;
    DropZone_Trash* trash = nullptr;
    UIFrameManager* frames = nullptr;

    // Sixteen comma-separated numbers, as many as in the string SaveSlot writes for an empty slot.
    static constexpr const char* kSavedBase = "3,2,4,1,2,2,12,5,6,3,0,0,0,0,3,2";

    void SetUp() override {
        // A store of the test's own: the player's file may be held by another copy.
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        engine::Device::SetScreenSize(720, 1280);
        // A fixed seed makes the random draws repeat from run to run.
        world.SeedRandom(7);
        // The slot arrays are static and outlive a test, so each slot is emptied before slots 1
        // and 2 are filled.
        for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) SaveSlot(slot, false);
        SaveSlot(1, true);
        SaveSlot(2, true);
        GameScene::Register();
        world.LoadSceneNow(GameScene::kName);
        model = SpriteManager::_incetance;
        game = world.FindObjectOfType<GameManager>();
        screens = UIManager::_uiManager;
        trash = screens->_dropZone_Trash.Get();
        frames = model->_uiFrameManager.Get();
        world.Step();
    }

    static void SaveSlot(int slot, bool full) {
        // The slot number is the index itself, with no shift: slot 1 is element 1.
        auto i = static_cast<size_t>(slot);
        SpriteData::m_iCharacterSaveSlot[i] = full ? 1 : 0;
        SpriteData::m_PartsBaseSave[i] = full ? kSavedBase : std::string("0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0");
        SpriteData::m_PartsAccSave[i] = "";
        SpriteData::m_PartsEtcSave[i] = "";
        SpriteData::m_PartsSave_LensColor[i] = "2,2";
        SpriteData::m_PartsSave_HairColor[i] = full ? 5 : 3;
        SpriteData::m_PartsSave_TopDepth[i] = 0;
    }

    engine::Object* Find(const std::string& name) const { return world.FindObject(name); }
    engine::Object* TheBoard() const { return model->t_Panel_StudioBasicContainer.Get(); }

    void EnterBasic() {
        screens->GoStudioSelect_BASIC();
        world.Step();
    }
    void EnterSpecial() {
        screens->GoStudioSelect_SPECIAL();
        world.Step();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // Rounds up to whole frames at 45 a second: 0.5 s is 22.5 frames and runs 23, while 2 s runs
    // exactly 90.
    void Seconds(double s) { Frames(static_cast<int>(s * 45 + 0.999)); }

    // The screen point at an object's centre, through the camera that shows it.
    engine::Vec2 ScreenOf(const engine::Object* o) const {
        return world.WorldToScreen(o->LocalToWorld().Apply(engine::Vec2{0, 0}), o);
    }
    void Press(engine::Vec2 at) {
        world.SetPointer(at, true);
        world.Step();
    }
    // Sets the same state as Press; it is a move because the pointer is already down from an
    // earlier step.
    void MoveTo(engine::Vec2 at) {
        world.SetPointer(at, true);
        world.Step();
    }
    void Release(engine::Vec2 at) {
        world.SetPointer(at, false);
        world.Step();
    }
    // Press on from, move there in steps, release: a drag of the board.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        Press(from);
        // The cast keeps the fraction from being an integer division, which would stay 0 until the
        // last step. With 6 steps over 60 pixels the pointer moves 10 at a time and is already at
        // the end when released.
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
    void Tap(engine::Vec2 at) {
        Press(at);
        Release(at);
    }

    size_t BoardCount() const {
        return SpriteManager::lst_CurrentCharacter_StudioBasic.size() +
               SpriteManager::lst_CurrentBackDeco_StudioBasic.size() +
               SpriteManager::lst_CurrentTextImage_StudioBasic.size();
    }
    // A destroyed object can still be listed under its parent, so those being destroyed are left
    // out. BoardCount reads the game's own lists instead, so the two can be compared.
    size_t LiveChildren() const {
        size_t n = 0;
        for (const auto& c : TheBoard()->Children())
            if (!c->IsDestroying()) ++n;
        return n;
    }
    // World units per screen pixel on the board, at the layout's screen size.
    static float StudioLayoutScale() { return 1; }
    // A missing or inactive marker makes this false, and so does an empty list, which the loop
    // alone would let through.
    bool MarkersShown() const {
        for (auto& m : model->g_TrashPoint)
            if (!m.Get() || !m.Get()->ActiveSelf()) return false;
        return !model->g_TrashPoint.empty();
    }
};

// What painting a character costs: one editor choice with few and with many
// accessories worn (a choice repaints only its own category, so the two
// should cost the same), and painting whole characters from save slots, as
// the slot list does for its 40 previews in one frame.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "character/BeautyButtonManager.h"
#include "character/CharacterImage.h"
#include "character/CharacterLayers.h"
#include "character/CharacterSlot.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

using engine::Object;

std::vector<engine::SpriteRef> Table(const std::string& name, int count) {
    std::vector<engine::SpriteRef> out;
    for (int i = 0; i < count; ++i)
        out.push_back(engine::Sprite::Solid(name + std::to_string(i), 2 + i % 7, 3));
    return out;
}

// A game scene with the model, its catalogue, the editor character and an accessory list.
struct Editor {
    engine::World world;
    SpriteManager* model = nullptr;
    CharacterImage* character = nullptr;
    UIPartsList* accList = nullptr;

    Editor() {
        engine::Log::SetQuiet(true);
        world.BeginBatch();
        Object* scene = Object::Create("Game");
        Object* m = Object::Create("SpriteManager", scene);
        model = m->AddComponent<SpriteManager>();
        auto* info = m->AddComponent<SpriteInfo>();
        info->_spriteManager = model;
        model->_spriteInfo = info;
        model->sprite_HaveBodySkin = Table("skin", 15);
        for (int e = 0; e < 46; ++e)
            model->c_HaveEyeLine.push_back({Table("eye" + std::to_string(e) + "_", 3)});
        for (int c = 0; c < 17; ++c) {
            model->c_HaveLens.push_back({Table("lens", 20)});
            model->c_HaveFrontHair.push_back({Table("fh", 65)});
            model->c_HaveBackHair.push_back({Table("bh", 53)});
        }
        model->sprite_HaveBrow = Table("brow", 38);
        model->sprite_HaveMouth = Table("mouth", 33);
        model->sprite_HaveMouthLose = Table("ml", 9);
        model->sprite_HaveMakeUp = Table("mk", 54);
        model->sprite_HaveFrontHair_OutLine = Table("ol", 65);
        model->sprite_HaveClothTop = Table("top", 145);
        model->sprite_HaveClothPants = Table("pants", 102);
        model->sprite_HaveClothSkirt = Table("skirt", 72);
        model->sprite_HaveClothOnepiece = Table("op", 76);
        model->sprite_HaveClothVest = Table("vest", 54);
        model->sprite_HaveClothOuter = Table("outer", 107);
        model->sprite_HaveClothSocks = Table("socks", 60);
        model->sprite_HaveClothShoes = Table("shoes", 79);
        model->sprite_HaveAcc = Table("acc", 133);
        model->sprite_HaveEtc = Table("etc", 59);

        Object* list = Object::Create("AccList", scene);
        accList = list->AddComponent<UIPartsList>();
        accList->_partsType = PartsType::ACC;
        for (int i = 0; i < 133; ++i) {
            auto* b = Object::Create("Button", list)->AddComponent<BeautyButtonManager>();
            b->_partsType = PartsType::ACC;
            b->iItemIndex = i;
            b->_uiPartsList = accList;
            accList->_beautyButtonManager.push_back(b);
        }
        model->_uiPartsList_ACC = accList;
        character = BuildCharacterLayers(scene, "t_Character");
        character->_spriteManager = model;
        model->SetEditorCharacter(character);
        world.EndBatch();
    }

    void Wear(int accessories) {
        // Under-vest ones included, so the layers among the clothes grow too.
        for (int i = 1; i <= accessories; ++i) model->SetCharacter_Acc(40 + i, accList->ButtonAt(40 + i));
    }
};

// A full outfit choice that also reorders: shoes over the one-piece and back over the pants.
void BM_EditorShoesSetter(benchmark::State& state) {
    Editor editor;
    editor.Wear(static_cast<int>(state.range(0)));
    editor.model->SetCharacter_ClothOnepiece(5);
    editor.model->SetCharacter_ClothPants(5);
    int i = 0;
    for (auto _ : state) editor.model->SetCharacter_ClothShoes((++i & 1) ? 24 : 3);
    state.counters["children"] = static_cast<double>(editor.character->Container()->ChildCount());
}
BENCHMARK(BM_EditorShoesSetter)->Arg(0)->Arg(50);

// A choice that moves no layer.
void BM_EditorTopSetter(benchmark::State& state) {
    Editor editor;
    editor.Wear(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) editor.model->SetCharacter_ClothTop((++i & 1) ? 11 : 12);
}
BENCHMARK(BM_EditorTopSetter)->Arg(0)->Arg(50);

CharacterSlot FullSlot() {
    return CharacterSlot::Decode(1, "3,5,7,2,28,46,12,8,30,4,10,0,22,13,14,24", "6,11", 13, 1, "4,50,9",
                                 "16,7");
}

// One whole character from a slot record, with its accessory and extra images.
void BM_SetCharacterImage(benchmark::State& state) {
    Editor editor;
    CharacterImage* copy = BuildCharacterLayers(nullptr, "Copy");
    copy->_spriteManager = editor.model;
    CharacterSlot slot = FullSlot();
    for (auto _ : state) {
        copy->SetCharacterImage(slot);
        // Replaced item images leave at the end of the frame.
        state.PauseTiming();
        editor.world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetCharacterImage);

// The slot list: 40 previews painted and the frame they are painted in
// (a frame at 45 per second lasts 22.2 ms).
void BM_FortyPreviewsInOneFrame(benchmark::State& state) {
    Editor editor;
    std::vector<CharacterImage*> previews;
    for (int i = 0; i < 40; ++i) {
        previews.push_back(BuildCharacterLayers(nullptr, "Preview"));
        previews.back()->_spriteManager = editor.model;
    }
    CharacterSlot slot = FullSlot();
    for (auto _ : state) {
        for (CharacterImage* p : previews) p->SetCharacterImage(slot);
        editor.world.Step();
    }
}
BENCHMARK(BM_FortyPreviewsInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

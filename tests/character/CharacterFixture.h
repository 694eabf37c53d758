/*
 * Builds a small editor scene for the character tests: a made-up picture catalogue, the model with
 * its painter, click sounds, item lists and one layered character. Pictures can be told apart by
 * name, so a test learns what was painted by reading the name on a layer. SetUp links the objects
 * by hand inside one world batch and then paints the start items, and the helpers below read
 * layers, buttons and layer order back. The chosen items and colours live in SpriteManager's
 * statics, so a test that changes one the model's start does not reset must put it back itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"
#include "character/BeautyButtonManager.h"
#include "character/CharacterImage.h"
#include "character/CharacterLayers.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "character/eyeLineAnimation.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/RecordingAudio.h"
#include "engine/World.h"

// A picture catalogue of plain pictures whose names and sizes tell them apart:
// "<table>_<item>" (or "<table>_c<colour>_<item>"), item + 1 wide.
struct FixtureCatalogue {
    // Counts include number 0, so the last eye line is 45, the last lens item 19 and the highest
    // colour 16.
    static constexpr int kEyeLines = 46, kLensItems = 20, kColours = 17;

    // Brow 4 with height 8 is named "brow_4" and is 5 wide and 8 high. Adding 1 keeps item 0 from
    // having no width.
    static engine::SpriteRef Pic(const std::string& table, int item, int height = 4) {
        return engine::Sprite::Solid(table + "_" + std::to_string(item), item + 1, height);
    }
    static std::vector<engine::SpriteRef> Table(const std::string& table, int count, int height) {
        std::vector<engine::SpriteRef> out;
        for (int i = 0; i < count; ++i) out.push_back(Pic(table, i, height));
        return out;
    }

    // The model's picture tables (the studio's stay empty).
    using Tables = SpriteCatalogue;

    // Built once: the pictures are shared by every test.
    static const Tables& Shared() {
        // The lambda runs on the first call only, and the static inside it keeps the tables alive
        // until the program ends, so the returned reference stays valid across tests.
        static Tables* model = [] {
            static Tables m;
            m.sprite_HaveBodySkin = Table("skin", 15, 2);
            for (int e = 0; e < kEyeLines; ++e) {
                SpriteManager::cls_HaveEyeLine line;
                // Eye line 2 has no blink frames.
                int frames = e == 2 ? 2 : 3;
                for (int f = 0; f < frames; ++f)
                    line.sprite_HaveEyeLine.push_back(engine::Sprite::Solid(
                        "eyeline_" + std::to_string(e) + "_f" + std::to_string(f), e + 1, 3));
                m.c_HaveEyeLine.push_back(line);
            }
            // Each colour record repeats the full item range with the colour in the name: back
            // hair 6 in colour 11 is "backhair_c11_6".
            for (int c = 0; c < kColours; ++c) {
                SpriteManager::cls_HaveLens lens;
                SpriteManager::cls_HaveFrontHair front;
                SpriteManager::cls_HaveBackHair back;
                lens.sprite_HaveLens = Table("lens_c" + std::to_string(c), kLensItems, 5);
                front.sprite_HaveFrontHair = Table("fronthair_c" + std::to_string(c), 65, 6);
                back.sprite_HaveBackHair = Table("backhair_c" + std::to_string(c), 53, 7);
                m.c_HaveLens.push_back(lens);
                m.c_HaveFrontHair.push_back(front);
                m.c_HaveBackHair.push_back(back);
            }
            m.sprite_HaveBrow = Table("brow", 38, 8);
            m.sprite_HaveMouth = Table("mouth", 33, 9);
            // Much shorter than the mouth table, so mouths from 9 up have no entry here.
            m.sprite_HaveMouthLose = Table("mouthlose", 9, 10);
            m.sprite_HaveMakeUp = Table("makeup", 54, 11);
            // As many entries as one front hair record, so the same item number fits the hair and
            // its outline.
            m.sprite_HaveFrontHair_OutLine = Table("outline", 65, 12);
            m.sprite_HaveClothTop = Table("top", 150, 13);
            m.sprite_HaveClothPants = Table("pants", 102, 14);
            m.sprite_HaveClothSkirt = Table("skirt", 72, 15);
            m.sprite_HaveClothOnepiece = Table("onepiece", 76, 16);
            m.sprite_HaveClothVest = Table("vest", 54, 17);
            m.sprite_HaveClothOuter = Table("outer", 107, 18);
            m.sprite_HaveClothSocks = Table("socks", 60, 19);
            m.sprite_HaveClothShoes = Table("shoes", 79, 20);
            m.sprite_HaveAcc = Table("acc", 133, 21);
            m.sprite_HaveEtc = Table("etc", 59, 22);
            return &m;
        }();
        return *model;
    }

    // The cast limits the assignment to the picture tables and leaves the rest of the manager's
    // state as it is.
    static void CopyInto(SpriteManager& to) { static_cast<SpriteCatalogue&>(to) = Shared(); }

    // How many item buttons each editor list has.
    static int ButtonCount(int category) {
        const Tables& m = Shared();
        switch (static_cast<PartsType>(category)) {
            case PartsType::BODY_SKIN:
                return 15;
            case PartsType::EYELINE:
                return kEyeLines;
            case PartsType::LENS:
                return kLensItems;
            case PartsType::ACC:
                return static_cast<int>(m.sprite_HaveAcc.size());
            case PartsType::ETC:
                return static_cast<int>(m.sprite_HaveEtc.size());
            // A round number that does not follow the tables: brow has 38 pictures and mouth 33,
            // so their last buttons have none, while make-up has 54 pictures and thus items
            // without a button.
            default:
                return 40;
        }
    }
};

// The game scene's editor, as far as the character model needs it: the model
// with its painters, the screen manager with the 18 editor lists, the click
// sounds and the editor character in its start order showing the start items.
class CharacterFixture : public ::testing::Test {
protected:
    engine::World world;
    // Plain pointers the fixture never deletes. They are null until SetUp has run, so a derived
    // SetUp must call this one first.
    engine::Object* scene = nullptr;
    SpriteManager* model = nullptr;
    SpriteInfo* info = nullptr;
    UIManager* screens = nullptr;
    Sound_EffectManager* sound = nullptr;
    // Counts played clips by name, which is how tests tell which click a button made.
    engine::RecordingAudio* audio = nullptr;
    CharacterImage* editor = nullptr;

    void SetUp() override {
        // The scene is put together in one batch, and painting waits until after EndBatch, when
        // the components are linked to each other.
        world.BeginBatch();
        scene = engine::Object::Create("Game");
        engine::Object* modelObject = engine::Object::Create("SpriteManager", scene);
        model = modelObject->AddComponent<SpriteManager>();
        info = modelObject->AddComponent<SpriteInfo>();
        // Model and painter refer to each other, so both links are set by hand.
        info->_spriteManager = model;
        model->_spriteInfo = info;
        FixtureCatalogue::CopyInto(*model);

        // Installed before the players and clips are made, and closed again in TearDown.
        audio = &engine::RecordingAudio::Install();
        sound = engine::Object::Create("EffectSound", scene)->AddComponent<Sound_EffectManager>();
        for (int i = 0; i < 4; ++i) sound->AddPlayer("player");
        // The samples are silent because just the name counts: tests look for "click" from window
        // buttons and "click2" from items and colour chips.
        sound->_ButtonBase01 = engine::AudioClip::FromSamples("click", std::vector<int16_t>(64, 0), 22050, 1);
        sound->_ButtonBase02 =
            engine::AudioClip::FromSamples("click2", std::vector<int16_t>(64, 0), 22050, 1);
        screens = engine::Object::Create("UIManager", scene)->AddComponent<UIManager>();
        // Each list is stored under its category number, which List() relies on. The loop includes
        // ETC, the last editor category.
        for (int c = 0; c <= static_cast<int>(PartsType::ETC); ++c)
            screens->_uiPartList[static_cast<size_t>(c)] =
                MakeList(static_cast<PartsType>(c), FixtureCatalogue::ButtonCount(c));
        // The model has its own links to the accessory and extra lists, and they must point at the
        // same lists the screen manager holds.
        model->_uiPartsList_ACC = screens->_uiPartList[static_cast<size_t>(PartsType::ACC)];
        model->_uiPartsList_ETC = screens->_uiPartList[static_cast<size_t>(PartsType::ETC)];

        editor = BuildCharacterLayers(scene, "t_Character");
        editor->_spriteManager = model;
        // Makes this the character that taps paint. Copies built by a test are not registered here
        // and are painted from slots.
        model->SetEditorCharacter(editor);
        world.EndBatch();

        ShowStartItems();
    }
    void TearDown() override { engine::Audio::Close(); }

    // What the scene's layer images show at the start.
    void ShowStartItems() {
        // The item numbers are the start character's: skin 0, eye line, lens, brow and mouth 1,
        // make-up 2, lens colours {2, 2}. Hair and clothes start at item 0, so nothing is painted
        // for them.
        info->GetSprite_BodySkin(0, P(editor->sprite_BodySkin), P(editor->sprite_EyeLine),
                                 P(editor->sprite_Mouth), P(editor->sprite_MakeUp), 2);
        info->GetSprite_EyeLine(1, P(editor->sprite_EyeLine), P(editor->sprite_EyeBG), editor->Lenses(),
                                editor->_eyeLineAniamtion.Get());
        info->GetSprite_Lens(1, {2, 2}, editor->Lenses(), 0, 1);
        info->GetSprite_Brow(1, P(editor->sprite_Brow));
        info->GetSprite_Mouth(1, P(editor->sprite_Mouth), P(editor->sprite_MouthLose));
        info->GetSprite_MakeUp(2, P(editor->sprite_MakeUp), editor, 0);
    }

    // Makes a list with one child object per button, linked to the model and the list and carrying
    // three hidden marks. The list is not stored in the screen manager: SetUp does that for its
    // own, and a test must keep the returned pointer, since List() goes on returning the one from
    // SetUp.
    UIPartsList* MakeList(PartsType type, int buttons, engine::Object* parent = nullptr) {
        // A parent that is switched off lets a test delay the moment the list is first shown.
        engine::Object* o =
            engine::Object::Create(std::string("List_") + PartsTypeName(type), parent ? parent : scene);
        auto* list = o->AddComponent<UIPartsList>();
        list->_partsType = type;
        for (int i = 0; i < buttons; ++i) {
            engine::Object* b = engine::Object::Create("Button_" + std::to_string(i), o);
            auto* button = b->AddComponent<BeautyButtonManager>();
            button->_partsType = type;
            button->iItemIndex = i;
            button->_spriteManager = model;
            button->_uiPartsList = list;
            button->g_ButtonSelect = Mark(b, "Select");
            button->g_ButtonEquipCheck = Mark(b, "EquipCheck");
            button->g_NewImage = Mark(b, "New");
            list->_beautyButtonManager.push_back(button);
        }
        return list;
    }

    static engine::Object* Mark(engine::Object* parent, const char* name) {
        engine::Object* m = engine::Object::Create(name, parent);
        // Marks start hidden, so one found active was switched on later.
        m->SetActive(false);
        return m;
    }

    // Hands out the raw pointer the painters take, without a null check.
    static engine::Picture* P(const engine::Ref<engine::Picture>& r) { return r.Get(); }
    static bool Shown(const engine::Ref<engine::Picture>& r) { return r.Get()->GetObject()->ActiveSelf(); }
    // The place among the container's children, where 0 is the bottom layer.
    static int Index(const engine::Ref<engine::Picture>& r) { return r.Get()->GetObject()->SiblingIndex(); }
    // A layer without a picture reads as an empty name, so a comparison fails with readable text
    // instead of on a null.
    static std::string PicName(const engine::Ref<engine::Picture>& r) {
        return r.Get()->sprite ? r.Get()->sprite->name : "";
    }

    // Valid up to ETC only. SetUp makes no lists for the studio categories.
    UIPartsList* List(PartsType type) const { return screens->_uiPartList[static_cast<size_t>(type)].Get(); }
    BeautyButtonManager* Button(PartsType type, int item) const { return List(type)->ButtonAt(item); }

    // The layer names from the bottom up, with accessory and extra images by their picture.
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        engine::Object* c = editor->Container();
        for (size_t i = 0; i < c->ChildCount(); ++i) {
            engine::Object* child = c->Child(i);
            // A removed item image can stay among the children until the world steps, and must not
            // count as a layer.
            if (child->IsDestroying()) continue;
            auto* pic = child->GetComponent<engine::Picture>();
            // All accessory images share one object name, and so do all extra ones, so the picture
            // name, such as "acc_4", tells them apart. Without a picture the object name is used.
            bool item = child->Name() == "Acc" || child->Name() == "Etc";
            out.push_back(item && pic && pic->sprite ? pic->sprite->name : child->Name());
        }
        return out;
    }
};

// Colour parts are floats from 0 to 1 and are scaled to 0 to 255 for reading. The small tolerance
// absorbs float rounding, while the alpha must be exactly 1.
inline void ExpectColor(const engine::Color& c, int r, int g, int b) {
    EXPECT_NEAR(c.r * 255, r, 0.01);
    EXPECT_NEAR(c.g * 255, g, 0.01);
    EXPECT_NEAR(c.b * 255, b, 0.01);
    EXPECT_EQ(c.a, 1.0f);
}

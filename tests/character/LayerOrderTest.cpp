#include <algorithm>

#include "app/UIButtonManager.h"
#include "character/CharacterFixture.h"
#include "character/CharacterSlot.h"

using engine::Object;

namespace {

std::vector<std::string> StartOrder() {
    return {kCharacterLayerOrder.begin(), kCharacterLayerOrder.end()};
}

// The start order with one name moved to a new index.
std::vector<std::string> Moved(std::vector<std::string> order, const std::string& name, int to) {
    auto it = std::find(order.begin(), order.end(), name);
    std::string n = *it;
    order.erase(it);
    order.insert(order.begin() + to, n);
    return order;
}

int At(const std::vector<std::string>& order, const std::string& name) {
    return static_cast<int>(std::find(order.begin(), order.end(), name) - order.begin());
}

}  // namespace

class LayerOrder : public CharacterFixture {};

TEST_F(LayerOrder, StartOrderHoldsWhatTheRulesExpect) {
    auto o = Order();
    EXPECT_EQ(o, StartOrder());
    EXPECT_LT(At(o, "sprite_ClothPants"), At(o, "sprite_ClothSkirt"));
    EXPECT_EQ(At(o, "sprite_ClothTop"), At(o, "sprite_ClothSkirt") + 1);
    EXPECT_EQ(At(o, "sprite_ClothOnepiece"), At(o, "sprite_ClothTop") + 1);
    EXPECT_GT(At(o, "sprite_ClothShoes"), At(o, "sprite_ClothPants"));
    EXPECT_EQ(At(o, "sprite_EyeBG"), At(o, "sprite_MakeUp") + 1);
    EXPECT_LT(At(o, "sprite_EyeBG"), At(o, "sprite_EyeLine"));
    for (const char* low : {"sprite_FrontHair_OutLIne", "sprite_BackHair", "sprite_BodySkin"})
        EXPECT_LT(At(o, low), At(o, "sprite_ClothSocks")) << low;
}

TEST_F(LayerOrder, MovingReadsPositionsFirstAndClamps) {
    // From below to the position of another layer: directly over it.
    SpriteInfo::MoveLayer(P(editor->sprite_BodySkin), Index(editor->sprite_ClothSkirt));
    EXPECT_EQ(Order(), Moved(StartOrder(), "sprite_BodySkin", 6));
    EXPECT_EQ(Index(editor->sprite_BodySkin), Index(editor->sprite_ClothSkirt) + 1);
    // From above: directly under it.
    SpriteInfo::MoveLayer(P(editor->sprite_BodySkin), Index(editor->sprite_BackHair));
    EXPECT_EQ(Index(editor->sprite_BodySkin) + 1, Index(editor->sprite_BackHair));
    SpriteInfo::MoveLayer(P(editor->sprite_Brow), 500);
    EXPECT_EQ(Order().back(), "sprite_Brow");
    SpriteInfo::MoveLayer(P(editor->sprite_Brow), -3);
    EXPECT_EQ(Order().front(), "sprite_Brow");
}

TEST_F(LayerOrder, MakeUpGoesOverTheEyeLineOnlyForItsFourItems) {
    model->SetCharacter_MakeUp(42);
    EXPECT_EQ(Index(editor->sprite_MakeUp), Index(editor->sprite_EyeLine) + 1);
    model->SetCharacter_MakeUp(45);  // already over: stays
    EXPECT_EQ(Index(editor->sprite_MakeUp), Index(editor->sprite_EyeLine) + 1);
    model->SetCharacter_MakeUp(10);
    EXPECT_EQ(Order(), StartOrder());
}

TEST_F(LayerOrder, BackHairDecidesWhereTheOutlineGoes) {
    // Back hair cut for the outline: the outline ends directly over the back hair.
    model->SetCharacter_BackHair(8, 3);
    EXPECT_EQ(Index(editor->sprite_FrontHair_OutLIne), Index(editor->sprite_BackHair) + 1);
    // Already over it: it stays.
    auto before = Order();
    model->SetCharacter_BackHair(17, 3);
    EXPECT_EQ(Order(), before);
    // Any other back hair sends it under everything.
    model->SetCharacter_BackHair(9, 3);
    EXPECT_EQ(Order(), StartOrder());
    // Taking the back hair off in the editor leaves the outline where it is.
    model->SetCharacter_BackHair(8, 3);
    before = Order();
    model->SetCharacter_BackHair(0, 3);
    EXPECT_EQ(Order(), before);
    EXPECT_FALSE(Shown(editor->sprite_BackHair));
}

TEST_F(LayerOrder, ShoesFollowTheOnepieceOrThePants) {
    model->SetCharacter_ClothShoes(24);
    EXPECT_EQ(Index(editor->sprite_ClothShoes), Index(editor->sprite_ClothOnepiece) + 1);
    model->SetCharacter_ClothShoes(3);
    EXPECT_EQ(Index(editor->sprite_ClothShoes), Index(editor->sprite_ClothPants) + 1);
    EXPECT_EQ(Order(), StartOrder());
    // Taking them off through the editor moves nothing.
    model->SetCharacter_ClothShoes(24);
    auto before = Order();
    model->SetCharacter_ClothShoes(0);
    EXPECT_EQ(Order(), before);
    // The painter itself (a reset, a slot) puts no shoes back over the pants.
    info->GetSprite_ClothShoes(0, P(editor->sprite_ClothShoes), editor);
    EXPECT_EQ(Order(), StartOrder());
    EXPECT_FALSE(Shown(editor->sprite_ClothShoes));
}

TEST_F(LayerOrder, AccessoriesUnderTheVestAndExtrasUnderTheBody) {
    model->SetClickItem(PartsType::ACC, 50);
    model->SetClickItem(PartsType::ACC, 53);
    model->SetClickItem(PartsType::ETC, 16);
    model->SetClickItem(PartsType::ETC, 5);
    auto o = Order();
    EXPECT_EQ(At(o, "acc_50") + 1, At(o, "sprite_ClothVest"));
    EXPECT_EQ(At(o, "etc_16") + 1, At(o, "sprite_BodySkin"));
    EXPECT_EQ(o[o.size() - 2], "acc_53");
    EXPECT_EQ(o.back(), "etc_5");
    // Accessory images are drawn four times their size.
    EXPECT_EQ(Button(PartsType::ACC, 53)->g_AccMakeObject->localScale, (engine::Vec3{4, 4, 4}));
}

TEST_F(LayerOrder, TopDepthButtonTogglesUnderThePantsAndBack) {
    Object* o = Object::Create("UIButtonManager", scene);
    auto* buttons = o->AddComponent<UIButtonManager>();
    buttons->SetClothTopDepth();
    EXPECT_EQ(model->iClothTopDepthState, 1);
    EXPECT_EQ(Index(editor->sprite_ClothTop) + 1, Index(editor->sprite_ClothPants));
    buttons->SetClothTopDepth();
    EXPECT_EQ(model->iClothTopDepthState, 0);
    EXPECT_EQ(Order(), StartOrder());
    EXPECT_EQ(audio->Count("click2"), 2);
}

TEST_F(LayerOrder, SlotTopDepthRuleOnAStudioCopy) {
    CharacterImage* copy = BuildCharacterLayers(scene, "Copy");
    copy->_spriteManager = model;
    auto copyOrder = [&] {
        std::vector<std::string> out;
        for (size_t i = 0; i < copy->Container()->ChildCount(); ++i)
            out.push_back(copy->Container()->Child(i)->Name());
        return out;
    };
    CharacterSlot slot;
    slot.base[8] = 5;
    slot.base[9] = 5;
    copy->SetCharacterImage(slot);
    EXPECT_EQ(copyOrder(), StartOrder());  // depth 0 keeps the start order

    slot.topDepth = 1;
    copy->SetCharacterImage(slot);
    // One lower than the editor's toggle: under the layer beneath the pants too.
    EXPECT_EQ(copyOrder(), Moved(StartOrder(), "sprite_ClothTop", 3));
    EXPECT_EQ(copy->Container()->Child(4)->Name(), "sprite_ClothSocks");
}

TEST_F(LayerOrder, LoadedDepthOneIsUndoneByTheButton) {
    CharacterSlot slot;
    slot.base[8] = 7;
    slot.base[9] = 7;
    slot.topDepth = 1;
    editor->SetLoadCharacterImage(slot);
    EXPECT_EQ(model->iClothTopDepthState, 1);
    EXPECT_LT(Index(editor->sprite_ClothTop), Index(editor->sprite_ClothPants));

    auto* buttons = Object::Create("UIButtonManager", scene)->AddComponent<UIButtonManager>();
    buttons->SetClothTopDepth();
    EXPECT_EQ(model->iClothTopDepthState, 0);
    EXPECT_EQ(Order(), StartOrder());
}

// Depth 0 draws the top over the skirt, however the top got under the pants.
TEST_F(LayerOrder, ResetOfAllPutsTheTopBackWithTheDepth) {
    auto* buttons = Object::Create("UIButtonManager", scene)->AddComponent<UIButtonManager>();
    CharacterSlot deep;
    deep.topDepth = 1;
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "depth button" : "loaded slot");
        if (byButton)
            buttons->SetClothTopDepth();
        else
            editor->SetLoadCharacterImage(deep);
        ASSERT_LT(Index(editor->sprite_ClothTop), Index(editor->sprite_ClothPants));
        model->SetCharacterPartsReset(100);
        EXPECT_EQ(model->iClothTopDepthState, 0);
        EXPECT_EQ(Order(), StartOrder());
    }
    // Already at depth 0 the reset moves nothing.
    model->SetCharacterPartsReset(100);
    EXPECT_EQ(Order(), StartOrder());
    buttons->SetClothTopDepth();
    EXPECT_EQ(Index(editor->sprite_ClothTop) + 1, Index(editor->sprite_ClothPants));
}

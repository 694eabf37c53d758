/*
 * Answers, for each base category, how many items it has, which picture a button shows, how an
 * item is painted and which setter a tap calls, from one constant table. Small templates take
 * catalogue fields, layer fields and setters as template arguments, so a row holds plain function
 * pointers and no state. A caller gets a row from Find or Rows, gathers a character's layers with
 * Layers::Of, and hands them to the row's paint function with the item and the look. Row order
 * must match PartsType, because Find indexes the table directly.
 */
#include "character/BaseCategories.h"

#include "character/CharacterImage.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"

namespace BaseCategories {
namespace {

using engine::Picture;
using engine::SpriteRef;
using SC = SpriteCatalogue;
using SM = SpriteManager;

int Count(const std::vector<SpriteRef>& pictures) {
    return static_cast<int>(pictures.size());
}

// An item outside the table gives an empty sprite instead of a read past the end: with 5 pictures,
// items 0 to 4 are found, while -1 and 5 give nullptr.
SpriteRef At(const std::vector<SpriteRef>& pictures, int item) {
    return item >= 0 && item < Count(pictures) ? pictures[static_cast<size_t>(item)] : nullptr;
}

// A plain table indexed by item.
template <std::vector<SpriteRef> SC::*Field>
int PlainCount(const SC& c, int) {
    return Count(c.*Field);
}
// The unnamed last parameter is the colour. A plain table ignores it, but needs it to fit the same
// function pointer type in Row as a coloured table.
template <std::vector<SpriteRef> SC::*Field>
SpriteRef PlainPicture(const SC& c, int item, int) {
    return At(c.*Field, item);
}

// One record per colour number, each a table indexed by item.
template <class Record, std::vector<Record> SC::*Records, std::vector<SpriteRef> Record::*Member>
const std::vector<SpriteRef>* InColour(const SC& c, int colour) {
    const auto& records = c.*Records;
    // The colour number is the index as it stands, without subtracting one, so colour 1 reads the
    // second record. The result points into the catalogue and holds only while its tables are not
    // resized.
    return colour >= 0 && colour < static_cast<int>(records.size())
               ? &(records[static_cast<size_t>(colour)].*Member)
               : nullptr;
}
template <class Record, std::vector<Record> SC::*Records, std::vector<SpriteRef> Record::*Member>
int ColouredCount(const SC& c, int colour) {
    // A colour without a record counts as an empty list, not as an error.
    const auto* pictures = InColour<Record, Records, Member>(c, colour);
    return pictures ? Count(*pictures) : 0;
}
template <class Record, std::vector<Record> SC::*Records, std::vector<SpriteRef> Record::*Member>
SpriteRef ColouredPicture(const SC& c, int item, int colour) {
    const auto* pictures = InColour<Record, Records, Member>(c, colour);
    // The item is checked against the table of this colour, as the records may differ in length.
    return pictures ? At(*pictures, item) : nullptr;
}

// One record per eye line, holding its frames; the button shows the open eye.
int EyeLineCount(const SC& c, int) {
    return static_cast<int>(c.c_HaveEyeLine.size());
}
SpriteRef EyeLinePicture(const SC& c, int item, int) {
    if (item < 0 || item >= EyeLineCount(c, 0)) return nullptr;
    const auto& frames = c.c_HaveEyeLine[static_cast<size_t>(item)].sprite_HaveEyeLine;
    // An eye line can have a record but no frames, and front() on an empty vector is undefined.
    return frames.empty() ? nullptr : frames.front();
}

using L = Layers;

// The index is not checked, so only base categories may be asked for.
int Base(const Look& look, PartsType type) {
    return look.base[PartsIndex(type)];
}

// Same order as the two lens colours passed beside it to GetSprite_Lens: entry 0 goes with
// sprite_Lens_0.
std::array<Picture*, 2> LensesOf(const Layers& l) {
    return {l.sprite_Lens_0, l.sprite_Lens_1};
}

// A clothing layer: the painter takes the item and the layer.
template <Picture* L::*Layer, void (SpriteInfo::*Painter)(int, Picture*)>
void PaintCloth(SpriteInfo& info, const Layers& l, int item, const Look&) {
    (info.*Painter)(item, l.*Layer);
}

// Turns a one-argument setter into the plain function pointer a Row holds. The lens and hair rows
// use lambdas instead, because their setters also take the current colour.
template <void (SM::*Setter)(int)>
void Set(SM& m, int item) {
    (m.*Setter)(item);
}

// Fills three members of a Row at once: the field's name as text, its count and its picture
// function. Writing the field once keeps the text and the pointers in agreement.
#define VELUMI_PLAIN(field) #field, PlainCount < &SC::field>, PlainPicture < &SC::field>
#define VELUMI_COLOURED(field, Record, member)                                                          \
#field, ColouredCount < SC::Record, &SC::field, &SC::Record::member>, ColouredPicture < SC::Record, \
        &SC::field, &SC::Record::member>
// A complete row for clothes with one layer, no colour, and hiding at item 0. A painter that needs
// more than the item and its layer gets a written-out row, as the shoes do.
#define VELUMI_CLOTH(TYPE, field, layer, Painter, Setter)                               \
    Row {                                                                               \
        PartsType::TYPE, VELUMI_PLAIN(field), {&L::layer, nullptr}, true,               \
            PaintCloth<&L::layer, &SpriteInfo::Painter>, Set<&SM::Setter>, Colour::None \
    }

// clang-format off
constexpr Row kRows[kBasePartsCount] = {
    {PartsType::BODY_SKIN, VELUMI_PLAIN(sprite_HaveBodySkin), {&L::sprite_BodySkin, nullptr}, false,
     [](SpriteInfo& info, const Layers& l, int item, const Look& look) {
         // The skin tints the eye line, the mouth and the skin-coloured make-up.
         info.GetSprite_BodySkin(item, l.sprite_BodySkin, l.sprite_EyeLine, l.sprite_Mouth, l.sprite_MakeUp,
                                 Base(look, PartsType::MAKEUP));
     },
     Set<&SM::SetCharacter_BodySkin>, Colour::None},
    // The lenses and the blinking stay as they are when the eye line is taken off.
    {PartsType::EYELINE, "c_HaveEyeLine", EyeLineCount, EyeLinePicture, {&L::sprite_EyeLine, &L::sprite_EyeBG}, true,
     [](SpriteInfo& info, const Layers& l, int item, const Look&) {
         info.GetSprite_EyeLine(item, l.sprite_EyeLine, l.sprite_EyeBG, LensesOf(l), l.blink);
     },
     Set<&SM::SetCharacter_EyeLine>, Colour::None},
    {PartsType::LENS, VELUMI_COLOURED(c_HaveLens, cls_HaveLens, sprite_HaveLens), {&L::sprite_Lens_0, &L::sprite_Lens_1},
     true,
     [](SpriteInfo& info, const Layers& l, int item, const Look& look) {
         // The 0 is the lens selection, meaning both lenses, where a lens chip may pass 1 or 2 for
         // a single one. Painting a whole look concerns both, each in its own colour.
         info.GetSprite_Lens(item, look.lens, LensesOf(l), 0, Base(look, PartsType::EYELINE));
     },
     [](SM& m, int item) { m.SetCharacter_Lens(item, SM::m_iCurrentLensColor); }, Colour::Lens},
    {PartsType::BROW, VELUMI_PLAIN(sprite_HaveBrow), {&L::sprite_Brow, nullptr}, true,
     [](SpriteInfo& info, const Layers& l, int item, const Look&) { info.GetSprite_Brow(item, l.sprite_Brow); },
     Set<&SM::SetCharacter_Brow>, Colour::None},
    {PartsType::MOUTH, VELUMI_PLAIN(sprite_HaveMouth), {&L::sprite_Mouth, &L::sprite_MouthLose}, true,
     [](SpriteInfo& info, const Layers& l, int item, const Look&) {
         info.GetSprite_Mouth(item, l.sprite_Mouth, l.sprite_MouthLose);
     },
     Set<&SM::SetCharacter_Mouth>, Colour::None},
    {PartsType::MAKEUP, VELUMI_PLAIN(sprite_HaveMakeUp), {&L::sprite_MakeUp, nullptr}, true,
     [](SpriteInfo& info, const Layers& l, int item, const Look& look) {
         // Counterpart of the skin row, which passes the make-up item: the tint depends on both,
         // whichever of the two changes.
         info.GetSprite_MakeUp(item, l.sprite_MakeUp, l.character, Base(look, PartsType::BODY_SKIN));
     },
     Set<&SM::SetCharacter_MakeUp>, Colour::None},
    {PartsType::FRONT_HAIR, VELUMI_COLOURED(c_HaveFrontHair, cls_HaveFrontHair, sprite_HaveFrontHair),
     {&L::sprite_FrontHair, &L::sprite_FrontHair_OutLIne}, true,
     [](SpriteInfo& info, const Layers& l, int item, const Look& look) {
         info.GetSprite_FrontHair(item, look.hair, l.sprite_FrontHair);
         // The outline is a separate layer that the call above does not receive, so without this
         // call it would still show the previous hair or colour.
         info.GetSprite_FrontHairOutLine(item, look.hair, l.sprite_FrontHair_OutLIne);
     },
     [](SM& m, int item) { m.SetCharacter_FrontHair(item, SM::m_iCurrentHairColor); }, Colour::Hair},
    // Taking the back hair off leaves the outline where it is.
    {PartsType::BACK_HAIR, VELUMI_COLOURED(c_HaveBackHair, cls_HaveBackHair, sprite_HaveBackHair),
     {&L::sprite_BackHair, nullptr}, true,
     [](SpriteInfo& info, const Layers& l, int item, const Look& look) {
         info.GetSprite_BackHair(item, look.hair, l.sprite_BackHair, l.sprite_FrontHair_OutLIne);
     },
     [](SM& m, int item) { m.SetCharacter_BackHair(item, SM::m_iCurrentHairColor); }, Colour::Hair},
    VELUMI_CLOTH(CLOTH_TOP, sprite_HaveClothTop, sprite_ClothTop, GetSprite_ClothTop, SetCharacter_ClothTop),
    VELUMI_CLOTH(CLOTH_PANTS, sprite_HaveClothPants, sprite_ClothPants, GetSprite_ClothPants, SetCharacter_ClothPants),
    VELUMI_CLOTH(CLOTH_SKIRT, sprite_HaveClothSkirt, sprite_ClothSkirt, GetSprite_ClothSkirt, SetCharacter_ClothSkirt),
    VELUMI_CLOTH(CLOTH_ONEPIECE, sprite_HaveClothOnepiece, sprite_ClothOnepiece, GetSprite_ClothOnepiece,
                 SetCharacter_ClothOnepiece),
    VELUMI_CLOTH(CLOTH_VEST, sprite_HaveClothVest, sprite_ClothVest, GetSprite_ClothVest, SetCharacter_ClothVest),
    VELUMI_CLOTH(CLOTH_OUTER, sprite_HaveClothOuter, sprite_ClothOuter, GetSprite_ClothOuter, SetCharacter_ClothOuter),
    VELUMI_CLOTH(CLOTH_SOCKS, sprite_HaveClothSocks, sprite_ClothSocks, GetSprite_ClothSocks, SetCharacter_ClothSocks),
    // Some shoes go over a one-piece, so the painter sees the whole character.
    {PartsType::CLOTH_SHOES, VELUMI_PLAIN(sprite_HaveClothShoes), {&L::sprite_ClothShoes, nullptr}, true,
     [](SpriteInfo& info, const Layers& l, int item, const Look&) {
         info.GetSprite_ClothShoes(item, l.sprite_ClothShoes, l.character);
     },
     Set<&SM::SetCharacter_ClothShoes>, Colour::None},
};
// clang-format on

#undef VELUMI_CLOTH
#undef VELUMI_COLOURED
#undef VELUMI_PLAIN

// Evaluated at compile time by the static_assert below. With rows 3 and 4 swapped, i = 3 finds a
// type whose index is 4 and the build stops.
constexpr bool RowsFollowTheCategories() {
    for (int i = 0; i < kBasePartsCount; ++i)
        if (PartsIndex(kRows[i].type) != static_cast<size_t>(i)) return false;
    return true;
}
static_assert(RowsFollowTheCategories(), "one row per base category, in PartsType order");

// The editor's layers and a copy's carry the same names.
template <class Character>
Layers LayersOf(const Character& c) {
    // The pointers are borrowed from the character and must not outlive it. The blink and
    // character members stay null here, since the two sources hold them differently; each
    // Layers::Of fills them in afterwards.
    Layers l;
    l.sprite_BodySkin = c.sprite_BodySkin.Get();
    l.sprite_EyeBG = c.sprite_EyeBG.Get();
    l.sprite_EyeLine = c.sprite_EyeLine.Get();
    // The array is spread over two named fields because a row names its layers by pointer to
    // member, which cannot point at an array element.
    l.sprite_Lens_0 = c.sprite_Lens[0].Get();
    l.sprite_Lens_1 = c.sprite_Lens[1].Get();
    l.sprite_Brow = c.sprite_Brow.Get();
    l.sprite_Mouth = c.sprite_Mouth.Get();
    l.sprite_MouthLose = c.sprite_MouthLose.Get();
    l.sprite_MakeUp = c.sprite_MakeUp.Get();
    l.sprite_FrontHair_OutLIne = c.sprite_FrontHair_OutLIne.Get();
    l.sprite_FrontHair = c.sprite_FrontHair.Get();
    l.sprite_BackHair = c.sprite_BackHair.Get();
    l.sprite_ClothTop = c.sprite_ClothTop.Get();
    l.sprite_ClothPants = c.sprite_ClothPants.Get();
    l.sprite_ClothSkirt = c.sprite_ClothSkirt.Get();
    l.sprite_ClothOnepiece = c.sprite_ClothOnepiece.Get();
    l.sprite_ClothVest = c.sprite_ClothVest.Get();
    l.sprite_ClothOuter = c.sprite_ClothOuter.Get();
    l.sprite_ClothSocks = c.sprite_ClothSocks.Get();
    l.sprite_ClothShoes = c.sprite_ClothShoes.Get();
    return l;
}

}  // namespace

Layers Layers::Of(const SpriteManager& editor) {
    Layers l = LayersOf(editor);
    l.blink = editor._eyeLineAnimation.Get();
    l.character = editor._mainCharacterImage.Get();
    return l;
}

// Takes a non-const reference because its address is kept for painters that change the character.
// A copy is its own whole character, while the editor's model refers to a separate one.
Layers Layers::Of(CharacterImage& character) {
    Layers l = LayersOf(character);
    l.blink = character._eyeLineAniamtion.Get();
    l.character = &character;
    return l;
}

// The span views a constant with static lifetime, so it can be kept.
std::span<const Row> Rows() {
    return kRows;
}

// The nullptr result is also how BeautyButtonManager tells that a category, such as ACC, needs its
// own case.
const Row* Find(PartsType type) {
    const size_t i = PartsIndex(type);
    return i < std::size(kRows) ? &kRows[i] : nullptr;
}

}  // namespace BaseCategories

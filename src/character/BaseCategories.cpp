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

SpriteRef At(const std::vector<SpriteRef>& pictures, int item) {
    return item >= 0 && item < Count(pictures) ? pictures[static_cast<size_t>(item)] : nullptr;
}

// A plain table indexed by item.
template <std::vector<SpriteRef> SC::*Field>
int PlainCount(const SC& c, int) {
    return Count(c.*Field);
}
template <std::vector<SpriteRef> SC::*Field>
SpriteRef PlainPicture(const SC& c, int item, int) {
    return At(c.*Field, item);
}

// One record per colour number, each a table indexed by item.
template <class Record, std::vector<Record> SC::*Records, std::vector<SpriteRef> Record::*Member>
const std::vector<SpriteRef>* InColour(const SC& c, int colour) {
    const auto& records = c.*Records;
    return colour >= 0 && colour < static_cast<int>(records.size())
               ? &(records[static_cast<size_t>(colour)].*Member)
               : nullptr;
}
template <class Record, std::vector<Record> SC::*Records, std::vector<SpriteRef> Record::*Member>
int ColouredCount(const SC& c, int colour) {
    const auto* pictures = InColour<Record, Records, Member>(c, colour);
    return pictures ? Count(*pictures) : 0;
}
template <class Record, std::vector<Record> SC::*Records, std::vector<SpriteRef> Record::*Member>
SpriteRef ColouredPicture(const SC& c, int item, int colour) {
    const auto* pictures = InColour<Record, Records, Member>(c, colour);
    return pictures ? At(*pictures, item) : nullptr;
}

// One record per eye line, holding its frames; the button shows the open eye.
int EyeLineCount(const SC& c, int) {
    return static_cast<int>(c.c_HaveEyeLine.size());
}
SpriteRef EyeLinePicture(const SC& c, int item, int) {
    if (item < 0 || item >= EyeLineCount(c, 0)) return nullptr;
    const auto& frames = c.c_HaveEyeLine[static_cast<size_t>(item)].sprite_HaveEyeLine;
    return frames.empty() ? nullptr : frames.front();
}

template <engine::Ref<Picture> SM::*Layer>
std::array<Picture*, 2> One(const SM& m) {
    return {(m.*Layer).Get(), nullptr};
}
template <engine::Ref<Picture> SM::*First, engine::Ref<Picture> SM::*Second>
std::array<Picture*, 2> Two(const SM& m) {
    return {(m.*First).Get(), (m.*Second).Get()};
}
std::array<Picture*, 2> Lenses(const SM& m) {
    return {m.sprite_Lens[0].Get(), m.sprite_Lens[1].Get()};
}

int Current(PartsType type) {
    return SM::m_iCurrentBasePartsIndex[PartsIndex(type)];
}

// A clothing layer: the painter takes the item and the layer.
template <engine::Ref<Picture> SM::*Layer, void (SpriteInfo::*Painter)(int, Picture*)>
void PaintCloth(SM& m, SpriteInfo& info, int item, const Colours&) {
    (info.*Painter)(item, (m.*Layer).Get());
}

template <void (SM::*Setter)(int)>
void Set(SM& m, int item) {
    (m.*Setter)(item);
}

#define VELUMI_PLAIN(field) #field, PlainCount < &SC::field>, PlainPicture < &SC::field>
#define VELUMI_COLOURED(field, Record, member)                                                          \
#field, ColouredCount < SC::Record, &SC::field, &SC::Record::member>, ColouredPicture < SC::Record, \
        &SC::field, &SC::Record::member>
#define VELUMI_CLOTH(TYPE, field, layer, Painter, Setter)                                \
    Row {                                                                                \
        PartsType::TYPE, VELUMI_PLAIN(field), One<&SM::layer>, true,                     \
            PaintCloth<&SM::layer, &SpriteInfo::Painter>, Set<&SM::Setter>, Colour::None \
    }

// clang-format off
constexpr Row kRows[kBasePartsCount] = {
    {PartsType::BODY_SKIN, VELUMI_PLAIN(sprite_HaveBodySkin), One<&SM::sprite_BodySkin>, false,
     [](SM& m, SpriteInfo& info, int item, const Colours&) {
         // The skin tints the eye line, the mouth and the skin-coloured make-up.
         info.GetSprite_BodySkin(item, m.sprite_BodySkin.Get(), m.sprite_EyeLine.Get(), m.sprite_Mouth.Get(),
                                 m.sprite_MakeUp.Get(), Current(PartsType::MAKEUP));
     },
     Set<&SM::SetCharacter_BodySkin>, Colour::None},
    {PartsType::EYELINE, "c_HaveEyeLine", EyeLineCount, EyeLinePicture,
     // The lenses and the blinking stay as they are when the eye line is taken off.
     Two<&SM::sprite_EyeLine, &SM::sprite_EyeBG>, true,
     [](SM& m, SpriteInfo& info, int item, const Colours&) {
         info.GetSprite_EyeLine(item, m.sprite_EyeLine.Get(), m.sprite_EyeBG.Get(), Lenses(m),
                                m._eyeLineAnimation.Get());
     },
     Set<&SM::SetCharacter_EyeLine>, Colour::None},
    {PartsType::LENS, VELUMI_COLOURED(c_HaveLens, cls_HaveLens, sprite_HaveLens), Lenses, true,
     [](SM& m, SpriteInfo& info, int item, const Colours& colours) {
         info.GetSprite_Lens(item, colours.lens, Lenses(m), 0, Current(PartsType::EYELINE));
     },
     [](SM& m, int item) { m.SetCharacter_Lens(item, SM::m_iCurrentLensColor); }, Colour::Lens},
    {PartsType::BROW, VELUMI_PLAIN(sprite_HaveBrow), One<&SM::sprite_Brow>, true,
     [](SM& m, SpriteInfo& info, int item, const Colours&) { info.GetSprite_Brow(item, m.sprite_Brow.Get()); },
     Set<&SM::SetCharacter_Brow>, Colour::None},
    {PartsType::MOUTH, VELUMI_PLAIN(sprite_HaveMouth), Two<&SM::sprite_Mouth, &SM::sprite_MouthLose>, true,
     [](SM& m, SpriteInfo& info, int item, const Colours&) {
         info.GetSprite_Mouth(item, m.sprite_Mouth.Get(), m.sprite_MouthLose.Get());
     },
     Set<&SM::SetCharacter_Mouth>, Colour::None},
    {PartsType::MAKEUP, VELUMI_PLAIN(sprite_HaveMakeUp), One<&SM::sprite_MakeUp>, true,
     [](SM& m, SpriteInfo& info, int item, const Colours&) {
         info.GetSprite_MakeUp(item, m.sprite_MakeUp.Get(), m._mainCharacterImage.Get(), Current(PartsType::BODY_SKIN));
     },
     Set<&SM::SetCharacter_MakeUp>, Colour::None},
    {PartsType::FRONT_HAIR, VELUMI_COLOURED(c_HaveFrontHair, cls_HaveFrontHair, sprite_HaveFrontHair),
     Two<&SM::sprite_FrontHair, &SM::sprite_FrontHair_OutLIne>, true,
     [](SM& m, SpriteInfo& info, int item, const Colours& colours) {
         info.GetSprite_FrontHair(item, colours.hair, m.sprite_FrontHair.Get());
         info.GetSprite_FrontHairOutLine(item, colours.hair, m.sprite_FrontHair_OutLIne.Get());
     },
     [](SM& m, int item) { m.SetCharacter_FrontHair(item, SM::m_iCurrentHairColor); }, Colour::Hair},
    // Taking the back hair off leaves the outline where it is.
    {PartsType::BACK_HAIR, VELUMI_COLOURED(c_HaveBackHair, cls_HaveBackHair, sprite_HaveBackHair),
     One<&SM::sprite_BackHair>, true,
     [](SM& m, SpriteInfo& info, int item, const Colours& colours) {
         info.GetSprite_BackHair(item, colours.hair, m.sprite_BackHair.Get(), m.sprite_FrontHair_OutLIne.Get());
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
    {PartsType::CLOTH_SHOES, VELUMI_PLAIN(sprite_HaveClothShoes), One<&SM::sprite_ClothShoes>, true,
     [](SM& m, SpriteInfo& info, int item, const Colours&) {
         info.GetSprite_ClothShoes(item, m.sprite_ClothShoes.Get(), m._mainCharacterImage.Get());
     },
     Set<&SM::SetCharacter_ClothShoes>, Colour::None},
};
// clang-format on

#undef VELUMI_CLOTH
#undef VELUMI_COLOURED
#undef VELUMI_PLAIN

constexpr bool RowsFollowTheCategories() {
    for (int i = 0; i < kBasePartsCount; ++i)
        if (PartsIndex(kRows[i].type) != static_cast<size_t>(i)) return false;
    return true;
}
static_assert(RowsFollowTheCategories(), "one row per base category, in PartsType order");

}  // namespace

std::span<const Row> Rows() {
    return kRows;
}

const Row* Find(PartsType type) {
    const size_t i = PartsIndex(type);
    return i < std::size(kRows) ? &kRows[i] : nullptr;
}

}  // namespace BaseCategories

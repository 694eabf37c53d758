/*
 * Draws a random set of clothes, accessories and colours from what the editor's lists offer, then
 * puts it on the model. Dress finishes its draws before it changes the model, and 0 stands for no
 * item. Garments and accessories go on through SetClickItem, while hair and lens colours are
 * stored in SpriteManager's static state before those layers are repainted. Adding, removing or
 * reordering a draw changes the outfit that a given seed produces.
 */
#include "character/RandomOutfit.h"

#include <algorithm>

#include "app/UIManager.h"
#include "character/BeautyButtonManager.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "engine/World.h"
#include "rewards/SpecialItemTable.h"
#include "rewards/UIShopManager.h"

namespace {

// The first table row matching both type and item decides; an item without a row is an ordinary
// one and gives false.
bool IsSpecialNotOwned(PartsType type, int item) {
    for (const SpecialItem& special : kSpecialItems)
        if (special.partsType == type && special.itemIndex == item) return !UIShopManager::IsOwned(special);
    return false;
}

// One of the items, or 0 when there is none.
int Pick(const std::vector<int>& items) {
    // Returning before the draw means an empty list uses up no random number.
    if (items.empty()) return 0;
    // Range excludes its upper bound: for three items it gives 0, 1 or 2.
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

bool Chance(int in, int of) {
    // Chance(1, 3) draws 0, 1 or 2 and is true only for 0.
    return engine::Random::Range(0, of) < in;
}

constexpr int kColours = 16;

}  // namespace

std::vector<int> RandomOutfit::Offered(const SpriteManager& model, PartsType type) {
    std::vector<int> out;
    UIManager* screens = model.ScreenManager();
    size_t category = PartsIndex(type);
    UIPartsList* list =
        screens && category < screens->_uiPartList.size() ? screens->_uiPartList[category].Get() : nullptr;
    if (!list) return out;
    // A button's place in the list is its item number, so the index itself is what gets collected,
    // starting after item 0.
    for (size_t i = 1; i < list->_beautyButtonManager.size(); ++i) {
        BeautyButtonManager* button = list->_beautyButtonManager[i].Get();
        if (!button || !button->GetObject()->ActiveSelf()) continue;
        if (IsSpecialNotOwned(type, static_cast<int>(i))) continue;
        out.push_back(static_cast<int>(i));
    }
    return out;
}

void RandomOutfit::Dress(SpriteManager& model) {
    auto offered = [&model](PartsType type) { return Offered(model, type); };

    int top = 0, pants = 0, skirt = 0, onepiece = 0;
    std::vector<int> onepieces = offered(PartsType::CLOTH_ONEPIECE);
    // The && skips the chance draw when no one-piece is offered.
    if (!onepieces.empty() && Chance(1, 3)) {
        onepiece = Pick(onepieces);
    } else {
        top = Pick(offered(PartsType::CLOTH_TOP));
        std::vector<int> pantsOffered = offered(PartsType::CLOTH_PANTS);
        std::vector<int> skirts = offered(PartsType::CLOTH_SKIRT);
        bool wantsPants = Chance(1, 2);
        // An empty list overrides the coin: pants wanted but not offered gives a skirt. Without
        // skirts the pants branch runs even if there are no pants either, and Pick then returns 0.
        if ((wantsPants && !pantsOffered.empty()) || skirts.empty())
            pants = Pick(pantsOffered);
        else
            skirt = Pick(skirts);
    }
    int vest = Chance(1, 4) ? Pick(offered(PartsType::CLOTH_VEST)) : 0;
    int outer = Chance(1, 4) ? Pick(offered(PartsType::CLOTH_OUTER)) : 0;
    int shoes = Pick(offered(PartsType::CLOTH_SHOES));
    // Boots drawn over the legs would hide socks: those go barelegged.
    int socks = 0;
    if (!SpriteInfo::IsIn(SpriteInfo::kShoesOverOnepiece, shoes) && Chance(1, 2))
        socks = Pick(offered(PartsType::CLOTH_SOCKS));

    std::vector<int> accessories = offered(PartsType::ACC);
    std::vector<int> worn;
    // The draw gives 1 to 3 and the list size caps it: a draw of 3 with two accessories offered
    // gives 2, and with none offered the loop is skipped.
    int count = std::min(static_cast<int>(accessories.size()), engine::Random::Range(1, 4));
    for (int k = 0; k < count; ++k) {
        size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(accessories.size())));
        worn.push_back(accessories[at]);
        // Removing the drawn item keeps it from being worn twice; the next draw uses the shorter
        // list.
        accessories.erase(accessories.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Kept in item order, as a saved slot lists them.
    std::sort(worn.begin(), worn.end());

    int hairColour = engine::Random::Range(1, kColours + 1);
    int lensColour = engine::Random::Range(1, kColours + 1);

    // In the order a loaded slot is put on, so the layers end where a load puts them.
    const std::pair<PartsType, int> clothes[] = {
        {PartsType::CLOTH_TOP, top},     {PartsType::CLOTH_PANTS, pants},
        {PartsType::CLOTH_SKIRT, skirt}, {PartsType::CLOTH_ONEPIECE, onepiece},
        {PartsType::CLOTH_VEST, vest},   {PartsType::CLOTH_OUTER, outer},
        {PartsType::CLOTH_SOCKS, socks}, {PartsType::CLOTH_SHOES, shoes},
    };
    for (const auto& [type, item] : clothes) model.SetClickItem(type, item);

    // Emptied first, so no accessory of the previous outfit is still listed when the new ones go
    // on.
    SpriteManager::lst_iCurrentAccPartsIndex.clear();
    model.SetCharacter_AccAllReset();
    for (int item : worn) model.SetClickItem(PartsType::ACC, item);

    // RepaintBaseCategory receives only the category, so the colour has to be stored before both
    // calls.
    SpriteManager::m_iCurrentHairColor = hairColour;
    model.RepaintBaseCategory(PartsType::FRONT_HAIR);
    model.RepaintBaseCategory(PartsType::BACK_HAIR);

    SpriteManager::m_iCurrentLensColor = {lensColour, lensColour};
    const auto& current = SpriteManager::m_iCurrentBasePartsIndex;
    // Lenses taken out stay out: only worn ones change colour.
    if (SpriteInfo* info = model.Painter(); info && current[PartsIndex(PartsType::LENS)] > 0) {
        // Select index 0 repaints both lenses, and the eye line is passed so that they stay hidden
        // behind closed eyes.
        info->GetSprite_Lens(current[PartsIndex(PartsType::LENS)], SpriteManager::m_iCurrentLensColor,
                             {model.sprite_Lens[0].Get(), model.sprite_Lens[1].Get()}, 0,
                             current[PartsIndex(PartsType::EYELINE)]);
    }
}

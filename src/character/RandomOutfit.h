#pragma once

#include <vector>

#include "character/PartsType.h"

class SpriteManager;

// A random outfit for the editor character that holds together: a one-piece,
// or a top with pants or a skirt (never both kinds); shoes, with socks only
// under shoes that show them; now and then a vest or outer wear; one to three
// accessories; a hair colour and one lens colour for both eyes. The face,
// the skin, the hair styles and the extra items stay as they are. Only items
// the player has are chosen: a special item's button is offered once it is won.
// Every draw comes from the game's random source, so a seeded run repeats.
class RandomOutfit {
public:
    static void Dress(SpriteManager& model);

    // The items of an editor list the player may choose now (item 0, "none", left out).
    static std::vector<int> Offered(const SpriteManager& model, PartsType type);
};

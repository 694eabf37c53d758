// A picture or a .velumi file handed to the game: the PNG text chunk reader
// and the recipe reader, with the checks of tests/persistence/RecipeCheck.h.
// Input: the file's bytes; a PNG is read for its recipe chunk, anything else
// as the recipe's text.

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "persistence/RecipeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string fault = recipe_check::Fault({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "recipe: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

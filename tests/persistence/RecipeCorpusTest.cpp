// The recipe fuzz target's checks over its seeds and a fixed run of
// mutations of them, so that every test run covers what fuzzing covers first.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/Log.h"
#include "persistence/RecipeCheck.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each file gives two seeds, plain and inside a picture, so five files make the ten that the test
// asks for.
std::vector<Bytes> Seeds() {
    std::vector<Bytes> seeds;
    std::vector<std::filesystem::path> files;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(VELUMI_SOURCE_DIR) + "/fuzz/corpus/recipe"))
        files.push_back(e.path());
    // The directory is listed in no particular order, and Mutate picks seeds by index, so without
    // sorting the same random run could produce other inputs on another machine.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        // Binary mode keeps line endings and other bytes exactly as they are on disk.
        std::ifstream in(f, std::ios::binary);
        Bytes text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        seeds.push_back(text);
        // Each one inside a picture as well, as a capture carries it.
        seeds.push_back(recipe_check::PictureWith(std::string(text.begin(), text.end())));
    }
    return seeds;
}

// Takes a copy of one seed and makes one to four random edits to it, each where the last one left
// off.
Bytes Mutate(const std::vector<Bytes>& seeds, std::mt19937& rng) {
    // Gives an index from 0 to n - 1. For n = 0 it gives 0, since n - 1 would wrap round to the
    // largest size_t.
    auto pick = [&rng](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    Bytes b = seeds[pick(seeds.size())];
    const int steps = 1 + static_cast<int>(pick(4));
    // Byte values at the edges of their range, and the characters that shape JSON.
    static const uint8_t kInteresting[] = {0,   1,   0x7F, 0x80, 0xFF, '"', '\\', '[',
                                           '{', '}', ']',  ',',  ':',  '-', '9'};
    // Stops once an edit has emptied the input, as there is no position left to pick.
    for (int s = 0; s < steps && !b.empty(); ++s) {
        const size_t at = pick(b.size());
        switch (pick(6)) {
            case 0:
                b[at] ^= static_cast<uint8_t>(1u << pick(8));
                break;
            case 1:
                b[at] = kInteresting[pick(std::size(kInteresting))];
                break;
            case 2:
                b.insert(b.begin() + static_cast<long>(at), kInteresting[pick(std::size(kInteresting))]);
                break;
            case 3:
                // Removes 1 to 16 bytes but never past the end: with 10 bytes and at = 8, at most
                // two go.
                b.erase(b.begin() + static_cast<long>(at),
                        b.begin() + static_cast<long>(std::min(b.size(), at + 1 + pick(16))));
                break;
            case 4: {
                const size_t len = std::min(b.size() - at, 1 + pick(32));
                // The part is copied out first, because inserting into a vector from its own
                // iterators is not allowed.
                Bytes part(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + len));
                b.insert(b.begin() + static_cast<long>(pick(b.size())), part.begin(), part.end());
                break;
            }
            default: {
                // The front of this one and the back of another.
                const Bytes& other = seeds[pick(seeds.size())];
                // An empty seed gives from = 0 and adds nothing.
                const size_t from = pick(other.size());
                b.resize(at);
                b.insert(b.end(), other.begin() + static_cast<long>(from), other.end());
                break;
            }
        }
    }
    return b;
}

}  // namespace

TEST(RecipeCorpus, SeedsAndAFixedRunOfMutationsKeepEveryCheck) {
    engine::Log::SetQuiet(true);
    const std::vector<Bytes> seeds = Seeds();
    ASSERT_GE(seeds.size(), 10u);
    int read = 0;
    for (const Bytes& s : seeds) {
        EXPECT_EQ(recipe_check::Fault(s), "") << std::string(s.begin(), s.end());
        // Fault also passes a seed that is refused with a reason, so the seeds that really read
        // are counted separately. Without some of those, the write-and-read-back checks would
        // never run. The picture seeds are not JSON as they stand and do not add to the count.
        read += Recipe::Read(std::string(s.begin(), s.end()), recipe_check::Catalogue()).status ==
                Recipe::Status::Ok;
    }
    EXPECT_GE(read, 4);
    // The seed is fixed, so a failing mutation number can be run again with the same standard
    // library; the distribution in Mutate may give other numbers under a different one.
    std::mt19937 rng(20261223);
    for (int i = 0; i < 20000; ++i) {
        const Bytes b = Mutate(seeds, rng);
        const std::string fault = recipe_check::Fault(b);
        ASSERT_EQ(fault, "") << "mutation " << i << ": " << std::string(b.begin(), b.end());
    }
    engine::Log::SetQuiet(false);
}

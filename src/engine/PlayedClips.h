#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class Object;

// The clips the game asked to play, in order, for scenario scripts and tests
// that check what was heard. Off unless started: a normal run keeps nothing.
// At most kLimit plays are kept between two Take calls; later ones are only
// counted.
class PlayedClips {
public:
    struct Play {
        std::string clip;
        std::string source;  // the path of the object that played it
        uint64_t frame = 0;
        bool oneShot = false;
    };
    static constexpr size_t kLimit = 4096;

    static void Start();
    static void Stop();
    static bool Recording();
    static void Note(const AudioClip& clip, const Object* source, bool oneShot);
    // The plays since the last Take, and how many more did not fit.
    static std::vector<Play> Take(size_t* dropped = nullptr);
};

}  // namespace engine

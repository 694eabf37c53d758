// A scenario script from outside, played against an empty world whose frames
// do nothing. A script that does not parse or whose command fails is a normal
// result; a crash or a sanitizer report is not.
//
// Input: the script text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/ScriptRunner.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    engine::Device::Reset();
    // Never the player's own store.
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
    engine::World world;
    std::ostringstream out;
    engine::ScriptRunner runner;
    runner.frame = [] {};
    runner.out = &out;
    std::string error;
    runner.Run(std::string_view(reinterpret_cast<const char*>(data), size), error);
    engine::Log::ClearCaptured();
    engine::Device::Reset();
    return 0;
}

/*
 * Counts the cores in the calling thread's affinity mask, or asks the standard library if that
 * fails.
 */
#include "engine/Cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace engine {

int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // hardware_concurrency may return 0 for an unknown count, which max turns into 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace engine

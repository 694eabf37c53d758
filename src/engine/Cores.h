#pragma once

namespace engine {

// The cores this process may run on (sched_getaffinity): under taskset or in a
// container that is fewer than the machine has. At least 1.
int UsableCores();

}  // namespace engine

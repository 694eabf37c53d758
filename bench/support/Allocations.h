#pragma once

#include <cstdint>

// Every benchmark program counts the heap allocations its threads make
// (operator new replaced in Allocations.cpp), so that a benchmark can say how
// many one frame made.
namespace bench {

// Allocations made by the calling thread so far.
uint64_t AllocationsOnThisThread();

}  // namespace bench

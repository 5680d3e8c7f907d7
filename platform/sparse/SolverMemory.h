#pragma once

#include <cstddef>

namespace plat {

// The memory policy of a program that factorises large stiffness matrices.
// It is process-wide (the allocator's thresholds, CHOLMOD's allocation
// functions), so a program sets it once, first thing in main, before
// anything is allocated or CHOLMOD is started.
void startSolverMemory();

// What the pool behind CHOLMOD's large blocks holds: bytes mapped in all,
// and of them the bytes of blocks freed and kept for the next factor.
struct SolverPoolUse {
  std::size_t mapped = 0;
  std::size_t kept = 0;
};
SolverPoolUse solverPoolUse();

}  // namespace plat

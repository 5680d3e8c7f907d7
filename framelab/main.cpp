#include "framelab/windows/Program.h"
#include "platform/sparse/SolverMemory.h"

int main(int argc, char** argv) {
  // Process-wide, so before anything is allocated: large analyses keep
  // their memory for the next one (see its definition for the reasons).
  plat::startSolverMemory();
  return framelab::run(argc, argv);
}

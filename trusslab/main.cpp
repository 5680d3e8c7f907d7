#include "platform/sparse/SolverMemory.h"
#include "trusslab/windows/Program.h"

int main(int argc, char** argv) {
  // Process-wide, so before anything is allocated: large solves keep their
  // memory for the next one (see its definition for the reasons).
  plat::startSolverMemory();
  return trusslab::run(argc, argv);
}

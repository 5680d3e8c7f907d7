#include "trusslab/windows/Program.h"

int main(int argc, char** argv) {
  return trusslab::run(argc, argv);
}

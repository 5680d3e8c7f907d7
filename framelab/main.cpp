#include "framelab/windows/Program.h"

int main(int argc, char** argv) {
  return framelab::run(argc, argv);
}

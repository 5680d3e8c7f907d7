/*
 * Passes the command-line arguments to sectionlab::run and returns its result as the exit code.
 */
#include "sectionlab/windows/Program.h"

int main(int argc, char** argv) {
  return sectionlab::run(argc, argv);
}

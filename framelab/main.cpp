#include "framelab/Program.h"

int main(int argc, char** argv) { return framelab::run(argc, argv); }

#include "sectionlab/Program.h"

int main(int argc, char** argv) { return sectionlab::run(argc, argv); }

#pragma once

namespace trusslab {

// Creates the application and every window of the program, then runs the
// message loop until the program ends.
int run(int argc, char** argv);

// Creates and shows the windows inside an existing application.
void start();

}  // namespace trusslab

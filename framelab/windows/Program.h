#pragma once

namespace framelab {

// Creates the application and every window of the program, then runs the
// message loop until the program ends.
int run(int argc, char** argv);

// Creates every window of the program inside an existing application and
// shows the main window. Called again (as tests do), it first destroys the
// windows of the previous start, so each start begins a fresh program. The
// windows show numbers under the decimal separator then in force; run takes
// the user's before it starts.
void start();

// Destroys every window of the program.
void shutdown();

}  // namespace framelab

#pragma once

namespace framelab {

// The display options after a load assignment in case c: that case chosen,
// and its load box ticked and usable exactly when the case counts a loaded
// node (bar). A change of the tick runs the box's handler, so its value box
// follows.
void showNodalLoadsOf(int c);
void showBarLoadsOf(int c);

}  // namespace framelab

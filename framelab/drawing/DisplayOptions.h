#pragma once

namespace framelab {

// The choices of the display-options window, read at every redraw.
struct DisplayOptions {
  bool restr = false;  // supports
  bool nno = false;    // node numbers
  bool nbar = false;   // bar numbers
  bool cargd = false;  // bar loads
  bool cargc = false;  // nodal loads
  bool exloc = false;  // local axes
  bool art = false;    // hinge marks
  bool ccval = false;  // nodal-load values
  bool cdval = false;  // bar-load values
  int carg = 1;        // load case whose loads are drawn (1-based)
  bool operator==(const DisplayOptions&) const = default;
};

}  // namespace framelab

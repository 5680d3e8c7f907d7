#pragma once

#include "framelab/core/Analysis.h"
#include "framelab/core/Model.h"

namespace framelab {

// What the check found wrong first, for the tests; ok when nothing.
struct CheckFinding {
  enum class Kind { None, NodeEquilibrium, SpringForce };
  Kind kind = Kind::None;
  int loadCase = 0;
  int node = 0;  // the node whose equation does not balance
  int bar = 0;   // the bar whose spring carries a visible force
  int equation = 0;
  double miss = 0, allowed = 0;
  bool ok() const { return kind == Kind::None; }
};

// Whether the results shown can be trusted, from the shown values alone:
// - every node is in equilibrium in each of its three equations (the end
//   forces of the bars meeting there, its nodal load and, where it is held,
//   its reaction) to kShown of the largest force (or moment) that meets
//   there;
// - when the solution kept the small springs of released ends
//   (springsKept), none of them carries more than kShown of the largest
//   force or moment of its load case: they stand for no part of the frame.
CheckFinding CheckSolution(const Model& model, const AnalysisResults& r, bool springsKept);

}  // namespace framelab

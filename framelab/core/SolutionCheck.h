#pragma once

#include "framelab/core/Analysis.h"
#include "framelab/core/Model.h"

namespace framelab {

// How far the analysis trusts its own arithmetic, in one place.
namespace tolerance {

// Every value shown is right to this part of the largest value of its kind
// (forces, moments) in its load case, or the analysis is refused: two
// digits below what a teacher reads off six significant figures. The
// round-off of an ordinary frame stays below 1e-12 of it.
inline constexpr double kShown = 1e-6;

// A force or moment below this part of the largest of its kind is
// round-off, and so is a moment below it of the largest force times the
// shortest bar, or a force below it of the largest moment over the longest
// bar: the round-off of a frame that carries its loads by the other kind.
inline constexpr double kRoundOff = 1e-12;

// A free direction of the frame that deforms no bar by more than this part
// of its size (stretches and the turns of the ends that are not released,
// each degree of freedom weighed by what its moving alone would deform) is
// a mechanism. Round-off leaves a mechanism at 1e-15 or so; a stable frame
// of ten thousand bays in a row deforms by 1e-8 in its softest direction.
inline constexpr double kMechanism = 1e-10;

// The diagonal of the frame's geometric matrix is raised by this part of
// itself for the search of a mechanism, so the factor exists whatever the
// frame (its pivots may fall to kMechanismPivotLoss of their diagonal), and
// a direction of no deformation stands out of the others by the ratio of
// their deformation to this.
inline constexpr double kMechanismShift = 1e-13;
inline constexpr double kMechanismPivotLoss = 1e-15;

// A geometric matrix whose every pivot keeps this part of its diagonal has
// no mechanism; a lower one sends the search on to the softest direction.
inline constexpr double kStablePivot = 1e-6;

// A pivot lost to the cancellation of two very different stiffnesses (a
// beam a trillion times stiffer than its columns) is taken while its
// square keeps kStiffPivotLoss of its starting diagonal, a digit above the
// round-off of the elimination; failing that, every diagonal is raised by
// the first of kDiagonalShifts of itself that lets the factor through.
// Either factor then only preconditions the refinement, which solves the
// frame's own equations.
inline constexpr double kStiffPivotLoss = 1e-15;
inline constexpr double kDiagonalShifts[] = {0, 1e-14, 1e-12, 1e-10};

// Refinement steps in double-double arithmetic, and conjugate-gradient
// steps of the double solve inside each. A stiff frame gains the digits of
// the inner solve at each step (four or more at a stiffness ratio of 1e12),
// so a few steps reach the thirty digits the residual is computed to.
inline constexpr int kMaxRefinements = 40;
inline constexpr int kMaxInnerSteps = 100;

// A first solution whose correction, from its residual in double-double,
// is below this part of the largest displacement of its kind (translations,
// rotations) in its case is kept as it is: two digits below kShown, so that
// the correction, an estimate of the error and not a bound to the last
// digit, leaves the values shown right to kShown all the same. The sway of
// a frame of 200 by 200 bays has 1e-9.
inline constexpr double kFirstSolutionStands = 1e-8;

// The correction that decides whether a first solution stands is solved
// until what is left of its residual is below this part of it: its size
// to three digits, far more than the verdict needs.
inline constexpr double kEstimateResidual = 1e-3;

// A refinement stops when its last correction is below this part of the
// displacements: a bar a trillion times stiffer than the rest still has
// its stretch to ten digits.
inline constexpr double kRefined = 1e-24;

}  // namespace tolerance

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

#pragma once

namespace framelab {

// How far the analysis trusts its own arithmetic, in one place: one name a
// quantity, so that no number serves two.
namespace tolerance {

// ------------------------------------------------------ values shown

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

// A force or moment below this part of the largest term a bar's end forces
// are summed from (its stiffness times the displacements of its ends) is
// round-off of the refined solution, whose end forces are summed in
// double-double: a frame that its supports move without deforming it (a
// determinate frame whose support settles) shows nothing but this
// round-off, which balances against nothing but itself.
inline constexpr double kPreciseRoundOff = 1e-24;

// ------------------------------------------------- the mechanism search

// A free direction of the frame that deforms no bar by more than this part
// of its size (stretches and the turns of the ends that are not released,
// each degree of freedom weighed by what its moving alone would deform) is
// a mechanism. Round-off leaves a mechanism at 1e-15 or so; a stable frame
// of ten thousand bays in a row deforms by 1e-8 in its softest direction.
inline constexpr double kMechanismDeformation = 1e-10;

// A frame is stable only when the deformation of its softest direction has
// settled at this many times kMechanismDeformation or more: the iteration's
// deformation only comes down to the softest one, so a frame that settles
// just above the bound may still hide a direction below it. A beam with a
// bar a billionth of its length at its end (7e-10) stays stable.
inline constexpr double kStableMargin = 2;

// The normal equations of the deformation (its matrix times its own
// transpose) square the deformation, and their round-off is 1e-16 of a
// unit diagonal: they tell a frame stable only from this deformation up,
// where the square keeps six digits. A softer frame, or one whose square
// will not factorise, is judged by the factor of the deformation itself.
inline constexpr double kSquareStable = 1e-5;

// The softest direction is found when a step of the inverse iteration
// lowers its deformation by less than this part; the search takes at least
// kMinMechanismSteps steps and gives up after kMaxMechanismSteps, refusing
// the frame it could not decide.
inline constexpr double kSettledDeformation = 1e-3;
inline constexpr int kMinMechanismSteps = 3;
inline constexpr int kMaxMechanismSteps = 100;

// The supports of a rigid piece hold it when each of the three columns of
// their constraint rows (x, y, turn) keeps this part of the largest column
// once the columns taken before it are projected out: a smaller remainder
// is a motion the supports leave free but for round-off.
inline constexpr double kPieceHeld = 1e-10;

// ------------------------------------------------------- the solution

// The factor's retries, the steps of the refinement and of the solve inside
// each, and where a refinement stops are those of every stiffness solve:
// plat::refinement.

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

}  // namespace tolerance

}  // namespace framelab

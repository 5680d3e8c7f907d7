#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "platform/sparse/SparseCholesky.h"

namespace plat {

// How far a stiffness solve trusts its first solution and how it mends it,
// in one place.
namespace refinement {

// A pivot lost to the cancellation of two very different stiffnesses (a bar
// a trillion times stiffer than its neighbours) is taken while its square
// keeps kStiffPivotLoss of its starting diagonal, a digit above the
// round-off of the elimination; failing that, every diagonal is raised by
// the first of kDiagonalShifts of itself that lets the factor through.
// Either factor then only preconditions the refinement, which solves the
// structure's own equations.
inline constexpr double kStiffPivotLoss = 1e-15;
inline constexpr double kDiagonalShifts[] = {0, 1e-14, 1e-12, 1e-10};

// Refinement steps in double-double arithmetic, and conjugate-gradient
// steps of the double solve inside each. A stiff structure gains the digits
// of the inner solve at each step (four or more at a stiffness ratio of
// 1e12), so a few steps reach the thirty digits the residual is computed to.
inline constexpr int kMaxRefinements = 40;
inline constexpr int kMaxInnerSteps = 100;

// A refinement stops when its last correction is below this part of the
// displacements: a bar a trillion times stiffer than the rest still has its
// stretch to ten digits.
inline constexpr double kRefined = 1e-24;

}  // namespace refinement

// Factorises k as it stands; when a pivot vanishes, again with the pivot
// loss of a stiff structure, then with its diagonal raised by each shift in
// turn. The matrix is left as it was given. False when no factor passes: a
// caller that has ruled out a mechanism has a system too ill-conditioned to
// solve. The pivot loss is the default again afterwards.
bool factoriseToPrecondition(SparseCholesky& k);

// The structure's own equations, apart from its factor: residual(hi, lo, r)
// gives the load less K (hi + lo) at every free equation, each product
// summed bar by bar in double-double arithmetic and rounded at the end;
// multiply(p, q) gives K p in double.
struct RefinedSystem {
  std::function<void(const double* hi, const double* lo, double* r)> residual;
  std::function<void(const double* p, double* q)> multiply;
};

// Solves K d = r by conjugate gradients preconditioned by the factor, which
// differs from K by its rounding (or the shift) and so leaves few stray
// eigenvalues, until what is left of r is at most within of it: a caller
// that only needs the first digits of d, to estimate an error, stops
// early. A direction of no stiffness ends the steps.
void solveWithFactor(SparseCholesky& factor, const RefinedSystem& system,
                     const std::vector<double>& r, std::vector<double>& d,
                     double within = std::numeric_limits<double>::epsilon());

// Mends the solution hi (lo zero or a part below it) of the system that
// factor preconditions, step after step: each computes the residual, solves
// for the correction d and adds it in double-double. accepted(r, d), asked
// before each correction is added, says whether the solution, its residual
// r and its error estimated by d, can be shown; the correction is added in
// either case. True once accepted; false when the corrections stop
// shrinking, vanish or run out of steps first.
bool refineSolution(
    SparseCholesky& factor, const RefinedSystem& system,
    const std::function<bool(const std::vector<double>& r, const std::vector<double>& d)>& accepted,
    double* hi, double* lo);

}  // namespace plat

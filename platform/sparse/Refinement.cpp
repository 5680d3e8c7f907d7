/*
 * Factorises a stiffness matrix for use as a preconditioner and refines a solution held as hi + lo
 * pairs. When plain factorisation fails, the diagonal is raised by each shift of
 * refinement::kDiagonalShifts in turn until one factorises, and the unshifted values are then put
 * back. refineSolution repeatedly takes the residual from the system, solves for a correction by
 * conjugate gradients preconditioned with the factor, and adds it in double-double.
 */
#include "platform/sparse/Refinement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Errors.h"
#include "platform/sparse/DoubleDouble.h"

namespace plat {

namespace {

double maxAbs(const double* v, size_t n) {
  double m = 0;
  for (size_t i = 0; i < n; ++i) m = std::max(m, std::fabs(v[i]));
  return m;
}

double dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

}  // namespace

bool factoriseToPrecondition(SparseCholesky& k) {
  try {
    k.factorise();
    return true;
  } catch (const FloatError&) {
  }
  // A pivot of a stable structure lost to the cancellation of two very
  // different stiffnesses still has digits left, or keeps them once every
  // diagonal is raised by a small part of itself. The smallest shift that
  // serves keeps the factor closest to the structure.
  const int n = k.order();
  double* kx = k.values();
  const int* colStart = k.colStart();
  std::vector<double> diagonal(static_cast<size_t>(n));
  // The first stored entry of each column is taken as its diagonal; the originals are kept so that
  // every shift scales them, not the previous shift.
  for (int j = 0; j < n; ++j) diagonal[j] = kx[colStart[j]];
  k.setPivotLoss(refinement::kStiffPivotLoss);
  bool factorised = false;
  for (const double shift : refinement::kDiagonalShifts) {
    for (int j = 0; j < n; ++j) kx[colStart[j]] = diagonal[j] * (1 + shift);
    try {
      k.factorise();
      factorised = true;
      break;
    } catch (const FloatError&) {
    }
  }
  // Restored whether or not a shift worked, together with the default pivot loss, so the matrix
  // values stay the structure's own.
  for (int j = 0; j < n; ++j) kx[colStart[j]] = diagonal[j];
  k.setPivotLoss(SparseCholesky::kDefaultPivotLoss);
  return factorised;
}

void solveWithFactor(SparseCholesky& factor, const RefinedSystem& system,
                     const std::vector<double>& r, std::vector<double>& d, double within) {
  const size_t n = r.size();
  d.assign(n, 0.0);
  const double start = maxAbs(r.data(), n);
  // A zero residual leaves the correction at zero.
  if (start == 0) return;
  std::vector<double> rest(r), z(r), p, q(n);
  factor.solve(z.data(), 1);
  p = z;
  double rz = dot(rest, z);
  for (int step = 0; step < refinement::kMaxInnerSteps; ++step) {
    system.multiply(p.data(), q.data());
    const double pq = dot(p, q);
    // A direction with no positive curvature, or an overflowed rz, ends the solve with the
    // correction reached so far.
    if (!(pq > 0) || !std::isfinite(rz)) return;
    const double alpha = rz / pq;
    for (size_t i = 0; i < n; ++i) {
      d[i] += alpha * p[i];
      rest[i] -= alpha * q[i];
    }
    // Relative stop: with within 1e-3 and a start of 2, it ends once no residual entry exceeds
    // 0.002.
    if (maxAbs(rest.data(), n) <= within * start) return;
    z = rest;
    factor.solve(z.data(), 1);
    const double rzNext = dot(rest, z);
    if (!(rz > 0)) return;
    const double beta = rzNext / rz;
    rz = rzNext;
    for (size_t i = 0; i < n; ++i) p[i] = z[i] + beta * p[i];
  }
}

bool refineSolution(
    SparseCholesky& factor, const RefinedSystem& system,
    const std::function<bool(const std::vector<double>& r, const std::vector<double>& d)>& accepted,
    double* hi, double* lo) {
  const size_t n = static_cast<size_t>(factor.order());
  std::vector<double> r(n), d(n);
  double last = std::numeric_limits<double>::infinity();
  for (int step = 0; step < refinement::kMaxRefinements; ++step) {
    system.residual(hi, lo, r.data());
    solveWithFactor(factor, system, r, d);
    // Asked before the correction is added; an accepted correction is still added before returning
    // true.
    const bool shown = accepted(r, d);
    const double moved = maxAbs(d.data(), n), size = maxAbs(hi, n);
    for (size_t i = 0; i < n; ++i) {
      const DoubleDouble u = DoubleDouble(hi[i], lo[i]) + d[i];
      hi[i] = u.hi;
      lo[i] = u.lo;
    }
    if (shown) return true;
    // Gives up when the correction falls to kRefined of the solution's size or fails to shrink;
    // the first round compares with infinity.
    if (!(moved > refinement::kRefined * size) || moved >= last) return false;
    last = moved;
  }
  return false;
}

}  // namespace plat

// The double-double arithmetic and the refinement that the stiffness
// solves share: sums and products keep the digits a double drops, and a
// chain of two springs a trillion times apart, whose factor loses the soft
// spring's pivot to cancellation, comes out with the soft spring's stretch
// to its last digit once refined. The matrix a factor preconditions is the
// one it was given, whatever shift the factor needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sparse/DoubleDouble.h"
#include "platform/sparse/Refinement.h"
#include "platform/sparse/SparseCholesky.h"

using plat::DoubleDouble;

TEST(DoubleDouble, KeepsTheDigitsADoubleDrops) {
  // 1 + 1e-20 less 1 is 1e-20 to the last digit of the low part.
  const DoubleDouble sum = DoubleDouble(1.0) + 1e-20;
  EXPECT_EQ(sum.hi, 1.0);
  EXPECT_EQ((sum - 1.0).value(), 1e-20);
  // (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60, the last term below a double's reach.
  const double a = 1 + std::ldexp(1.0, -30);
  const DoubleDouble square = DoubleDouble(a) * a;
  EXPECT_EQ(square.hi, 1 + std::ldexp(1.0, -29));
  EXPECT_EQ(square.lo, std::ldexp(1.0, -60));
  // A third times three is one to thirty digits.
  const DoubleDouble third = DoubleDouble(1.0) / 3.0;
  EXPECT_LT(std::fabs(((third * 3.0) - 1.0).value()), 1e-31);
  EXPECT_EQ((-third).hi, -third.hi);
}

namespace {

// Two springs in a chain from a wall: k1 from the wall to node 0, k2 from
// node 0 to node 1, a pull f on node 1. Node 0 moves f / k1, node 1 by
// f / k2 more.
struct Chain {
  double k1, k2, f;

  void load(plat::SparseCholesky& k) const {
    k.allocate(2, 3);
    k.colStart()[0] = 0;
    k.colStart()[1] = 2;
    k.colStart()[2] = 3;
    k.rowIndex()[0] = 0;
    k.rowIndex()[1] = 1;
    k.rowIndex()[2] = 1;
    k.values()[0] = k1 + k2;
    k.values()[1] = -k2;
    k.values()[2] = k2;
  }

  // The springs' own forces from the stretches, in double-double.
  DoubleDouble spring2(const double* hi, const double* lo) const {
    return (DoubleDouble(hi[1], lo[1]) - DoubleDouble(hi[0], lo[0])) * k2;
  }

  plat::RefinedSystem system() const {
    plat::RefinedSystem s;
    s.residual = [this](const double* hi, const double* lo, double* r) {
      const DoubleDouble n1 = DoubleDouble(hi[0], lo[0]) * k1, n2 = spring2(hi, lo);
      r[0] = (n2 - n1).value();
      r[1] = (DoubleDouble(f) - n2).value();
    };
    s.multiply = [this](const double* p, double* q) {
      const double n1 = p[0] * k1, n2 = (p[1] - p[0]) * k2;
      q[0] = n1 - n2;
      q[1] = n2;
    };
    return s;
  }
};

}  // namespace

TEST(Refinement, AStiffSpringBeyondItsSoftNeighbourKeepsItsStretch) {
  for (const double ratio : {1.0, 1e6, 1e12, 1e16}) {
    const Chain chain{1.0, ratio, 10.0};
    plat::SparseCholesky k;
    chain.load(k);
    k.analyse();
    ASSERT_TRUE(plat::factoriseToPrecondition(k)) << ratio;
    // The factor may have needed a shift; the matrix is the chain's again.
    EXPECT_EQ(k.values()[0], 1.0 + ratio);
    EXPECT_EQ(k.values()[2], ratio);
    std::vector<double> hi = {0.0, 10.0}, lo(2, 0.0);
    k.solve(hi.data(), 1);
    // Accepted once both nodes balance and a correction no longer moves
    // the stiff spring's force, each to a trillionth of the pull.
    const plat::RefinedSystem system = chain.system();
    auto accepted = [&](const std::vector<double>& r, const std::vector<double>& d) {
      return std::max(std::fabs(r[0]), std::fabs(r[1])) <= 1e-12 * chain.f &&
             std::fabs((d[1] - d[0]) * ratio) <= 1e-12 * chain.f;
    };
    ASSERT_TRUE(plat::refineSolution(k, system, accepted, hi.data(), lo.data())) << ratio;
    EXPECT_NEAR(hi[0] + lo[0], 10.0, 1e-12) << ratio;
    EXPECT_NEAR(chain.spring2(hi.data(), lo.data()).value(), 10.0, 1e-9) << ratio;
  }
}

TEST(Refinement, ACorrectionThatNeverSettlesIsNotAccepted) {
  const Chain chain{1.0, 1.0, 10.0};
  plat::SparseCholesky k;
  chain.load(k);
  k.analyse();
  ASSERT_TRUE(plat::factoriseToPrecondition(k));
  std::vector<double> hi = {0.0, 10.0}, lo(2, 0.0);
  k.solve(hi.data(), 1);
  const plat::RefinedSystem system = chain.system();
  EXPECT_FALSE(plat::refineSolution(
      k, system, [](const std::vector<double>&, const std::vector<double>&) { return false; },
      hi.data(), lo.data()));
  // What was refined stays the chain's solution.
  EXPECT_NEAR(hi[0], 10.0, 1e-12);
  EXPECT_NEAR(hi[1], 20.0, 1e-12);
}

namespace {

// A chain of springs from a wall, node j held to node j - 1 (the wall for
// node 0) by springs[j], in the lower-triangle columns of a SparseCholesky.
void loadSpringChain(const std::vector<double>& springs, plat::SparseCholesky& k) {
  const int n = static_cast<int>(springs.size());
  k.allocate(n, static_cast<size_t>(2 * n - 1));
  int at = 0;
  for (int j = 0; j < n; ++j) {
    k.colStart()[j] = at;
    const double next = j + 1 < n ? springs[j + 1] : 0.0;
    k.rowIndex()[at] = j;
    k.values()[at++] = springs[j] + next;
    if (j + 1 < n) {
      k.rowIndex()[at] = j + 1;
      k.values()[at++] = -next;
    }
  }
  k.colStart()[n] = at;
}

}  // namespace

// A factor of springs all alike preconditions a chain whose springs differ,
// so the conjugate gradients need several steps. Solved in full, node j of
// the chain pulled at its end by f moves f times the sum of 1 / k up to it;
// told to stop at a thousandth, the part of the load the correction leaves
// unbalanced, from the springs themselves, is a thousandth or less.
TEST(Refinement, AFactorOfAnotherMatrixSolvesToThePartOfTheLoadAsked) {
  const std::vector<double> springs = {1, 3, 0.5, 7, 2, 0.25, 5, 1.5};
  const int n = static_cast<int>(springs.size());
  const double f = 4;
  plat::SparseCholesky k;
  loadSpringChain(std::vector<double>(springs.size(), 1.0), k);
  k.analyse();
  ASSERT_TRUE(plat::factoriseToPrecondition(k));
  plat::RefinedSystem chain;
  chain.multiply = [&](const double* p, double* q) {
    for (int j = 0; j < n; ++j) {
      const double below = springs[j] * (p[j] - (j > 0 ? p[j - 1] : 0.0));
      const double above = j + 1 < n ? springs[j + 1] * (p[j + 1] - p[j]) : 0.0;
      q[j] = below - above;
    }
  };
  std::vector<double> r(springs.size(), 0.0), d;
  r.back() = f;

  plat::solveWithFactor(k, chain, r, d);
  double flexibility = 0;
  for (int j = 0; j < n; ++j) {
    flexibility += 1 / springs[j];
    EXPECT_NEAR(d[j], f * flexibility, 1e-13 * f * flexibility) << j;
  }

  for (const double within : {1e-1, 1e-3}) {
    plat::solveWithFactor(k, chain, r, d, within);
    std::vector<double> kd(springs.size());
    chain.multiply(d.data(), kd.data());
    for (int j = 0; j < n; ++j)
      EXPECT_LE(std::fabs(r[j] - kd[j]), within * f * (1 + 1e-12)) << within << " " << j;
  }
}

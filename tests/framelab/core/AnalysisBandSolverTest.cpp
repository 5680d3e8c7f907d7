// The band Cholesky solver on its own, with the vector kernels and with the
// plain loops: the factor times its transpose rebuilds the matrix and the
// solution leaves a small residual over a table of orders and band widths
// (band wider than the matrix, single diagonal and full band included), and a
// zero or negative pivot raises the fault the hardware would have raised.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framelab/core/Analysis.h"
#include "platform/core/Errors.h"

using namespace framelab;

namespace {

// Symmetric, diagonally dominant, random inside the band.
BandMatrix randomSpd(int n, int b, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  BandMatrix k;
  k.assign(n, b);
  for (int i = 1; i <= n; ++i) {
    for (int j = std::max(1, i - b + 1); j < i; ++j) k.at(i, j) = u(gen);
    k.at(i, i) = 2.0 * b + 1.0;
  }
  return k;
}

double entry(const BandMatrix& k, int i, int j) {
  if (j > i) std::swap(i, j);
  return k.inBand(i, j) ? k.at(i, j) : 0.0;
}

class BandSolver : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { useVectorKernels(GetParam()); }
  void TearDown() override { useVectorKernels(true); }
};

struct Size {
  int n, b;
};
const Size kSizes[] = {{1, 1}, {5, 1}, {7, 3}, {30, 6}, {100, 17}, {64, 64}, {41, 40}};

}  // namespace

TEST_P(BandSolver, TheFactorTimesItsTransposeRebuildsTheMatrix) {
  for (const Size& s : kSizes) {
    const BandMatrix k = randomSpd(s.n, s.b, 7u * s.n + s.b);
    BandMatrix l = k;
    FactorBandCholesky(l);
    for (int i = 1; i <= s.n; ++i)
      for (int j = std::max(1, i - s.b + 1); j <= i; ++j) {
        double sum = 0;
        for (int m = 1; m <= j; ++m) sum += entry(l, i, m) * entry(l, j, m);
        ASSERT_NEAR(sum, k.at(i, j), 1e-11 * s.b) << s.n << "x" << s.b << " at " << i << "," << j;
      }
  }
}

TEST_P(BandSolver, TheSolutionLeavesASmallResidual) {
  for (const Size& s : kSizes) {
    const BandMatrix k = randomSpd(s.n, s.b, 3u * s.n + s.b);
    std::vector<double> y(static_cast<size_t>(s.n) + 1), rhs(y.size());
    for (int i = 1; i <= s.n; ++i) rhs[i] = y[i] = std::sin(i);
    BandMatrix l = k;
    SolveBandCholesky(l, y.data());
    for (int i = 1; i <= s.n; ++i) {
      double r = -rhs[i];
      for (int j = 1; j <= s.n; ++j) r += entry(k, i, j) * y[j];
      ASSERT_NEAR(r, 0.0, 1e-12 * s.b) << s.n << "x" << s.b << " row " << i;
    }
  }
}

TEST_P(BandSolver, AZeroOrNegativePivotRaisesTheHardwareFault) {
  const struct {
    const char* name;
    double k11, k21, k22;
    const char* text;
  } cases[] = {
      {"negative pivot", -1, 0, 1, "Invalid floating point operation"},
      {"zero pivot over a value", 0, 2, 5, "Floating point division by zero"},
      {"zero pivot over zero", 0, 0, 5, "Invalid floating point operation"},
  };
  for (const auto& t : cases) {
    BandMatrix k;
    k.assign(2, 2);
    k.at(1, 1) = t.k11;
    k.at(2, 1) = t.k21;
    k.at(2, 2) = t.k22;
    try {
      FactorBandCholesky(k);
      ADD_FAILURE() << t.name << " did not fail";
    } catch (const plat::FloatError& e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(t.text)) << t.name;
    }
  }
  // The last pivot zero: the factorisation passes, the substitution divides.
  BandMatrix k;
  k.assign(2, 2);
  k.at(1, 1) = 4;
  double y[3] = {0, 1, 3};
  FactorBandCholesky(k);
  EXPECT_THROW(SolveFactored(k, y), plat::FloatError);
}

INSTANTIATE_TEST_SUITE_P(Kernels, BandSolver, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Vector" : "Plain"; });

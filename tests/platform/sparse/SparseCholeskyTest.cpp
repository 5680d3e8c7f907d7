// The sparse Cholesky solver on its own: the minimum-degree order of a
// graph, and over a table of orders and
// patterns (a single equation, a chain, a band, scattered couplings, several
// right-hand sides) the solution leaves a small residual and does not
// depend on how the equations are numbered; a pivot that vanishes against
// its own diagonal (zero, negative or round-off of a zero) raises the
// invalid-operation fault, while an equation held only by a tiny but exact
// spring, many orders below its neighbours, still solves unless the caller
// set a floor that it falls under.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/sparse/SparseCholesky.h"

using plat::SparseCholesky;

namespace {

// A symmetric matrix by its upper entries (row <= column).
using Entries = std::map<std::pair<int, int>, double>;

void load(SparseCholesky& k, int n, const Entries& upper) {
  // Entry (i, j), i <= j, is row j of column i of the lower triangle; the
  // map's order by (i, j) is already column after column, rows ascending.
  k.allocate(n, upper.size());
  int* p = k.colStart();
  std::fill(p, p + n + 1, 0);
  size_t q = 0;
  for (const auto& [ij, v] : upper) {
    ++p[ij.first + 1];
    k.rowIndex()[q] = ij.second;
    k.values()[q++] = v;
  }
  for (int j = 0; j < n; ++j) p[j + 1] += p[j];
}

std::vector<double> times(int n, const Entries& upper, const std::vector<double>& x, int col) {
  std::vector<double> y(static_cast<size_t>(n), 0.0);
  const size_t o = static_cast<size_t>(col) * static_cast<size_t>(n);
  for (const auto& [ij, v] : upper) {
    const auto [i, j] = ij;
    y[i] += v * x[o + static_cast<size_t>(j)];
    if (i != j) y[j] += v * x[o + static_cast<size_t>(i)];
  }
  return y;
}

// Random couplings of the given reach, the diagonal dominant.
Entries randomSpd(int n, int reach, double density, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0), pick(0.0, 1.0);
  Entries e;
  std::vector<double> rowSum(static_cast<size_t>(n), 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = std::max(0, j - reach); i < j; ++i)
      if (pick(gen) < density) {
        const double v = u(gen);
        e[{i, j}] = v;
        rowSum[i] += std::fabs(v);
        rowSum[j] += std::fabs(v);
      }
  for (int j = 0; j < n; ++j) e[{j, j}] = rowSum[j] + 1.0 + j % 3;
  return e;
}

struct Shape {
  const char* name;
  int n, reach;
  double density;
  int nrhs;
};
const Shape kShapes[] = {
    {"single equation", 1, 0, 0, 1}, {"diagonal", 6, 0, 0, 2},         {"chain", 40, 1, 1, 1},
    {"full band", 30, 6, 1, 3},      {"scattered", 200, 150, 0.03, 2}, {"dense", 25, 25, 1, 1},
};

std::vector<double> rhsFor(int n, int nrhs) {
  std::vector<double> b(static_cast<size_t>(n) * static_cast<size_t>(nrhs));
  for (size_t k = 0; k < b.size(); ++k) b[k] = std::sin(1.0 + static_cast<double>(k));
  return b;
}

std::vector<double> solved(int n, const Entries& upper, const std::vector<double>& b, int nrhs) {
  SparseCholesky k;
  load(k, n, upper);
  k.analyse();
  k.factorise();
  std::vector<double> x = b;
  k.solve(x.data(), nrhs);
  return x;
}

}  // namespace

TEST(SparseCholesky, TheSolutionOfEveryRightHandSideLeavesASmallResidual) {
  for (const Shape& s : kShapes) {
    const Entries a = randomSpd(s.n, s.reach, s.density, 11u * s.n + s.reach);
    const std::vector<double> b = rhsFor(s.n, s.nrhs);
    const std::vector<double> x = solved(s.n, a, b, s.nrhs);
    for (int c = 0; c < s.nrhs; ++c) {
      const std::vector<double> y = times(s.n, a, x, c);
      for (int i = 0; i < s.n; ++i)
        ASSERT_NEAR(y[i], b[static_cast<size_t>(c) * s.n + i], 1e-12 * (1 + s.reach))
            << s.name << " case " << c << " row " << i;
    }
  }
}

TEST(SparseCholesky, RenumberingTheEquationsOnlyRenumbersTheSolution) {
  for (const Shape& s : kShapes) {
    const Entries a = randomSpd(s.n, s.reach, s.density, 5u * s.n + s.reach);
    // Old equation i becomes perm[i].
    std::vector<int> perm(static_cast<size_t>(s.n));
    std::iota(perm.begin(), perm.end(), 0);
    std::shuffle(perm.begin(), perm.end(), std::mt19937(3));
    Entries pa;
    for (const auto& [ij, v] : a) {
      const int i = perm[ij.first], j = perm[ij.second];
      pa[{std::min(i, j), std::max(i, j)}] = v;
    }
    const std::vector<double> b = rhsFor(s.n, 1);
    std::vector<double> pb(b.size());
    for (int i = 0; i < s.n; ++i) pb[perm[i]] = b[i];
    const std::vector<double> x = solved(s.n, a, b, 1), px = solved(s.n, pa, pb, 1);
    for (int i = 0; i < s.n; ++i)
      ASSERT_NEAR(x[i], px[perm[i]], 1e-12 * (1 + std::fabs(x[i]))) << s.name << " row " << i;
  }
}

TEST(SparseCholesky, AVanishingOrNegativePivotRaisesAnInvalidOperation) {
  const struct {
    const char* name;
    Entries upper;
  } cases[] = {
      {"zero diagonal", {{{0, 0}, 4}, {{1, 1}, 0}}},
      {"negative diagonal", {{{0, 0}, 4}, {{1, 1}, -1}}},
      {"exactly singular", {{{0, 0}, 2}, {{0, 1}, 2}, {{1, 1}, 2}}},
      // Twelve digits lost against the diagonal: round-off of a zero.
      {"round-off of a zero", {{{0, 0}, 1}, {{0, 1}, 1}, {{1, 1}, 1 + 1e-14}}},
      {"indefinite", {{{0, 0}, 1}, {{0, 1}, 2}, {{1, 1}, 1}}},
  };
  for (const auto& t : cases) {
    SparseCholesky k;
    load(k, 2, t.upper);
    k.analyse();
    try {
      k.factorise();
      ADD_FAILURE() << t.name << " did not fail";
    } catch (const plat::FloatError& e) {
      EXPECT_EQ(e.kind(), plat::FloatError::Kind::Invalid) << t.name;
      EXPECT_EQ(e.message(), QStringLiteral("Invalid floating point operation")) << t.name;
    }
  }
}

TEST(SparseCholesky, ATinyExactSpringBesideStiffEquationsStillSolves) {
  // The rotation a released end keeps: 1 / (E A / L) beside E A / L.
  const double a = 2.1e9, spring = 1 / a;
  const Entries k = {{{0, 0}, a}, {{0, 1}, -a}, {{1, 1}, 2 * a}, {{2, 2}, spring}};
  const std::vector<double> x = solved(3, k, {1, 0, 3e-9}, 1);
  EXPECT_NEAR(x[0], 2 / a, 1e-12 / a);
  EXPECT_NEAR(x[1], 1 / a, 1e-12 / a);
  EXPECT_NEAR(x[2], 3e-9 * a, 1e-12 * 3e-9 * a);
  // Lost digits only count against the equation's own diagonal.
  const Entries nearlySingular = {{{0, 0}, 1}, {{0, 1}, 1}, {{1, 1}, 1 + 1e-10}};
  EXPECT_NO_THROW(solved(2, nearlySingular, {1, 1}, 1));
}

TEST(SparseCholesky, AFloorOfTheCallersRefusesAPivotItsOwnDiagonalWouldPass) {
  // A soft equation beside a stiff one: fine against its own diagonal, a
  // mechanism against a floor set from the stiff one, for as long as the
  // floor is kept.
  const Entries k = {{{0, 0}, 1e6}, {{1, 1}, 1e-9}};
  SparseCholesky s;
  s.setPivotFloor(1e-12 * 1e6);
  for (int run = 0; run < 2; ++run) {
    load(s, 2, k);
    s.analyse();
    EXPECT_THROW(s.factorise(), plat::FloatError) << run;
  }
  s.setPivotFloor(0);
  load(s, 2, k);
  s.analyse();
  EXPECT_NO_THROW(s.factorise());
}

TEST(SparseCholesky, TheOrderOfAStarTakesItsHubLast) {
  // Taking the hub first would join all its neighbours to each other.
  for (int hub : {0, 3, 6}) {
    std::vector<int> p{0}, rows;
    for (int j = 0; j < 7; ++j) {
      if (j > hub) rows.push_back(hub);
      if (j == hub)
        for (int i = 0; i < hub; ++i) rows.push_back(i);
      p.push_back(static_cast<int>(rows.size()));
    }
    std::vector<int> perm(7, -1);
    SparseCholesky k;
    k.orderGraph(7, p.data(), rows.data(), perm.data());
    EXPECT_EQ(perm.back(), hub);
    std::vector<int> sorted = perm;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  }
}

TEST(SparseCholesky, ANewMatrixReplacesTheOldOneAndItsFactor) {
  SparseCholesky k;
  load(k, 2, {{{0, 0}, 2}, {{1, 1}, 4}});
  k.analyse();
  k.factorise();
  load(k, 1, {{{0, 0}, 5}});
  k.analyse();
  k.factorise();
  double x = 10;
  k.solve(&x, 1);
  EXPECT_DOUBLE_EQ(x, 2);
  k.release();
  EXPECT_EQ(k.order(), 0);
}

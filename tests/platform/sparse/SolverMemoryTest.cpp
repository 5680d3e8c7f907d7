// The memory the solver keeps between factorisations: with the program's
// memory policy in place, a factor too large for malloc's small blocks
// comes from the pool of huge-page mappings, the same system factorised
// again reuses the blocks the first one freed instead of mapping new ones,
// and the answers do not change by a bit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sparse/SolverMemory.h"
#include "platform/sparse/SparseCholesky.h"

namespace {

// The five-point Laplacian of a side x side grid plus the identity, lower
// triangle by columns in the grid's own numbering: its factor runs to some
// megabytes from side 60 on.
void loadGrid(plat::SparseCholesky& k, int side) {
  const int n = side * side;
  std::vector<int> p{0}, rows;
  std::vector<double> values;
  for (int j = 0; j < n; ++j) {
    rows.push_back(j);
    values.push_back(5.0);
    if ((j + 1) % side != 0) {
      rows.push_back(j + 1);
      values.push_back(-1.0);
    }
    if (j + side < n) {
      rows.push_back(j + side);
      values.push_back(-1.0);
    }
    p.push_back(int(rows.size()));
  }
  k.allocate(n, rows.size());
  std::copy(p.begin(), p.end(), k.colStart());
  std::copy(rows.begin(), rows.end(), k.rowIndex());
  std::copy(values.begin(), values.end(), k.values());
}

std::vector<double> solveGrid(plat::SparseCholesky& k, int side) {
  loadGrid(k, side);
  k.analyse();
  k.factorise();
  std::vector<double> x(size_t(side) * side);
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::cos(double(i));
  k.solve(x.data(), 1);
  k.release();
  return x;
}

}  // namespace

TEST(SolverMemory, AFactorisationAgainReusesTheBlocksTheFirstFreed) {
  plat::startSolverMemory();
  plat::SparseCholesky k;
  const std::vector<double> first = solveGrid(k, 120);
  const plat::SolverPoolUse afterFirst = plat::solverPoolUse();
  ASSERT_GT(afterFirst.mapped, 0u);
  // Everything the solver held is back in the pool once it let go.
  EXPECT_EQ(afterFirst.kept, afterFirst.mapped);

  const std::vector<double> again = solveGrid(k, 120);
  const plat::SolverPoolUse afterAgain = plat::solverPoolUse();
  EXPECT_EQ(afterAgain.mapped, afterFirst.mapped);
  EXPECT_EQ(afterAgain.kept, afterAgain.mapped);
  EXPECT_EQ(again, first);

  // A larger system maps what it needs once, and again reuses it.
  solveGrid(k, 200);
  const plat::SolverPoolUse afterLarger = plat::solverPoolUse();
  EXPECT_GT(afterLarger.mapped, afterFirst.mapped / 2);
  solveGrid(k, 200);
  EXPECT_EQ(plat::solverPoolUse().mapped, afterLarger.mapped);
}

TEST(SolverMemory, ResultsWithThePoolSolveTheSystem) {
  plat::startSolverMemory();
  plat::SparseCholesky k;
  const int side = 90;
  const std::vector<double> x = solveGrid(k, side);
  // 5 x_ij - its four neighbours = cos(index), row by row.
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      const int i = r * side + c;
      double y = 5 * x[i];
      if (c > 0) y -= x[i - 1];
      if (c + 1 < side) y -= x[i + 1];
      if (r > 0) y -= x[i - side];
      if (r + 1 < side) y -= x[i + side];
      ASSERT_NEAR(y, std::cos(double(i)), 1e-13) << r << " " << c;
    }
}

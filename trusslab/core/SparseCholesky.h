#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace trusslab {

// A symmetric matrix given by the entries of its upper triangle, the form a
// stiffness matrix is assembled in. Equations are numbered from 0; entries
// added at the same place sum up.
class SymmetricMatrix {
 public:
  explicit SymmetricMatrix(int order) : order_(order) {}

  int order() const { return order_; }
  void reserve(std::size_t entries);
  // Adds `value` at (row, col), row <= col, and so at (col, row).
  void add(int row, int col, double value);

  const std::vector<int>& rows() const { return rows_; }
  const std::vector<int>& cols() const { return cols_; }
  const std::vector<double>& values() const { return values_; }

 private:
  int order_;
  std::vector<int> rows_, cols_;
  std::vector<double> values_;
};

// Solves a x = b by a sparse Cholesky factorisation (CHOLMOD) after a
// fill-reducing ordering, on one thread so that a solve always gives the same
// bits. No solution when the matrix is not positive definite to working
// precision: CHOLMOD met a pivot that is not positive, or the square of a
// pivot of the factor is at most `pivotFloor`. Raises std::bad_alloc when the
// factor does not fit in memory.
std::optional<std::vector<double>> solvePositiveDefinite(const SymmetricMatrix& a,
                                                         const std::vector<double>& b,
                                                         double pivotFloor);

}  // namespace trusslab

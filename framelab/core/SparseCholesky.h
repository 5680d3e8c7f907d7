#pragma once

#include <cstddef>
#include <memory>

// CHOLMOD's objects, kept out of this header so its macros stay in one unit.
struct cholmod_common_struct;
struct cholmod_sparse_struct;
struct cholmod_factor_struct;

namespace framelab {

// Symmetric positive definite sparse systems, factorised by CHOLMOD (of
// SuiteSparse): the linear solver of the frame analysis.
//
// The matrix is held in compressed sparse column form, upper triangle only:
// column j lists its rows i <= j in ascending order, so its diagonal entry
// comes last. Indices are 0-based. The factorisation is supernodal, on one
// thread, after a fill-reducing ordering of the pattern, so the cost does
// not depend on how the equations are numbered and the results of a run
// are reproducible.
class SparseCholesky {
 public:
  SparseCholesky();
  ~SparseCholesky();
  SparseCholesky(const SparseCholesky&) = delete;
  SparseCholesky& operator=(const SparseCholesky&) = delete;

  // A matrix of order n with room for nnz stored entries; the caller fills
  // colStart (n + 1 offsets), rowIndex and values (nnz each). Any factor of
  // an earlier matrix is dropped.
  void allocate(int n, size_t nnz);
  int order() const;
  size_t entries() const;
  int* colStart();
  int* rowIndex();
  double* values();
  const int* colStart() const;
  const int* rowIndex() const;
  const double* values() const;
  double diagonal(int j) const { return values()[colStart()[j + 1] - 1]; }

  // Fill-reducing ordering and symbolic factor of the pattern: once per
  // pattern, before factorise.
  void analyse();
  // Numeric factor. A pivot whose square is at most 1e-12 times the
  // diagonal entry its equation started from, or a negative one, means
  // the matrix is singular (a mechanism): plat::FloatError "Invalid
  // floating point operation", the 0 / 0 or square root of a negative
  // number the elimination meets there.
  void factorise();
  // Solves K X = B for nrhs right-hand sides held column after column in b
  // (n reals each); X replaces B.
  void solve(double* b, int nrhs);

  // Stored entries and floating-point operations of the factor, from the
  // analysis; for the benchmark.
  double factorEntries() const;
  double factorFlops() const;

  // Matrix, factor and work space freed; the object stays usable.
  void release();

  // The library's settings every user of it in the program shares: one
  // thread, no GPU, supernodal, quiet. For the benchmark's own calls.
  static void configure(cholmod_common_struct& common);
  // Keeps the library's parallel loops on the calling thread.
  static void singleThreaded();

 private:
  void freeFactor();
  std::unique_ptr<cholmod_common_struct> common_;
  cholmod_sparse_struct* a_ = nullptr;
  cholmod_factor_struct* l_ = nullptr;
};

}  // namespace framelab

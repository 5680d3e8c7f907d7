#pragma once

#include <cstddef>
#include <memory>

// CHOLMOD's objects, kept out of this header so its macros stay in one unit.
struct cholmod_common_struct;
struct cholmod_sparse_struct;
struct cholmod_factor_struct;

namespace plat {

// Symmetric positive definite sparse systems, factorised by CHOLMOD (of
// SuiteSparse): the stiffness solver of the frame and the truss analyses.
// It lives in a library of its own, so that only the programs that solve
// such systems link CHOLMOD (and come under its licence).
//
// The matrix is held in compressed sparse column form, lower triangle only:
// column j lists its rows i >= j in ascending order, so its diagonal entry
// comes first. Indices are 0-based. The equations are factorised in the
// order they are numbered: the caller numbers them in a fill-reducing order
// (orderGraph), so the library factorises the matrix as it stands, with no
// permuted copy. The factorisation is supernodal, on one thread, so the
// results of a run are reproducible.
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
  int order() const { return n_; }
  size_t entries() const { return nnz_; }
  int* colStart() { return p_; }
  int* rowIndex() { return i_; }
  double* values() { return x_; }
  const int* colStart() const { return p_; }
  const int* rowIndex() const { return i_; }
  const double* values() const { return x_; }
  double diagonal(int j) const { return x_[p_[j]]; }

  // A fill-reducing (minimum-degree) order of the n vertices of a graph
  // given by its edges (i, j), i < j, listed under column j (colStart,
  // rowIndex as above): perm[k] is the vertex to take k-th.
  void orderGraph(int n, const int* colStart, const int* rowIndex, int* perm);
  // Symbolic factor of the pattern: once per pattern, before factorise.
  void analyse();
  // Numeric factor. A pivot whose square is at most the pivot loss below
  // (1e-12 unless set) times the diagonal entry its equation started from,
  // or at most the floor below, or a negative one, means the matrix is
  // singular (a mechanism): plat::FloatError "Invalid floating point
  // operation", the 0 / 0 or square root of a negative number the
  // elimination meets there.
  void factorise();
  // The part of its starting diagonal a pivot's square may fall to before
  // the matrix counts as singular: the round-off left of a zero comes out
  // tiny and of either sign. A caller that tells a singular matrix apart by
  // other means may allow a pivot that lost more digits to cancellation.
  // Kept until changed.
  static constexpr double kDefaultPivotLoss = 1e-12;
  void setPivotLoss(double loss) { pivotLoss_ = loss; }
  // Of the last factor: the smallest square of a pivot against the diagonal
  // entry its equation started from. The smallest eigenvalue of the matrix
  // scaled to a unit diagonal is at most this.
  double smallestPivot() const { return smallestPivot_; }
  // A floor for the square of every pivot besides its own diagonal's, for
  // a caller that judges the pivots against the whole structure (the
  // stiffest member, say); 0, the start, sets none. Kept until changed.
  void setPivotFloor(double floor) { pivotFloor_ = floor; }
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
  // The arrays of a_, for the inline accessors.
  int n_ = 0;
  size_t nnz_ = 0;
  int *p_ = nullptr, *i_ = nullptr;
  double* x_ = nullptr;
  double pivotFloor_ = 0;
  double pivotLoss_ = kDefaultPivotLoss;
  double smallestPivot_ = 0;
};

}  // namespace plat

#include "platform/sparse/SparseCholesky.h"

#include <cholmod.h>
#include <omp.h>

#include <algorithm>
#include <cfenv>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/core/Errors.h"

namespace plat {

namespace {

// The library's own arithmetic may leave status flags behind (on padding of
// its blocks, say) that are no fault of the model; the pivots and the
// solution are checked explicitly instead, so the flags of the analysis
// around it stay as they were.
class KeepFloatFlags {
 public:
  KeepFloatFlags() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
  ~KeepFloatFlags() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }

 private:
  std::fexcept_t saved_;
};

void raiseOnFailure(const cholmod_common& c) {
  if (c.status == CHOLMOD_OUT_OF_MEMORY || c.status == CHOLMOD_TOO_LARGE) throw std::bad_alloc();
  if (c.status < CHOLMOD_OK) throw std::runtime_error("sparse Cholesky factorisation failed");
}

// A pivot counts as zero when its square has lost twelve digits against the
// diagonal entry its equation started from: the round-off left of a zero in
// a mechanism comes out tiny and of either sign. The measure is the
// equation's own, not the largest diagonal's, because a released end of a
// frame bar gets the spring 1 / (E A / L) on purpose, many orders below the
// axial stiffness of the same bar, and stays solvable. A caller whose
// structure has no such springs may add a floor of its own, and one that
// tells a singular matrix apart by other means may allow more loss.
bool vanishes(double pivotSquared, double diagonal, double loss, double floor) {
  return !(pivotSquared > loss * diagonal) || !(pivotSquared > floor);
}

}  // namespace

SparseCholesky::SparseCholesky() : common_(std::make_unique<cholmod_common>()) {
  cholmod_start(common_.get());
  configure(*common_);
}

void SparseCholesky::singleThreaded() {
  // The library's OpenMP loops ask for a fixed team of threads whatever
  // the thread count says; with no active parallel level allowed they run
  // on the calling thread. On a busy machine the team cost several times
  // the factorisation itself. The BLAS under it is the serial OpenBLAS
  // (the one the set-up installs), which starts no threads of its own.
  omp_set_max_active_levels(0);
}

SparseCholesky::~SparseCholesky() {
  release();
  cholmod_finish(common_.get());
}

void SparseCholesky::configure(cholmod_common& c) {
  // The factor's speed comes from the BLAS under it (the serial OpenBLAS:
  // one thread, so every run adds up in the same order).
  c.useGPU = 0;
  c.supernodal = CHOLMOD_SUPERNODAL;
  c.final_asis = 1;
  c.quick_return_if_not_posdef = 1;
  // The equations come numbered in a fill-reducing order already (a
  // minimum-degree order, a postorder of its elimination tree as well), so
  // the matrix is factorised as it stands.
  c.nmethods = 1;
  c.method[0].ordering = CHOLMOD_NATURAL;
  c.postorder = 0;
  // Failures are reported by status and raised here, never printed.
  c.print = 0;
  c.error_handler = nullptr;
  singleThreaded();
}

void SparseCholesky::freeFactor() {
  if (l_) cholmod_free_factor(&l_, common_.get());
  l_ = nullptr;
}

void SparseCholesky::release() {
  freeFactor();
  if (a_) cholmod_free_sparse(&a_, common_.get());
  a_ = nullptr;
  n_ = 0;
  nnz_ = 0;
  p_ = i_ = nullptr;
  x_ = nullptr;
  cholmod_free_work(common_.get());
}

void SparseCholesky::allocate(int n, size_t nnz) {
  release();
  a_ = cholmod_allocate_sparse(static_cast<size_t>(n), static_cast<size_t>(n), nnz, 1, 1, -1,
                               CHOLMOD_REAL, common_.get());
  if (!a_) {
    raiseOnFailure(*common_);
    throw std::bad_alloc();
  }
  n_ = n;
  nnz_ = nnz;
  p_ = static_cast<int*>(a_->p);
  i_ = static_cast<int*>(a_->i);
  x_ = static_cast<double*>(a_->x);
}

void SparseCholesky::orderGraph(int n, const int* colStart, const int* rowIndex, int* perm) {
  if (n <= 0) return;
  // The graph as the pattern of the upper triangle of a symmetric matrix,
  // over the caller's arrays.
  cholmod_sparse g{};
  g.nrow = g.ncol = static_cast<size_t>(n);
  g.nzmax = static_cast<size_t>(colStart[n]);
  g.p = const_cast<int*>(colStart);
  g.i = const_cast<int*>(rowIndex);
  g.stype = 1;
  g.itype = CHOLMOD_INT;
  g.xtype = CHOLMOD_PATTERN;
  g.dtype = CHOLMOD_DOUBLE;
  g.sorted = 0;
  g.packed = 1;
  singleThreaded();
  KeepFloatFlags keep;
  if (!cholmod_amd(&g, nullptr, 0, perm, common_.get())) {
    raiseOnFailure(*common_);
    throw std::runtime_error("ordering failed");
  }
}

void SparseCholesky::analyse() {
  freeFactor();
  if (order() == 0) return;
  singleThreaded();
  KeepFloatFlags keep;
  l_ = cholmod_analyze(a_, common_.get());
  if (!l_) {
    raiseOnFailure(*common_);
    throw std::bad_alloc();
  }
}

void SparseCholesky::factorise() {
  if (order() == 0) return;
  singleThreaded();
  {
    KeepFloatFlags keep;
    cholmod_factorize(a_, l_, common_.get());
  }
  raiseOnFailure(*common_);
  const auto invalid = FloatError(FloatError::Kind::Invalid);
  // A pivot at or below zero (or not a number) stopped the factorisation.
  if (common_->status == CHOLMOD_NOT_POSDEF || l_->minor < l_->n) throw invalid;
  const int* perm = static_cast<const int*>(l_->Perm);
  const double* lx = static_cast<const double*>(l_->x);
  smallestPivot_ = std::numeric_limits<double>::infinity();
  auto check = [&](double pivotSquared, int k) {
    const double start = diagonal(perm[k]);
    if (vanishes(pivotSquared, start, pivotLoss_, pivotFloor_)) throw invalid;
    smallestPivot_ = std::min(smallestPivot_, pivotSquared / start);
  };
  if (l_->is_super) {
    // Supernode s holds columns super[s] .. super[s+1]-1 of L as one dense
    // block of nsrow rows, column after column, diagonal block on top.
    const int* super = static_cast<const int*>(l_->super);
    const int* pi = static_cast<const int*>(l_->pi);
    const int* px = static_cast<const int*>(l_->px);
    for (size_t s = 0; s < l_->nsuper; ++s) {
      const int k1 = super[s], k2 = super[s + 1];
      const size_t nsrow = static_cast<size_t>(pi[s + 1] - pi[s]);
      for (int k = k1; k < k2; ++k) {
        const size_t c = static_cast<size_t>(k - k1);
        const double d = lx[static_cast<size_t>(px[s]) + c * nsrow + c];
        check(d * d, k);
      }
    }
  } else {
    // Simplicial: the diagonal entry leads each column; it is the pivot of
    // an LL' factor and its square (D) of an LDL' one.
    const int* lp = static_cast<const int*>(l_->p);
    for (size_t k = 0; k < l_->n; ++k) {
      const double d = lx[lp[k]];
      check(l_->is_ll ? d * d : d, static_cast<int>(k));
    }
  }
}

void SparseCholesky::solve(double* b, int nrhs) {
  const int n = order();
  if (n == 0 || nrhs <= 0) return;
  cholmod_dense rhs{};
  rhs.nrow = static_cast<size_t>(n);
  rhs.ncol = static_cast<size_t>(nrhs);
  rhs.nzmax = rhs.nrow * rhs.ncol;
  rhs.d = rhs.nrow;
  rhs.x = b;
  rhs.xtype = CHOLMOD_REAL;
  rhs.dtype = CHOLMOD_DOUBLE;
  cholmod_dense* x = nullptr;
  singleThreaded();
  {
    KeepFloatFlags keep;
    x = cholmod_solve(CHOLMOD_A, l_, &rhs, common_.get());
  }
  if (!x) {
    raiseOnFailure(*common_);
    throw std::bad_alloc();
  }
  std::memcpy(b, x->x, rhs.nzmax * sizeof(double));
  cholmod_free_dense(&x, common_.get());
}

double SparseCholesky::factorEntries() const {
  return common_->lnz;
}

double SparseCholesky::factorFlops() const {
  return common_->fl;
}

}  // namespace plat

#include "trusslab/core/SparseCholesky.h"

#include <cholmod.h>
#include <dlfcn.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

namespace trusslab {

void SymmetricMatrix::reserve(std::size_t entries) {
  rows_.reserve(entries);
  cols_.reserve(entries);
  values_.reserve(entries);
}

void SymmetricMatrix::add(int row, int col, double value) {
  rows_.push_back(row);
  cols_.push_back(col);
  values_.push_back(value);
}

namespace {

// CHOLMOD's supernodal factorisation opens OpenMP teams of a fixed four
// threads (a compiled-in count no setting of its Common governs), and a
// threaded BLAS would open its own. The one bound the OpenMP runtime offers
// at run time is the number of active parallel levels: none. Both are looked
// up in the runtimes CHOLMOD brought into the process, so that the program
// itself is built without OpenMP; a runtime that is not there needs nothing.
void keepToOneThread() {
  using SetInt = void (*)(int);
  if (auto levels = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")))
    levels(0);
  if (auto blas = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads")))
    blas(1);
}

// One CHOLMOD workspace and what it allocated, freed on every way out.
struct Cholmod {
  cholmod_common common;
  cholmod_sparse* a = nullptr;
  cholmod_factor* l = nullptr;
  cholmod_dense* b = nullptr;
  cholmod_dense* x = nullptr;

  Cholmod() {
    cholmod_start(&common);
    common.print = 0;   // its failures are reported here, not on stdout
    common.useGPU = 0;  // never the environment's choice of a graphics card
    // AMD alone: on plane trusses its fill is close to the best, and METIS,
    // which CHOLMOD would try on a poor fill, ends the whole process when it
    // runs out of memory.
    common.nmethods = 1;
    common.method[0].ordering = CHOLMOD_AMD;
    // A matrix that is not positive definite is of no further use.
    common.quick_return_if_not_posdef = 1;
  }
  ~Cholmod() {
    cholmod_free_dense(&x, &common);
    cholmod_free_dense(&b, &common);
    cholmod_free_factor(&l, &common);
    cholmod_free_sparse(&a, &common);
    cholmod_finish(&common);
  }
  Cholmod(const Cholmod&) = delete;
  Cholmod& operator=(const Cholmod&) = delete;

  // A call that ran out of memory (or of integer range for the factor's
  // size) leaves nothing to go on with; any other failure is a fault here.
  void check() const {
    if (common.status == CHOLMOD_OUT_OF_MEMORY || common.status == CHOLMOD_TOO_LARGE)
      throw std::bad_alloc();
    if (common.status < CHOLMOD_OK)
      throw std::logic_error("CHOLMOD failed with status " + std::to_string(common.status));
  }
};

// Whether every pivot of the factor has a square above the floor: the
// diagonal of L for LL', that of D for LDL'.
bool pivotsAbove(const cholmod_factor& l, double floor) {
  const double* x = static_cast<const double*>(l.x);
  if (l.is_super) {
    const int* super = static_cast<const int*>(l.super);
    const int* pi = static_cast<const int*>(l.pi);
    const int* px = static_cast<const int*>(l.px);
    for (size_t s = 0; s < l.nsuper; ++s) {
      // Each supernode is a dense block of its rows by its columns, by column.
      const int columns = super[s + 1] - super[s];
      const int rows = pi[s + 1] - pi[s];
      for (int j = 0; j < columns; ++j) {
        const double d = x[px[s] + j + size_t(j) * rows];
        if (!(d * d > floor)) return false;
      }
    }
    return true;
  }
  const int* p = static_cast<const int*>(l.p);
  for (size_t j = 0; j < l.n; ++j) {
    const double d = x[p[j]];
    if (!((l.is_ll ? d * d : d) > floor)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<double>> solvePositiveDefinite(const SymmetricMatrix& a,
                                                         const std::vector<double>& b,
                                                         double pivotFloor) {
  const size_t n = size_t(a.order());
  if (b.size() != n) throw std::logic_error("right-hand side of another order than the matrix");
  if (n == 0) return std::vector<double>();
  keepToOneThread();
  Cholmod c;

  // The entries as CHOLMOD's triplet form, read in place; the conversion
  // sorts them into compressed columns and sums those at the same place.
  cholmod_triplet t{};
  t.nrow = t.ncol = n;
  t.nzmax = t.nnz = a.values().size();
  t.i = const_cast<int*>(a.rows().data());
  t.j = const_cast<int*>(a.cols().data());
  t.x = const_cast<double*>(a.values().data());
  t.stype = 1;  // upper triangle
  t.itype = CHOLMOD_INT;
  t.xtype = CHOLMOD_REAL;
  t.dtype = CHOLMOD_DOUBLE;
  c.a = cholmod_triplet_to_sparse(&t, t.nnz, &c.common);
  c.check();

  c.l = cholmod_analyze(c.a, &c.common);
  c.check();
  cholmod_factorize(c.a, c.l, &c.common);
  c.check();
  if (c.common.status == CHOLMOD_NOT_POSDEF || !pivotsAbove(*c.l, pivotFloor)) return std::nullopt;

  c.b = cholmod_allocate_dense(n, 1, n, CHOLMOD_REAL, &c.common);
  c.check();
  std::copy(b.begin(), b.end(), static_cast<double*>(c.b->x));
  c.x = cholmod_solve(CHOLMOD_A, c.l, c.b, &c.common);
  c.check();
  const double* x = static_cast<const double*>(c.x->x);
  return std::vector<double>(x, x + n);
}

}  // namespace trusslab

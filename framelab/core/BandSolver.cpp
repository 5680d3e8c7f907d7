/*
 * Provides the storage, the banded Cholesky factorisation and the substitutions for symmetric
 * positive definite band systems. RealBlock holds a BandMatrix's zeroed reals: a large block comes
 * from an anonymous mapping aligned to a huge page, a small one from new[]. FactorBandCholesky
 * overwrites the band with L one row at a time, and each entry is a dot product of two contiguous
 * row pieces. SolveFactored then runs forward and back substitution on that factor, in place in y.
 * Both use AVX2/FMA dot products when the processor has them and useVectorKernels has not turned
 * them off; otherwise they use a four-way scalar sum.
 */
#include "framelab/core/BandSolver.h"

#include <immintrin.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/core/FloatChecks.h"

namespace framelab {

using plat::checkedDiv;

namespace {
// 2 << 20 bytes, that is 2 MiB.
constexpr size_t kHugePage = size_t{2} << 20;
}

void RealBlock::assignZero(size_t n) {
  release();
  if (n == 0) return;
  const size_t bytes = n * sizeof(double);
  // Only blocks of 4 MiB or more are mapped; for example, n = 524288 reals is exactly 4 MiB.
  if (bytes >= 2 * kHugePage) {
    // A fresh mapping is zero already; aligned to a huge page so the kernel
    // can back it with them.
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* m = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<uintptr_t>(m);
    const uintptr_t aligned = (base + kHugePage - 1) / kHugePage * kHugePage;
    madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
    // The unaligned base and the full length are kept because munmap needs them, not the aligned
    // data_.
    map_ = m;
    mapBytes_ = rounded + kHugePage;
    data_ = reinterpret_cast<double*>(aligned);
  } else {
    // The trailing () value-initialises, so the small path is zeroed as well.
    data_ = new double[n]();
  }
  size_ = n;
}

void RealBlock::release() {
  // map_ tells which of the two allocations data_ came from.
  if (map_)
    munmap(map_, mapBytes_);
  else
    delete[] data_;
  data_ = nullptr;
  map_ = nullptr;
  size_ = mapBytes_ = 0;
}

// The move constructor swaps with a default-initialised object, so the source is left empty. Move
// assignment hands this block's old storage to the source, whose destructor then frees it.
void RealBlock::swap(RealBlock& o) noexcept {
  std::swap(data_, o.data_);
  std::swap(size_, o.size_);
  std::swap(map_, o.map_);
  std::swap(mapBytes_, o.mapBytes_);
}

// Relies on the member initialisers: the release inside assignZero sees no mapping and a null
// data_.
RealBlock::RealBlock(const RealBlock& o) {
  *this = o;
}

RealBlock& RealBlock::operator=(const RealBlock& o) {
  // Needed because assignZero releases this block before the copy would read o.
  if (this == &o) return *this;
  assignZero(o.size_);
  if (o.size_) std::memcpy(data_, o.data_, o.size_ * sizeof(double));
  return *this;
}

void BandMatrix::assign(int n, int b) {
  n_ = n;
  b_ = b;
  // Row 0 is allocated but unused, so row i starts at i*b. For example, n = 3 and b = 2 take 8
  // reals.
  data_.assignZero((static_cast<size_t>(n) + 1) * static_cast<size_t>(b));
}

void BandMatrix::release() {
  n_ = 0;
  b_ = 1;
  // Leaves order 0, band 1 and a one-real zeroed block, not an empty one.
  data_.assignZero(1);
}

// ------------------------------------------------------------ band solver

namespace {

// A pivot that is exactly 0 divides each value below it through the checked
// division, so the first non-zero value raises "division by zero" and a zero
// one "invalid operation", as the hardware would have.
inline double overPivot(double v, double pivot) {
  // A non-zero pivot takes the plain division.
  return pivot != 0 ? v / pivot : checkedDiv(v, pivot);
}

inline double pivotOf(double v) {
  return plat::checkedResult(plat::checkedSqrt(v));
}

// Four separate sums, then a paired add. For n = 6, k = 0..3 fill the four sums and k = 4, 5 go
// into s0. The rounding can differ in the last bits from the vector kernel.
double dotScalar(const double* a, const double* b, int n) {
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += a[k] * b[k];
    s1 += a[k + 1] * b[k + 1];
    s2 += a[k + 2] * b[k + 2];
    s3 += a[k + 3] * b[k + 3];
  }
  for (; k < n; ++k) s0 += a[k] * b[k];
  return (s0 + s1) + (s2 + s3);
}

// Sixteen products per pass in four registers, then four at a time, then a horizontal add and a
// scalar tail. For n = 23 that is one pass of 16, one of 4 (k = 16..19), then k = 20..22 one by
// one.
__attribute__((target("avx2,fma"), always_inline)) inline double dotAvx2(const double* a,
                                                                         const double* b, int n) {
  __m256d s0 = _mm256_setzero_pd(), s1 = _mm256_setzero_pd();
  __m256d s2 = _mm256_setzero_pd(), s3 = _mm256_setzero_pd();
  int k = 0;
  for (; k + 16 <= n; k += 16) {
    s0 = _mm256_fmadd_pd(_mm256_loadu_pd(a + k), _mm256_loadu_pd(b + k), s0);
    s1 = _mm256_fmadd_pd(_mm256_loadu_pd(a + k + 4), _mm256_loadu_pd(b + k + 4), s1);
    s2 = _mm256_fmadd_pd(_mm256_loadu_pd(a + k + 8), _mm256_loadu_pd(b + k + 8), s2);
    s3 = _mm256_fmadd_pd(_mm256_loadu_pd(a + k + 12), _mm256_loadu_pd(b + k + 12), s3);
  }
  for (; k + 4 <= n; k += 4)
    s0 = _mm256_fmadd_pd(_mm256_loadu_pd(a + k), _mm256_loadu_pd(b + k), s0);
  const __m256d s = _mm256_add_pd(_mm256_add_pd(s0, s1), _mm256_add_pd(s2, s3));
  const __m128d h = _mm_add_pd(_mm256_castpd256_pd128(s), _mm256_extractf128_pd(s, 1));
  double r = _mm_cvtsd_f64(_mm_add_sd(h, _mm_unpackhi_pd(h, h)));
  for (; k < n; ++k) r += a[k] * b[k];
  return r;
}

// Column i of the factor from the columns before it:
//   L(i,i) = sqrt(K(i,i) - sum_k L(i,k)^2),
//   L(r,i) = (K(r,i) - sum_k L(r,k) L(i,k)) / L(i,i),  r = i+1 .. i+b-1,
// each sum a contiguous dot product of two band rows.
#define FRAMELAB_BAND_FACTOR(DOT)                                                       \
  const int n = k.order(), b = k.band();                                                \
  for (int i = 1; i <= n; ++i) {                                                        \
    double* ri = k.row(i);                                                              \
    const int j0 = std::max(i - b + 1, 1);                                              \
    const int oi = j0 - i + b - 1;                                                      \
    const double pivot = pivotOf(ri[b - 1] - DOT(ri + oi, ri + oi, i - j0));            \
    ri[b - 1] = pivot;                                                                  \
    const int rend = std::min(i + b - 1, n);                                            \
    for (int r = i + 1; r <= rend; ++r) {                                               \
      double* rr = k.row(r);                                                            \
      const int jr = std::max(r - b + 1, 1);                                            \
      const int len = i - jr;                                                           \
      double& v = rr[i - r + b - 1];                                                    \
      v = overPivot(v - DOT(rr + (jr - r + b - 1), ri + (jr - i + b - 1), len), pivot); \
    }                                                                                   \
  }

// Example, b = 3 and i = 5: j0 = 3 and oi = 0, so the pivot subtracts L(5,3)^2 + L(5,4)^2. Rows 6
// and 7 then update their entries for column 5 at positions 1 and 0. For i = 1 the dot product is
// empty and the pivot is sqrt(K(1,1)).
__attribute__((target("avx2,fma"))) void factorAvx2(BandMatrix& k) {
  FRAMELAB_BAND_FACTOR(dotAvx2)
}

void factorScalar(BandMatrix& k) {
  FRAMELAB_BAND_FACTOR(dotScalar)
}

#undef FRAMELAB_BAND_FACTOR

// A non-inlined AVX2-targeted entry, so SolveFactored, which is compiled without that target, can
// call the always_inline kernel.
__attribute__((target("avx2,fma"))) double dotRow(const double* a, const double* b, int n) {
  return dotAvx2(a, b, n);
}

bool g_useVector = true;

bool haveAvx2() {
  // The processor test runs once and is cached; the switch is read on every call.
  static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return have && g_useVector;
}

}  // namespace

void useVectorKernels(bool use) {
  g_useVector = use;
}

void FactorBandCholesky(BandMatrix& k) {
  if (haveAvx2())
    factorAvx2(k);
  else
    factorScalar(k);
}

// y is indexed 1..n; y[0] is not touched.
void SolveFactored(const BandMatrix& l, double* y) {
  const int n = l.order(), b = l.band();
  const bool avx2 = haveAvx2();
  // Forward: L z = y, row by row.
  for (int i = 1; i <= n; ++i) {
    const double* ri = l.row(i);
    const int j0 = std::max(i - b + 1, 1);
    const double* rk = ri + (j0 - i + b - 1);
    // Row i's stored entries from column j0 line up element by element with y[j0..i-1].
    const double s = avx2 ? dotRow(rk, y + j0, i - j0) : dotScalar(rk, y + j0, i - j0);
    y[i] = overPivot(y[i] - s, ri[b - 1]);
  }
  // Back: L^T x = z. Once x(i) is known it leaves the equations above it,
  // which keeps to the stored rows instead of walking down a column.
  for (int i = n; i >= 1; --i) {
    const double* ri = l.row(i);
    const double xi = plat::checkedResult(overPivot(y[i], ri[b - 1]));
    y[i] = xi;
    const int j0 = std::max(i - b + 1, 1);
    const double* rk = ri + (j0 - i + b - 1);
    double* yj = y + j0;
    const int len = i - j0;
    // Subtracts L(i,j)*x(i) from y(j) for j = j0..i-1, the effect of column i of L^T, reading only
    // row i.
    for (int k = 0; k < len; ++k) yj[k] -= rk[k] * xi;
  }
}

}  // namespace framelab

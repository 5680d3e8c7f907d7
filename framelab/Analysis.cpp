/*
 * Runs a linear static analysis of a plane frame by the stiffness method, with three equations per
 * node (x, y, rotation) and every vector and table indexed from 1. RunAnalysis sets the order:
 * SetupSystem sizes the band and clears results; AssembleStiffness and AssembleLoads build the
 * global system, keeping copies kgo_ and fgo; ApplySupports imposes prescribed values; Solve
 * factorises the band by Cholesky once and solves each load case; ComputeEndForces and
 * ComputeReactions then read the solved displacements. The members ke_, fe_, vsol_, kg_ and kgo_
 * are scratch shared between these steps. barCurve and the sampling helpers rebuild deflection and
 * moment along each bar from the results.
 */
#include "framelab/Analysis.h"

#include <immintrin.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/FloatChecks.h"
#include "platform/Numbers.h"

namespace framelab {

using plat::checkedDiv;

// ---------------------------------------------------------------- storage

void Matr::assign(int rows, int cols) {
  // Negative sizes clamp to an empty matrix, and every entry is reset to zero, not kept.
  rows_ = std::max(rows, 0);
  cols_ = std::max(cols, 0);
  data_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), 0.0);
}

// Row-major: with 4 columns, (2, 3) is 2*4+3 = 11. A pair that contains rejects throws instead of
// reading outside data_.
size_t Matr::index(int r, int c) const {
  if (!contains(r, c)) throw std::out_of_range("result index out of range");
  return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
}

namespace {
// 2 << 20 = 2,097,152 bytes, the 2 MiB huge page size.
constexpr size_t kHugePage = size_t{2} << 20;
}

// Any earlier block is freed first, so its contents are lost. n = 0 leaves no storage.
void RealBlock::assignZero(size_t n) {
  release();
  if (n == 0) return;
  const size_t bytes = n * sizeof(double);
  // The mapping path starts at 4 MiB, that is n >= 524,288 doubles.
  if (bytes >= 2 * kHugePage) {
    // A fresh mapping is zero already; aligned to a huge page so the kernel
    // can back it with them.
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    // One extra page is mapped because the aligned start can lie up to a page past base. For n =
    // 600,000: bytes = 4,800,000, rounded = 6,291,456 (3 pages), and 8,388,608 bytes are mapped.
    void* m = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<uintptr_t>(m);
    const uintptr_t aligned = (base + kHugePage - 1) / kHugePage * kHugePage;
    madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
    // map_ keeps the raw mapping start, which release must pass to munmap, while data_ points at
    // the aligned address inside it.
    map_ = m;
    mapBytes_ = rounded + kHugePage;
    data_ = reinterpret_cast<double*>(aligned);
  } else {
    // Small blocks use value-initialised new[], so they are zero too.
    data_ = new double[n]();
  }
  size_ = n;
}

void RealBlock::release() {
  // map_ tells which allocation owns data_: unmap the whole mapping, or delete[] the heap array.
  if (map_)
    munmap(map_, mapBytes_);
  else
    delete[] data_;
  data_ = nullptr;
  map_ = nullptr;
  size_ = mapBytes_ = 0;
}

// All four fields move together, so a mapping stays paired with its base and length.
void RealBlock::swap(RealBlock& o) noexcept {
  std::swap(data_, o.data_);
  std::swap(size_, o.size_);
  std::swap(map_, o.map_);
  std::swap(mapBytes_, o.mapBytes_);
}

RealBlock::RealBlock(const RealBlock& o) {
  *this = o;
}

RealBlock& RealBlock::operator=(const RealBlock& o) {
  // The guard is needed because assignZero releases this block first; without it, self-assignment
  // would free the source before copying.
  if (this == &o) return *this;
  // The copy gets its own storage, chosen by its size like any fresh block.
  assignZero(o.size_);
  if (o.size_) std::memcpy(data_, o.data_, o.size_ * sizeof(double));
  return *this;
}

void BandMatrix::assign(int n, int b) {
  n_ = n;
  b_ = b;
  // Room for n+1 rows of b values, all zero; the band rows are read with the diagonal at offset
  // b-1. For n = 3, b = 2 that is 8 doubles.
  data_.assignZero((static_cast<size_t>(n) + 1) * static_cast<size_t>(b));
}

void BandMatrix::release() {
  n_ = 0;
  // One zero value is kept rather than no storage.
  b_ = 1;
  data_.assignZero(1);
}

// ---------------------------------------------------------- element level

void ZeroElementStiffness(ElemMatrix& ke) {
  // Only the lower triangle, diagonal included, is cleared. The Stiff* functions write only some
  // entries, so callers clear first.
  for (int j = 1; j <= 6; ++j)
    for (int k = 1; k <= j; ++k) ke[j][k] = 0;
}

void ZeroElementLoads(ElemVector& fe) {
  for (int k = 1; k <= 6; ++k) fe[k] = 0;
}

void ZeroVector(std::vector<double>& v, int n) {
  // The vector grows to n+1 but never shrinks; index 0 is not touched.
  if (static_cast<int>(v.size()) < n + 1) v.resize(static_cast<size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) v[static_cast<size_t>(k)] = 0;
}

// The axial stiffness E*A/L; its inverse is the small spring given to a
// released degree of freedom, so E*A = 0 there is a division by zero.
static double axial(double E, double A, double L) {
  return checkedDiv(E * A, L);
}

void StiffRigid(ElemMatrix& ke, double E, double A, double I, double L) {
  const double a = axial(E, A, L);
  // Example: E = 200, I = 1, L = 2 gives b12 = 300, b6 = 300, b4 = 400 and ke[6][3] = 200.
  const double b12 = checkedDiv(12 * E * I, L * L * L);
  const double b6 = checkedDiv(6 * E * I, L * L);
  const double b4 = checkedDiv(4 * E * I, L);
  ke[1][1] = a;
  ke[2][2] = b12;
  ke[3][2] = b6;
  ke[3][3] = b4;
  ke[4][1] = -a;
  ke[4][4] = a;
  ke[5][2] = -b12;
  ke[5][3] = -b6;
  ke[5][5] = b12;
  ke[6][2] = b6;
  ke[6][3] = 0.5 * b4;
  ke[6][5] = -b6;
  ke[6][6] = b4;
}

// The bending terms use 3EI, and the end node's rotation (DOF 6) is uncoupled. It gets only the
// spring 1/a, which keeps its diagonal non-zero.
void StiffHingeEnd(ElemMatrix& ke, double E, double A, double I, double L) {
  const double a = axial(E, A, L);
  const double b3 = checkedDiv(3 * E * I, L * L * L);
  const double b2 = checkedDiv(3 * E * I, L * L);
  const double b1 = checkedDiv(3 * E * I, L);
  ke[1][1] = a;
  ke[2][2] = b3;
  ke[3][2] = b2;
  ke[3][3] = b1;
  ke[4][1] = -a;
  ke[4][4] = a;
  ke[5][2] = -b3;
  ke[5][3] = -b2;
  ke[5][5] = b3;
  ke[6][6] = checkedDiv(1.0, a);
}

// Mirror of StiffHingeEnd: DOF 3, the start rotation, is uncoupled and takes the spring 1/a.
void StiffHingeStart(ElemMatrix& ke, double E, double A, double I, double L) {
  const double a = axial(E, A, L);
  const double b3 = checkedDiv(3 * E * I, L * L * L);
  const double b2 = checkedDiv(3 * E * I, L * L);
  const double b1 = checkedDiv(3 * E * I, L);
  ke[1][1] = a;
  ke[2][2] = b3;
  ke[3][3] = checkedDiv(1.0, a);
  ke[4][1] = -a;
  ke[4][4] = a;
  ke[5][2] = -b3;
  ke[5][5] = b3;
  ke[6][2] = b2;
  ke[6][5] = -b2;
  ke[6][6] = b1;
}

// Only the axial terms couple the ends. The transverse and rotation DOFs get the diagonal spring
// 1/a alone.
void StiffTruss(ElemMatrix& ke, double E, double A, double L) {
  const double a = axial(E, A, L);
  const double r = checkedDiv(1.0, a);
  ke[1][1] = a;
  ke[2][2] = r;
  ke[3][3] = r;
  ke[4][1] = -a;
  ke[4][4] = a;
  ke[5][5] = r;
  ke[6][6] = r;
}

// The loads add to fe, so self weight and a bar load on the same case sum. Example: q = 10, L = 6
// gives 30 and 30 at the ends and moments of +30 and -30.
void FixedEndUniformRigid(ElemVector& fe, double L, double q) {
  fe[2] += 0.5 * q * L;
  fe[3] += q * L * L / 12;
  fe[5] += 0.5 * q * L;
  fe[6] += -q * L * L / 12;
}

// Propped-cantilever shares: 5/8 and 3/8 of qL with qL²/8 at the start. Example: q = 10, L = 4
// gives 25, 15 and 20.
void FixedEndUniformHingeEnd(ElemVector& fe, double L, double q) {
  fe[2] += 0.625 * q * L;
  fe[3] += q * L * L / 8;
  fe[5] += 0.375 * q * L;
}

void FixedEndUniformHingeStart(ElemVector& fe, double L, double q) {
  fe[2] += 0.375 * q * L;
  fe[5] += 0.625 * q * L;
  fe[6] += -q * L * L / 8;
}

// No end moments: the load is split evenly into end shears.
void FixedEndUniformTruss(ElemVector& fe, double L, double q) {
  fe[2] += 0.5 * q * L;
  fe[5] += 0.5 * q * L;
}

// The self weight w acts along global -y: -w*s along local x, -w*c along
// local y, per unit length.
static void selfWeightAxial(ElemVector& fe, double s, double L, double w) {
  // Each end takes half of the axial share -w*L*s.
  fe[1] -= 0.5 * w * L * s;
  fe[4] -= 0.5 * w * L * s;
}

void FixedEndSelfWeightRigid(ElemVector& fe, double s, double c, double L, double w) {
  selfWeightAxial(fe, s, L, w);
  // The transverse share -w*c goes through the same fixed-end formulas as a bar load.
  FixedEndUniformRigid(fe, L, -w * c);
}

void FixedEndSelfWeightHingeEnd(ElemVector& fe, double s, double c, double L, double w) {
  selfWeightAxial(fe, s, L, w);
  FixedEndUniformHingeEnd(fe, L, -w * c);
}

void FixedEndSelfWeightHingeStart(ElemVector& fe, double s, double c, double L, double w) {
  selfWeightAxial(fe, s, L, w);
  FixedEndUniformHingeStart(fe, L, -w * c);
}

void FixedEndSelfWeightTruss(ElemVector& fe, double s, double c, double L, double w) {
  selfWeightAxial(fe, s, L, w);
  FixedEndUniformTruss(fe, L, -w * c);
}

// Writes the lower triangle of the stiffness rotated into global axes. The rotation rows (3 and 6)
// are unchanged because rotation does not depend on the axes. Only called when angbar is non-zero.
void RotateStiffness(ElemMatrix& k, double s, double c) {
  // Entry by entry from the old values; the zero pattern of the local
  // matrices (k21, k31, k42, k43, k51, k54, k61, k64 = 0) is relied on.
  const double K11 = c * c * k[1][1] + s * s * k[2][2];
  const double K21 = c * s * (k[1][1] - k[2][2]);
  const double K22 = s * s * k[1][1] + c * c * k[2][2];
  const double K31 = -s * k[3][2];
  const double K32 = c * k[3][2];
  const double K33 = k[3][3];
  const double K41 = c * c * k[4][1] + s * s * k[5][2];
  const double K42 = c * s * (k[4][1] - k[5][2]);
  const double K43 = -s * k[5][3];
  const double K44 = c * c * k[4][4] + s * s * k[5][5];
  const double K51 = c * s * (k[4][1] - k[5][2]);
  const double K52 = s * s * k[4][1] + c * c * k[5][2];
  const double K53 = c * k[5][3];
  const double K54 = c * s * (k[4][4] - k[5][5]);
  const double K55 = s * s * k[4][4] + c * c * k[5][5];
  const double K61 = -s * k[6][2];
  const double K62 = c * k[6][2];
  const double K63 = k[6][3];
  const double K64 = -s * k[6][5];
  const double K65 = c * k[6][5];
  const double K66 = k[6][6];
  k[1][1] = K11;
  k[2][1] = K21;
  k[2][2] = K22;
  k[3][1] = K31;
  k[3][2] = K32;
  k[3][3] = K33;
  k[4][1] = K41;
  k[4][2] = K42;
  k[4][3] = K43;
  k[4][4] = K44;
  k[5][1] = K51;
  k[5][2] = K52;
  k[5][3] = K53;
  k[5][4] = K54;
  k[5][5] = K55;
  k[6][1] = K61;
  k[6][2] = K62;
  k[6][3] = K63;
  k[6][4] = K64;
  k[6][5] = K65;
  k[6][6] = K66;
}

void LoadToGlobal(ElemVector& fe, double s, double c) {
  // The offsets 0 and 3 turn the start and end force pairs. The moments (3, 6) need no change.
  for (int o : {0, 3}) {
    const double x = fe[1 + o], y = fe[2 + o];
    // Example: a vertical bar (s = 1, c = 0) with local x = 5 gets global x = 0, y = 5.
    fe[1 + o] = c * x - s * y;
    fe[2 + o] = s * x + c * y;
  }
}

// This is the inverse (transpose) of the turn in LoadToGlobal.
void DispToLocal(ElemVector& d, double s, double c) {
  for (int o : {0, 3}) {
    const double x = d[1 + o], y = d[2 + o];
    d[1 + o] = c * x + s * y;
    d[2 + o] = -s * x + c * y;
  }
}

void ElementStiffness(ElemMatrix& ke, int tipel, double E, double A, double I, double L) {
  // Any other tipel leaves ke as the caller left it.
  switch (tipel) {
    case 1:
      StiffRigid(ke, E, A, I, L);
      break;
    case 2:
      StiffHingeEnd(ke, E, A, I, L);
      break;
    case 3:
      StiffHingeStart(ke, E, A, I, L);
      break;
    case 4:
      StiffTruss(ke, E, A, L);
      break;
    default:
      break;
  }
}

void ElementLoads(ElemVector& fe, int tipel, double L, double s, double c, double q,
                  bool selfWeight, double w) {
  switch (tipel) {
    case 1:
      if (selfWeight) FixedEndSelfWeightRigid(fe, s, c, L, w);
      if (q != 0) FixedEndUniformRigid(fe, L, q);
      break;
    case 2:
      if (selfWeight) FixedEndSelfWeightHingeEnd(fe, s, c, L, w);
      if (q != 0) FixedEndUniformHingeEnd(fe, L, q);
      break;
    case 3:
      if (selfWeight) FixedEndSelfWeightHingeStart(fe, s, c, L, w);
      if (q != 0) FixedEndUniformHingeStart(fe, L, q);
      break;
    case 4:
      if (selfWeight) FixedEndSelfWeightTruss(fe, s, c, L, w);
      if (q != 0) FixedEndUniformTruss(fe, L, q);
      break;
    default:
      break;
  }
}

BarData barData(const Model& model, int b) {
  const TBar& bar = model.barras[b];
  const TSec& sec = model.secoes[bar.isec];
  const TMat& mat = model.materiais[sec.imat];
  // The last value is weight per unit length: specific weight times area.
  return {mat.els, sec.are, sec.ine, bar.compr, mat.pesp * sec.are};
}

// ------------------------------------------------------------ band solver

namespace {

// A pivot that is exactly 0 divides each value below it through the checked
// division, so the first non-zero value raises "division by zero" and a zero
// one "invalid operation", as the hardware would have.
inline double overPivot(double v, double pivot) {
  return pivot != 0 ? v / pivot : checkedDiv(v, pivot);
}

// The reduced diagonal's root goes through plat's checked square root and its result check, not a
// bare sqrt.
inline double pivotOf(double v) {
  return plat::checkedResult(plat::checkedSqrt(v));
}

// Four running sums break the dependency chain. Example n = 6: one step covers 0..3, and the tail
// adds 4 and 5 into s0. The order of sums differs from a plain loop and from dotAvx2, so results
// may differ in the last bits.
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

// Inlined into the AVX2-targeted functions. Example n = 23: one 16-wide step, one 4-wide step at k
// = 16, then a scalar tail of 3.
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

// Compiled for AVX2 so dotAvx2 can inline; it is reached only when haveAvx2 holds. Example for the
// macro with b = 4, i = 6: j0 = 3, oi = 0, so the dot runs over ri[0..2] and the diagonal sits at
// ri[3].
__attribute__((target("avx2,fma"))) void factorAvx2(BandMatrix& k) {
  FRAMELAB_BAND_FACTOR(dotAvx2)
}

void factorScalar(BandMatrix& k) {
  FRAMELAB_BAND_FACTOR(dotScalar)
}

#undef FRAMELAB_BAND_FACTOR

// An out-of-line AVX2 entry point, so SolveFactored, which is not built for AVX2, can still use
// the vector dot.
__attribute__((target("avx2,fma"))) double dotRow(const double* a, const double* b, int n) {
  return dotAvx2(a, b, n);
}

// A process-wide switch, set through useVectorKernels and read on every solve.
bool g_useVector = true;

bool haveAvx2() {
  // The CPU test runs once and is cached; the switch is checked on each call.
  static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return have && g_useVector;
}

}  // namespace

void Analysis::useVectorKernels(bool use) {
  g_useVector = use;
}

// Works in place: the lower band of k is replaced by the factor L.
void Analysis::FactorBandCholesky(BandMatrix& k) {
  if (haveAvx2())
    factorAvx2(k);
  else
    factorScalar(k);
}

// y is indexed 1..n and holds the right-hand side on entry and the solution on return.
void Analysis::SolveFactored(const BandMatrix& l, double* y) {
  const int n = l.order(), b = l.band();
  const bool avx2 = haveAvx2();
  // Forward: L z = y, row by row.
  for (int i = 1; i <= n; ++i) {
    const double* ri = l.row(i);
    const int j0 = std::max(i - b + 1, 1);
    const double* rk = ri + (j0 - i + b - 1);
    // The stored row slice for columns j0..i-1 lines up with y[j0..i-1].
    const double s = avx2 ? dotRow(rk, y + j0, i - j0) : dotScalar(rk, y + j0, i - j0);
    y[i] = overPivot(y[i] - s, ri[b - 1]);
  }
  // Back: L^T x = z. Once x(i) is known it leaves the equations above it,
  // which keeps to the stored rows instead of walking down a column.
  for (int i = n; i >= 1; --i) {
    const double* ri = l.row(i);
    // Each unknown goes through the result check as soon as it is known.
    const double xi = plat::checkedResult(overPivot(y[i], ri[b - 1]));
    y[i] = xi;
    const int j0 = std::max(i - b + 1, 1);
    const double* rk = ri + (j0 - i + b - 1);
    double* yj = y + j0;
    const int len = i - j0;
    for (int k = 0; k < len; ++k) yj[k] -= rk[k] * xi;
  }
}

// --------------------------------------------------------------- the run

void Analysis::RunAnalysis(const Model& model) {
  // Backstop: an arithmetic fault the explicit checks did not meet still
  // stops the run with its own text.
  plat::FloatFlagScope flags;
  // Assembly, solve, end forces and then reactions: later steps read what earlier ones leave in
  // res_, kg_ and kgo_.
  AssembleSystem(model);
  Solve();
  ComputeEndForces(model);
  // The absolute maxima come from the extremes gathered in ComputeEndForces.
  res_.nmaxabs = std::max(std::fabs(res_.nmax), std::fabs(res_.nmin));
  res_.vmaxabs = std::max(std::fabs(res_.vmax), std::fabs(res_.vmin));
  res_.mmaxabs = std::max(std::fabs(res_.mmax), std::fabs(res_.mmin));
  // Reactions need the solved displacements together with the unsupported copies kgo_ and fgo.
  ComputeReactions();
  flags.check();
}

void Analysis::AssembleSystem(const Model& model) {
  SetupSystem(model);
  AssembleStiffness(model);
  AssembleLoads(model);
  ApplySupports(model);
}

// Frees both matrices and leaves zero equations, but keeps the bar and case counts so the force
// table keeps its shape.
void Analysis::DiscardAnalysis(const Model& model) {
  const int ncarg = model.ncarg(), nbarras = model.nbarras();
  res_.neq = 0;
  res_.nnos = 0;
  res_.nbarras = nbarras;
  res_.ncarg = ncarg;
  res_.lband = 0;
  ClearResults(0, nbarras, ncarg);
}

void Analysis::ClearResults(int neq, int nbarras, int ncarg) {
  AnalysisResults& r = res_;
  kg_.release();
  kgo_.release();
  // The +1 sizes serve 1-based indexing.
  r.fg.assign(neq + 1, ncarg + 1);
  r.fgo.assign(neq + 1, ncarg + 1);
  r.reac.assign(neq + 1, ncarg + 1);
  r.esf.assign(nbarras + 1, 6 * ncarg + 1);
  r.nres = 0;
  // Each list starts with one dummy entry at index 0, so ApplySupports reads restraint t at index
  // t.
  r.ires.assign(1, 0);
  r.vres.assign(1, 0.0);
  r.nmax = r.nmin = r.vmax = r.vmin = r.mmax = r.mmin = 0;
}

void Analysis::SetupSystem(const Model& model) {
  AnalysisResults& r = res_;
  r.nnos = model.nnos();
  r.nbarras = model.nbarras();
  r.ncarg = model.ncarg();
  // Three equations per node, so node n owns 3n-2, 3n-1 and 3n.
  r.neq = 3 * r.nnos;
  r.lband = 6;
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    // A bar naming a node the table lacks would write outside the matrix.
    if (bar.noi < 1 || bar.noi > r.nnos || bar.nof < 1 || bar.nof > r.nnos)
      throw std::out_of_range("bar end node out of range");
    // The band grows with the gap between a bar's node numbers. A bar from node 4 to node 9 needs
    // 3*(5+1) = 18; the floor is 6.
    r.lband = std::max(r.lband, 3 * (std::abs(bar.nof - bar.noi) + 1));
  }
  // A band wider than the matrix holds nothing more.
  const int stored = std::max(1, std::min(r.lband, r.neq));
  ClearResults(r.neq, r.nbarras, r.ncarg);
  kg_.assign(r.neq, stored);
}

void Analysis::AssembleStiffness(const Model& model) {
  const int nbarras = model.nbarras();
  // Adds to the lower triangle whichever way round the pair comes.
  auto add = [this](int i, int j, double v) {
    // When nof < noi the coupling block lands above the diagonal; swapping puts it in the stored
    // lower triangle, which symmetry allows.
    if (j > i) std::swap(i, j);
    kg_.at(i, j) += v;
  };
  for (int b = 1; b <= nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ZeroElementStiffness(ke_);
    ElementStiffness(ke_, bar.tipel, d.E, d.A, d.I, d.L);
    if (bar.angbar != 0) RotateStiffness(ke_, bar.senang, bar.cosang);
    // p+1..p+3 are the start node's equations and r+4..r+6 the end node's. Example: noi = 2, nof =
    // 5 gives p = 3 (4, 5, 6) and r = 9 (13, 14, 15).
    const int p = 3 * bar.noi - 3, r = 3 * bar.nof - 6;
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= j; ++k) add(p + j, p + k, ke_[j][k]);
    // The coupling block ke[4..6][1..3] is stored in full; its transpose is never needed.
    for (int j = 4; j <= 6; ++j)
      for (int k = 1; k <= 3; ++k) add(r + j, p + k, ke_[j][k]);
    for (int j = 4; j <= 6; ++j)
      for (int k = 4; k <= j; ++k) add(r + j, r + k, ke_[j][k]);
  }
  // This copy, taken before supports and factorisation, is what ComputeReactions multiplies.
  kgo_ = kg_;
}

void Analysis::AssembleLoads(const Model& model) {
  AnalysisResults& r = res_;
  for (int c = 1; c <= r.ncarg; ++c) {
    // Only the case numbered cargpp carries self weight, and then for every bar.
    const bool selfWeight = c == model.cargpp;
    for (int b = 1; b <= r.nbarras; ++b) {
      const double q = model.barLoad(b, c);
      if (!selfWeight && q == 0) continue;
      const TBar& bar = model.barras[b];
      const BarData d = barData(model, b);
      ZeroElementLoads(fe_);
      ElementLoads(fe_, bar.tipel, d.L, bar.senang, bar.cosang, q, selfWeight, d.w);
      if (bar.angbar != 0) LoadToGlobal(fe_, bar.senang, bar.cosang);
      for (int k = 1; k <= 6; ++k) {
        // Same equation mapping as in AssembleStiffness.
        const int e = k <= 3 ? 3 * bar.noi - 3 + k : 3 * bar.nof - 6 + k;
        r.fg(e, c) += fe_[k];
      }
    }
    for (int n = 1; n <= r.nnos; ++n) {
      const TCargNo p = model.nodalLoad(n, c);
      r.fg(3 * n - 2, c) += p.px;
      r.fg(3 * n - 1, c) += p.py;
      r.fg(3 * n, c) += p.mz;
    }
  }
  // The load copy is taken before supports change fg, for the reactions.
  r.fgo = r.fg;
}

void Analysis::ApplySupports(const Model& model) {
  AnalysisResults& r = res_;
  auto restrain = [&r](int e, double u) {
    r.ires.push_back(e);
    r.vres.push_back(u);
    ++r.nres;
  };
  for (int n = 1; n <= r.nnos; ++n) {
    const TNo& no = model.nos[n];
    switch (no.vinc) {
      case 1:
        // A roller restrains y at angles 0 or 180 and x at any other angle.
        if (no.angvinc == 0 || no.angvinc == 180)
          restrain(3 * n - 1, no.recdy);
        else
          restrain(3 * n - 2, no.recdx);
        break;
      case 2:
        restrain(3 * n - 2, no.recdx);
        restrain(3 * n - 1, no.recdy);
        break;
      case 3:
        restrain(3 * n - 2, no.recdx);
        restrain(3 * n - 1, no.recdy);
        restrain(3 * n, no.recrz);
        break;
      default:
        break;
    }
  }
  // The prescribed value moves to the right-hand side of every equation
  // coupled to it, and its own row and column become the identity.
  const int b = kg_.band();
  // The row of d left of the diagonal and its column below it are both in the stored band. By
  // symmetry K(d, j) = K(j, d), so each entry moves u times itself to equation j's load. The
  // diagonal 1 with load u then forces x_d = u. A repeated restraint finds the entries already
  // zero.
  for (int t = 1; t <= r.nres; ++t) {
    const int d = r.ires[static_cast<size_t>(t)];
    const double u = r.vres[static_cast<size_t>(t)];
    for (int j = std::max(1, d - b + 1); j < d; ++j) {
      double& kdj = kg_.at(d, j);
      for (int c = 1; c <= r.ncarg; ++c) r.fg(j, c) -= kdj * u;
      kdj = 0;
    }
    for (int c = 1; c <= r.ncarg; ++c) r.fg(d, c) = u;
    kg_.at(d, d) = 1;
    for (int i = d + 1; i <= std::min(r.neq, d + b - 1); ++i) {
      double& kid = kg_.at(i, d);
      for (int c = 1; c <= r.ncarg; ++c) r.fg(i, c) -= kid * u;
      kid = 0;
    }
  }
}

void Analysis::Solve() {
  AnalysisResults& r = res_;
  // Index 0 is unused, matching the 1-based solve.
  vsol_.assign(static_cast<size_t>(r.neq) + 1, 0.0);
  r.dmax = 0;
  // The matrix is the same for every load case: factorised once.
  if (r.ncarg >= 1) FactorBandCholesky(kg_);
  for (int c = 1; c <= r.ncarg; ++c) {
    for (int i = 1; i <= r.neq; ++i) vsol_[static_cast<size_t>(i)] = r.fg(i, c);
    SolveFactored(kg_, vsol_.data());
    for (int i = 1; i <= r.neq; ++i) {
      const double v = vsol_[static_cast<size_t>(i)];
      r.fg(i, c) = v;
      // i % 3 == 0 marks a rotation (3n), so dmax covers translations only.
      if (i % 3 != 0 && std::fabs(v) > r.dmax) r.dmax = std::fabs(v);
    }
  }
}

void Analysis::ComputeEndForces(const Model& model) {
  AnalysisResults& r = res_;
  // Reads the full symmetric matrix from its stored lower triangle.
  auto keAt = [this](int k, int j) { return j <= k ? ke_[k][j] : ke_[j][k]; };
  auto extremes = [](double v, double& mx, double& mn) {
    if (v > mx) mx = v;
    if (v < mn) mn = v;
  };
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ZeroElementStiffness(ke_);
    // The stiffness is rebuilt in local axes, unrotated, so the displacements are turned to local
    // below instead.
    ElementStiffness(ke_, bar.tipel, d.E, d.A, d.I, d.L);
    for (int c = 1; c <= r.ncarg; ++c) {
      ZeroElementLoads(fe_);
      const double q = model.barLoad(b, c);
      const bool selfWeight = c == model.cargpp;
      if (q != 0 || selfWeight)
        ElementLoads(fe_, bar.tipel, d.L, bar.senang, bar.cosang, q, selfWeight, d.w);
      ElemVector u{};
      for (int k = 1; k <= 3; ++k) {
        u[k] = r.fg(3 * bar.noi - 3 + k, c);
        u[k + 3] = r.fg(3 * bar.nof - 3 + k, c);
      }
      if (bar.angbar != 0) DispToLocal(u, bar.senang, bar.cosang);
      double S[7];
      for (int k = 1; k <= 6; ++k) {
        double sum = 0;
        for (int j = 1; j <= 6; ++j) sum += keAt(k, j) * u[j];
        // End actions equal local stiffness times local displacements minus the fixed-end loads.
        S[k] = sum - fe_[k];
      }
      // Local end actions to internal forces: tension, sagging moment.
      const double f[7] = {0, -S[1], S[2], -S[3], S[4], -S[5], S[6]};
      for (int k = 1; k <= 6; ++k) {
        // Each load case takes six columns: case c uses (c-1)*6+1 to (c-1)*6+6.
        r.esf(b, (c - 1) * 6 + k) = f[k];
        if (k == 1 || k == 4) extremes(f[k], r.nmax, r.nmin);
        if (k == 2 || k == 5) extremes(f[k], r.vmax, r.vmin);
        if (k == 3 || k == 6) extremes(f[k], r.mmax, r.mmin);
      }
    }
  }
}

void Analysis::ComputeReactions() {
  AnalysisResults& r = res_;
  // The unchanged matrix is used: kg_ now holds the factor and has supports applied.
  const int n = r.neq, b = kgo_.band();
  std::vector<double> x(static_cast<size_t>(n) + 1), y(static_cast<size_t>(n) + 1);
  for (int c = 1; c <= r.ncarg; ++c) {
    for (int i = 1; i <= n; ++i) x[static_cast<size_t>(i)] = r.fg(i, c);
    std::fill(y.begin(), y.end(), 0.0);
    // K x from the lower band: each stored K(i, j) serves row i and row j.
    for (int i = 1; i <= n; ++i) {
      const double* ri = kgo_.row(i);
      const double xi = x[static_cast<size_t>(i)];
      // The diagonal enters once; each off-diagonal entry serves both rows.
      double s = ri[b - 1] * xi;
      for (int j = std::max(1, i - b + 1); j < i; ++j) {
        const double kij = ri[j - i + b - 1];
        s += kij * x[static_cast<size_t>(j)];
        y[static_cast<size_t>(j)] += kij * xi;
      }
      y[static_cast<size_t>(i)] += s;
    }
    // Reaction = K x - f. For an unrestrained equation this is only solution residue.
    for (int i = 1; i <= n; ++i) r.reac(i, c) = y[static_cast<size_t>(i)] - r.fgo(i, c);
  }
}

// ------------------------------------------------------------ bar curves

BarCurve barCurve(const Model& model, const AnalysisResults& res, int b, int c, double cosv,
                  double sinv) {
  const TBar& bar = model.barras[b];
  const BarData d = barData(model, b);
  BarCurve k;
  k.E = d.E;
  k.A = d.A;
  k.I = d.I;
  k.L = d.L;
  k.c = cosv;
  k.s = sinv;
  k.q = model.barLoad(b, c);
  k.qx = 0;
  if (c == model.cargpp) {
    // Self weight splits into an axial load -w*s and a transverse load -w*c added to the bar load.
    k.qx = -d.w * sinv;
    k.q -= d.w * cosv;
  }
  const double Dxi = res.disp(bar.noi, 1, c), Dyi = res.disp(bar.noi, 2, c);
  const double Dxf = res.disp(bar.nof, 1, c), Dyf = res.disp(bar.nof, 2, c);
  // Global end displacements are turned into local axial (u) and transverse (v) values.
  k.ui = cosv * Dxi + sinv * Dyi;
  k.vi = -sinv * Dxi + cosv * Dyi;
  k.vf = -sinv * Dxf + cosv * Dyf;
  k.Ni = res.endForce(b, 1, c);
  k.Vi = res.endForce(b, 2, c);
  k.Mi = res.endForce(b, 3, c);
  k.Vf = res.endForce(b, 5, c);
  k.Mf = res.endForce(b, 6, c);
  const double EI = k.E * k.I, L = k.L, q = k.q;
  // These constants make v(0) = vi and v(L) = vf, with M(0) = Mi and M(L) = Mf. For example,
  // substituting x = L into M gives qL²/2 + (Mf - Mi - qL²/2) + Mi = Mf.
  k.C3 = checkedDiv(k.Mf - k.Mi - q * L * L / 2, 6 * EI * L);
  k.C2 = checkedDiv(k.Mi, 2 * EI);
  k.C1 = checkedDiv(q * L * L * L, 24 * EI) + checkedDiv(k.vf - k.vi, L) -
         checkedDiv((2 * k.Mi + k.Mf) * L, 6 * EI);
  return k;
}

double BarCurve::v(double x) const {
  return checkedDiv(q * x * x * x * x, 24 * E * I) + C3 * x * x * x + C2 * x * x + C1 * x + vi;
}
double BarCurve::u(double x) const {
  // Axial displacement from integrating (Ni - qx*x)/(EA) from ui.
  return checkedDiv(Ni * x - qx * x * x / 2, E * A) + ui;
}
double BarCurve::dX(double x) const {
  // Local deflection turned back to global x and y.
  return c * u(x) - s * v(x);
}
double BarCurve::dY(double x) const {
  return s * u(x) + c * v(x);
}
double BarCurve::M(double x) const {
  return q * x * x / 2 + 2 * E * I * (3 * C3 * x + C2);
}
double BarCurve::V(double x) const {
  return q * x + 6 * E * I * C3;
}
double BarCurve::N(double x) const {
  return Ni - qx * x;
}

int segmentCount(double L, double lmin, int nseg) {
  // Example: L = 3, lmin = 1.5, nseg = 4 gives round(2*4) = 8 segments.
  return plat::Round(plat::checkedDiv(L, lmin) * nseg);
}

// Samples x_k = k/n * L, k = 0..n; a bar of no segments is sampled at its two
// ends, and a negative count samples nothing.
template <class F>
static void sampleBars(const Model& model, const AnalysisResults& res, int nseg, F visit) {
  // The smaller count keeps a model with more bars than the results from reading past them.
  const int nb = std::min(model.nbarras(), res.nbarras);
  for (int b = 1; b <= nb; ++b) {
    const TBar& bar = model.barras[b];
    const int n = segmentCount(bar.compr, model.lmin, nseg);
    if (n < 0) continue;
    for (int c = 1; c <= res.ncarg; ++c) {
      const BarCurve k = barCurve(model, res, b, c, bar.cosang, bar.senang);
      if (n == 0) {
        visit(k, 0.0);
        visit(k, k.L);
      } else {
        for (int i = 0; i <= n; ++i) visit(k, static_cast<double>(i) / n * k.L);
      }
    }
  }
}

double ComputeDeflectionMaximum(const Model& model, const AnalysisResults& res, int nseg,
                                double dmax) {
  // Starts from the dmax given and compares each global component separately, not the vector
  // length.
  sampleBars(model, res, nseg, [&dmax](const BarCurve& k, double x) {
    const double dx = std::fabs(k.dX(x)), dy = std::fabs(k.dY(x));
    if (dx > dmax) dmax = dx;
    if (dy > dmax) dmax = dy;
  });
  return dmax;
}

double ComputeMomentMaximum(const Model& model, const AnalysisResults& res, int nseg,
                            double mmaxabs) {
  // Starts from the given maximum, so the sampled moments can only raise it.
  sampleBars(model, res, nseg, [&mmaxabs](const BarCurve& k, double x) {
    const double m = std::fabs(k.M(x));
    if (m > mmaxabs) mmaxabs = m;
  });
  return mmaxabs;
}

}  // namespace framelab

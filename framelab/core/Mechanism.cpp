#include "framelab/core/Mechanism.h"

#include <SuiteSparseQR.hpp>
#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <numeric>
#include <stdexcept>

#include "framelab/core/Analysis.h"
#include "framelab/core/Tolerances.h"
#include "platform/core/Errors.h"

namespace framelab {

namespace {

// ------------------------------------------------ frames of rigid joints

// Three columns of a rigid piece's constraint rows (x and y translation and
// rotation of the piece) with rank 3: the supports of the piece hold it.
bool holdsAPiece(const std::vector<std::array<double, 3>>& rows) {
  const size_t m = rows.size();
  if (m < 3) return false;
  std::array<std::vector<double>, 3> col;
  std::array<double, 3> norm{};
  for (int j = 0; j < 3; ++j) {
    col[j].resize(m);
    for (size_t i = 0; i < m; ++i) col[j][i] = rows[i][j];
  }
  auto length = [&](int j) {
    double s = 0;
    for (double v : col[j]) s += v * v;
    return std::sqrt(s);
  };
  for (int j = 0; j < 3; ++j) norm[j] = length(j);
  const double largest = std::max({norm[0], norm[1], norm[2]});
  std::array<bool, 3> used{};
  for (int step = 0; step < 3; ++step) {
    int pick = -1;
    for (int j = 0; j < 3; ++j)
      if (!used[j] && (pick < 0 || norm[j] > norm[pick])) pick = j;
    if (!(norm[pick] > tolerance::kPieceHeld * largest)) return false;
    for (double& v : col[pick]) v /= norm[pick];
    used[pick] = true;
    for (int j = 0; j < 3; ++j) {
      if (used[j]) continue;
      // Twice, so the columns stay orthogonal to the digits the test needs.
      for (int pass = 0; pass < 2; ++pass) {
        double p = 0;
        for (size_t i = 0; i < m; ++i) p += col[j][i] * col[pick][i];
        for (size_t i = 0; i < m; ++i) col[j][i] -= p * col[pick][i];
      }
      norm[j] = length(j);
    }
  }
  return true;
}

// Bars rigid at both ends, with stretching and bending stiffness, join
// their nodes into rigid pieces: a piece moves without deforming a bar
// only as a rigid body, so the frame is a mechanism exactly when the
// supports of some piece leave one of its three motions free.
bool aRigidPieceMoves(const Model& model, const std::vector<int>& freeRow) {
  const int nn = model.nnos();
  std::vector<int> parent(nn + 1);
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&parent](int n) {
    while (parent[n] != n) n = parent[n] = parent[parent[n]];
    return n;
  };
  for (int b = 1; b <= model.nbarras(); ++b) {
    const TBar& bar = model.barras[b];
    parent[root(bar.noi)] = root(bar.nof);
  }
  std::vector<std::vector<int>> pieces(nn + 1);
  for (int n = 1; n <= nn; ++n) pieces[root(n)].push_back(n);
  std::vector<std::array<double, 3>> rows;
  for (const std::vector<int>& piece : pieces) {
    if (piece.empty()) continue;
    double xc = 0, yc = 0;
    for (int n : piece) {
      xc += model.nos[n].x;
      yc += model.nos[n].y;
    }
    xc /= static_cast<double>(piece.size());
    yc /= static_cast<double>(piece.size());
    double extent = 0;
    for (int n : piece)
      extent = std::max({extent, std::fabs(model.nos[n].x - xc), std::fabs(model.nos[n].y - yc)});
    if (!(extent > 0)) extent = 1;
    // A held equation of a node ties the piece's motion (u, v, turn) by
    // u - turn (y - yc), v + turn (x - xc) or the turn itself; the turn is
    // measured in lengths of the piece, so the three columns compare.
    rows.clear();
    for (int n : piece) {
      const double rx = (model.nos[n].x - xc) / extent, ry = (model.nos[n].y - yc) / extent;
      if (freeRow[3 * n - 2] < 0) rows.push_back({1, 0, -ry});
      if (freeRow[3 * n - 1] < 0) rows.push_back({0, 1, rx});
      if (freeRow[3 * n] < 0) rows.push_back({0, 0, 1});
    }
    const bool canMove = std::any_of(piece.begin(), piece.end(), [&](int n) {
      return freeRow[3 * n - 2] >= 0 || freeRow[3 * n - 1] >= 0 || freeRow[3 * n] >= 0;
    });
    if (canMove && !holdsAPiece(rows)) return true;
  }
  return false;
}

// ------------------------------------------------------ any other frame

// Whether a bar of hinge type tipel is rigid at its start (noi) or its end:
// type 1 at both, 2 (hinge at nof) at its start, 3 at its end.
bool rigidEnd(int tipel, bool start) {
  return tipel == 1 || tipel == (start ? 2 : 3);
}

// The deformations of a bar as rows over its six end displacements (global
// axes): its stretch over its length, and the turn against the chord of
// each end that is not released. Dimensionless, whatever the bar's
// stiffness; a stiffness of 0 deforms freely and gives no row.
struct BarRows {
  int equation[7] = {};
  double row[3][7] = {};
  int count = 0;
};

BarRows deformationRows(const Model& model, int b) {
  const TBar& bar = model.barras[b];
  const BarData d = barData(model, b);
  BarRows r;
  for (int k = 1; k <= 3; ++k) {
    r.equation[k] = 3 * bar.noi - 3 + k;
    r.equation[k + 3] = 3 * bar.nof - 3 + k;
  }
  if (bar.tipel < 1 || bar.tipel > 4 || !(d.L > 0)) return r;
  const double c = bar.cosang / d.L, s = bar.senang / d.L;
  if (d.E * d.A > 0) {
    double* row = r.row[r.count++];
    row[1] = -c;
    row[2] = -s;
    row[4] = c;
    row[5] = s;
  }
  if (bar.tipel == 4 || !(d.E * d.I > 0)) return r;
  for (const int end : {3, 6}) {
    if (!rigidEnd(bar.tipel, end == 3)) continue;
    double* row = r.row[r.count++];
    row[1] = -s;
    row[2] = c;
    row[4] = s;
    row[5] = -c;
    row[end] = 1;
  }
  return r;
}

// Nodes where only released ends meet: their rotation is the one free
// direction the springs of released ends may hold.
std::vector<char> rotationsOnHingesAlone(const Model& model) {
  const int nn = model.nnos();
  std::vector<int> ends(nn + 1, 0), rigid(nn + 1, 0);
  for (int b = 1; b <= model.nbarras(); ++b) {
    const TBar& bar = model.barras[b];
    ++ends[bar.noi];
    ++ends[bar.nof];
    rigid[bar.noi] += rigidEnd(bar.tipel, true);
    rigid[bar.nof] += rigidEnd(bar.tipel, false);
  }
  std::vector<char> hinged(nn + 1, 0);
  for (int n = 1; n <= nn; ++n) hinged[n] = ends[n] > 0 && rigid[n] == 0;
  return hinged;
}

// The frame's deformation matrix A: a row for each deformation of a bar
// (deformationRows), a column for each free direction that some bar
// deforms, each column scaled to unit length so that translations and
// rotations, short bars and long, compare. The frame is a mechanism exactly
// when some direction y deforms no bar, |A y| = 0; below
// kMechanismDeformation |y| it counts as one.
class DeformationMatrix {
 public:
  DeformationMatrix(const Model& model, const std::vector<int>& freeRow, int n)
      : rows_(static_cast<size_t>(model.nbarras()) + 1), length_(n, 0.0), column_(n, -1) {
    for (int b = 1; b <= model.nbarras(); ++b) {
      BarRows& r = rows_[b];
      r = deformationRows(model, b);
      for (int k = 1; k <= 6; ++k) r.equation[k] = freeRow[r.equation[k]];
      rowCount_ += static_cast<size_t>(r.count);
      for (int t = 0; t < r.count; ++t)
        for (int k = 1; k <= 6; ++k) {
          const int f = r.equation[k];
          if (f < 0 || r.row[t][k] == 0) continue;
          length_[f] += r.row[t][k] * r.row[t][k];
          ++entries_;
        }
    }
    // A direction that no bar deforms at all is a mechanism straight away,
    // but for the rotations of hinges alone, which the springs hold: they
    // stay out of the matrix.
    const std::vector<char> hinged = rotationsOnHingesAlone(model);
    for (int e = 1; e < static_cast<int>(freeRow.size()); ++e) {
      const int f = freeRow[e];
      if (f < 0) continue;
      if (length_[f] > 0) {
        length_[f] = std::sqrt(length_[f]);
        column_[f] = 0;
      } else if (e % 3 != 0 || !hinged[(e + 2) / 3]) {
        bareDirection_ = true;
      }
    }
    // The columns keep the analysis's (fill-reducing) order of the equations.
    for (int f = 0; f < n; ++f)
      if (column_[f] >= 0) {
        column_[f] = static_cast<int>(free_.size());
        free_.push_back(f);
      }
  }

  bool hasBareDirection() const { return bareDirection_; }
  int columns() const { return static_cast<int>(free_.size()); }
  size_t rows() const { return rowCount_; }
  size_t entries() const { return entries_; }
  // The free equation of column c, and the column of free equation f (-1
  // for the rotation of a hinge alone).
  int equationOf(int c) const { return free_[c]; }
  int columnOf(int f) const { return column_[f]; }

  // Calls visit(row, column, value) for every entry of A, row by row.
  template <typename Visit>
  void forEach(Visit visit) const {
    size_t row = 0;
    for (const BarRows& r : rows_)
      for (int t = 0; t < r.count; ++t, ++row)
        for (int k = 1; k <= 6; ++k) {
          const int f = r.equation[k];
          if (f >= 0 && r.row[t][k] != 0) visit(row, column_[f], r.row[t][k] / length_[f]);
        }
  }

  // Calls visit(equation, row, count) for every bar: the free equations of
  // its six end displacements (1..6, -1 where held or the rotation of a
  // hinge alone) and its count rows of A over them.
  template <typename Visit>
  void forEachBar(Visit visit) const {
    int equation[7];
    double row[3][7];
    for (const BarRows& r : rows_) {
      if (r.count == 0) continue;
      for (int k = 1; k <= 6; ++k) {
        const int f = r.equation[k];
        equation[k] = f >= 0 && column_[f] >= 0 ? f : -1;
        for (int t = 0; t < r.count; ++t)
          row[t][k] = equation[k] >= 0 ? r.row[t][k] / length_[f] : 0;
      }
      visit(equation, row, r.count);
    }
  }

  // |A y| / |y| for y over the columns: both sums of squares from A itself,
  // so neither cancels.
  double deformation(const std::vector<double>& y) const {
    double moved = 0, size = 0;
    for (const BarRows& r : rows_)
      for (int t = 0; t < r.count; ++t) {
        double s = 0;
        for (int k = 1; k <= 6; ++k) {
          const int f = r.equation[k];
          if (f >= 0 && r.row[t][k] != 0) s += r.row[t][k] / length_[f] * y[column_[f]];
        }
        moved += s * s;
      }
    for (double v : y) size += v * v;
    return std::sqrt(moved / size);
  }

 private:
  std::vector<BarRows> rows_;  // over free equations
  std::vector<double> length_;
  std::vector<int> column_, free_;
  size_t rowCount_ = 0, entries_ = 0;
  bool bareDirection_ = false;
};

enum class Verdict { Mechanism, Stable, Undecided };

// Inverse iteration towards the softest direction of A: step(x) applies the
// inverse of a factor of A'A to x and scales it to a largest entry of 1, or
// answers false when the values are no longer finite (undecided). Each step
// lowers the deformation towards the softest direction's, at the square of
// the ratio of the two softest deformations: a direction that reaches the
// bound is a mechanism, and the frame is stable only once the deformation
// has settled at stableFrom or above. Undecided when it settles below
// stableFrom, or when neither comes within the steps.
template <typename Step>
Verdict softestDirection(const DeformationMatrix& a, std::vector<double>& x, Step step,
                         double stableFrom) {
  const int nc = a.columns();
  // A fixed start, so that a run repeats; no direction is left out of it.
  uint32_t seed = 12345;
  for (int c = 0; c < nc; ++c) {
    seed = seed * 1664525u + 1013904223u;
    x[c] = 0.5 + static_cast<double>(seed >> 8) / double(1u << 24);
  }
  double last = std::numeric_limits<double>::infinity();
  for (int k = 1; k <= tolerance::kMaxMechanismSteps; ++k) {
    if (!step(x)) return Verdict::Undecided;
    const double rho = a.deformation(x);
    if (!(rho > tolerance::kMechanismDeformation)) return Verdict::Mechanism;
    const bool settled = rho > (1 - tolerance::kSettledDeformation) * last;
    if (k >= tolerance::kMinMechanismSteps && settled)
      return rho >= stableFrom ? Verdict::Stable : Verdict::Undecided;
    last = rho;
  }
  return Verdict::Undecided;
}

// Scales x to a largest entry of 1; false when it is 0 or not finite.
bool scaleToOne(std::vector<double>& x) {
  double top = 0;
  for (double v : x) top = std::max(top, std::fabs(v));
  if (!(top > 0) || !std::isfinite(top)) return false;
  for (double& v : x) v /= top;
  return true;
}

// The quick way, for a frame that deforms clearly in every direction: the
// Cholesky factor of A'A, on the analysis's pattern, drives the iteration.
// The round-off of the square is 1e-16 of its unit diagonal, so it keeps
// six digits of a deformation of kSquareStable (a square of 1e-10) and
// decides stable only from there up; a square that will not factorise, or
// a softer frame, goes on to the factor of A itself.
Verdict softestByNormalEquations(const DeformationMatrix& a, const plat::SparseCholesky& pattern) {
  const int n = pattern.order(), nc = a.columns();
  plat::SparseCholesky g;
  g.allocate(n, pattern.entries());
  std::copy(pattern.colStart(), pattern.colStart() + n + 1, g.colStart());
  std::copy(pattern.rowIndex(), pattern.rowIndex() + pattern.entries(), g.rowIndex());
  double* gx = g.values();
  std::fill(gx, gx + pattern.entries(), 0.0);
  const int* colStart = g.colStart();
  const int* rowIndex = g.rowIndex();
  auto entry = [&](int i, int j) -> double& {
    if (i < j) std::swap(i, j);
    const int* first = rowIndex + colStart[j];
    const int* last = rowIndex + colStart[j + 1];
    const int* at = std::lower_bound(first, last, i);
    if (at == last || *at != i) throw std::logic_error("bar outside the stiffness pattern");
    return gx[at - rowIndex];
  };
  // Bar by bar: the products of the entries of its rows.
  a.forEachBar([&](const int* equation, const double(*row)[7], int count) {
    for (int j = 1; j <= 6; ++j) {
      if (equation[j] < 0) continue;
      for (int k = 1; k <= j; ++k) {
        if (equation[k] < 0) continue;
        double v = 0;
        for (int t = 0; t < count; ++t) v += row[t][j] * row[t][k];
        if (v != 0) entry(equation[j], equation[k]) += v;
      }
    }
  });
  // The rotations of hinges alone stand apart from A, on a unit diagonal.
  for (int f = 0; f < n; ++f)
    if (a.columnOf(f) < 0) gx[colStart[f]] = 1;
  g.analyse();
  try {
    g.factorise();
  } catch (const plat::FloatError&) {
    return Verdict::Undecided;
  }
  std::vector<double> x(nc), v(n, 0.0);
  auto step = [&](std::vector<double>& y) {
    for (int c = 0; c < nc; ++c) v[a.equationOf(c)] = y[c];
    g.solve(v.data(), 1);
    for (int c = 0; c < nc; ++c) y[c] = v[a.equationOf(c)];
    return scaleToOne(y);
  };
  // A direction found to deform no bar is one, whatever factor found it.
  return softestDirection(a, x, step, tolerance::kSquareStable);
}

// SuiteSparseQR's own arithmetic may leave status flags behind that are no
// fault of the model, and the iteration below judges what it computes
// explicitly: the flags of the analysis around them stay as they were.
class KeepFloatFlags {
 public:
  KeepFloatFlags() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
  ~KeepFloatFlags() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
  KeepFloatFlags(const KeepFloatFlags&) = delete;
  KeepFloatFlags& operator=(const KeepFloatFlags&) = delete;

 private:
  std::fexcept_t saved_;
};

// The library's workspace (with 64-bit indices, as SuiteSparseQR wants
// them) and everything made in it, freed together.
struct QrWork {
  cholmod_common c{};
  cholmod_triplet* entries = nullptr;
  cholmod_sparse* a = nullptr;
  cholmod_sparse* r = nullptr;
  SuiteSparse_long* e = nullptr;
  size_t columns = 0;

  QrWork() {
    cholmod_l_start(&c);
    c.print = 0;
    c.error_handler = nullptr;
    c.useGPU = 0;
  }
  ~QrWork() {
    if (e) cholmod_l_free(columns, sizeof(SuiteSparse_long), e, &c);
    if (r) cholmod_l_free_sparse(&r, &c);
    if (a) cholmod_l_free_sparse(&a, &c);
    if (entries) cholmod_l_free_triplet(&entries, &c);
    cholmod_l_finish(&c);
  }
  QrWork(const QrWork&) = delete;
  QrWork& operator=(const QrWork&) = delete;

  [[noreturn]] void raiseOnFailure() const {
    if (c.status == CHOLMOD_OUT_OF_MEMORY || c.status == CHOLMOD_TOO_LARGE) throw std::bad_alloc();
    throw std::runtime_error("sparse QR factorisation failed");
  }
};

// The sure way: A is factorised itself, A = Q R, not A'A, whose round-off
// (1e-16) lies above the square of the softest stable frames' deformation
// (1e-8). The factorisation drops a column whose remainder after the
// columns before it is at most the bound, a direction of that little
// deformation: a mechanism. When it drops none, R carries the smallest
// singular value of A to the round-off of A, and the inverse iteration on
// R'R, with no shift to blur a mechanism and a soft stable direction into
// one, finds it: a mechanism's direction gains on any stable one by the
// square of their deformations' ratio at each step.
Verdict softestByQr(const DeformationMatrix& a) {
  const int nc = a.columns();
  QrWork w;
  w.columns = static_cast<size_t>(nc);
  w.entries = cholmod_l_allocate_triplet(a.rows(), w.columns, a.entries(), 0, CHOLMOD_REAL, &w.c);
  if (!w.entries) w.raiseOnFailure();
  auto* ti = static_cast<SuiteSparse_long*>(w.entries->i);
  auto* tj = static_cast<SuiteSparse_long*>(w.entries->j);
  auto* tx = static_cast<double*>(w.entries->x);
  size_t at = 0;
  a.forEach([&](size_t r, int c, double v) {
    ti[at] = static_cast<SuiteSparse_long>(r);
    tj[at] = c;
    tx[at] = v;
    ++at;
  });
  w.entries->nnz = at;
  plat::SparseCholesky::singleThreaded();
  SuiteSparse_long rank = 0;
  {
    KeepFloatFlags keep;
    w.a = cholmod_l_triplet_to_sparse(w.entries, at, &w.c);
    if (w.a) {
      cholmod_l_free_triplet(&w.entries, &w.c);
      rank = SuiteSparseQR<double>(SPQR_ORDERING_FIXED, tolerance::kMechanismDeformation, 0, w.a,
                                   &w.r, &w.e, &w.c);
    }
  }
  if (!w.a || rank < 0 || !w.r) w.raiseOnFailure();
  if (rank < nc) return Verdict::Mechanism;
  cholmod_l_free_sparse(&w.a, &w.c);

  // R is upper triangular, its column k column e[k] of A. Its smallest
  // diagonal entry bounds its smallest singular value from above.
  const auto* rp = static_cast<const SuiteSparse_long*>(w.r->p);
  const auto* ri = static_cast<const SuiteSparse_long*>(w.r->i);
  const auto* rx = static_cast<const double*>(w.r->x);
  std::vector<double> diagonal(nc, 0.0);
  for (int k = 0; k < nc; ++k)
    for (SuiteSparse_long q = rp[k]; q < rp[k + 1]; ++q)
      if (ri[q] == k) diagonal[k] += rx[q];
  for (int k = 0; k < nc; ++k)
    if (!(std::fabs(diagonal[k]) > tolerance::kMechanismDeformation)) return Verdict::Mechanism;

  // x := (R'R)^-1 x by two triangular solves, in the order of R's columns.
  std::vector<double> x(nc), z(nc);
  auto step = [&](std::vector<double>& y) {
    for (int k = 0; k < nc; ++k) z[k] = y[w.e ? w.e[k] : k];
    for (int k = 0; k < nc; ++k) {
      double s = z[k];
      for (SuiteSparse_long q = rp[k]; q < rp[k + 1]; ++q)
        if (ri[q] < k) s -= rx[q] * z[ri[q]];
      z[k] = s / diagonal[k];
    }
    if (!scaleToOne(z)) return false;
    for (int k = nc - 1; k >= 0; --k) {
      z[k] /= diagonal[k];
      for (SuiteSparse_long q = rp[k]; q < rp[k + 1]; ++q)
        if (ri[q] < k) z[ri[q]] -= rx[q] * z[k];
    }
    for (int k = 0; k < nc; ++k) y[w.e ? w.e[k] : k] = z[k];
    return scaleToOne(y);
  };
  KeepFloatFlags keep;
  return softestDirection(a, x, step, tolerance::kStableMargin * tolerance::kMechanismDeformation);
}

// Whether some free direction deforms no bar: by the normal equations when
// they can tell, by the factor of the deformation matrix itself otherwise;
// a frame neither shows stable is refused as a mechanism.
bool aDirectionDeformsNoBar(const Model& model, const std::vector<int>& freeRow,
                            const plat::SparseCholesky& pattern) {
  const DeformationMatrix a(model, freeRow, pattern.order());
  if (a.hasBareDirection()) return true;
  if (a.columns() == 0) return false;
  switch (softestByNormalEquations(a, pattern)) {
    case Verdict::Mechanism:
      return true;
    case Verdict::Stable:
      return false;
    case Verdict::Undecided:
      break;
  }
  return softestByQr(a) != Verdict::Stable;
}

}  // namespace

bool FrameIsMechanism(const Model& model, const std::vector<int>& freeRow,
                      const plat::SparseCholesky& pattern) {
  bool rigidJoints = true;
  for (int b = 1; b <= model.nbarras() && rigidJoints; ++b) {
    const BarData d = barData(model, b);
    rigidJoints = model.barras[b].tipel == 1 && d.E * d.A > 0 && d.E * d.I > 0;
  }
  return rigidJoints ? aRigidPieceMoves(model, freeRow)
                     : aDirectionDeformsNoBar(model, freeRow, pattern);
}

}  // namespace framelab

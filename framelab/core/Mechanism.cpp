#include "framelab/core/Mechanism.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "framelab/core/Analysis.h"
#include "framelab/core/SolutionCheck.h"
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
    if (!(norm[pick] > tolerance::kMechanism * largest)) return false;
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

// The frame's geometric matrix, the sum over the bars of R^T R for their
// deformation rows R, on the pattern of the analysis's matrix: singular
// exactly where the frame moves without deforming. Its factor (diagonal
// raised by kMechanismShift) drives an inverse iteration towards its
// softest direction, weighed by the diagonal so that translations and
// rotations, short bars and long, compare; a direction that deforms no bar
// is a mechanism.
bool aDirectionDeformsNoBar(const Model& model, const std::vector<int>& freeRow,
                            const plat::SparseCholesky& pattern) {
  const int n = pattern.order();
  if (n == 0) return false;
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
  const int nb = model.nbarras();
  for (int b = 1; b <= nb; ++b) {
    const BarRows r = deformationRows(model, b);
    for (int j = 1; j <= 6; ++j) {
      const int fj = freeRow[r.equation[j]];
      if (fj < 0) continue;
      for (int k = 1; k <= 6; ++k) {
        const int fk = freeRow[r.equation[k]];
        if (fk < 0 || fk > fj) continue;
        double v = 0;
        for (int t = 0; t < r.count; ++t) v += r.row[t][j] * r.row[t][k];
        if (v != 0) entry(fj, fk) += v;
      }
    }
  }
  // The diagonal weighs each direction; one that no bar deforms at all is
  // a mechanism straight away, but for the rotations of hinges alone.
  const std::vector<char> hinged = rotationsOnHingesAlone(model);
  std::vector<double> weight(n, 0.0);
  for (int e = 1; e < static_cast<int>(freeRow.size()); ++e) {
    const int f = freeRow[e];
    if (f < 0) continue;
    double& d = gx[colStart[f]];
    if (d == 0) {
      if (e % 3 != 0 || !hinged[(e + 2) / 3]) return true;
      d = 1;
    }
    weight[f] = std::sqrt(d);
    d *= 1 + tolerance::kMechanismShift;
  }
  g.analyse();
  g.setPivotLoss(tolerance::kMechanismPivotLoss);
  try {
    g.factorise();
  } catch (const plat::FloatError&) {
    // The shift keeps every pivot of a frame that deforms in each direction
    // above the factor's floor; only a mechanism's round-off gets near.
    return true;
  }
  // Where the equations taken so far first admit a motion that deforms no
  // bar, the pivot falls to the shift, over the square of that motion's
  // share of the equation it falls on: far below kStablePivot however many
  // equations the motion spreads over. No pivot that low, no mechanism.
  if (g.smallestPivot() > tolerance::kStablePivot) return false;
  // The deformation of a direction v against its weight: both sums of
  // squares, so neither cancels.
  std::vector<double> v(n), y(n);
  auto deformation = [&]() {
    double moved = 0, size = 0;
    for (int b = 1; b <= nb; ++b) {
      const BarRows r = deformationRows(model, b);
      for (int t = 0; t < r.count; ++t) {
        double s = 0;
        for (int k = 1; k <= 6; ++k) {
          const int f = freeRow[r.equation[k]];
          if (f >= 0) s += r.row[t][k] * v[f];
        }
        moved += s * s;
      }
    }
    for (int i = 0; i < n; ++i) size += y[i] * y[i];
    return std::sqrt(moved / size);
  };
  // A fixed start, so that a run repeats; no direction is left out of it.
  uint32_t seed = 12345;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    y[i] = 0.5 + static_cast<double>(seed >> 8) / double(1u << 24);
  }
  constexpr int kSteps = 60;
  double last = std::numeric_limits<double>::infinity();
  for (int step = 1; step <= kSteps; ++step) {
    for (int i = 0; i < n; ++i) v[i] = weight[i] * y[i];
    g.solve(v.data(), 1);
    double top = 0;
    for (int i = 0; i < n; ++i) top = std::max(top, std::fabs(weight[i] * v[i]));
    if (!(top > 0) || !std::isfinite(top)) return true;
    for (int i = 0; i < n; ++i) {
      v[i] /= top;
      y[i] = weight[i] * v[i];
    }
    const double rho = deformation();
    if (rho < tolerance::kMechanism) return true;
    // Settled on a direction that deforms the frame: its softest one.
    if (step >= 3 && rho > 0.9 * last) return false;
    last = rho;
  }
  return false;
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

#include "framelab/core/Analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framelab/core/Assignments.h"
#include "framelab/core/Mechanism.h"
#include "framelab/core/SolutionCheck.h"
#include "framelab/core/Tolerances.h"
#include "platform/core/FloatChecks.h"
#include "platform/core/Numbers.h"
#include "platform/sparse/Refinement.h"

namespace framelab {

using plat::checkedDiv;

// ---------------------------------------------------------------- storage

void Matr::assign(int rows, int cols) {
  rows_ = std::max(rows, 0);
  cols_ = std::max(cols, 0);
  data_.assign(static_cast<size_t>(rows_) * cols_, 0.0);
}

void Matr::outOfRange() {
  throw std::out_of_range("result index out of range");
}

BarData barData(const Model& model, int b) {
  const TBar& bar = model.barras[b];
  const TSec& sec = model.secoes[bar.isec];
  const TMat& mat = model.materiais[sec.imat];
  return {mat.els, sec.are, sec.ine, bar.compr, mat.pesp * sec.are};
}

namespace {

// The equation of the k-th end action of a bar (1 to 3 at its first node,
// 4 to 6 at its last): three equations a node, x, y and rotation.
int endEquation(const TBar& bar, int k) {
  return k <= 3 ? 3 * bar.noi - 3 + k : 3 * bar.nof - 6 + k;
}

}  // namespace

// --------------------------------------------------------------- the run

void Analysis::RunAnalysis(const Model& model) {
  // Backstop: an arithmetic fault the explicit checks did not meet still
  // stops the run with its own text.
  plat::FloatFlagScope flags;
  AssembleSystem(model);
  // A factor that exists does not make a frame stable: a pivot taken after
  // it lost its digits holds a mechanism as well as a stiff frame. The
  // frame itself decides, before the factor is made, so the two factors
  // never take memory at once.
  if (res_.ncarg >= 1 && kg_.order() > 0) {
    CheckUnheldEquations();
    if (FrameIsMechanism(model, free_, kg_))
      throw plat::FloatError(plat::FloatError::Kind::Invalid);
    CheckSpringLoads();
  }
  Solve();
  // The size of the next correction, from a residual in double-double,
  // bounds the error of the displacements: an ordinary frame keeps its
  // first solution when that is far below what is shown, any other is
  // refined until its corrections stop falling and shown only if the last
  // one is below kShown of each kind.
  refined_ = false;
  if (!RefineSolution(model, true)) throw plat::FloatError(plat::FloatError::Kind::Invalid);
  ComputeResults(model);
  // Displacements right to their last digits can still leave the stretch
  // of a bar far stiffer than the rest without digits: its forces then do
  // not balance the nodes, and every case is refined to the full digits of
  // the residual.
  if (!CheckSolution(model, res_, false).ok()) {
    refined_ = true;
    if (!RefineSolution(model, false)) throw plat::FloatError(plat::FloatError::Kind::Invalid);
    ComputeResults(model);
    if (!CheckSolution(model, res_, false).ok())
      throw plat::FloatError(plat::FloatError::Kind::Invalid);
  }
  flags.check();
  ReleaseWork();
}

void Analysis::ComputeResults(const Model& model) {
  AnalysisResults& r = res_;
  r.nmax = r.nmin = r.vmax = r.vmin = r.mmax = r.mmin = 0;
  r.reac.assign(r.neq + 1, r.ncarg + 1);
  ComputeEndForces(model);
  r.nmaxabs = std::max(std::fabs(r.nmax), std::fabs(r.nmin));
  r.vmaxabs = std::max(std::fabs(r.vmax), std::fabs(r.vmin));
  r.mmaxabs = std::max(std::fabs(r.mmax), std::fabs(r.mmin));
  ComputeReactions(model);
}

void Analysis::AssembleSystem(const Model& model) {
  SetupSystem(model);
  AssembleStiffness(model);
  AssembleLoads(model);
  ApplySupports();
}

void Analysis::DiscardAnalysis(const Model& model) {
  const int ncarg = model.ncarg(), nbarras = model.nbarras();
  res_.neq = 0;
  res_.nnos = 0;
  res_.nbarras = nbarras;
  res_.ncarg = ncarg;
  res_.lband = 0;
  ClearResults(0, nbarras, ncarg);
}

void Analysis::ReleaseWork() {
  kg_.release();
  // Swapped with empty ones, so the memory really goes.
  std::vector<int>().swap(rank_);
  std::vector<int>().swap(nbStart_);
  std::vector<int>().swap(nb_);
  std::vector<int>().swap(nbOffset_);
  std::vector<int>().swap(order_);
  std::vector<int>().swap(place_);
  std::vector<int>().swap(barSlot_);
  std::vector<double>().swap(prescribed_);
  std::vector<double>().swap(prescribedForce_);
  std::vector<double>().swap(rhs_);
  std::vector<double>().swap(lo_);
  std::vector<double>().swap(springs_);
  std::vector<int>().swap(springHeld_);
  std::vector<BarStiffness>().swap(stiffness_);
}

void Analysis::ClearResults(int neq, int nbarras, int ncarg) {
  AnalysisResults& r = res_;
  ReleaseWork();
  free_.assign(neq + 1, 0);
  r.fg.assign(neq + 1, ncarg + 1);
  r.fgo.assign(neq + 1, ncarg + 1);
  r.reac.assign(neq + 1, ncarg + 1);
  r.esf.assign(nbarras + 1, 6 * ncarg + 1);
  r.nres = 0;
  r.ires.assign(1, 0);
  r.vres.assign(1, 0.0);
  r.nmax = r.nmin = r.vmax = r.vmin = r.mmax = r.mmin = 0;
}

void Analysis::SetupSystem(const Model& model) {
  AnalysisResults& r = res_;
  r.nnos = model.nnos();
  r.nbarras = model.nbarras();
  r.ncarg = model.ncarg();
  r.neq = 3 * r.nnos;
  r.lband = 6;
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    // A bar naming a node the table lacks would write outside the matrix.
    if (bar.noi < 1 || bar.noi > r.nnos || bar.nof < 1 || bar.nof > r.nnos)
      throw std::out_of_range("bar end node out of range");
    r.lband = std::max(r.lband, 3 * (std::abs(bar.nof - bar.noi) + 1));
  }
  ClearResults(r.neq, r.nbarras, r.ncarg);
  ListRestraints(model);
  OrderNodes(model);
  NumberFreeEquations();
  BuildPattern(model);
}

void Analysis::ListRestraints(const Model& model) {
  AnalysisResults& r = res_;
  prescribed_.assign(r.neq + 1, 0.0);
  auto restrain = [this, &r](int e, double u) {
    r.ires.push_back(e);
    r.vres.push_back(u);
    ++r.nres;
    free_[e] = -1;
    prescribed_[e] = u;
  };
  for (int n = 1; n <= r.nnos; ++n) {
    const TNo& no = model.nos[n];
    const Restraints held = restraintsOf(no.vinc, no.angvinc);
    if (held.dx) restrain(3 * n - 2, no.recdx);
    if (held.dy) restrain(3 * n - 1, no.recdy);
    if (held.rz) restrain(3 * n, no.recrz);
  }
}

// The nodes in the order that keeps the factor small: a minimum-degree
// ordering of the graph the bars make between the nodes that have a free
// equation. The matrix is then built in that order, so the library
// factorises it as it stands, and the numbering of the model does not
// change the cost.
void Analysis::OrderNodes(const Model& model) {
  const AnalysisResults& r = res_;
  const int nn = r.nnos;
  std::vector<int> vertex(nn + 1, -1), nodeOf;
  nodeOf.reserve(nn);
  for (int n = 1; n <= nn; ++n)
    if (freeCount(n) > 0) {
      vertex[n] = static_cast<int>(nodeOf.size());
      nodeOf.push_back(n);
    }
  const int nv = static_cast<int>(nodeOf.size());
  // Upper triangle of the graph by columns: each edge under its higher
  // vertex, duplicates (two bars between the same nodes) left in.
  std::vector<int> start(nv + 1, 0);
  auto edge = [&](const TBar& bar, int& lo, int& hi) {
    lo = vertex[bar.noi];
    hi = vertex[bar.nof];
    if (lo > hi) std::swap(lo, hi);
    return lo >= 0 && lo != hi;
  };
  int lo = 0, hi = 0;
  for (int b = 1; b <= r.nbarras; ++b)
    if (edge(model.barras[b], lo, hi)) ++start[hi + 1];
  for (int v = 0; v < nv; ++v) start[v + 1] += start[v];
  std::vector<int> rows(start[nv]);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int b = 1; b <= r.nbarras; ++b)
    if (edge(model.barras[b], lo, hi)) rows[fill[hi]++] = lo;
  std::vector<int> perm(nv);
  kg_.orderGraph(nv, start.data(), rows.data(), perm.data());
  order_.clear();
  order_.reserve(nn);
  for (int v : perm) order_.push_back(nodeOf[v]);
  for (int n = 1; n <= nn; ++n)
    if (vertex[n] < 0) order_.push_back(n);
  place_.assign(nn + 1, -1);
  for (int t = 0; t < nn; ++t) place_[order_[t]] = t;
}

void Analysis::NumberFreeEquations() {
  const int neq = res_.neq;
  rank_.assign(neq + 1, 0);
  for (int e = 1; e <= neq; ++e) {
    // Place among the free equations of the node, counted from its first.
    int k = 0;
    for (int g = e - (e - 1) % 3; g < e; ++g) k += free_[g] >= 0;
    rank_[e] = k;
  }
  // Rows follow the node order, the equations of a node together.
  int row = 0;
  for (int n : order_)
    for (int g = 3 * n - 2; g <= 3 * n; ++g) {
      int& f = free_[g];
      if (f >= 0) f = row++;
    }
}

// The pattern of the lower triangle follows the bars: the column of a free
// equation of node n holds that equation and the later free equations of
// n, then the free equations of every node a bar joins to n that comes
// later in the order, in ascending order.
void Analysis::BuildPattern(const Model& model) {
  const AnalysisResults& r = res_;
  const int nn = r.nnos;
  // The end of a bar that comes first in the order, and the place of the
  // other one.
  auto earlierEnd = [this](const TBar& bar) {
    return place_[bar.noi] < place_[bar.nof] ? bar.noi : bar.nof;
  };
  auto laterPlace = [this](const TBar& bar) { return std::max(place_[bar.noi], place_[bar.nof]); };
  // Later neighbours of each node by place: counted, filled, sorted,
  // duplicates out.
  std::vector<int> start(nn + 2, 0);
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    if (bar.noi != bar.nof) ++start[earlierEnd(bar) + 1];
  }
  for (int n = 1; n <= nn; ++n) start[n + 1] += start[n];
  std::vector<int> all(start[nn + 1]);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    if (bar.noi != bar.nof) all[fill[earlierEnd(bar)]++] = laterPlace(bar);
  }
  nbStart_.assign(nn + 2, 0);
  nb_.clear();
  nb_.reserve(all.size());
  for (int n = 1; n <= nn; ++n) {
    const auto first = all.begin() + start[n];
    const auto last = all.begin() + start[n + 1];
    std::sort(first, last);
    nb_.insert(nb_.end(), first, std::unique(first, last));
    nbStart_[n + 1] = static_cast<int>(nb_.size());
  }
  // Where each later neighbour's rows start, after the node's own rows.
  nbOffset_.assign(nb_.size() + 1, 0);
  std::vector<int> laterRows(nn + 1, 0);
  for (int n = 1; n <= nn; ++n) {
    int off = 0;
    for (int t = nbStart_[n]; t < nbStart_[n + 1]; ++t) {
      nbOffset_[t] = off;
      off += freeCount(order_[nb_[t]]);
    }
    laterRows[n] = off;
  }
  barSlot_.assign(r.nbarras + 1, -1);
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    if (bar.noi == bar.nof) continue;
    const int first = earlierEnd(bar);
    const auto from = nb_.begin() + nbStart_[first];
    const auto to = nb_.begin() + nbStart_[first + 1];
    barSlot_[b] = static_cast<int>(std::lower_bound(from, to, laterPlace(bar)) - nb_.begin());
  }
  // Column starts and row numbers, column after column in row order.
  size_t nnz = 0;
  int nfree = 0;
  for (int n = 1; n <= nn; ++n) {
    const int own = freeCount(n);
    nfree += own;
    // Own rows: own, own - 1, ... for its equations in turn.
    nnz += static_cast<size_t>(own) * laterRows[n] + own * (own + 1) / 2;
  }
  kg_.allocate(nfree, nnz);
  int* p = kg_.colStart();
  int* rows = kg_.rowIndex();
  size_t k = 0;
  for (int n : order_)
    for (int e = 3 * n - 2; e <= 3 * n; ++e) {
      const int f = free_[e];
      if (f < 0) continue;
      p[f] = static_cast<int>(k);
      for (int g = e; g <= 3 * n; ++g)
        if (free_[g] >= 0) rows[k++] = free_[g];
      for (int t = nbStart_[n]; t < nbStart_[n + 1]; ++t) {
        const int m = order_[nb_[t]];
        for (int g = 3 * m - 2; g <= 3 * m; ++g)
          if (free_[g] >= 0) rows[k++] = free_[g];
      }
    }
  p[nfree] = static_cast<int>(k);
  std::fill(kg_.values(), kg_.values() + nnz, 0.0);
}

void Analysis::AssembleStiffness(const Model& model) {
  const int nbarras = model.nbarras();
  prescribedForce_.assign(res_.neq + 1, 0.0);
  springs_.assign(res_.neq + 1, 0.0);
  springHeld_.clear();
  const int* colStart = kg_.colStart();
  double* kx = kg_.values();
  // The springs of a bar's released ends on the diagonal of its equations,
  // turned to global axes with the bar.
  auto addSprings = [this](const ElemMatrix& ke, const TBar& bar) {
    ElemMatrix bare = ke;
    RemoveReleaseSprings(bare, bar.tipel);
    for (const int j : {1, 4}) {
      const double across = ke[j + 1][j + 1] - bare[j + 1][j + 1];
      const double turn = ke[j + 2][j + 2] - bare[j + 2][j + 2];
      const int e = endEquation(bar, j);
      if (bar.angbar != 0) {
        springs_[e] += bar.senang * bar.senang * across;
        springs_[e + 1] += bar.cosang * bar.cosang * across;
      } else {
        springs_[e + 1] += across;
      }
      springs_[e + 2] += turn;
    }
  };
  for (int b = 1; b <= nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ZeroElementStiffness(ke_);
    ElementStiffness(ke_, bar.tipel, d.E, d.A, d.I, d.L);
    addSprings(ke_, bar);
    RemoveReleaseSprings(ke_, bar.tipel);
    if (bar.angbar != 0) RotateStiffness(ke_, bar.senang, bar.cosang);
    const int slot = barSlot_[b];
    const int across = slot >= 0 ? nbOffset_[slot] : 0;
    // Local degree of freedom j is equation e[j] of node node[j]; when free,
    // its column starts at start[j], holds own[j] rows of its node (itself
    // first) and the equation is the rank[j]-th free one of the node.
    int e[7], f[7], node[7], rank[7], own[7], start[7];
    for (int j = 1; j <= 6; ++j) {
      node[j] = j <= 3 ? bar.noi : bar.nof;
      e[j] = 3 * node[j] - 3 + (j - 1) % 3 + 1;
      f[j] = free_[e[j]];
      rank[j] = rank_[e[j]];
      own[j] = freeCount(node[j]) - rank[j];
      start[j] = f[j] >= 0 ? colStart[f[j]] : 0;
    }
    // ke(j, k), k <= j, goes to the lower triangle whichever way round the
    // pair comes: into the column of the earlier row. A pair with a
    // restrained equation moves its prescribed value to the right-hand side
    // instead.
    for (int j = 1; j <= 6; ++j)
      for (int k = 1; k <= j; ++k) {
        const double v = ke_[j][k];
        if (f[j] >= 0 && f[k] >= 0) {
          const int col = f[j] <= f[k] ? j : k, row = col == j ? k : j;
          const int at = node[j] == node[k] ? rank[row] - rank[col] : own[col] + across + rank[row];
          kx[start[col] + at] += v;
        } else if (f[k] >= 0) {
          const double u = prescribed_[e[j]];
          if (u != 0) prescribedForce_[e[k]] += v * u;
        } else if (f[j] >= 0) {
          const double u = prescribed_[e[k]];
          if (u != 0) prescribedForce_[e[j]] += v * u;
        }
      }
  }
  // A free rotation that no bar turns with its node (released ends alone
  // meet there) keeps the springs of those ends, so the factor exists; it is
  // coupled to nothing, so they move no other value.
  for (int e = 3; e <= res_.neq; e += 3) {
    const int f = free_[e];
    if (f < 0 || kx[colStart[f]] != 0 || springs_[e] == 0) continue;
    kx[colStart[f]] = springs_[e];
    springHeld_.push_back(e);
  }
}

void Analysis::AssembleLoads(const Model& model) {
  AnalysisResults& r = res_;
  for (int c = 1; c <= r.ncarg; ++c) {
    const bool selfWeight = c == model.cargpp;
    for (int b = 1; b <= r.nbarras; ++b) {
      const double q = model.barLoad(b, c);
      if (!selfWeight && q == 0) continue;
      const TBar& bar = model.barras[b];
      const BarData d = barData(model, b);
      ZeroElementLoads(fe_);
      ElementLoads(fe_, bar.tipel, d.L, bar.senang, bar.cosang, q, selfWeight, d.w);
      if (bar.angbar != 0) LoadToGlobal(fe_, bar.senang, bar.cosang);
      for (int k = 1; k <= 6; ++k) r.fg(endEquation(bar, k), c) += fe_[k];
    }
    for (int n = 1; n <= r.nnos; ++n) {
      const TCargNo p = model.nodalLoad(n, c);
      r.fg(3 * n - 2, c) += p.px;
      r.fg(3 * n - 1, c) += p.py;
      r.fg(3 * n, c) += p.mz;
    }
  }
  r.fgo = r.fg;
}

void Analysis::ApplySupports() {
  AnalysisResults& r = res_;
  // A restrained equation takes its prescribed value in every load case;
  // the stiffness coupling other equations to it has moved that value to
  // their right-hand sides (prescribedForce_).
  for (int e = 1; e <= r.neq; ++e) {
    const bool restrained = free_[e] < 0;
    const double u = prescribed_[e];
    const double f = prescribedForce_[e];
    for (int c = 1; c <= r.ncarg; ++c) {
      if (restrained)
        r.fg(e, c) = u;
      else if (f != 0)
        r.fg(e, c) -= f;
    }
  }
}

// A free equation that no bar holds at all (its diagonal is 0: a loose
// node, a rotation only hinged ends meet without the spring, a bar without
// axial stiffness) has a zero pivot whatever the ordering: its load of the
// first case over that zero is a division by zero, no load an invalid 0 / 0.
void Analysis::CheckUnheldEquations() const {
  const AnalysisResults& r = res_;
  for (int e = 1; e <= r.neq; ++e) {
    const int f = free_[e];
    // A direction that only the springs of released ends hold is left to
    // the search for a mechanism.
    if (f < 0 || kg_.diagonal(f) != 0 || springs_[e] != 0) continue;
    throw plat::FloatError(r.fg(e, 1) != 0 ? plat::FloatError::Kind::DivideByZero
                                           : plat::FloatError::Kind::Invalid);
  }
}

// A load on the rotation of a node that released ends alone meet (a
// moment on a pin) is held by nothing but their springs.
void Analysis::CheckSpringLoads() const {
  const AnalysisResults& r = res_;
  for (const int e : springHeld_)
    for (int c = 1; c <= r.ncarg; ++c)
      if (r.fg(e, c) != 0) throw plat::FloatError(plat::FloatError::Kind::Invalid);
}

// A pivot of a stable frame lost to the cancellation of two very different
// stiffnesses leaves a factor that only preconditions the refinement, which
// solves the frame's own equations; the frame itself has told a mechanism
// apart already.
void Analysis::Factorise() {
  if (!plat::factoriseToPrecondition(kg_)) throw plat::FloatError(plat::FloatError::Kind::Invalid);
}

void Analysis::Solve() {
  AnalysisResults& r = res_;
  const int n = kg_.order();
  // The matrix is the same for every load case: factorised once, and all
  // cases solved together.
  if (r.ncarg >= 1 && n > 0) {
    kg_.analyse();
    Factorise();
    const size_t size = static_cast<size_t>(n) * r.ncarg;
    rhs_.assign(size, 0.0);
    for (int e = 1; e <= r.neq; ++e) {
      const int f = free_[e];
      if (f < 0) continue;
      for (int c = 1; c <= r.ncarg; ++c) rhs_[static_cast<size_t>(c - 1) * n + f] = r.fg(e, c);
    }
    kg_.solve(rhs_.data(), r.ncarg);
  }
  StoreSolution();
}

// The refinement solves the frame's own equations, each bar's end actions
// from its deformations, to the digits a double-double residual gives:
// each step solves for the residual with the factor, which differs from
// the frame's matrix by its rounding (and by the diagonal shift of a stiff
// frame), and adds the correction in double-double, so that the stretch of
// a bar far stiffer than the rest, a difference below the last digit of its
// ends' displacements, comes out right.
bool Analysis::RefineSolution(const Model& model, bool mayStand) {
  const AnalysisResults& r = res_;
  const int n = kg_.order();
  if (lo_.size() != rhs_.size()) lo_.assign(rhs_.size(), 0.0);
  if (r.ncarg < 1 || n <= 0) return true;
  if (static_cast<int>(stiffness_.size()) != r.nbarras + 1) {
    stiffness_.assign(r.nbarras + 1, BarStiffness{});
    for (int b = 1; b <= r.nbarras; ++b) stiffness_[b] = barStiffness(model, b);
  }
  shortest_ = std::numeric_limits<double>::infinity();
  longest_ = 0;
  for (int b = 1; b <= r.nbarras; ++b) {
    const double L = model.barras[b].compr;
    if (!(L > 0)) continue;
    shortest_ = std::min(shortest_, L);
    longest_ = std::max(longest_, L);
  }
  bool solved = true;
  for (int c = 0; c < r.ncarg && solved; ++c) {
    const size_t at = static_cast<size_t>(c) * n;
    solved = Refine(model, c + 1, rhs_.data() + at, lo_.data() + at, mayStand);
  }
  StoreSolution();
  return solved;
}

namespace {

double maxAbs(const double* v, int n) {
  double m = 0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(v[i]));
  return m;
}

}  // namespace

// The largest part of its kind a correction d makes of the displacements
// u (free rows; the prescribed values count among their kind's sizes):
// translations against the largest translation, rotations against the
// largest rotation. A correction below kRoundOff of its kind counts as
// none, and so does one of a translation below kRoundOff of the largest
// rotation times the shortest bar, or of a rotation below kRoundOff of the
// largest translation over the longest bar: a frame that bends by nothing
// or moves by nothing but turns shows round-off of that kind.
double Analysis::CorrectionShare(const double* d, const double* u) const {
  const AnalysisResults& r = res_;
  double size[2] = {}, moved[2] = {};  // translations, rotations
  for (int e = 1; e <= r.neq; ++e) {
    const int f = free_[e], kind = e % 3 == 0;
    const double v = f >= 0 ? u[f] : prescribed_[e];
    size[kind] = std::max(size[kind], std::fabs(v));
    if (f >= 0) moved[kind] = std::max(moved[kind], std::fabs(d[f]));
  }
  double floor[2] = {tolerance::kRoundOff * size[0], tolerance::kRoundOff * size[1]};
  if (longest_ > 0) {
    floor[0] = std::max(floor[0], tolerance::kRoundOff * size[1] * shortest_);
    floor[1] = std::max(floor[1], tolerance::kRoundOff * size[0] / longest_);
  }
  double share = 0;
  for (int kind = 0; kind < 2; ++kind) {
    if (!(moved[kind] > floor[kind])) {
      if (std::isnan(moved[kind])) return moved[kind];
      continue;
    }
    if (!(size[kind] > 0)) return std::numeric_limits<double>::infinity();
    share = std::max(share, moved[kind] / size[kind]);
  }
  return share;
}

// A case whose first correction is below kFirstSolutionStands keeps its
// first solution as it is. Any other takes steps until a correction no
// longer counts (kRefined of the displacements) or no longer shrinks, and
// is solved when its last correction was below kShown of each kind: the
// error of the displacements left after it is smaller still.
bool Analysis::Refine(const Model& model, int c, double* hi, double* lo, bool mayStand) {
  const int n = kg_.order();
  std::vector<double> r(n), d(n);
  // The corrections are solved with the frame's own matrix; the residual is
  // this loop's own, by load case.
  plat::RefinedSystem frame;
  frame.multiply = [&](const double* p, double* q) { MultiplyByFrame(model, p, q); };
  double last = std::numeric_limits<double>::infinity();
  for (int step = 0; step < plat::refinement::kMaxRefinements; ++step) {
    PreciseResidual(model, c, hi, lo, r);
    if (maxAbs(r.data(), n) == 0) return true;
    // The first correction only has to tell a first solution that stands,
    // which it does from its first digits.
    const bool estimate = mayStand && step == 0;
    plat::solveWithFactor(
        kg_, frame, r, d,
        estimate ? tolerance::kEstimateResidual : std::numeric_limits<double>::epsilon());
    const double share = CorrectionShare(d.data(), hi);
    if (estimate && share <= tolerance::kFirstSolutionStands) return true;
    const double moved = maxAbs(d.data(), n), size = maxAbs(hi, n);
    for (int i = 0; i < n; ++i) {
      const DoubleDouble u = DoubleDouble(hi[i], lo[i]) + d[i];
      hi[i] = u.hi;
      lo[i] = u.lo;
    }
    refined_ = true;
    if (!(moved > plat::refinement::kRefined * size) || !(share < last))
      return share <= tolerance::kShown;
    last = share;
  }
  return last <= tolerance::kShown;
}

namespace {

// K u at every equation, summed bar by bar from each bar's end actions by
// its deformations, in the arithmetic of T; displacement(e) gives u at
// equation e.
template <class T, class Displacement>
std::vector<T> sumEndActions(const Model& model, const std::vector<BarStiffness>& stiffness,
                             int neq, Displacement displacement) {
  std::vector<T> ku(neq + 1, T(0.0));
  for (int b = 1; b < static_cast<int>(stiffness.size()); ++b) {
    const BarStiffness& k = stiffness[b];
    int e[7];
    T u[7], S[7];
    for (int j = 1; j <= 6; ++j) {
      e[j] = endEquation(model.barras[b], j);
      u[j] = displacement(e[j]);
    }
    barEndActions(k, u, S);
    endActionsToGlobal(k, S);
    for (int j = 1; j <= 6; ++j) ku[e[j]] += S[j];
  }
  return ku;
}

}  // namespace

void Analysis::PreciseResidual(const Model& model, int c, const double* hi, const double* lo,
                               std::vector<double>& r) {
  const AnalysisResults& res = res_;
  const std::vector<DoubleDouble> ku =
      sumEndActions<DoubleDouble>(model, stiffness_, res.neq, [&](int e) {
        const int f = free_[e];
        return f >= 0 ? DoubleDouble(hi[f], lo[f]) : DoubleDouble(prescribed_[e]);
      });
  for (int e = 1; e <= res.neq; ++e) {
    const int f = free_[e];
    if (f >= 0) r[f] = (DoubleDouble(res.fgo(e, c)) - ku[e]).value();
  }
}

void Analysis::MultiplyByFrame(const Model& model, const double* p, double* q) {
  const AnalysisResults& res = res_;
  const std::vector<double> ku = sumEndActions<double>(model, stiffness_, res.neq, [&](int e) {
    const int f = free_[e];
    return f >= 0 ? p[f] : 0.0;
  });
  for (int e = 1; e <= res.neq; ++e) {
    const int f = free_[e];
    if (f >= 0) q[f] = ku[e];
  }
}

void Analysis::StoreSolution() {
  AnalysisResults& r = res_;
  r.dmax = 0;
  if (r.ncarg < 1) return;
  const int n = kg_.order();
  if (n > 0)
    for (int e = 1; e <= r.neq; ++e) {
      const int f = free_[e];
      if (f < 0) continue;
      for (int c = 1; c <= r.ncarg; ++c)
        r.fg(e, c) = plat::checkedResult(rhs_[static_cast<size_t>(c - 1) * n + f]);
    }
  // Rotations never count.
  for (int e = 1; e <= r.neq; ++e) {
    if (e % 3 == 0) continue;
    for (int c = 1; c <= r.ncarg; ++c) r.dmax = std::max(r.dmax, std::fabs(r.fg(e, c)));
  }
}

namespace {

// Local end actions of bar b in case c to its internal forces (tension,
// sagging moment), with the extremes.
void storeEndForces(AnalysisResults& r, int b, int c, const double (&S)[7]) {
  auto extremes = [](double v, double& mx, double& mn) {
    if (v > mx) mx = v;
    if (v < mn) mn = v;
  };
  const double f[7] = {0, -S[1], S[2], -S[3], S[4], -S[5], S[6]};
  for (int k = 1; k <= 6; ++k) {
    r.esf(b, (c - 1) * 6 + k) = f[k];
    if (k == 1 || k == 4) extremes(f[k], r.nmax, r.nmin);
    if (k == 2 || k == 5) extremes(f[k], r.vmax, r.vmin);
    if (k == 3 || k == 6) extremes(f[k], r.mmax, r.mmin);
  }
}

}  // namespace

void Analysis::ComputeEndForces(const Model& model) {
  // A refined solution's end forces come from its displacements in
  // double-double, bar by bar from the deformations.
  if (refined_) {
    ComputePreciseEndForces(model);
    return;
  }
  AnalysisResults& r = res_;
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ZeroElementStiffness(ke_);
    ElementStiffness(ke_, bar.tipel, d.E, d.A, d.I, d.L);
    // The bar alone: a released end carries no moment, and a bar released
    // at both ends no shear but that of its loads.
    RemoveReleaseSprings(ke_, bar.tipel);
    // Both triangles, so every load case multiplies straight through.
    double k6[7][7];
    for (int k = 1; k <= 6; ++k)
      for (int j = 1; j <= 6; ++j) k6[k][j] = j <= k ? ke_[k][j] : ke_[j][k];
    for (int c = 1; c <= r.ncarg; ++c) {
      ZeroElementLoads(fe_);
      ElementLoads(fe_, bar.tipel, d.L, bar.senang, bar.cosang, model.barLoad(b, c),
                   c == model.cargpp, d.w);
      ElemVector u{};
      for (int k = 1; k <= 3; ++k) {
        u[k] = r.fg(3 * bar.noi - 3 + k, c);
        u[k + 3] = r.fg(3 * bar.nof - 3 + k, c);
      }
      if (bar.angbar != 0) DispToLocal(u, bar.senang, bar.cosang);
      double S[7];
      for (int k = 1; k <= 6; ++k) {
        double sum = 0;
        for (int j = 1; j <= 6; ++j) sum += k6[k][j] * u[j];
        S[k] = sum - fe_[k];
      }
      storeEndForces(r, b, c, S);
    }
  }
}

void Analysis::ComputePreciseEndForces(const Model& model) {
  AnalysisResults& r = res_;
  const int n = kg_.order();
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    for (int c = 1; c <= r.ncarg; ++c) {
      ZeroElementLoads(fe_);
      ElementLoads(fe_, bar.tipel, d.L, bar.senang, bar.cosang, model.barLoad(b, c),
                   c == model.cargpp, d.w);
      DoubleDouble u[7], P[7];
      for (int k = 1; k <= 6; ++k) {
        const int e = endEquation(bar, k), f = free_[e];
        const double low = f >= 0 ? lo_[static_cast<size_t>(c - 1) * n + f] : 0.0;
        u[k] = DoubleDouble(r.fg(e, c), low);
      }
      barEndActions(stiffness_[b], u, P);
      double S[7] = {};
      for (int k = 1; k <= 6; ++k) S[k] = (P[k] - fe_[k]).value();
      storeEndForces(r, b, c, S);
    }
  }
}

// K u - fgo at every equation without the matrix: the bar's end actions
// S = ke u - fe (local), turned to global axes, are its share of K u minus
// its equivalent loads, so their sum at a node minus the nodal loads there
// is what the support exerts (prescribed values included, since they are in
// u).
void Analysis::ComputeReactions(const Model& model) {
  AnalysisResults& r = res_;
  for (int c = 1; c <= r.ncarg; ++c) {
    for (int b = 1; b <= r.nbarras; ++b) {
      const TBar& bar = model.barras[b];
      // Back from the internal forces to the end actions.
      static constexpr double kSign[7] = {0, -1, 1, -1, 1, -1, 1};
      ElemVector s{};
      for (int k = 1; k <= 6; ++k) s[k] = kSign[k] * r.esf(b, (c - 1) * 6 + k);
      if (bar.angbar != 0) LoadToGlobal(s, bar.senang, bar.cosang);
      for (int k = 1; k <= 6; ++k) r.reac(endEquation(bar, k), c) += s[k];
    }
    for (int n = 1; n <= r.nnos; ++n) {
      const TCargNo p = model.nodalLoad(n, c);
      r.reac(3 * n - 2, c) -= p.px;
      r.reac(3 * n - 1, c) -= p.py;
      r.reac(3 * n, c) -= p.mz;
    }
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
    k.qx = -d.w * sinv;
    k.q -= d.w * cosv;
  }
  const double Dxi = res.disp(bar.noi, 1, c), Dyi = res.disp(bar.noi, 2, c);
  const double Dxf = res.disp(bar.nof, 1, c), Dyf = res.disp(bar.nof, 2, c);
  k.ui = cosv * Dxi + sinv * Dyi;
  k.vi = -sinv * Dxi + cosv * Dyi;
  k.vf = -sinv * Dxf + cosv * Dyf;
  k.Ni = res.endForce(b, 1, c);
  k.Vi = res.endForce(b, 2, c);
  k.Mi = res.endForce(b, 3, c);
  k.Vf = res.endForce(b, 5, c);
  k.Mf = res.endForce(b, 6, c);
  const double EI = k.E * k.I, L = k.L, q = k.q;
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
  return checkedDiv(Ni * x - qx * x * x / 2, E * A) + ui;
}
double BarCurve::dX(double x) const {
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
  return std::min(plat::Round(plat::checkedDiv(L, lmin) * nseg), kMaxBarSegments);
}

// Samples x_k = k/n * L, k = 0..n; a bar of no segments is sampled at its two
// ends, and a negative count samples nothing.
template <class F>
static void sampleBars(const Model& model, const AnalysisResults& res, int nseg, F visit) {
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

DiagramMaxima ComputeDiagramMaxima(const Model& model, const AnalysisResults& res, int nseg,
                                   DiagramMaxima start) {
  DiagramMaxima m = start;
  sampleBars(model, res, nseg, [&m](const BarCurve& k, double x) {
    // dX and dY of the point from one evaluation of u and v each.
    const double u = k.u(x), v = k.v(x);
    const double dx = std::fabs(k.c * u - k.s * v), dy = std::fabs(k.s * u + k.c * v);
    if (dx > m.dmax) m.dmax = dx;
    if (dy > m.dmax) m.dmax = dy;
    const double moment = std::fabs(k.M(x));
    if (moment > m.mmaxabs) m.mmaxabs = moment;
  });
  return m;
}

}  // namespace framelab

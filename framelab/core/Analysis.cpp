#include "framelab/core/Analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framelab/core/Assignments.h"
#include "platform/core/FloatChecks.h"
#include "platform/core/Numbers.h"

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
  Solve();
  springsKept_ = true;
  ComputeResults(model);
  // The first solution stands, springs of released ends and all, when it
  // solves the frame's own equations and balances the loads: the results of
  // an ordinary frame are those of the plain solution. Otherwise it is
  // refined to the frame without the springs, and shown only if that then
  // balances.
  if (!SolvesTheBars(model) || !Balanced(model)) {
    springsKept_ = false;
    RefineSolution(model);
    ComputeResults(model);
    if (!Balanced(model)) throw plat::FloatError(plat::FloatError::Kind::Invalid);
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
  const int* colStart = kg_.colStart();
  double* kx = kg_.values();
  for (int b = 1; b <= nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ZeroElementStiffness(ke_);
    ElementStiffness(ke_, bar.tipel, d.E, d.A, d.I, d.L);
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
    if (f < 0 || kg_.diagonal(f) != 0) continue;
    throw plat::FloatError(r.fg(e, 1) != 0 ? plat::FloatError::Kind::DivideByZero
                                           : plat::FloatError::Kind::Invalid);
  }
}

// A pivot lost to the cancellation of two very different stiffnesses (a beam
// a trillion times stiffer than its columns) is not a mechanism: the
// factor of the matrix with each diagonal raised by this part of itself
// keeps every pivot above the library's floor, a hundred times over, and the
// refinement then solves the frame's own system with it. A mechanism stays
// one: the refinement cannot make its residual small.
constexpr double kDiagonalShift = 1e-10;

void Analysis::Factorise() {
  try {
    kg_.factorise();
  } catch (const plat::FloatError&) {
    double* kx = kg_.values();
    const int* colStart = kg_.colStart();
    for (int j = 0; j < kg_.order(); ++j) kx[colStart[j]] *= 1 + kDiagonalShift;
    kg_.factorise();
  }
}

void Analysis::MultiplyByBars(const Model& model, const std::vector<double>& u,
                              std::vector<double>& ku, std::vector<double>* terms) {
  std::fill(ku.begin(), ku.end(), 0.0);
  if (terms) std::fill(terms->begin(), terms->end(), 0.0);
  for (int b = 1; b <= res_.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ZeroElementStiffness(ke_);
    ElementStiffness(ke_, bar.tipel, d.E, d.A, d.I, d.L);
    RemoveReleaseSprings(ke_, bar.tipel);
    const bool turned = bar.angbar != 0;
    const double cs = turned ? std::fabs(bar.cosang) : 1, sn = turned ? std::fabs(bar.senang) : 0;
    ElemVector x{}, s{}, xa{}, sa{};
    for (int k = 1; k <= 6; ++k) x[k] = xa[k] = u[endEquation(bar, k)];
    if (turned) DispToLocal(x, bar.senang, bar.cosang);
    for (int k = 1; k <= 6; ++k) {
      double sum = 0;
      for (int j = 1; j <= 6; ++j) sum += (j <= k ? ke_[k][j] : ke_[j][k]) * x[j];
      s[k] = sum;
    }
    if (turned) LoadToGlobal(s, bar.senang, bar.cosang);
    for (int k = 1; k <= 6; ++k) ku[endEquation(bar, k)] += s[k];
    if (!terms) continue;
    // The same product in magnitudes, each turn by |c| and |s|: a bound on
    // the sum of the magnitudes of the terms of each equation.
    auto turn = [cs, sn](ElemVector& v) {
      for (const int k : {1, 4}) {
        const double a = std::fabs(v[k]), b = std::fabs(v[k + 1]);
        v[k] = cs * a + sn * b;
        v[k + 1] = sn * a + cs * b;
      }
      v[3] = std::fabs(v[3]);
      v[6] = std::fabs(v[6]);
    };
    turn(xa);
    for (int k = 1; k <= 6; ++k) {
      double sum = 0;
      for (int j = 1; j <= 6; ++j) sum += std::fabs(j <= k ? ke_[k][j] : ke_[j][k]) * xa[j];
      sa[k] = sum;
    }
    turn(sa);
    for (int k = 1; k <= 6; ++k) (*terms)[endEquation(bar, k)] += sa[k];
  }
}

namespace {

double maxAbs(const double* v, int n) {
  double m = 0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(v[i]));
  return m;
}

double dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

// How far a first solution may miss the frame's own equations (without the
// springs of released ends), as a normwise backward error: the largest
// residual against the largest sum of the magnitudes of an equation's
// terms plus the largest load. The factorisation misses by round-off, a few
// n * eps (1e-13 for a large frame); the springs add their share of the
// stiffness they sit beside, 1e-18 for steel bars in N and m, 1e-11 or so
// in kN and m, a few 1e-7 for small numbers such as E = 1e4 and A = 0.02.
// Above a millionth the springs hold a visible part of the frame and the
// solution is refined without them. A brace of 1e-11 outweighed by its
// springs still passes here (the system is near singular, so a tiny
// backward error hides a large one in u); the balance of the reactions
// catches it.
constexpr double kBackwardError = 1e-6;

// Conjugate-gradient steps beyond the first solution. The factor differs
// from the frame's matrix only by the springs of released ends (or the
// diagonal shift): each spring that holds against a weak bar, and the
// shift, leave one stray eigenvalue, which one step takes out.
constexpr int kMaxRefinements = 30;

// A solution has settled when its last correction is below half the digits
// of a double, relative: the corrections of a solvable frame stop at
// round-off (1e-14 and below), those of a frame too near a mechanism for
// the arithmetic do not stop at all.
const double kSettled = std::sqrt(std::numeric_limits<double>::epsilon());

// How far the reactions may miss the loads, relative to the sum of their
// magnitudes: a hundred-thousandth, below the four digits the result
// tables show. An ordinary frame misses by round-off (1e-13 and below), or,
// kept with the springs of its released ends, by what they carry to the
// ground beside the bars: 1e-16 for steel in N and m, a millionth for small
// numbers such as E = 1e4 and A = 0.02, whose springs hold a few millionths
// of its beams' stiffness; a brace of 1e-8 in steel, its springs as strong
// against it, misses by 8e-6 and is kept too, while one of 1e-11, weaker
// than its springs, loses half the load to them. The moments of a beam a
// trillion times stiffer than its columns, computed from its rotations,
// carry 1e-8 of round-off into the balance.
constexpr double kBalance = 1e-5;

}  // namespace

// The spring-free residual f - K u of every load case, K summed bar by bar,
// against the normwise backward error allowed.
bool Analysis::SolvesTheBars(const Model& model) {
  const AnalysisResults& r = res_;
  std::vector<double> u(r.neq + 1), ku(u), terms(u);
  for (int c = 1; c <= r.ncarg; ++c) {
    for (int e = 1; e <= r.neq; ++e) u[e] = r.fg(e, c);
    MultiplyByBars(model, u, ku, &terms);
    double miss = 0, size = 0, load = 0;
    for (int e = 1; e <= r.neq; ++e) {
      if (free_[e] < 0) continue;
      miss = std::max(miss, std::fabs(r.fgo(e, c) - ku[e]));
      size = std::max(size, terms[e]);
      load = std::max(load, std::fabs(r.fgo(e, c)));
    }
    if (!(miss <= kBackwardError * (size + load))) return false;
  }
  return true;
}

// The solution of one load case is refined until a further step would not
// move it: the last correction at most n * eps of ||u|| (infinity norms), n
// equations. Each step solves with the factor for the residual of the
// frame's own equations, summed bar by bar from the bars' end forces: the
// force inside a bar then cancels exactly between its ends, so the round-off
// of a very stiff bar's force does not swamp what holds the frame, and the
// springs of released ends are left out. The steps are conjugate gradients
// with the factor as preconditioner: the factor differs from the frame's
// matrix by the springs (and the diagonal shift), each spring that holds
// against a weak bar leaving one stray eigenvalue that one step takes out.
bool Analysis::Refine(const Model& model, int c, double* u) {
  AnalysisResults& res = res_;
  const int n = kg_.order();
  const double tolerance = n * std::numeric_limits<double>::epsilon();
  std::vector<double> full(res.neq + 1), ku(full);
  std::vector<double> r(n), z(r), p(r);
  auto residual = [&](const double* x, bool withLoads, std::vector<double>& out) {
    for (int e = 1; e <= res.neq; ++e) {
      const int f = free_[e];
      full[e] = f >= 0 ? x[f] : withLoads ? prescribed_[e] : 0;
    }
    MultiplyByBars(model, full, ku);
    for (int e = 1; e <= res.neq; ++e) {
      const int f = free_[e];
      if (f >= 0) out[f] = (withLoads ? res.fgo(e, c) : 0) - ku[e];
    }
  };
  residual(u, true, r);
  if (maxAbs(r.data(), n) == 0) return true;
  z = r;
  kg_.solve(z.data(), 1);
  p = z;
  double rz = dot(r, z);
  std::vector<double> q(r);
  double last = std::numeric_limits<double>::infinity();
  for (int step = 0; step < kMaxRefinements; ++step) {
    residual(p.data(), false, q);
    double pq = 0;
    for (int i = 0; i < n; ++i) pq -= p[i] * q[i];
    // No stiffness along p: the frame is a mechanism there.
    if (!(pq > 0) || !std::isfinite(rz)) return false;
    const double alpha = rz / pq;
    for (int i = 0; i < n; ++i) u[i] += alpha * p[i];
    const double moved = std::fabs(alpha) * maxAbs(p.data(), n), size = maxAbs(u, n);
    if (moved <= tolerance * size) return true;
    // The round-off of the residual stops the steps from shrinking.
    if (moved > 0.5 * last) return moved <= kSettled * size;
    last = moved;
    residual(u, true, r);
    if (maxAbs(r.data(), n) == 0) return true;
    z = r;
    kg_.solve(z.data(), 1);
    const double rzNext = dot(r, z);
    const double beta = rzNext / rz;
    rz = rzNext;
    for (int i = 0; i < n; ++i) p[i] = z[i] + beta * p[i];
  }
  return last <= kSettled * maxAbs(u, n);
}

void Analysis::Solve() {
  AnalysisResults& r = res_;
  const int n = kg_.order();
  // The matrix is the same for every load case: factorised once, and all
  // cases solved together.
  if (r.ncarg >= 1 && n > 0) {
    CheckUnheldEquations();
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

void Analysis::RefineSolution(const Model& model) {
  const AnalysisResults& r = res_;
  const int n = kg_.order();
  if (r.ncarg < 1 || n <= 0) return;
  // A solution that does not solve the frame's system is not shown: the
  // singular system's fault, as a zero pivot gives.
  for (int c = 0; c < r.ncarg; ++c) {
    const size_t at = static_cast<size_t>(c) * n;
    if (!Refine(model, c + 1, rhs_.data() + at))
      throw plat::FloatError(plat::FloatError::Kind::Invalid);
  }
  StoreSolution();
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

void Analysis::ComputeEndForces(const Model& model) {
  AnalysisResults& r = res_;
  auto extremes = [](double v, double& mx, double& mn) {
    if (v > mx) mx = v;
    if (v < mn) mn = v;
  };
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ZeroElementStiffness(ke_);
    ElementStiffness(ke_, bar.tipel, d.E, d.A, d.I, d.L);
    // Once the solution had to be freed of the springs of released ends,
    // the bar alone: they would show as end forces of an unloaded bar, and
    // its forces would no longer balance.
    if (!springsKept_) RemoveReleaseSprings(ke_, bar.tipel);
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
      // Local end actions to internal forces: tension, sagging moment.
      const double f[7] = {0, -S[1], S[2], -S[3], S[4], -S[5], S[6]};
      for (int k = 1; k <= 6; ++k) {
        r.esf(b, (c - 1) * 6 + k) = f[k];
        if (k == 1 || k == 4) extremes(f[k], r.nmax, r.nmin);
        if (k == 2 || k == 5) extremes(f[k], r.vmax, r.vmin);
        if (k == 3 || k == 6) extremes(f[k], r.mmax, r.mmin);
      }
    }
  }
}

// K u - fgo at every equation without the matrix: the bar's end actions
// S = ke u - fe (local), turned to global axes, are its share of K u minus
// its equivalent loads, so their sum at a node minus the nodal loads there
// is what the support exerts (prescribed values and the springs of released
// ends included, since both are in u and ke).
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

// The supports must balance the loads: the resultant force and the moment
// about the origin of the reactions and the loads (nodal loads and the
// equivalent loads of the bar loads, which have the bar loads' resultant)
// vanish, against the sum of their magnitudes. A first solution that the
// springs of released ends have pulled away from the frame fails here even
// where its residual is small. The refinement holds each equation's
// residual to the round-off of its own terms; the reactions of a frame near
// a mechanism can still sum that round-off of enormous internal forces into
// a visible share of the load (a brace of no area, a beam a trillion times
// stiffer than its columns), and then the solution is not shown.
bool Analysis::Balanced(const Model& model) const {
  const AnalysisResults& r = res_;
  for (int c = 1; c <= r.ncarg; ++c) {
    double sum[3] = {}, size[3] = {};
    auto add = [&](int n, double fx, double fy, double mz) {
      const double x = model.nos[n].x, y = model.nos[n].y;
      sum[0] += fx;
      sum[1] += fy;
      sum[2] += x * fy - y * fx + mz;
      size[0] += std::fabs(fx);
      size[1] += std::fabs(fy);
      size[2] += std::fabs(x * fy) + std::fabs(y * fx) + std::fabs(mz);
    };
    for (int n = 1; n <= r.nnos; ++n) {
      add(n, r.fgo(3 * n - 2, c), r.fgo(3 * n - 1, c), r.fgo(3 * n, c));
      const int e = 3 * n - 2;
      add(n, free_[e] < 0 ? r.reac(e, c) : 0, free_[e + 1] < 0 ? r.reac(e + 1, c) : 0,
          free_[e + 2] < 0 ? r.reac(e + 2, c) : 0);
    }
    // The two force components against one scale: a direction without any
    // load balances only round-off, of the size of the forces elsewhere.
    size[0] = size[1] = size[0] + size[1];
    for (int k = 0; k < 3; ++k)
      if (!(std::fabs(sum[k]) <= kBalance * size[k])) return false;
  }
  return true;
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

#include "framelab/core/Analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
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
  data_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), 0.0);
}

size_t Matr::index(int r, int c) const {
  if (!contains(r, c)) throw std::out_of_range("result index out of range");
  return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
}

BarData barData(const Model& model, int b) {
  const TBar& bar = model.barras[b];
  const TSec& sec = model.secoes[bar.isec];
  const TMat& mat = model.materiais[sec.imat];
  return {mat.els, sec.are, sec.ine, bar.compr, mat.pesp * sec.are};
}

// --------------------------------------------------------------- the run

void Analysis::RunAnalysis(const Model& model) {
  // Backstop: an arithmetic fault the explicit checks did not meet still
  // stops the run with its own text.
  plat::FloatFlagScope flags;
  AssembleSystem(model);
  Solve();
  ComputeEndForces(model);
  res_.nmaxabs = std::max(std::fabs(res_.nmax), std::fabs(res_.nmin));
  res_.vmaxabs = std::max(std::fabs(res_.vmax), std::fabs(res_.vmin));
  res_.mmaxabs = std::max(std::fabs(res_.mmax), std::fabs(res_.mmin));
  ComputeReactions();
  flags.check();
}

void Analysis::AssembleSystem(const Model& model) {
  SetupSystem(model);
  AssembleStiffness(model);
  AssembleLoads(model);
  ApplySupports(model);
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

void Analysis::ClearResults(int neq, int nbarras, int ncarg) {
  AnalysisResults& r = res_;
  kg_.release();
  kgo_.release();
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
  // A band wider than the matrix holds nothing more.
  const int stored = std::max(1, std::min(r.lband, r.neq));
  ClearResults(r.neq, r.nbarras, r.ncarg);
  kg_.assign(r.neq, stored);
}

void Analysis::AssembleStiffness(const Model& model) {
  const int nbarras = model.nbarras();
  // Adds to the lower triangle whichever way round the pair comes.
  auto add = [this](int i, int j, double v) {
    if (j > i) std::swap(i, j);
    kg_.at(i, j) += v;
  };
  for (int b = 1; b <= nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ZeroElementStiffness(ke_);
    ElementStiffness(ke_, bar.tipel, d.E, d.A, d.I, d.L);
    if (bar.angbar != 0) RotateStiffness(ke_, bar.senang, bar.cosang);
    const int p = 3 * bar.noi - 3, r = 3 * bar.nof - 6;
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= j; ++k) add(p + j, p + k, ke_[j][k]);
    for (int j = 4; j <= 6; ++j)
      for (int k = 1; k <= 3; ++k) add(r + j, p + k, ke_[j][k]);
    for (int j = 4; j <= 6; ++j)
      for (int k = 4; k <= j; ++k) add(r + j, r + k, ke_[j][k]);
  }
  kgo_ = kg_;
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
      for (int k = 1; k <= 6; ++k) {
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
        if (rollerRestrainsY(no.angvinc))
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
      if (i % 3 != 0 && std::fabs(v) > r.dmax) r.dmax = std::fabs(v);
    }
  }
}

void Analysis::ComputeEndForces(const Model& model) {
  AnalysisResults& r = res_;
  auto keAt = [this](int k, int j) { return j <= k ? ke_[k][j] : ke_[j][k]; };
  auto extremes = [](double v, double& mx, double& mn) {
    if (v > mx) mx = v;
    if (v < mn) mn = v;
  };
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ZeroElementStiffness(ke_);
    ElementStiffness(ke_, bar.tipel, d.E, d.A, d.I, d.L);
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
        for (int j = 1; j <= 6; ++j) sum += keAt(k, j) * u[j];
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

void Analysis::ComputeReactions() {
  AnalysisResults& r = res_;
  const int n = r.neq, b = kgo_.band();
  std::vector<double> x(static_cast<size_t>(n) + 1), y(static_cast<size_t>(n) + 1);
  for (int c = 1; c <= r.ncarg; ++c) {
    for (int i = 1; i <= n; ++i) x[static_cast<size_t>(i)] = r.fg(i, c);
    std::fill(y.begin(), y.end(), 0.0);
    // K x from the lower band: each stored K(i, j) serves row i and row j.
    for (int i = 1; i <= n; ++i) {
      const double* ri = kgo_.row(i);
      const double xi = x[static_cast<size_t>(i)];
      double s = ri[b - 1] * xi;
      for (int j = std::max(1, i - b + 1); j < i; ++j) {
        const double kij = ri[j - i + b - 1];
        s += kij * x[static_cast<size_t>(j)];
        y[static_cast<size_t>(j)] += kij * xi;
      }
      y[static_cast<size_t>(i)] += s;
    }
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

double ComputeDeflectionMaximum(const Model& model, const AnalysisResults& res, int nseg,
                                double dmax) {
  sampleBars(model, res, nseg, [&dmax](const BarCurve& k, double x) {
    const double dx = std::fabs(k.dX(x)), dy = std::fabs(k.dY(x));
    if (dx > dmax) dmax = dx;
    if (dy > dmax) dmax = dy;
  });
  return dmax;
}

double ComputeMomentMaximum(const Model& model, const AnalysisResults& res, int nseg,
                            double mmaxabs) {
  sampleBars(model, res, nseg, [&mmaxabs](const BarCurve& k, double x) {
    const double m = std::fabs(k.M(x));
    if (m > mmaxabs) mmaxabs = m;
  });
  return mmaxabs;
}

}  // namespace framelab

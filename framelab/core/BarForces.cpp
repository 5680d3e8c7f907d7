#include "framelab/core/BarForces.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace framelab {

// The root whose sum does not cancel is taken first and the other from the
// product of the roots, c / a: -b + sqrt(d) for b > 0 loses the digits of a
// root near zero, which is where the zero at a bar's start lies.
bool QuadRoots(double a, double b, double c, double& root1, double& root2) {
  const double d = b * b - 4 * a * c;
  if (d < 0) return false;
  const double s = -(b + std::copysign(std::sqrt(d), b)) / 2;
  if (s == 0) {
    root1 = root2 = -b / 2 / a;  // b = d = 0, so c = 0 as well
    return true;
  }
  const double far = s / a, near = c / s;
  root1 = b < 0 ? far : near;
  root2 = b < 0 ? near : far;
  return true;
}

bool resultsHoldNode(const AnalysisResults& res, int n, int c) {
  return res.neq > 0 && n >= 1 && n <= res.nnos && c >= 1 && c <= res.ncarg &&
         res.fg.contains(3 * n, c) && res.reac.contains(3 * n, c);
}

bool resultsHoldBar(const AnalysisResults& res, int b, int c) {
  return res.neq > 0 && b >= 1 && b <= res.nbarras && c >= 1 && c <= res.ncarg &&
         res.esf.contains(b, c * 6);
}

double transverseLoad(const Model& m, int b, int c) {
  double q = m.barLoad(b, c);
  if (c == m.cargpp) q -= barData(m, b).w * m.barras[b].cosang;
  return q;
}

double ForceDiagram::at(double x) const {
  if (kind != ForceKind::Moment) return fi + (ff - fi) / L * x;
  return q / 2 * x * x + ((ff - fi) / L - q * L / 2) * x + fi;
}

double ForceDiagram::typedPosition(double x, double halfUnit) const {
  if (contains(x)) return x;
  if (x < 0 && x >= -halfUnit) return 0;
  if (x > L && x - L <= halfUnit) return L;
  return -1;
}

DiagramPoints diagramPoints(const ForceDiagram& d) {
  DiagramPoints p;
  const double tol = kBarEndTolerance * d.L;
  auto atAnEnd = [&d, tol](double x) {
    if (std::abs(x) <= tol) return 0.0;
    if (std::abs(x - d.L) <= tol) return d.L;
    return x;
  };
  auto addZero = [&p, &d, &atAnEnd](double x) {
    x = atAnEnd(x);
    if (!d.contains(x) || (p.zeroCount > 0 && p.zeros[p.zeroCount - 1] == x)) return;
    p.zeros[p.zeroCount++] = x;
  };
  if (d.kind == ForceKind::Moment && d.q != 0) {
    // The vertex of a cantilever's moment lies on its free end, where the
    // end value's round-off put it just inside or just beyond the bar.
    const double xe = atAnEnd(d.L / 2 - (d.ff - d.fi) / d.q / d.L);
    if (d.contains(xe)) {
      p.hasExtreme = true;
      p.xe = xe;
      p.fe = d.at(xe);
    }
    const double a = d.q / 2, b = (d.ff - d.fi) / d.L - d.q * d.L / 2, c = d.fi;
    // The vertex lies -disc / 4a from zero. Within a millionth of the
    // largest moment of the diagram it touches zero, a double root whose
    // discriminant's sign came from round-off (at a cantilever's free end),
    // which either lost the zero or showed it twice.
    const double disc = b * b - 4 * a * c;
    const double scale = std::max({std::abs(d.fi), std::abs(d.ff), std::abs(a) * d.L * d.L / 4});
    double r1 = 0, r2 = 0;
    if (std::abs(disc) <= 4 * std::abs(a) * kBarEndTolerance * scale) {
      addZero(-b / 2 / a);
    } else if (QuadRoots(a, b, c, r1, r2)) {
      addZero(std::min(r1, r2));
      addZero(std::max(r1, r2));
    }
    return p;
  }
  // Linear: a zero point only between two different end values.
  if (d.fi != d.ff) {
    const double x0 = -d.fi * d.L / (d.ff - d.fi);
    addZero(x0);
  }
  return p;
}

ForceDiagram barForceDiagram(const Model& m, const AnalysisResults& res, int b, int c,
                             ForceKind kind) {
  if (!resultsHoldBar(res, b, c) || b > m.nbarras())
    throw std::out_of_range("no results for this bar and load case");
  const int k = static_cast<int>(kind);  // 1 N, 2 V, 3 M at the start; +3 at the end
  ForceDiagram d;
  d.kind = kind;
  d.L = m.barras[b].compr;
  d.fi = res.endForce(b, k, c);
  d.ff = res.endForce(b, k + 3, c);
  if (kind == ForceKind::Moment) d.q = transverseLoad(m, b, c);
  return d;
}

}  // namespace framelab

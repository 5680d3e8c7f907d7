#include "framelab/core/BarForces.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace framelab {

bool QuadRoots(double a, double b, double c, double& root1, double& root2) {
  const double d = b * b - 4 * a * c;
  if (d < 0) return false;
  root1 = (-b + std::sqrt(d)) / 2 / a;
  root2 = (-b - std::sqrt(d)) / 2 / a;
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

DiagramPoints diagramPoints(const ForceDiagram& d) {
  DiagramPoints p;
  auto addZero = [&p](double x) { p.zeros[p.zeroCount++] = x; };
  if (d.kind == ForceKind::Moment && d.q != 0) {
    const double xe = d.L / 2 - (d.ff - d.fi) / d.q / d.L;
    if (d.contains(xe)) {
      p.hasExtreme = true;
      p.xe = xe;
      p.fe = d.at(xe);
    }
    double r1 = 0, r2 = 0;
    if (QuadRoots(d.q / 2, (d.ff - d.fi) / d.L - d.q * d.L / 2, d.fi, r1, r2)) {
      const double xa = std::min(r1, r2), xb = std::max(r1, r2);
      if (d.contains(xa)) addZero(xa);
      if (d.contains(xb) && xb != xa) addZero(xb);
    }
    return p;
  }
  // Linear: a zero point only between two different end values.
  if (d.fi != d.ff) {
    const double x0 = -d.fi * d.L / (d.ff - d.fi);
    if (d.contains(x0)) addZero(x0);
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

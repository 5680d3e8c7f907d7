#pragma once

// A reference for the analysis, written apart from it: the frame's own
// equations (no springs at released ends) assembled as a dense matrix and
// solved by Gaussian elimination with partial pivoting in 113-bit
// arithmetic, so that a beam 1e14 times stiffer than its columns still has
// twenty digits to spare. The element stiffness is built from E, A, I and
// L in that arithmetic, so a rigid motion of a bar costs it nothing.
#include <algorithm>
#include <vector>

#include "framelab/core/Analysis.h"
#include "framelab/core/Assignments.h"
#include "framelab/core/ElementMatrices.h"
#include "framelab/core/Model.h"

namespace framelab::exact {

using Quad = __float128;

inline Quad absq(Quad x) {
  return x < 0 ? -x : x;
}

struct Solution {
  bool solvable = false;
  int neq = 0, nbarras = 0, ncarg = 0;
  // [case][equation], [case][bar * 6 + k - 7] (k = 1..6: Ni, Vi, Mi, Nf, Vf,
  // Mf), [case][equation]: displacements, end forces, reactions.
  std::vector<std::vector<Quad>> u, esf, reac;
  double disp(int e, int c) const { return static_cast<double>(u[c - 1][e]); }
  double endForce(int b, int k, int c) const {
    return static_cast<double>(esf[c - 1][(b - 1) * 6 + k - 1]);
  }
  double reaction(int e, int c) const { return static_cast<double>(reac[c - 1][e]); }
};

// The local stiffness of the bar itself, lower and upper triangle.
inline void localStiffness(const Model& m, int b, Quad k[7][7]) {
  const TBar& bar = m.barras[b];
  const BarData d = barData(m, b);
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) k[i][j] = 0;
  if (bar.tipel < 1 || bar.tipel > 4) return;
  const Quad E = d.E, A = d.A, I = d.I, L = d.L;
  const Quad a = E * A / L;
  k[1][1] = k[4][4] = a;
  k[1][4] = k[4][1] = -a;
  // Bending by the end turns against the chord, (v5 - v2) / L.
  Quad ci[7] = {}, cf[7] = {};  // turn rows at noi and nof
  ci[2] = 1 / L, ci[5] = -1 / L, ci[3] = 1;
  cf[2] = 1 / L, cf[5] = -1 / L, cf[6] = 1;
  Quad kii = 0, kif = 0, kff = 0;
  if (bar.tipel == 1) kii = kff = 4 * E * I / L, kif = 2 * E * I / L;
  if (bar.tipel == 2) kii = 3 * E * I / L;
  if (bar.tipel == 3) kff = 3 * E * I / L;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j)
      k[i][j] += kii * ci[i] * ci[j] + kif * (ci[i] * cf[j] + cf[i] * ci[j]) + kff * cf[i] * cf[j];
}

// T with local = T global for the six end displacements.
inline void turning(const TBar& bar, Quad t[7][7]) {
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) t[i][j] = i == j ? 1 : 0;
  if (bar.angbar == 0) return;
  const Quad c = bar.cosang, s = bar.senang;
  for (const int j : {1, 4}) {
    t[j][j] = c, t[j][j + 1] = s;
    t[j + 1][j] = -s, t[j + 1][j + 1] = c;
  }
}

inline int endEquation(const TBar& bar, int k) {
  return k <= 3 ? 3 * bar.noi - 3 + k : 3 * bar.nof - 6 + k;
}

inline Solution solve(const Model& m) {
  Solution out;
  const int nn = m.nnos(), nb = m.nbarras(), nc = m.ncarg(), neq = 3 * nn;
  out.neq = neq, out.nbarras = nb, out.ncarg = nc;
  std::vector<char> held(neq + 1, 0);
  std::vector<Quad> prescribed(neq + 1, 0);
  for (int n = 1; n <= nn; ++n) {
    const Restraints r = restraintsOf(m.nos[n].vinc, m.nos[n].angvinc);
    if (r.dx) held[3 * n - 2] = 1, prescribed[3 * n - 2] = m.nos[n].recdx;
    if (r.dy) held[3 * n - 1] = 1, prescribed[3 * n - 1] = m.nos[n].recdy;
    if (r.rz) held[3 * n] = 1, prescribed[3 * n] = m.nos[n].recrz;
  }
  std::vector<std::vector<Quad>> K(neq + 1, std::vector<Quad>(neq + 1, 0));
  std::vector<std::vector<Quad>> F(nc + 1, std::vector<Quad>(neq + 1, 0));
  auto localLoads = [&](int b, int c, Quad fe[7]) {
    const TBar& bar = m.barras[b];
    const BarData d = barData(m, b);
    ElemVector f{};
    ElementLoads(f, bar.tipel, d.L, bar.senang, bar.cosang, m.barLoad(b, c), c == m.cargpp, d.w);
    for (int k = 0; k < 7; ++k) fe[k] = f[k];
  };
  for (int b = 1; b <= nb; ++b) {
    const TBar& bar = m.barras[b];
    Quad k[7][7], t[7][7];
    localStiffness(m, b, k);
    turning(bar, t);
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j) {
        Quad v = 0;
        for (int p = 1; p <= 6; ++p)
          for (int q = 1; q <= 6; ++q) v += t[p][i] * k[p][q] * t[q][j];
        K[endEquation(bar, i)][endEquation(bar, j)] += v;
      }
    for (int c = 1; c <= nc; ++c) {
      Quad fe[7];
      localLoads(b, c, fe);
      for (int i = 1; i <= 6; ++i) {
        Quad v = 0;
        for (int p = 1; p <= 6; ++p) v += t[p][i] * fe[p];
        F[c][endEquation(bar, i)] += v;
      }
    }
  }
  for (int c = 1; c <= nc; ++c)
    for (int n = 1; n <= nn; ++n) {
      const TCargNo p = m.nodalLoad(n, c);
      F[c][3 * n - 2] += p.px, F[c][3 * n - 1] += p.py, F[c][3 * n] += p.mz;
    }
  // Free equations that no bar holds (the rotation of a node that only
  // released ends meet) stay at 0, and must carry no load.
  Quad largest = 0;
  for (int i = 1; i <= neq; ++i)
    for (int j = 1; j <= neq; ++j) largest = std::max(largest, absq(K[i][j]));
  std::vector<int> unknown;
  for (int e = 1; e <= neq; ++e) {
    if (held[e]) continue;
    bool any = false;
    for (int j = 1; j <= neq; ++j) any = any || K[e][j] != 0;
    if (any) {
      unknown.push_back(e);
      continue;
    }
    for (int c = 1; c <= nc; ++c)
      if (F[c][e] != 0) return out;
  }
  const int n = static_cast<int>(unknown.size());
  std::vector<std::vector<Quad>> A(n, std::vector<Quad>(n + nc, 0));
  for (int i = 0; i < n; ++i) {
    const int e = unknown[i];
    for (int j = 0; j < n; ++j) A[i][j] = K[e][unknown[j]];
    for (int c = 1; c <= nc; ++c) {
      Quad f = F[c][e];
      for (int d = 1; d <= neq; ++d)
        if (held[d]) f -= K[e][d] * prescribed[d];
      A[i][n + c - 1] = f;
    }
  }
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int i = col + 1; i < n; ++i)
      if (absq(A[i][col]) > absq(A[pivot][col])) pivot = i;
    // A mechanism leaves a pivot of round-off, some 1e-34 of the matrix.
    if (!(absq(A[pivot][col]) > 1e-26 * largest)) return out;
    std::swap(A[pivot], A[col]);
    for (int i = col + 1; i < n; ++i) {
      const Quad f = A[i][col] / A[col][col];
      if (f == 0) continue;
      for (int j = col; j < n + nc; ++j) A[i][j] -= f * A[col][j];
    }
  }
  out.u.assign(nc, std::vector<Quad>(neq + 1, 0));
  for (int c = 1; c <= nc; ++c) {
    std::vector<Quad>& u = out.u[c - 1];
    for (int e = 1; e <= neq; ++e)
      if (held[e]) u[e] = prescribed[e];
    for (int i = n - 1; i >= 0; --i) {
      Quad s = A[i][n + c - 1];
      for (int j = i + 1; j < n; ++j) s -= A[i][j] * u[unknown[j]];
      u[unknown[i]] = s / A[i][i];
    }
  }
  out.esf.assign(nc, std::vector<Quad>(6 * nb, 0));
  out.reac.assign(nc, std::vector<Quad>(neq + 1, 0));
  for (int c = 1; c <= nc; ++c) {
    for (int b = 1; b <= nb; ++b) {
      const TBar& bar = m.barras[b];
      Quad k[7][7], t[7][7], fe[7], d[7] = {}, S[7] = {};
      localStiffness(m, b, k);
      turning(bar, t);
      localLoads(b, c, fe);
      for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) d[i] += t[i][j] * out.u[c - 1][endEquation(bar, j)];
      for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 6; ++j) S[i] += k[i][j] * d[j];
        S[i] -= fe[i];
      }
      static constexpr int kSign[7] = {0, -1, 1, -1, 1, -1, 1};
      for (int i = 1; i <= 6; ++i) out.esf[c - 1][(b - 1) * 6 + i - 1] = kSign[i] * S[i];
      for (int i = 1; i <= 6; ++i) {
        Quad g = 0;
        for (int p = 1; p <= 6; ++p) g += t[p][i] * S[p];
        out.reac[c - 1][endEquation(bar, i)] += g;
      }
    }
    for (int nd = 1; nd <= nn; ++nd) {
      const TCargNo p = m.nodalLoad(nd, c);
      out.reac[c - 1][3 * nd - 2] -= p.px;
      out.reac[c - 1][3 * nd - 1] -= p.py;
      out.reac[c - 1][3 * nd] -= p.mz;
    }
    for (int e = 1; e <= neq; ++e)
      if (!held[e]) out.reac[c - 1][e] = 0;
  }
  out.solvable = true;
  return out;
}

}  // namespace framelab::exact

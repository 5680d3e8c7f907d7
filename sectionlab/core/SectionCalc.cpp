#include "sectionlab/core/SectionCalc.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/FloatChecks.h"
#include "platform/core/Numbers.h"

namespace sectionlab {
namespace {

void refusaContagem(int count, int limite, const QString& oque) {
  if (count > limite)
    throw plat::Error(
        QStringLiteral("O número de %1 não pode passar de %2.").arg(oque).arg(limite));
}

int leSlot(const QString& texto, int limite, const QString& oque) {
  const int slot = plat::StrToInt(texto);
  if (slot < 1 || slot > limite)
    throw plat::Error(
        QStringLiteral("%1 %2 fora do intervalo de 1 a %3.").arg(oque).arg(slot).arg(limite));
  return slot;
}

double num(const Celula& celula, int col, int row) {
  return plat::StrToFloat(celula(col, row));
}

}  // namespace

Tipo tipoDoCodigo(const QString& codigo) {
  if (codigo == QLatin1String("r")) return Tipo::Reto;
  if (codigo == QLatin1String("c")) return Tipo::Arco;
  return Tipo::Outro;
}

Local localDoCodigo(const QString& codigo) {
  if (codigo == QLatin1String("e")) return Local::Externo;
  if (codigo == QLatin1String("i")) return Local::Furo;
  return Local::Outro;
}

void lePontos(const Celula& celula, int n, Secao& secao) {
  refusaContagem(n, kLinhasPontos, QStringLiteral("pontos"));
  secao.npontos = n;
  for (int r = 1; r <= n; ++r) {
    Ponto& pt = secao.p[leSlot(celula(0, r), kSlotsPontos, QStringLiteral("Ponto"))];
    pt.x = num(celula, 1, r);
    pt.y = num(celula, 2, r);
    pt.ox = num(celula, 3, r);
    pt.oy = num(celula, 4, r);
    pt.tipo = tipoDoCodigo(celula(5, r));
    pt.local = localDoCodigo(celula(6, r));
  }
}

double varredura(double u1, double w1, double u2, double w2) {
  // The two-argument form keeps the sweep's direction when the dot product of
  // a typed quarter arc comes out a hair below zero.
  return std::atan2(u1 * w2 - u2 * w1, u1 * u2 + w1 * w2);
}

XY gira(double px, double py, double cx, double cy, double a) {
  const double u = px - cx, w = py - cy;
  return {cx + u * std::cos(a) - w * std::sin(a), cy + w * std::cos(a) + u * std::sin(a)};
}

std::array<XY, kDivisoesArco + 1> pontosDoArco(const Ponto& a, const Ponto& b) {
  const double t = varredura(a.x - a.ox, a.y - a.oy, b.x - a.ox, b.y - a.oy);
  std::array<XY, kDivisoesArco + 1> pontos;
  pontos[0] = {a.x, a.y};
  for (int k = 1; k <= kDivisoesArco; ++k)
    pontos[k] = gira(a.x, a.y, a.ox, a.oy, k * t / kDivisoesArco);
  return pontos;
}

Propriedades calculaPropriedades(const Secao& s) {
  // Green's theorem turns each area integral into a boundary integral; the
  // accumulators hold, in global axes:
  //   A = ∮ x dy = ∬ dA           Sx = ∮ x² dy = 2 ∬ x dA
  //   Sy = -∮ y² dx = 2 ∬ y dA     Jyy = -⅓ ∮ y³ dx = ∬ y² dA
  //   Jxx = ⅓ ∮ x³ dy = ∬ x² dA    Jxy = ½ ∮ x² y dy = ∬ x y dA
  // Straight segments and circular arcs are integrated exactly.
  //
  // The sums are taken about the middle of the points' bounding box, not the
  // global origin: a section drawn in site coordinates or in millimetres far
  // from a corner otherwise sums squares and cubes of its distance from the
  // origin and loses the digits of its own second moments when they are
  // moved to the centroid (a 300 x 2000 rectangle at (1e6, 1e6) showed Iz as
  // 4500166912 for 4500000000).
  double refx = 0, refy = 0;
  if (s.npontos >= 1) {
    double xmin = s.p[1].x, xmax = xmin, ymin = s.p[1].y, ymax = ymin;
    for (int i = 2; i <= s.npontos; ++i) {
      xmin = std::min(xmin, s.p[i].x);
      xmax = std::max(xmax, s.p[i].x);
      ymin = std::min(ymin, s.p[i].y);
      ymax = std::max(ymax, s.p[i].y);
    }
    refx = xmin / 2 + xmax / 2;
    refy = ymin / 2 + ymax / 2;
  }
  double A = 0, Sx = 0, Sy = 0, Jyy = 0, Jxx = 0, Jxy = 0;
  for (int i = 1; i <= s.npontos; ++i) {
    const Ponto& p1 = s.p[i];
    const Ponto& p2 = s.p[s.proximo(i)];
    const double x1 = p1.x - refx, y1 = p1.y - refy, x2 = p2.x - refx, y2 = p2.y - refy;
    if (s.reto(i)) {
      const double dx = x2 - x1, dy = y2 - y1;
      A += (x1 + x2) * dy / 2;
      Sx += (x1 * x1 + x1 * x2 + x2 * x2) * dy / 3;
      Sy -= (y1 * y1 + y1 * y2 + y2 * y2) * dx / 3;
      Jyy -= (y1 + y2) * (y1 * y1 + y2 * y2) * dx / 12;
      Jxx += (x1 + x2) * (x1 * x1 + x2 * x2) * dy / 12;
      Jxy += ((y1 + y2) * (x1 + x2) * (x1 + x2) / 2 + x1 * x1 * y1 + x2 * x2 * y2) * dy / 12;
    } else {
      // Along x = cx + R cos φ, y = cy + R sin φ over the sweep t.
      const double cx = p1.ox - refx, cy = p1.oy - refy;
      // The radius vectors from the typed coordinates, not the shifted ones,
      // whose rounding would bend them off the circle.
      const double u1 = p1.x - p1.ox, w1 = p1.y - p1.oy, u2 = p2.x - p1.ox, w2 = p2.y - p1.oy;
      const double R2 = u1 * u1 + w1 * w1;
      const double t = varredura(u1, w1, u2, w2);
      const double dw = w2 - w1, du = u2 - u1;
      const double duw = u2 * w2 - u1 * w1;
      const double dw2 = w2 * w2 - w1 * w1;
      const double dw3 = w2 * w2 * w2 - w1 * w1 * w1;
      const double du3 = u2 * u2 * u2 - u1 * u1 * u1;
      const double du4 = u2 * u2 * u2 * u2 - u1 * u1 * u1 * u1;
      const double duw3 = u2 * w2 * w2 * w2 - u1 * w1 * w1 * w1;
      const double du3w = u2 * u2 * u2 * w2 - u1 * u1 * u1 * w1;
      A += dw * cx + t * R2 / 2 + duw / 2;
      Sx += dw * cx * cx + (t * R2 + duw) * cx + dw * R2 - dw3 / 3;
      Sy += -du * cy * cy + (t * R2 - duw) * cy - du * R2 + du3 / 3;
      Jyy += (-du * cy * cy * cy + 3 * cy * cy * (t * R2 - duw) / 2 +
              3 * cy * (-du * R2 + du3 / 3) + (t * R2 * R2 - duw * R2 - 2 * duw3 / 3) * 3 / 8) /
             3;
      Jxx += (dw * cx * cx * cx + 3 * cx * cx * (t * R2 + duw) / 2 + 3 * cx * (dw * R2 - dw3 / 3) +
              (t * R2 * R2 + duw * R2 + 2 * du3w / 3) * 3 / 8) /
             3;
      Jxy += dw * cy * cx * cx / 2 + dw2 * cx * cx / 4 + (t * R2 + duw) * cx * cy / 2 -
             du3 * cx / 3 + (dw * R2 - dw3 / 3) * cy / 2 - du4 / 8;
    }
  }
  Propriedades pr;
  pr.A = A;
  const double xc = plat::checkedDiv(0.5 * Sx, A);  // from the reference point
  const double yc = plat::checkedDiv(0.5 * Sy, A);
  pr.xc = xc + refx;
  pr.yc = yc + refy;
  pr.Iy = plat::checkedResult(Jyy - A * yc * yc);
  pr.Iz = plat::checkedResult(Jxx - A * xc * xc);
  pr.Iyz = plat::checkedResult(Jxy - A * xc * yc);
  if (std::fabs(pr.Iyz) < 0.00001) pr.Iyz = 0;
  return pr;
}

Momentos leMomentos(const Celula& celula, int count) {
  refusaContagem(count, kSlotsMomentos, QStringLiteral("momentos"));
  Momentos m{};
  for (int r = 1; r <= count; ++r) {
    Momento& mo = m[leSlot(celula(0, r), kSlotsMomentos, QStringLiteral("Momento"))];
    mo.M = num(celula, 1, r);
    mo.ang = num(celula, 2, r);
  }
  return m;
}

Forcas leForcas(const Celula& celula, int count) {
  refusaContagem(count, kLinhasForcas, QStringLiteral("forças"));
  Forcas f{};
  for (int r = 1; r <= count; ++r) {
    Forca& fo = f[leSlot(celula(0, r), kSlotsForcas, QStringLiteral("Força"))];
    fo.N = num(celula, 1, r);
    fo.x = num(celula, 2, r);
    fo.y = num(celula, 3, r);
  }
  return f;
}

Esforcos somaMomentos(const Momentos& momentos, int count) {
  Esforcos e;
  for (int k = 1; k <= count && k <= kSlotsMomentos; ++k) {
    // The vector's angle is clockwise from +X; the section's y axis points
    // along -X, so a vector at 180 degrees is a pure positive My.
    const double a = M_PI - M_PI * momentos[k].ang / 180;
    e.My += momentos[k].M * std::cos(a);
    e.Mz += momentos[k].M * std::sin(a);
  }
  return e;
}

void somaForcas(Esforcos& e, const Forcas& forcas, int count, const Propriedades& pr) {
  e.Ntot = 0;
  for (int k = 1; k <= count && k <= kSlotsForcas; ++k) {
    e.My += (pr.yc - forcas[k].y) * forcas[k].N;
    e.Mz += (pr.xc - forcas[k].x) * forcas[k].N;
    e.Ntot += forcas[k].N;
  }
  for (double* v : {&e.My, &e.Mz, &e.Ntot})
    if (std::fabs(*v) < 1e-8) *v = 0;
}

Tensoes calculaTensoes(const Esforcos& e, const Propriedades& pr, const Secao& s) {
  plat::FloatFlagScope flags;
  Tensoes t;
  const double D = pr.Iy * pr.Iz - pr.Iyz * pr.Iyz;
  t.coefz = plat::checkedDiv(e.My * pr.Iz - e.Mz * pr.Iyz, D);
  t.coefy = plat::checkedDiv(e.Mz * pr.Iy - e.My * pr.Iyz, D);
  t.z0 = std::fabs(t.coefz) < 1e-8 ? -e.Ntot * 1e9 : -e.Ntot / (pr.A * t.coefz);
  t.y0 = std::fabs(t.coefy) < 1e-8 ? -e.Ntot * 1e9 : -e.Ntot / (pr.A * t.coefy);
  t.beta = t.coefy == 0 ? M_PI / 2 : std::atan(-t.coefz / t.coefy);
  const int n = std::max(s.npontos, 0);
  t.tensao.assign(n + 1, 0.0);
  for (int k = 1; k <= n; ++k)
    t.tensao[k] = t.coefy * (pr.xc - s.p[k].x) + t.coefz * (pr.yc - s.p[k].y) + e.Ntot / pr.A;
  if (n >= 1) {
    // On ties the last point wins.
    t.maxima = t.minima = t.tensao[1];
    for (int k = 1; k <= n; ++k) {
      if (t.tensao[k] >= t.maxima) {
        t.maxima = t.tensao[k];
        t.pontomax = k;
      }
      if (t.tensao[k] <= t.minima) {
        t.minima = t.tensao[k];
        t.pontomin = k;
      }
    }
  }
  flags.check();
  return t;
}

Antipolo antipolo(const Propriedades& pr, double yP, double zP, double yQ, double zQ) {
  const double D = pr.Iy * pr.Iz - pr.Iyz * pr.Iyz;
  const double aP = zP * pr.Iz - yP * pr.Iyz, bP = yP * pr.Iy - zP * pr.Iyz;
  const double aQ = zQ * pr.Iz - yQ * pr.Iyz, bQ = yQ * pr.Iy - zQ * pr.Iyz;
  const double den = (bP * aQ - bQ * aP) * pr.A;
  return {plat::checkedDiv((aP - aQ) * D, den), plat::checkedDiv((bQ - bP) * D, den)};
}

}  // namespace sectionlab

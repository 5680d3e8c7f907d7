#include "sectionlab/core/SectionCalc.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

namespace {

// Area and moments of the circular segment of unit radius between a chord
// and its arc of half-angle a (0 < a <= pi/2), in the chord's own axes: u
// along the chord from its middle, s across it towards the arc.
struct SegmentoCircular {
  double A = 0;    // area
  double Qs = 0;   // first moment, the integral of s
  double Iss = 0;  // integral of s²
  double Iuu = 0;  // integral of u²
};

// The closed forms cancel all but a few of their digits on a flat arc (their
// terms are of order a, the results of order a³ to a⁷), so up to a = 1
// their Taylor series in a are summed instead, with every term that counts
// in a double.
SegmentoCircular segmentoCircular(double a) {
  if (a > 1) {
    return {a - std::sin(2 * a) / 2, -a * std::cos(a) + 3 * std::sin(a) / 4 + std::sin(3 * a) / 12,
            a * std::cos(2 * a) / 2 + 3 * a / 4 - 7 * std::sin(2 * a) / 12 - std::sin(4 * a) / 48,
            a / 4 - std::sin(2 * a) / 6 + std::sin(4 * a) / 48};
  }
  // Coefficients of a^k for odd k from 3 (A), 5 (Qs, Iuu) and 7 (Iss) to
  // 39, as the exact series gives them; at a = 1 the terms left out fall
  // below 1e-24 of the sum.
  static constexpr double cA[] = {2.0 / 3.0,
                                  -2.0 / 15.0,
                                  4.0 / 315.0,
                                  -2.0 / 2835.0,
                                  4.0 / 155925.0,
                                  -4.0 / 6081075.0,
                                  8.0 / 638512875.0,
                                  -2.0 / 10854718875.0,
                                  4.0 / 1856156927625.0,
                                  -4.0 / 194896477400625.0,
                                  8.0 / 49308808782358125.0,
                                  -4.0 / 3698160658676859375.0,
                                  8.0 / 1298054391195577640625.0,
                                  -8.0 / 263505041412702261046875.0,
                                  16.0 / 122529844256906551386796875.0,
                                  -2.0 / 4043484860477916195764296875.0,
                                  4.0 / 2405873491984360136479756640625.0,
                                  -4.0 / 801155872830791925447758961328125.0,
                                  8.0 / 593656501767616816756789390344140625.0};
  static constexpr double cQs[] = {
      2.0 / 15.0,
      -11.0 / 315.0,
      17.0 / 3780.0,
      -461.0 / 1247400.0,
      8303.0 / 389188800.0,
      -24911.0 / 27243216000.0,
      168151.0 / 5557616064000.0,
      -1513361.0 / 1900704693888000.0,
      7913.0 / 463788509184000.0,
      -98065811.0 / 323150209236062208000.0,
      2206480753.0 / 484725313854093312000000.0,
      -6619442261.0 / 113425723441857835008000000.0,
      357449882107.0 / 552610124608731372158976000000.0,
      -8227746647.0 / 1314392367995192266260480000000.0,
      1206393352117.0 / 22612806298989287748745297920000000.0,
      -664747357289.0 / 1647504458926362393122871705600000000.0,
      2345228676515609.0 / 860234568201646565394748723848806400000000.0,
      -2345228676515611.0 / 141651958897204467768335289860436787200000000.0};
  static constexpr double cIss[] = {4.0 / 105.0,
                                    -4.0 / 315.0,
                                    4.0 / 1925.0,
                                    -64.0 / 289575.0,
                                    1208.0 / 70945875.0,
                                    -404.0 / 402026625.0,
                                    29116.0 / 618718975875.0,
                                    -12944.0 / 7218388051875.0,
                                    6904.0 / 121750145141625.0,
                                    -372824.0 / 246544043911790625.0,
                                    4971016.0 / 144228265688397515625.0,
                                    -736448.0 / 1084382886472025765625.0,
                                    477218512.0 / 40843281418968850462265625.0,
                                    -79536428.0 / 449276095608657355084921875.0,
                                    212097148.0 / 89106425629050375425176171875.0,
                                    -7635497392.0 / 267051957610263975149252987109375.0,
                                    6787108808.0 / 21987277843245067287288495938671875.0};
  static constexpr double cIuu[] = {2.0 / 15.0,
                                    -4.0 / 63.0,
                                    2.0 / 135.0,
                                    -68.0 / 31185.0,
                                    124.0 / 552825.0,
                                    -8.0 / 467775.0,
                                    10922.0 / 10854718875.0,
                                    -1028.0 / 21837140325.0,
                                    292.0 / 162820783125.0,
                                    -10168.0 / 179304759208575.0,
                                    243148.0 / 160789593855515625.0,
                                    -1928.0 / 55938564585028125.0,
                                    178956968.0 / 263505041412702261046875.0,
                                    -9873488.0 / 845033408668321044046875.0,
                                    99962.0 / 564653660170076273671875.0,
                                    -67372036.0 / 28304394023345413370350078125.0,
                                    22906492244.0 / 801155872830791925447758961328125.0,
                                    -63656.0 / 206217727884373725983979140625.0};
  auto soma = [a](const auto& c, int primeiro) {
    // Horner's rule in a², smallest terms first.
    const double a2 = a * a;
    double v = 0;
    for (int k = static_cast<int>(std::size(c)) - 1; k >= 0; --k) v = v * a2 + c[k];
    return v * std::pow(a, primeiro);
  };
  return {soma(cA, 3), soma(cQs, 5), soma(cIss, 7), soma(cIuu, 5)};
}

}  // namespace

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
  auto reta = [&](double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    A += (x1 + x2) * dy / 2;
    Sx += (x1 * x1 + x1 * x2 + x2 * x2) * dy / 3;
    Sy -= (y1 * y1 + y1 * y2 + y2 * y2) * dx / 3;
    Jyy -= (y1 + y2) * (y1 * y1 + y2 * y2) * dx / 12;
    Jxx += (x1 + x2) * (x1 * x1 + x2 * x2) * dy / 12;
    Jxy += ((y1 + y2) * (x1 + x2) * (x1 + x2) / 2 + x1 * x1 * y1 + x2 * x2 * y2) * dy / 12;
  };
  for (int i = 1; i <= s.npontos; ++i) {
    const Ponto& p1 = s.p[i];
    const Ponto& p2 = s.p[s.proximo(i)];
    const double x1 = p1.x - refx, y1 = p1.y - refy, x2 = p2.x - refx, y2 = p2.y - refy;
    reta(x1, y1, x2, y2);
    if (s.reto(i)) continue;
    // An arc is its chord and the circular segment between the chord and the
    // arc, the segment counted with the sign of the sweep. Integrated about
    // the arc's centre, a flat arc (a centre far from the section) summed
    // powers of the radius that cancelled to the last digits shown: an edge
    // of radius 250001 bulging 2 off a 300 x 2000 rectangle gave Iz
    // 4560378116 for 4560374160.
    // The radius vectors from the typed coordinates, not the shifted ones,
    // whose rounding would bend them off the circle.
    const double u1 = p1.x - p1.ox, w1 = p1.y - p1.oy, u2 = p2.x - p1.ox, w2 = p2.y - p1.oy;
    const double R2 = u1 * u1 + w1 * w1;
    const double t = varredura(u1, w1, u2, w2);
    const double corda = std::hypot(x2 - x1, y2 - y1);
    if (t == 0 || corda == 0) continue;
    const SegmentoCircular g = segmentoCircular(std::fabs(t) / 2);
    const double sinal = t > 0 ? 1 : -1;
    const double area = sinal * g.A * R2, Qs = sinal * g.Qs * R2 * std::sqrt(R2);
    const double Iss = sinal * g.Iss * R2 * R2, Iuu = sinal * g.Iuu * R2 * R2;
    // Along the chord, and across it towards the arc: an arc swept
    // counter-clockwise bulges to the right of its chord.
    const double ux = (x2 - x1) / corda, uy = (y2 - y1) / corda;
    const double vx = sinal * uy, vy = -sinal * ux;
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    A += area;
    Sx += 2 * (area * mx + Qs * vx);
    Sy += 2 * (area * my + Qs * vy);
    Jxx += area * mx * mx + 2 * mx * Qs * vx + Iuu * ux * ux + Iss * vx * vx;
    Jyy += area * my * my + 2 * my * Qs * vy + Iuu * uy * uy + Iss * vy * vy;
    Jxy += area * mx * my + Qs * (mx * vy + my * vx) + Iuu * ux * uy + Iss * vx * vy;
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
  // The product of a symmetric section is round-off of the second moments,
  // so it is cleared against their size, not against a fixed 0.00001: in
  // metres an angle's real product is about 1e-6 and was cleared with it,
  // turning its neutral line and its stresses.
  if (std::fabs(pr.Iyz) <= 1e-11 * std::max(std::fabs(pr.Iy), std::fabs(pr.Iz))) pr.Iyz = 0;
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

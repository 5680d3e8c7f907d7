#pragma once

// Sections whose central core has once been listed or drawn wrong: a circle
// typed with a code other than "c", a contour of many arcs bridged at inward
// corners, a channel with round flange tips, a point typed twice where an
// arc begins, and a polygon of more corners than the core grid once had rows.

#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "Fixtures.h"

namespace sectionlab::testing {

// Rows of the point table without their slot: x, y, ox, oy, tipo, local.
using Linhas = std::vector<QStringList>;

inline QString exato(double v) {
  return QString::number(v, 'g', 17);
}

// Circle of radius 2 about (5, 5) as four quarter arcs with the given code.
inline Linhas linhasDoCirculoCom(const QString& codigo) {
  return {{"7", "5", "5", "5", codigo, "e"},
          {"5", "7", "5", "5", codigo, "e"},
          {"3", "5", "5", "5", codigo, "e"},
          {"5", "3", "5", "5", codigo, "e"}};
}
inline Secao circuloCom(const QString& codigo) {
  return secao(linhasDoCirculoCom(codigo));
}

// Twelve arcs that bulge outward between points 30 degrees apart on the
// circle of radius 10 about (12, 12), meeting at inward corners. Each arc's
// centre lies inward of its chord by a hair more than half the chord, so
// that it sweeps just under a quarter circle and never reads as a quarter
// the other way round.
inline constexpr int kRecortes = 12;
inline constexpr double kRecorteCentro = 12, kRecorteRaio = 10;
inline Linhas linhasDoRecortado() {
  Linhas linhas;
  for (int k = 0; k < kRecortes; ++k) {
    const double a = 2 * M_PI * k / kRecortes, b = 2 * M_PI * (k + 1) / kRecortes;
    const double x = kRecorteCentro + kRecorteRaio * std::cos(a);
    const double y = kRecorteCentro + kRecorteRaio * std::sin(a);
    const double corda = 2 * kRecorteRaio * std::sin(M_PI / kRecortes);
    const double meio = (a + b) / 2;
    const double d = kRecorteRaio * std::cos(M_PI / kRecortes) - 1.0001 * corda / 2;
    linhas.push_back({exato(x), exato(y), exato(kRecorteCentro + d * std::cos(meio)),
                      exato(kRecorteCentro + d * std::sin(meio)), "c", "e"});
  }
  return linhas;
}
inline Secao recortado() {
  return secao(linhasDoRecortado());
}

// Channel 6 x 5.5 with a 4 x 4 recess from the top, whose flanges end in
// semicircles of radius 0.5 about (5.5, 5) and (0.5, 5).
inline Linhas linhasDoCanalComPontasRedondas() {
  return {{"0", "0", "0", "0", "r", "e"},       {"6", "0", "0", "0", "r", "e"},
          {"6", "5", "5.5", "5", "c", "e"},     {"5.5", "5.5", "5.5", "5", "c", "e"},
          {"5", "5", "0", "0", "r", "e"},       {"5", "1", "0", "0", "r", "e"},
          {"1", "1", "0", "0", "r", "e"},       {"1", "5", "0.5", "5", "c", "e"},
          {"0.5", "5.5", "0.5", "5", "c", "e"}, {"0", "5", "0", "0", "r", "e"}};
}
inline Secao canalComPontasRedondas() {
  return secao(linhasDoCanalComPontasRedondas());
}

// A 4 x 4 square whose right side is a semicircle of radius 2 about (4, 2),
// with its corner (4, 0) typed once or twice, the second time starting the
// arc.
inline Linhas linhasDoQuadradoComMeiaLua(bool cantoRepetido) {
  Linhas linhas = {{"0", "0", "0", "0", "r", "e"}};
  if (cantoRepetido) linhas.push_back({"4", "0", "0", "0", "r", "e"});
  linhas.push_back({"4", "0", "4", "2", "c", "e"});
  linhas.push_back({"6", "2", "4", "2", "c", "e"});
  linhas.push_back({"4", "4", "0", "0", "r", "e"});
  linhas.push_back({"0", "4", "0", "0", "r", "e"});
  return linhas;
}
inline Secao quadradoComMeiaLua(bool cantoRepetido) {
  return secao(linhasDoQuadradoComMeiaLua(cantoRepetido));
}

// Regular polygon of n corners on the circle of radius r about (c, c),
// counter-clockwise from the angle 0.
inline Linhas linhasDoPoligonoRegular(int n, double c, double r) {
  std::vector<std::pair<double, double>> cantos;
  for (int k = 0; k < n; ++k)
    cantos.push_back({c + r * std::cos(2 * M_PI * k / n), c + r * std::sin(2 * M_PI * k / n)});
  Linhas linhas;
  for (auto [x, y] : cantos) linhas.push_back({exato(x), exato(y), "0", "0", "r", "e"});
  return linhas;
}
inline Secao poligonoRegular(int n, double c, double r) {
  return secao(linhasDoPoligonoRegular(n, c, r));
}

// Area, centroid and second moments of a section computed apart from the
// boundary integrals, as the sum of its parts about their own centroids.
struct Parte {
  double A, x, y, Ix, Iy;  // Ix about the part's horizontal axis, Iy its vertical
};
inline Propriedades somaDasPartes(const std::vector<Parte>& partes) {
  Propriedades pr;
  for (const Parte& p : partes) {
    pr.A += p.A;
    pr.xc += p.A * p.x;
    pr.yc += p.A * p.y;
  }
  pr.xc /= pr.A;
  pr.yc /= pr.A;
  for (const Parte& p : partes) {
    pr.Iy += p.Ix + p.A * (p.y - pr.yc) * (p.y - pr.yc);
    pr.Iz += p.Iy + p.A * (p.x - pr.xc) * (p.x - pr.xc);
  }
  return pr;
}
inline Parte retanguloDe(double x0, double y0, double b, double h) {
  return {b * h, x0 + b / 2, y0 + h / 2, b * h * h * h / 12, h * b * b * b / 12};
}
// Half disc of radius r over the diameter from (cx - r, cy) to (cx + r, cy),
// on its upper side; or, with `direita`, over the vertical diameter through
// (cx, cy), on its right.
inline Parte meioDiscoDe(double cx, double cy, double r, bool direita = false) {
  const double A = M_PI * r * r / 2, e = 4 * r / (3 * M_PI);
  const double noDiametro = M_PI * r * r * r * r / 8;  // about the diameter
  const double atraves = noDiametro - A * e * e;       // about the parallel centroidal axis
  if (direita) return {A, cx + e, cy, noDiametro, atraves};
  return {A, cx, cy + e, atraves, noDiametro};
}

// Antipole of a line parallel to an axis of a section symmetric about the
// other: at k²/distance on the other side of the centroid.
inline double antipoloDaReta(double I, double A, double distancia) {
  return -I / A / distancia;
}

}  // namespace sectionlab::testing

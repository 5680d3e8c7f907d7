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

inline QString exato(double v) {
  return QString::number(v, 'g', 17);
}

// Circle of radius 2 about (5, 5) as four quarter arcs with the given code.
inline Secao circuloCom(const QString& codigo) {
  return secao({{"7", "5", "5", "5", codigo, "e"},
                {"5", "7", "5", "5", codigo, "e"},
                {"3", "5", "5", "5", codigo, "e"},
                {"5", "3", "5", "5", codigo, "e"}});
}

// Twelve arcs that bulge outward between points 30 degrees apart on the
// circle of radius 10 about (12, 12), meeting at inward corners. Each arc's
// centre lies inward of its chord by a hair more than half the chord, so
// that it sweeps just under a quarter circle and never reads as a quarter
// the other way round.
inline constexpr int kRecortes = 12;
inline constexpr double kRecorteCentro = 12, kRecorteRaio = 10;
inline Secao recortado() {
  std::vector<QStringList> linhas;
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
  return secao(linhas);
}

// Channel 6 x 5.5 with a 4 x 4 recess from the top, whose flanges end in
// semicircles of radius 0.5 about (5.5, 5) and (0.5, 5).
inline Secao canalComPontasRedondas() {
  return secao({{"0", "0", "0", "0", "r", "e"},
                {"6", "0", "0", "0", "r", "e"},
                {"6", "5", "5.5", "5", "c", "e"},
                {"5.5", "5.5", "5.5", "5", "c", "e"},
                {"5", "5", "0", "0", "r", "e"},
                {"5", "1", "0", "0", "r", "e"},
                {"1", "1", "0", "0", "r", "e"},
                {"1", "5", "0.5", "5", "c", "e"},
                {"0.5", "5.5", "0.5", "5", "c", "e"},
                {"0", "5", "0", "0", "r", "e"}});
}

// A 4 x 4 square whose right side is a semicircle of radius 2 about (4, 2),
// with its corner (4, 0) typed once or twice, the second time starting the
// arc.
inline Secao quadradoComMeiaLua(bool cantoRepetido) {
  std::vector<QStringList> linhas = {{"0", "0", "0", "0", "r", "e"}};
  if (cantoRepetido) linhas.push_back({"4", "0", "0", "0", "r", "e"});
  linhas.push_back({"4", "0", "4", "2", "c", "e"});
  linhas.push_back({"6", "2", "4", "2", "c", "e"});
  linhas.push_back({"4", "4", "0", "0", "r", "e"});
  linhas.push_back({"0", "4", "0", "0", "r", "e"});
  return secao(linhas);
}

// Regular polygon of n corners on the circle of radius r about (c, c),
// counter-clockwise from the angle 0.
inline Secao poligonoRegular(int n, double c, double r) {
  std::vector<std::pair<double, double>> cantos;
  for (int k = 0; k < n; ++k)
    cantos.push_back({c + r * std::cos(2 * M_PI * k / n), c + r * std::sin(2 * M_PI * k / n)});
  std::vector<QStringList> linhas;
  for (auto [x, y] : cantos) linhas.push_back({exato(x), exato(y), "0", "0", "r", "e"});
  return secao(linhas);
}

}  // namespace sectionlab::testing

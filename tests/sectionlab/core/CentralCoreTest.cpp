// Guards the arithmetic of the central core, without a window or a canvas:
// which tangent line every outer segment yields (its own edge, a bridge over a
// concave corner, the chords of a convex arc), the antipoles they give, and
// the sections whose walk stops on a tangent line through the centroid. Each
// vertex is checked against what it solves: a force placed there leaves its
// tangent line unstressed and the rest of the section in tension.

#include <gtest/gtest.h>

#include <cmath>

#include "Fixtures.h"
#include "platform/core/Errors.h"
#include "sectionlab/core/CentralCore.h"
#include "sectionlab/core/SectionCalc.h"

namespace sectionlab {
namespace {

using namespace sectionlab::testing;

using CentralCore = ComPonto;

Nucleo nucleoDe(const Secao& s) {
  Nucleo n;
  calculaNucleo(s, calculaPropriedades(s), n);
  return n;
}

// The rows of the core grid: number, z and y of each entry, a convex arc
// showing zeros.
QStringList linhas(const Nucleo& n) {
  QStringList out;
  int t = 0;
  for (const EntradaNucleo& e : n.entradas)
    out << QStringLiteral("%1 %2 %3")
               .arg(++t)
               .arg(f3(e.vertice() ? e.ez : 0.0))
               .arg(f3(e.vertice() ? e.ey : 0.0));
  return out;
}

QList<int> segmentos(const Nucleo& n) {
  QList<int> out;
  for (const EntradaNucleo& e : n.entradas) out << e.segmento;
  return out;
}

// The stresses of a normal force of 1 at a core vertex.
Tensoes tensoesDaForcaEm(const Secao& s, const EntradaNucleo& v) {
  const Propriedades pr = calculaPropriedades(s);
  return calculaTensoes(forcaUnitariaEm(pr, v.ey, v.ez), pr, s);
}

TEST_F(CentralCore, ExampleHasThreeVerticesFromTheEdgesOfItsTriangle) {
  const Nucleo n = nucleoDe(exemplo());
  EXPECT_EQ(linhas(n), QStringList({"1 -1.185 0.606", "2 0.579 0.579", "3 0.606 -1.185"}));
  EXPECT_EQ(segmentos(n), QList<int>({7, 8, 9}));
}

TEST_F(CentralCore, ForceAtEachVertexOfTheExampleLeavesItsEdgeUnstressed) {
  // Edge 7 runs from point 7 to 8 (the bottom z = 2), edge 8 from 8 to 9,
  // edge 9 from 9 back to 1, which coincides with 7.
  const Secao s = exemplo();
  const Nucleo n = nucleoDe(s);
  ASSERT_EQ(n.entradas.size(), 3u);
  const struct { int a, b, oposto; } arestas[] = {{7, 8, 9}, {8, 9, 7}, {9, 7, 8}};
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(t + 1);
    const Tensoes sigma = tensoesDaForcaEm(s, n.entradas[t]);
    EXPECT_NEAR(sigma.tensao[arestas[t].a], 0.0, 1e-12);
    EXPECT_NEAR(sigma.tensao[arestas[t].b], 0.0, 1e-12);
    EXPECT_GT(sigma.tensao[arestas[t].oposto], 0.0);
    for (int k = 2; k <= 6; ++k) EXPECT_GT(sigma.tensao[k], 0.0) << k;  // the hole's edge
  }
}

TEST_F(CentralCore, OuterContourListedBeforeTheHoleGivesTheSameCore) {
  const Secao antes = secao({{"1", "1", "0", "0", "r", "e"},
                             {"7", "1", "0", "0", "r", "e"},
                             {"1", "7", "0", "0", "r", "e"},
                             {"1", "1", "0", "0", "r", "e"},
                             {"2", "3", "3", "3", "c", "i"},
                             {"3", "4", "3", "3", "c", "i"},
                             {"4", "3", "3", "3", "c", "i"},
                             {"3", "2", "3", "3", "c", "i"},
                             {"2", "3", "0", "0", "r", "i"}});
  EXPECT_EQ(linhas(nucleoDe(antes)), linhas(nucleoDe(exemplo())));
}

TEST_F(CentralCore, RectangleHasOneVertexPerEdgeAtASixthOfTheSides) {
  const Nucleo n = nucleoDe(retangulo());
  EXPECT_EQ(linhas(n),
            QStringList({"1 -0.667 0.000", "2 0.000 0.333", "3 0.667 0.000", "4 0.000 -0.333"}));
  EXPECT_EQ(segmentos(n), QList<int>({1, 2, 3, 4}));
}

TEST_F(CentralCore, WalksThatStopOnATangentLineThroughTheCentroid) {
  // Listed clockwise every corner of the rectangle counts as concave, and
  // segment 1 yields the bridge from point 1 to point 3, the diagonal through
  // the centroid. A circle typed with "C" is an arc for the integrals but
  // straight for the core, whose convexity pass skips every code but "r":
  // its first bridge is the diameter from (7, 5) to (3, 5).
  const struct {
    const char* nome;
    Secao s;
  } casos[] = {
      {"clockwise rectangle", poligono({{0, 0}, {0, 4}, {2, 4}, {2, 0}})},
      {"circle typed with C", secao({{"7", "5", "5", "5", "C", "e"},
                                     {"5", "7", "5", "5", "C", "e"},
                                     {"3", "5", "5", "5", "C", "e"},
                                     {"5", "3", "5", "5", "C", "e"}})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Nucleo n;
    EXPECT_THROW(calculaNucleo(c.s, calculaPropriedades(c.s), n), plat::FloatError);
    EXPECT_TRUE(n.entradas.empty());
  }
}

TEST_F(CentralCore, LSectionBridgesItsConcaveCornerWithFiveEntries) {
  const Secao s = secaoL();
  const Nucleo n = nucleoDe(s);
  ASSERT_EQ(n.entradas.size(), 5u);
  EXPECT_EQ(segmentos(n), QList<int>({1, 2, 3, 5, 6}));
  // Entry 3 is the bridge from (4, 1) to (1, 4): its force leaves that line
  // unstressed.
  const Tensoes t = tensoesDaForcaEm(s, n.entradas[2]);
  EXPECT_NEAR(t.tensao[3], 0.0, 1e-12);
  EXPECT_NEAR(t.tensao[5], 0.0, 1e-12);
  for (int k : {1, 2, 4, 6}) EXPECT_GT(t.tensao[k], 0.0) << k;
}

TEST_F(CentralCore, CircleIsFourConvexArcsOfTenAntipolesEach) {
  const Secao s = circulo();
  const Propriedades pr = calculaPropriedades(s);
  const Nucleo n = nucleoDe(s);
  EXPECT_EQ(linhas(n),
            QStringList({"1 0.000 0.000", "2 0.000 0.000", "3 0.000 0.000", "4 0.000 0.000"}));
  // A chord of 9 degrees lies R cos 4.5° from the centre, and its antipole
  // k²/d on the other side of it, with k² = I/A = R²/4.
  const double R = 2, d = R * std::cos(M_PI / 40), distancia = R * R / 4 / d;
  for (int t = 0; t < 4; ++t) {
    const EntradaNucleo& e = n.entradas[t];
    EXPECT_FALSE(e.vertice());
    const auto cordas = pontosDoArco(s.p[t + 1], s.p[s.proximo(t + 1)]);
    for (int c = 0; c < kDivisoesArco; ++c) {
      SCOPED_TRACE(::testing::Message() << "arc " << t + 1 << ", chord " << c + 1);
      const Antipolo a = e.curva[c];
      EXPECT_NEAR(std::hypot(a.ey, a.ez), distancia, 1e-12);
      // Section axes of the chord's midpoint: the antipole points the other way.
      const double my = pr.xc - (cordas[c].x + cordas[c + 1].x) / 2;
      const double mz = pr.yc - (cordas[c].y + cordas[c + 1].y) / 2;
      EXPECT_NEAR((a.ey * my + a.ez * mz) / std::hypot(my, mz), -distancia, 1e-12);
    }
  }
}

TEST_F(CentralCore, ArcAroundACentreFartherThanItsPointsGivesTheVertexOfItsChord) {
  // The left side of a square bulges into it as a shallow arc about (-6, 2),
  // which lies farther from the centroid than the arc's points: a concave
  // arc, whose tangent line is its chord x = 0.
  const Secao s = secao({{"0", "0", "0", "0", "r", "e"},
                         {"4", "0", "0", "0", "r", "e"},
                         {"4", "4", "0", "0", "r", "e"},
                         {"0", "4", "-6", "2", "c", "e"}});
  const Nucleo n = nucleoDe(s);
  ASSERT_EQ(n.entradas.size(), 4u);
  EXPECT_EQ(segmentos(n), QList<int>({1, 2, 3, 4}));
  const Tensoes t = tensoesDaForcaEm(s, n.entradas[3]);
  EXPECT_NEAR(t.tensao[4], 0.0, 1e-12);
  EXPECT_NEAR(t.tensao[1], 0.0, 1e-12);
  EXPECT_GT(t.tensao[2], 0.0);
  EXPECT_GT(t.tensao[3], 0.0);
}

TEST_F(CentralCore, SectionWithoutOuterSegmentsHasAnEmptyCore) {
  Secao s = exemplo();
  for (int i = 1; i <= s.npontos; ++i) s.p[i].local = Local::Furo;
  EXPECT_TRUE(nucleoDe(s).entradas.empty());
}

}  // namespace
}  // namespace sectionlab

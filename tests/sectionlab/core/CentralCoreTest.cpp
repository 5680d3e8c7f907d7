// Guards the arithmetic of the central core, without a window or a canvas:
// which tangent lines the outer contour yields (its own edges, lines bridging
// recesses of any number of corners, the chords of arcs), which segment each
// entry is named after, the antipoles they give, and the section whose core
// stops on a tangent line through the centroid. Every core point is checked
// against what it is, with the program's own stresses: a force of 1 placed
// there stresses every point of the contour with one sign and leaves its
// tangent line unstressed. A channel once had a vertex outside its core: the
// line bridging its first concave corner cut through the section.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// The given points as the points of a walk, so that the stress code of the
// section evaluates them.
Secao comoPontos(const std::vector<XY>& pontos) {
  Secao out;
  EXPECT_LE(pontos.size(), static_cast<size_t>(kSlotsPontos));
  for (const XY& p : pontos) {
    ++out.npontos;
    out.p[out.npontos].x = p.x;
    out.p[out.npontos].y = p.y;
  }
  return out;
}

// Every point of the contour as the program draws it: the table's points,
// holes included, and the ends of the chords of every arc.
std::vector<XY> pontosDoContorno(const Secao& s) {
  std::vector<XY> out;
  for (int i = 1; i <= s.npontos; ++i) {
    out.push_back({s.p[i].x, s.p[i].y});
    if (s.arco(i)) {
      const auto cordas = pontosDoArco(s.p[i], s.p[s.proximo(i)]);
      out.insert(out.end(), cordas.begin() + 1, cordas.end() - 1);
    }
  }
  return out;
}

// The stresses, at the given points, of a normal force of 1 at section point
// (ey, ez) of s: the loads summed and the stresses computed as the window does.
std::vector<double> tensoesEm(const Secao& s, double ey, double ez, const std::vector<XY>& pontos) {
  const Propriedades pr = calculaPropriedades(s);
  const Tensoes t = calculaTensoes(forcaUnitariaEm(pr, ey, ez), pr, comoPontos(pontos));
  return std::vector<double>(t.tensao.begin() + 1, t.tensao.end());
}

// A force at a point of the core's boundary stresses the whole contour with
// one sign and leaves some of it unstressed; at a vertex, the two ends of its
// tangent line.
void confereNoContorno(const Secao& s, double ey, double ez, const std::vector<XY>& linha) {
  const std::vector<double> sigma = tensoesEm(s, ey, ez, pontosDoContorno(s));
  double maior = 0;
  for (double v : sigma) maior = std::max(maior, std::fabs(v));
  const double tol = 1e-9 * maior;
  const bool tracao = *std::max_element(sigma.begin(), sigma.end()) > tol;
  double menor = maior;
  for (size_t k = 0; k < sigma.size(); ++k) {
    EXPECT_GE(tracao ? sigma[k] : -sigma[k], -tol) << "contour point " << k + 1;
    menor = std::min(menor, std::fabs(sigma[k]));
  }
  EXPECT_LE(menor, tol) << "the neutral line touches no point of the contour";
  for (double v : tensoesEm(s, ey, ez, linha))
    EXPECT_NEAR(v, 0.0, tol) << "end of the tangent line";
}

// Every point of the core's boundary: each vertex and each antipole of a
// convex arc's chords.
void confereNucleo(const Secao& s) {
  const Nucleo n = nucleoDe(s);
  ASSERT_FALSE(n.entradas.empty());
  int t = 0;
  for (const EntradaNucleo& e : n.entradas) {
    SCOPED_TRACE(::testing::Message() << "entry " << ++t);
    if (e.vertice()) {
      confereNoContorno(s, e.ey, e.ez, {e.inicio, e.fim});
    } else {
      ASSERT_FALSE(e.curva.empty());
      for (const Antipolo& a : e.curva) confereNoContorno(s, a.ey, a.ez, {});
    }
  }
}

// A rectangle 6 x 2 with a half-round bump of radius 1 on top: the lines
// from its top corners touch each quarter arc part-way along it.
Secao retanguloComCalombo() {
  return secao({{"0", "0", "0", "0", "r", "e"},
                {"6", "0", "0", "0", "r", "e"},
                {"6", "2", "0", "0", "r", "e"},
                {"4", "2", "3", "2", "c", "e"},
                {"3", "3", "3", "2", "c", "e"},
                {"2", "2", "0", "0", "r", "e"},
                {"0", "2", "0", "0", "r", "e"}});
}

// The channel with the bottom of its recess rounded into two quarter arcs of
// radius 2 about (3, 3), which bulge into the section.
Secao canalComFundoRedondo() {
  return secao({{"0", "0", "0", "0", "r", "e"},
                {"6", "0", "0", "0", "r", "e"},
                {"6", "6", "0", "0", "r", "e"},
                {"5", "6", "0", "0", "r", "e"},
                {"5", "3", "3", "3", "c", "e"},
                {"3", "1", "3", "3", "c", "e"},
                {"1", "3", "0", "0", "r", "e"},
                {"1", "6", "0", "0", "r", "e"},
                {"0", "6", "0", "0", "r", "e"}});
}

// A 4 x 4 square whose right side bulges out as a shallow arc about (-6, 2):
// the centre lies farther from the centroid than the arc's points.
Secao quadradoComLadoAbaulado() {
  return secao({{"0", "0", "0", "0", "r", "e"},
                {"4", "0", "-6", "2", "c", "e"},
                {"4", "4", "0", "0", "r", "e"},
                {"0", "4", "0", "0", "r", "e"}});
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

TEST_F(CentralCore, EveryCorePointStressesTheContourWithOneSign) {
  const struct {
    const char* nome;
    Secao s;
  } casos[] = {
      {"example", exemplo()},
      {"example with its outer contour first", secao({{"1", "1", "0", "0", "r", "e"},
                                                      {"7", "1", "0", "0", "r", "e"},
                                                      {"1", "7", "0", "0", "r", "e"},
                                                      {"1", "1", "0", "0", "r", "e"},
                                                      {"2", "3", "3", "3", "c", "i"},
                                                      {"3", "4", "3", "3", "c", "i"},
                                                      {"4", "3", "3", "3", "c", "i"},
                                                      {"3", "2", "3", "3", "c", "i"},
                                                      {"2", "3", "0", "0", "r", "i"}})},
      {"rectangle", retangulo()},
      {"rectangle listed clockwise", poligono({{0, 0}, {0, 4}, {2, 4}, {2, 0}})},
      {"rectangle with a point halfway along its base",
       poligono({{0, 0}, {1, 0}, {2, 0}, {2, 4}, {0, 4}})},
      {"L", secaoL()},
      {"T", poligono({{2, 0}, {4, 0}, {4, 4}, {6, 4}, {6, 5}, {0, 5}, {0, 4}, {2, 4}})},
      {"Z", poligono({{3, 0}, {7, 0}, {7, 1}, {4, 1}, {4, 6}, {0, 6}, {0, 5}, {3, 5}})},
      {"channel", canal()},
      {"channel listed from inside its recess",
       poligono({{5, 1}, {1, 1}, {1, 6}, {0, 6}, {0, 0}, {6, 0}, {6, 6}, {5, 6}})},
      {"channel listed clockwise",
       poligono({{0, 6}, {1, 6}, {1, 1}, {5, 1}, {5, 6}, {6, 6}, {6, 0}, {0, 0}})},
      {"channel with a rounded recess", canalComFundoRedondo()},
      {"I with recesses on both sides", poligono({{0, 0},
                                                  {6, 0},
                                                  {6, 1},
                                                  {4, 1},
                                                  {4, 5},
                                                  {6, 5},
                                                  {6, 6},
                                                  {0, 6},
                                                  {0, 5},
                                                  {2, 5},
                                                  {2, 1},
                                                  {0, 1}})},
      {"circle", circulo()},
      {"half disc", meioDisco()},
      {"square with a concave side", secao({{"0", "0", "0", "0", "r", "e"},
                                            {"4", "0", "0", "0", "r", "e"},
                                            {"4", "4", "0", "0", "r", "e"},
                                            {"0", "4", "-6", "2", "c", "e"}})},
      {"square with a shallow bulge", quadradoComLadoAbaulado()},
      {"rectangle with a round bump", retanguloComCalombo()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    confereNucleo(c.s);
  }
}

TEST_F(CentralCore, ChannelBridgesItsWholeRecessWithOneTangentLine) {
  // The line across the opening leaves the contour at (6, 6), where segment 3
  // starts along it, and meets it again at (0, 6): the row is segment 3's,
  // whatever corners of the recess lie under the line.
  const Nucleo n = nucleoDe(canal());
  EXPECT_EQ(linhas(n),
            QStringList({"1 -1.450 0.000", "2 0.000 1.694", "3 0.950 0.000", "4 0.000 -1.694"}));
  EXPECT_EQ(segmentos(n), QList<int>({1, 2, 3, 8}));
  const EntradaNucleo& abertura = n.entradas[2];
  EXPECT_EQ(std::pair(abertura.inicio.x, abertura.inicio.y), std::pair(6.0, 6.0));
  EXPECT_EQ(std::pair(abertura.fim.x, abertura.fim.y), std::pair(0.0, 6.0));
}

TEST_F(CentralCore, EntriesFollowTheWalkFromItsFirstSegment) {
  // Listed from inside the recess, the walk meets the left side first and the
  // line across the opening last, from (6, 6) back over the end of the list.
  const Nucleo n =
      nucleoDe(poligono({{5, 1}, {1, 1}, {1, 6}, {0, 6}, {0, 0}, {6, 0}, {6, 6}, {5, 6}}));
  EXPECT_EQ(segmentos(n), QList<int>({4, 5, 6, 7}));
  EXPECT_EQ(linhas(n),
            QStringList({"1 0.000 -1.694", "2 -1.450 0.000", "3 0.000 1.694", "4 0.950 0.000"}));
}

TEST_F(CentralCore, ContourListedClockwiseGivesTheSameVerticesInItsOwnOrder) {
  // The section's properties change sign with the direction of travel, the
  // antipoles do not. A circle typed with "C" is an arc for the integrals but
  // straight for the core: the square through its four points.
  EXPECT_EQ(linhas(nucleoDe(poligono({{0, 0}, {0, 4}, {2, 4}, {2, 0}}))),
            QStringList({"1 0.000 -0.333", "2 0.667 0.000", "3 0.000 0.333", "4 -0.667 0.000"}));
  const Nucleo c = nucleoDe(secao({{"7", "5", "5", "5", "C", "e"},
                                   {"5", "7", "5", "5", "C", "e"},
                                   {"3", "5", "5", "5", "C", "e"},
                                   {"5", "3", "5", "5", "C", "e"}}));
  EXPECT_EQ(segmentos(c), QList<int>({1, 2, 3, 4}));
  EXPECT_EQ(linhas(c),
            QStringList({"1 0.500 0.500", "2 0.500 -0.500", "3 -0.500 -0.500", "4 -0.500 0.500"}));
}

TEST_F(CentralCore, TangentLineThroughTheCentroidStopsTheCoreAfterTheEntriesBeforeIt) {
  // A 2 x 2 square whose "hole" beside it is listed counter-clockwise, so it
  // adds to the area: the centroid (2, 1) lies on the square's right side,
  // the second tangent line, which has no antipole.
  const Secao s = secao({{"0", "0", "0", "0", "r", "e"},
                         {"2", "0", "0", "0", "r", "e"},
                         {"2", "2", "0", "0", "r", "e"},
                         {"0", "2", "0", "0", "r", "e"},
                         {"0", "0", "0", "0", "r", "e"},
                         {"2", "0", "0", "0", "r", "i"},
                         {"4", "0", "0", "0", "r", "i"},
                         {"4", "2", "0", "0", "r", "i"},
                         {"2", "2", "0", "0", "r", "i"},
                         {"2", "0", "0", "0", "r", "i"}});
  const Propriedades pr = calculaPropriedades(s);
  ASSERT_DOUBLE_EQ(pr.xc, 2.0);
  Nucleo n;
  EXPECT_THROW(calculaNucleo(s, pr, n), plat::FloatError);
  EXPECT_EQ(segmentos(n), QList<int>({1}));
}

TEST_F(CentralCore, LineTouchingAnArcPartWayKeepsOnlyTheChordsOnTheHull) {
  // The tangent from (6, 2) touches the bump's first quarter arc at about 70.5
  // degrees, past its seventh chord: the arc's entry holds its last two
  // chords, the next arc's its first two, and the line down to (0, 2) leaves
  // the second arc part-way and is named after it.
  const Secao s = retanguloComCalombo();
  const Nucleo n = nucleoDe(s);
  EXPECT_EQ(segmentos(n), QList<int>({1, 2, 3, 0, 0, 5, 7}));
  ASSERT_EQ(n.entradas.size(), 7u);
  EXPECT_EQ(n.entradas[3].curva.size(), 2u);
  EXPECT_EQ(n.entradas[4].curva.size(), 2u);
  const auto primeiro = pontosDoArco(s.p[4], s.p[5]);
  const auto segundo = pontosDoArco(s.p[5], s.p[6]);
  EXPECT_EQ(std::pair(n.entradas[2].fim.x, n.entradas[2].fim.y),
            std::pair(primeiro[8].x, primeiro[8].y));
  EXPECT_EQ(std::pair(n.entradas[5].inicio.x, n.entradas[5].inicio.y),
            std::pair(segundo[2].x, segundo[2].y));
}

TEST_F(CentralCore, ArcIsCurvedOrStraightForTheCoreByWhereItBulges) {
  // The shallow bulge's centre lies farther from the centroid than its points,
  // yet the arc bulges out: its ten chords make a curve of the core. The
  // rounded recess bulges into the section, its centre nearer the centroid
  // than its points: the line across the opening passes over it.
  const Nucleo bojo = nucleoDe(quadradoComLadoAbaulado());
  EXPECT_EQ(segmentos(bojo), QList<int>({1, 0, 3, 4}));
  EXPECT_EQ(bojo.entradas[1].curva.size(), static_cast<size_t>(kDivisoesArco));
  EXPECT_EQ(segmentos(nucleoDe(canalComFundoRedondo())), QList<int>({1, 2, 3, 9}));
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

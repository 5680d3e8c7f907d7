// Guards the arithmetic of the central core, without a window or a canvas:
// which tangent lines the outer contour yields (its own edges, lines bridging
// recesses of any number of corners, the chords of arcs), which segment each
// entry is named after, the antipoles they give, and the section whose core
// stops on a tangent line through the centroid. Every core point is checked
// against what it is, with the program's own stresses: a force of 1 placed
// there stresses every point of the contour with one sign and leaves its
// tangent line unstressed. A channel once had a vertex outside its core: the
// line bridging its first concave corner cut through the section. A circle
// typed with "C" once had the core of the square through its points, and a
// corner typed twice where an arc starts gave the arc's first chord an entry
// of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "CoreSections.h"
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

// Points [de, ate) of the list as the points of a walk, so that the stress
// code of the section evaluates them; at most the walk's slots at a time.
Secao comoPontos(const std::vector<XY>& pontos, size_t de, size_t ate) {
  Secao out;
  EXPECT_LE(ate - de, static_cast<size_t>(kSlotsPontos));
  for (size_t k = de; k < ate; ++k) {
    ++out.npontos;
    out.p[out.npontos].x = pontos[k].x;
    out.p[out.npontos].y = pontos[k].y;
  }
  return out;
}

// Every point of the contour as the program draws it: the table's points,
// holes included, and the ends of the chords of every arc, which is every
// segment not coded "r".
std::vector<XY> pontosDoContorno(const Secao& s) {
  std::vector<XY> out;
  for (int i = 1; i <= s.npontos; ++i) {
    out.push_back({s.p[i].x, s.p[i].y});
    if (!s.reto(i)) {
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
  const Esforcos forca = forcaUnitariaEm(pr, ey, ez);
  std::vector<double> out;
  for (size_t de = 0; de < pontos.size(); de += kSlotsPontos) {
    const size_t ate = std::min(pontos.size(), de + kSlotsPontos);
    const Tensoes t = calculaTensoes(forca, pr, comoPontos(pontos, de, ate));
    out.insert(out.end(), t.tensao.begin() + 1, t.tensao.end());
  }
  return out;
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
      {"circle typed with \"C\"", circuloCom("C")},
      {"twelve arcs meeting at inward corners", recortado()},
      {"channel with round flange tips", canalComPontasRedondas()},
      {"square with a half-round side", quadradoComMeiaLua(false)},
      {"the same with the arc's first point typed twice", quadradoComMeiaLua(true)},
      {"regular 20-gon", poligonoRegular(20, 12, 10)},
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
  // antipoles do not.
  EXPECT_EQ(linhas(nucleoDe(poligono({{0, 0}, {0, 4}, {2, 4}, {2, 0}}))),
            QStringList({"1 0.000 -0.333", "2 0.667 0.000", "3 0.000 0.333", "4 -0.667 0.000"}));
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

// The integrals and the outline take every code but "r" as an arc, and so
// does the core. A circle typed with "C" once had the core of the square
// through its four points, whose tangent lines cut the circle: a force of 1
// at its vertex (4.5, 4.5) stressed the contour from -0.033 to +0.192.
TEST_F(CentralCore, CircleIsFourConvexArcsOfTenAntipolesEachWhateverItsArcCode) {
  for (const char* codigo : {"c", "C", "arco", "", " c"}) {
    SCOPED_TRACE(::testing::Message() << "code \"" << codigo << '"');
    const Secao s = circuloCom(QString::fromLatin1(codigo));
    confereNucleo(s);
    const Propriedades pr = calculaPropriedades(s);
    ASSERT_NEAR(pr.A, 4 * M_PI, 1e-12);
    const Nucleo n = nucleoDe(s);
    ASSERT_EQ(n.entradas.size(), 4u);
    EXPECT_EQ(linhas(n),
              QStringList({"1 0.000 0.000", "2 0.000 0.000", "3 0.000 0.000", "4 0.000 0.000"}));
    // A chord of 9 degrees lies R cos 4.5° from the centre, and its antipole
    // k²/d on the other side of it, with k² = I/A = R²/4.
    const double R = 2, d = R * std::cos(M_PI / 40), distancia = R * R / 4 / d;
    for (int t = 0; t < 4; ++t) {
      const EntradaNucleo& e = n.entradas[t];
      EXPECT_FALSE(e.vertice());
      ASSERT_EQ(e.curva.size(), static_cast<size_t>(kDivisoesArco));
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

namespace sectionlab {
namespace {

using namespace sectionlab::testing;
using CentralCoreEntries = ComPonto;

// A rectangle of any size, wherever it stands, has the rhombus of b/6 and h/6 on the axes as its
// core, row by row as the grid shows it.
TEST_F(CentralCoreEntries, RectangleOfAnySizeHasTheRhombusOfASixthOfItsSides) {
  const struct {
    double x0, y0, b, h;
  } casos[] = {{0, 0, 2, 4},          {0, 0, 1e6, 1e7},      {0, 0, 1e7, 1e6},    {0, 0, 1e7, 1e7},
               {1e6, 1e6, 300, 2000}, {1e7, 1e7, 300, 2000}, {1e7, 1e7, 1e7, 1e7}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.x0 << ", " << c.y0 << ": " << c.b << " x " << c.h);
    const Nucleo n = nucleoDe(
        poligono({{c.x0, c.y0}, {c.x0 + c.b, c.y0}, {c.x0 + c.b, c.y0 + c.h}, {c.x0, c.y0 + c.h}}));
    EXPECT_EQ(linhas(n), QStringList({"1 " + f3(-c.h / 6) + " 0.000", "2 0.000 " + f3(c.b / 6),
                                      "3 " + f3(c.h / 6) + " 0.000", "4 0.000 " + f3(-c.b / 6)}));
  }
}

// Direction of a core point (ey, ez) seen from the centroid, in global
// axes: y and z point against x and y.
double direcao(double ey, double ez) {
  return std::atan2(-ez, -ey);
}

// The angle a - b folded into (-pi, pi].
double diferenca(double a, double b) {
  return std::remainder(a - b, 2 * M_PI);
}

// Twelve outward arcs meeting at inward corners: each arc's chords on the
// hull make a curve of the core, and each line bridging a corner from one arc
// to the next a vertex, 24 entries in all. Each bridge is the neutral line of
// a force straight across the centroid from its corner.
TEST_F(CentralCoreEntries, ArcsMeetingAtInwardCornersAlternateCurvesAndBridges) {
  const Secao s = recortado();
  const Propriedades pr = calculaPropriedades(s);
  ASSERT_NEAR(pr.xc, kRecorteCentro, 1e-9);
  ASSERT_NEAR(pr.yc, kRecorteCentro, 1e-9);
  for (int i = 1; i <= kRecortes; ++i) {
    const Ponto& p = s.p[i];
    const Ponto& q = s.p[s.proximo(i)];
    ASSERT_GT(varredura(p.x - p.ox, p.y - p.oy, q.x - p.ox, q.y - p.oy), 1.5) << i;
  }
  const Nucleo n = nucleoDe(s);
  ASSERT_EQ(n.entradas.size(), 2u * kRecortes);
  double distancia = 0;
  for (int t = 1; t <= 2 * kRecortes; ++t) {
    SCOPED_TRACE(::testing::Message() << "entry " << t);
    const EntradaNucleo& e = n.entradas[t - 1];
    if (t % 2 == 1) {
      EXPECT_FALSE(e.vertice());
      EXPECT_GE(e.curva.size(), 1u);
      EXPECT_LT(e.curva.size(), static_cast<size_t>(kDivisoesArco));
      continue;
    }
    // Entry 2m bridges the corner m + 1 at the angle 30m degrees, leaving
    // arc m part-way.
    const int m = t / 2;
    EXPECT_EQ(e.segmento, m);
    const double canto = 2 * M_PI * m / kRecortes;
    EXPECT_NEAR(diferenca(direcao(e.ey, e.ez), canto + M_PI), 0.0, 1e-9);
    const double r = std::hypot(e.ey, e.ez);
    if (m == 1) distancia = r;
    EXPECT_NEAR(r, distancia, 1e-9 * distancia);
    // Its ends lie on the two arcs, mirrored about the corner's direction.
    const double a1 = std::atan2(e.inicio.y - kRecorteCentro, e.inicio.x - kRecorteCentro);
    const double a2 = std::atan2(e.fim.y - kRecorteCentro, e.fim.x - kRecorteCentro);
    EXPECT_LT(diferenca(a1, canto), 0.0);
    EXPECT_NEAR(diferenca(a2, canto), -diferenca(a1, canto), 1e-9);
  }
  EXPECT_GT(distancia, 0.0);
}

// A convex polygon of as many corners as the point table holds gives one
// vertex per edge, each at k²/d from the centroid against the edge's normal,
// with k² = R²(2 + cos(2 pi/n))/12 for a regular polygon of circumradius R
// and d = R cos(pi/n) the distance of its edges.
TEST_F(CentralCoreEntries, RegularPolygonHasOneVertexPerEdgeAtItsClosedFormDistance) {
  const int lados = kLinhasPontos;
  const double R = 10;
  const Nucleo n = nucleoDe(poligonoRegular(lados, 12, R));
  ASSERT_EQ(n.entradas.size(), static_cast<size_t>(lados));
  const double k2 = R * R * (2 + std::cos(2 * M_PI / lados)) / 12;
  const double distancia = k2 / (R * std::cos(M_PI / lados));
  for (int t = 1; t <= lados; ++t) {
    SCOPED_TRACE(::testing::Message() << "entry " << t);
    const EntradaNucleo& e = n.entradas[t - 1];
    EXPECT_EQ(e.segmento, t);
    EXPECT_NEAR(std::hypot(e.ey, e.ez), distancia, 1e-12 * R);
    const double normal = (2 * t - 1) * M_PI / lados;
    EXPECT_NEAR(diferenca(direcao(e.ey, e.ez), normal + M_PI), 0.0, 1e-12);
  }
}

// The line across a channel's flange tips leaves the right tip's arc where it
// tops it and reaches the left one: the row between the two tips' curves.
TEST_F(CentralCoreEntries, ChannelWithRoundTipsBridgesItsOpeningFromArcToArc) {
  const Secao s = canalComPontasRedondas();
  const Propriedades exato =
      somaDasPartes({retanguloDe(0, 0, 6, 1), retanguloDe(0, 1, 1, 4), retanguloDe(5, 1, 1, 4),
                     meioDiscoDe(0.5, 5, 0.5), meioDiscoDe(5.5, 5, 0.5)});
  const Propriedades pr = calculaPropriedades(s);
  ASSERT_NEAR(pr.A, exato.A, 1e-12);
  ASSERT_NEAR(pr.yc, exato.yc, 1e-12);
  const Nucleo n = nucleoDe(s);
  EXPECT_EQ(segmentos(n), QList<int>({1, 2, 0, 4, 0, 10}));
  ASSERT_EQ(n.entradas.size(), 6u);
  const double y = 3;  // xc by symmetry
  const struct {
    int t;
    double ey, ez;
  } vertices[] = {
      {1, 0, antipoloDaReta(exato.Iy, exato.A, exato.yc)},
      {2, antipoloDaReta(exato.Iz, exato.A, y - 6), 0},
      {4, 0, antipoloDaReta(exato.Iy, exato.A, exato.yc - 5.5)},
      {6, antipoloDaReta(exato.Iz, exato.A, y), 0},
  };
  for (const auto& v : vertices) {
    SCOPED_TRACE(::testing::Message() << "entry " << v.t);
    const EntradaNucleo& e = n.entradas[v.t - 1];
    EXPECT_NEAR(e.ey, v.ey, 1e-12);
    EXPECT_NEAR(e.ez, v.ez, 1e-12);
  }
  const EntradaNucleo& ponte = n.entradas[3];
  EXPECT_EQ(std::pair(ponte.inicio.x, ponte.inicio.y), std::pair(5.5, 5.5));
  EXPECT_EQ(std::pair(ponte.fim.x, ponte.fim.y), std::pair(0.5, 5.5));
  // The right tip's first quarter and the left tip's second lie on the hull.
  EXPECT_EQ(n.entradas[2].curva.size(), static_cast<size_t>(kDivisoesArco));
  EXPECT_EQ(n.entradas[4].curva.size(), static_cast<size_t>(kDivisoesArco));
}

// A corner typed twice, the second time starting an arc, gives the core of
// the same section typed once: the arc's first chord belongs to its curve,
// with no row of its own. Every core point is checked against the closed
// form of the square with its half disc.
TEST_F(CentralCoreEntries, PointTypedTwiceWhereAnArcStartsFoldsIntoTheArcsCurve) {
  const Propriedades exato =
      somaDasPartes({retanguloDe(0, 0, 4, 4), meioDiscoDe(4, 2, 2, /*direita=*/true)});
  const struct {
    bool repetido;
    QList<int> segmentos;
  } casos[] = {{false, {1, 0, 0, 4, 5}}, {true, {1, 0, 0, 5, 6}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.repetido ? "typed twice" : "typed once");
    const Secao s = quadradoComMeiaLua(c.repetido);
    const Nucleo n = nucleoDe(s);
    EXPECT_EQ(segmentos(n), c.segmentos);
    ASSERT_EQ(n.entradas.size(), 5u);
    const double k2y = exato.Iy / exato.A, k2z = exato.Iz / exato.A;
    EXPECT_NEAR(n.entradas[0].ez, antipoloDaReta(exato.Iy, exato.A, 2), 1e-12);
    EXPECT_NEAR(n.entradas[3].ez, antipoloDaReta(exato.Iy, exato.A, -2), 1e-12);
    EXPECT_NEAR(n.entradas[4].ey, antipoloDaReta(exato.Iz, exato.A, exato.xc), 1e-12);
    // Each chord of the half disc, y/y0 + z/z0 = 1 in section axes, has its
    // antipole at (-k²z/y0, -k²y/z0).
    const int primeiro = c.repetido ? 3 : 2;
    for (int arco = 0; arco < 2; ++arco) {
      const EntradaNucleo& e = n.entradas[1 + arco];
      ASSERT_EQ(e.curva.size(), static_cast<size_t>(kDivisoesArco));
      const auto pontos = pontosDoArco(s.p[primeiro + arco], s.p[primeiro + arco + 1]);
      for (int d = 1; d <= kDivisoesArco; ++d) {
        SCOPED_TRACE(::testing::Message() << "arc " << arco + 1 << ", chord " << d);
        const double y1 = exato.xc - pontos[d - 1].x, z1 = exato.yc - pontos[d - 1].y;
        const double y2 = exato.xc - pontos[d].x, z2 = exato.yc - pontos[d].y;
        // The line through both points: a·y + b·z = 1.
        const double det = y1 * z2 - y2 * z1;
        const double a = (z2 - z1) / det, b = (y1 - y2) / det;
        EXPECT_NEAR(e.curva[d - 1].ey, -k2z * a, 1e-9);
        EXPECT_NEAR(e.curva[d - 1].ez, -k2y * b, 1e-9);
      }
    }
  }
  EXPECT_EQ(linhas(nucleoDe(quadradoComMeiaLua(true))),
            linhas(nucleoDe(quadradoComMeiaLua(false))));
}

}  // namespace
}  // namespace sectionlab

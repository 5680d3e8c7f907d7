// Guards the section arithmetic: the boundary integrals of straight edges and
// circular arcs (holes, both directions of travel), the resultant loads, the
// stresses with their extremes and neutral line, and the inputs that must be
// refused before they index past the tables. The typed quarter arc whose dot
// product comes out a hair below zero once swept the wrong way and lost half
// of a circle's area.

#include <gtest/gtest.h>

#include <cmath>

#include "Fixtures.h"
#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "sectionlab/core/CentralCore.h"
#include "sectionlab/core/SectionCalc.h"

namespace sectionlab {
namespace {

using namespace sectionlab::testing;

using SectionCalc = ComPonto;

TEST_F(SectionCalc, ExampleGivesItsPropertiesLoadsStressesNeutralLineAndCore) {
  const Secao s = exemplo();
  const Propriedades pr = calculaPropriedades(s);
  const Esforcos e = esforcosDoExemplo(pr);
  const Tensoes t = calculaTensoes(e, pr, s);
  Nucleo nucleo;
  calculaNucleo(s, pr, nucleo);
  ASSERT_EQ(nucleo.entradas.size(), 3u);

  struct Caso {
    const char* nome;
    QString valor;
    const char* esperado;
  };
  const Caso casos[] = {
      {"A", f2(pr.A), "14.86"},
      {"Iy", f2(pr.Iy), "35.21"},
      {"Iz", f2(pr.Iz), "35.21"},
      {"Iyz", f2(pr.Iyz), "-18.00"},
      {"xc", f3(pr.xc), "3.000"},
      {"yc", f3(pr.yc), "3.000"},
      {"My", f2(e.My), "0.00"},
      {"Mz", f2(e.Mz), "-100.00"},
      {"N", f2(e.Ntot), "100.00"},
      {"coefy", plat::FormatFloat("0.0000", t.coefy), "-3.8441"},
      {"coefz", plat::FormatFloat("0.0000", t.coefz), "-1.9649"},
      {"sigma 1", f3(t.tensao[1]), "-4.888"},
      {"sigma 2", f3(t.tensao[2]), "2.886"},
      {"sigma 3", f3(t.tensao[3]), "8.695"},
      {"sigma 4", f3(t.tensao[4]), "10.574"},
      {"sigma 5", f3(t.tensao[5]), "4.765"},
      {"sigma 6", f3(t.tensao[6]), "2.886"},
      {"sigma 7", f3(t.tensao[7]), "-4.888"},
      {"sigma 8", f3(t.tensao[8]), "18.177"},
      {"sigma 9", f3(t.tensao[9]), "6.902"},
      {"max point", QString::number(t.pontomax), "8"},
      {"max", f3(t.maxima), "18.177"},
      {"min point (last of a tie)", QString::number(t.pontomin), "7"},
      {"min", f3(t.minima), "-4.888"},
      {"z0", f3(t.z0), "3.425"},
      {"y0", f3(t.y0), "1.751"},
      {"angle", f3(t.beta * 180 / M_PI), "-27.074"},
      {"core 1 z", f3(nucleo.entradas[0].ez), "-1.185"},
      {"core 1 y", f3(nucleo.entradas[0].ey), "0.606"},
      {"core 2 z", f3(nucleo.entradas[1].ez), "0.579"},
      {"core 2 y", f3(nucleo.entradas[1].ey), "0.579"},
      {"core 3 z", f3(nucleo.entradas[2].ez), "0.606"},
      {"core 3 y", f3(nucleo.entradas[2].ey), "-1.185"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.valor, QString::fromUtf8(c.esperado)) << c.nome;
  EXPECT_DOUBLE_EQ(pr.A, 18 - M_PI);
  EXPECT_EQ(e.My, 0.0);  // +100 and -100 cancel below the threshold
}

struct Figura {
  const char* nome;
  Secao s;
  double A, xc, yc, Iy, Iz, Iyz;
};

TEST_F(SectionCalc, PropertiesOfStraightAndArcBoundariesAreExact) {
  const double pi = M_PI;
  const Figura figuras[] = {
      {"rectangle counter-clockwise", retangulo(), 8, 1, 2, 32.0 / 3, 8.0 / 3, 0},
      {"rectangle clockwise", poligono({{0, 0}, {0, 4}, {2, 4}, {2, 0}}), -8, 1, 2, -32.0 / 3,
       -8.0 / 3, 0},
      {"circle of four quarter arcs", circulo(), 4 * pi, 5, 5, 4 * pi, 4 * pi, 0},
      {"half disc", meioDisco(), 2 * pi, 5, 5 + 8 / (3 * pi),
       2 * pi - 2 * pi * std::pow(8 / (3 * pi), 2), 2 * pi, 0},
      // 4 x 2 rectangle with a 2 x 1 hole in its middle, entered by a slit.
      {"rectangle with a rectangular hole",
       secao({{"0", "0", "0", "0", "r", "e"},
              {"1", "0.5", "0", "0", "r", "i"},
              {"1", "1.5", "0", "0", "r", "i"},
              {"3", "1.5", "0", "0", "r", "i"},
              {"3", "0.5", "0", "0", "r", "i"},
              {"1", "0.5", "0", "0", "r", "i"},
              {"0", "0", "0", "0", "r", "e"},
              {"4", "0", "0", "0", "r", "e"},
              {"4", "2", "0", "0", "r", "e"},
              {"0", "2", "0", "0", "r", "e"}}),
       6, 2, 1, 4 * 8.0 / 12 - 2 * 1.0 / 12, 2 * 64.0 / 12 - 1 * 8.0 / 12, 0},
      // L of two 4 x 1 legs: A 7, centroid (1.5 - 1/14 ...) checked by parts.
      {"L-section", secaoL(), 7, (4 * 2 + 3 * 0.5) / 7, (4 * 0.5 + 3 * 2.5) / 7, 0, 0, 0},
  };
  for (const Figura& f : figuras) {
    SCOPED_TRACE(f.nome);
    const Propriedades pr = calculaPropriedades(f.s);
    EXPECT_NEAR(pr.A, f.A, 1e-12);
    EXPECT_NEAR(pr.xc, f.xc, 1e-12);
    EXPECT_NEAR(pr.yc, f.yc, 1e-12);
    if (std::string(f.nome) == "L-section") {
      // Two rectangles: 4 x 1 at (2, 0.5) and 1 x 3 at (0.5, 2.5).
      const double Iy =
          4.0 / 12 + 4 * std::pow(0.5 - pr.yc, 2) + 27.0 / 12 + 3 * std::pow(2.5 - pr.yc, 2);
      const double Iyz = 4 * (2 - pr.xc) * (0.5 - pr.yc) + 3 * (0.5 - pr.xc) * (2.5 - pr.yc);
      EXPECT_NEAR(pr.Iy, Iy, 1e-12);
      EXPECT_NEAR(pr.Iz, Iy, 1e-12);  // the L is symmetric about x = y
      EXPECT_NEAR(pr.Iyz, Iyz, 1e-12);
      continue;
    }
    EXPECT_NEAR(pr.Iy, f.Iy, 1e-12);
    EXPECT_NEAR(pr.Iz, f.Iz, 1e-12);
    EXPECT_EQ(pr.Iyz, f.Iyz);
  }
}

// An unsymmetric section keeps its product of inertia in any unit. Zeroed
// below 0.00001 whatever the size, the L's product vanished in metres (an
// angle of 100 mm has about 1e-6 m^4), and with it the tilt of its neutral
// line and every stress off the axes.
TEST_F(SectionCalc, AnAngleKeepsItsProductOfInertiaInAnyUnit) {
  // Two rectangles of the unit L: 4 x 1 at (2, 0.5) and 1 x 3 at (0.5, 2.5).
  const double xc = (4 * 2 + 3 * 0.5) / 7, yc = (4 * 0.5 + 3 * 2.5) / 7;
  const double Iyz1 = 4 * (2 - xc) * (0.5 - yc) + 3 * (0.5 - xc) * (2.5 - yc);
  const double Iy1 = 4.0 / 12 + 4 * std::pow(0.5 - yc, 2) + 27.0 / 12 + 3 * std::pow(2.5 - yc, 2);
  auto tensoes = [](double escala) {
    const Secao s = poligono({{0, 0},
                              {4 * escala, 0},
                              {4 * escala, escala},
                              {escala, escala},
                              {escala, 4 * escala},
                              {0, 4 * escala}});
    const Propriedades pr = calculaPropriedades(s);
    // A moment of 1: every stress grows as the size's cube shrinks.
    Esforcos e = somaMomentos(leMomentos(tabela({{"1", "1", "0"}}), 1), 1);
    somaForcas(e, leForcas(tabela({}), 0), 0, pr);
    return std::pair{pr, calculaTensoes(e, pr, s)};
  };
  const Tensoes unidade = tensoes(1).second;
  ASSERT_NE(unidade.maxima, -unidade.minima);  // the stresses show the tilt
  for (const double escala : {1e-3, 1e-2, 1.0, 1e3}) {
    SCOPED_TRACE(escala);
    const auto [pr, t] = tensoes(escala);
    const double s4 = std::pow(escala, 4);
    EXPECT_NEAR(pr.Iyz, Iyz1 * s4, 1e-12 * std::fabs(Iyz1) * s4);
    EXPECT_NEAR(pr.Iy, Iy1 * s4, 1e-12 * Iy1 * s4);
    const double s3 = std::pow(escala, 3);
    EXPECT_NEAR(t.maxima * s3, unidade.maxima, 1e-9 * std::fabs(unidade.maxima));
    EXPECT_NEAR(t.minima * s3, unidade.minima, 1e-9 * std::fabs(unidade.minima));
  }
  // A symmetric section keeps its product at exactly zero, in any unit.
  for (const double escala : {1e-3, 1.0, 1e3}) {
    SCOPED_TRACE(escala);
    const Propriedades pr = calculaPropriedades(
        poligono({{0, 0}, {2 * escala, 0}, {2 * escala, 4 * escala}, {0, 4 * escala}}));
    EXPECT_EQ(pr.Iyz, 0.0);
  }
}

// A section far from the global origin keeps the digits it has at the
// origin. Summed about the origin, the 300 x 2000 rectangle at (1e6, 1e6)
// showed Iz as 4500166912 for 4500000000, Iyz as -140288 for 0 and a core
// vertex at (-0.002, 50.002) for (0, 50).
TEST_F(SectionCalc, SectionFarFromTheOriginKeepsItsDigits) {
  const double origens[] = {0, 1e6, 1e7};
  for (double o : origens) {
    SCOPED_TRACE(o);
    auto n = [](double v) { return QString::number(v, 'f', 0); };
    const Secao r = secao({{n(o), n(o), "0", "0", "r", "e"},
                           {n(o + 300), n(o), "0", "0", "r", "e"},
                           {n(o + 300), n(o + 2000), "0", "0", "r", "e"},
                           {n(o), n(o + 2000), "0", "0", "r", "e"}});
    const Propriedades pr = calculaPropriedades(r);
    // b h, b h³/12 and h b³/12 of a 300 x 2000 rectangle.
    EXPECT_NEAR(pr.A, 600000, 600000 * 1e-13);
    EXPECT_NEAR(pr.xc, o + 150, 1e-9 * std::max(o, 1.0));
    EXPECT_NEAR(pr.yc, o + 1000, 1e-9 * std::max(o, 1.0));
    EXPECT_NEAR(pr.Iy, 2e11, 2e11 * 1e-13);
    EXPECT_NEAR(pr.Iz, 4.5e9, 4.5e9 * 1e-13);
    EXPECT_EQ(pr.Iyz, 0.0);
    EXPECT_EQ(f2(pr.Iy), "200000000000.00");
    EXPECT_EQ(f2(pr.Iz), "4500000000.00");
    EXPECT_EQ(f2(pr.Iyz), "0.00");

    // The core of a rectangle: h/6 and b/6 on the axes, one vertex per edge.
    Nucleo nucleo;
    calculaNucleo(r, pr, nucleo);
    ASSERT_EQ(nucleo.entradas.size(), 4u);
    const double esperado[4][2] = {{-2000.0 / 6, 0}, {0, 50}, {2000.0 / 6, 0}, {0, -50}};
    for (int t = 0; t < 4; ++t) {
      SCOPED_TRACE(t + 1);
      EXPECT_NEAR(nucleo.entradas[t].ez, esperado[t][0], 1e-9);
      EXPECT_NEAR(nucleo.entradas[t].ey, esperado[t][1], 1e-9);
    }

    // Bending about z alone: sigma = Mz y / Iz, 100 at the edges y = -+150.
    Esforcos e = somaMomentos(leMomentos(tabela({{"1", "3000000000", "90"}}), 1), 1);
    somaForcas(e, leForcas(tabela({}), 0), 0, pr);
    const Tensoes t = calculaTensoes(e, pr, r);
    EXPECT_EQ(f3(t.maxima), "100.000");
    EXPECT_EQ(f3(t.minima), "-100.000");

    // A circle of radius 2 at the same distance: pi r^4 / 4 about both axes.
    auto d = [o](double v) { return QString::number(o + v, 'f', 0); };
    const Secao c = secao({{d(7), d(5), d(5), d(5), "c", "e"},
                           {d(5), d(7), d(5), d(5), "c", "e"},
                           {d(3), d(5), d(5), d(5), "c", "e"},
                           {d(5), d(3), d(5), d(5), "c", "e"}});
    const Propriedades pc = calculaPropriedades(c);
    EXPECT_NEAR(pc.A, 4 * M_PI, 1e-12);
    EXPECT_NEAR(pc.Iy, 4 * M_PI, 1e-12);
    EXPECT_NEAR(pc.Iz, 4 * M_PI, 1e-12);
    EXPECT_EQ(pc.Iyz, 0.0);
  }
}

// An arc whose centre lies far from the section keeps the digits of its
// section. Integrated about the centre, the right side of a 300 x 2000
// rectangle bulging 2 as an arc of radius 250001 (1000² = 2 x 500000, so its
// ends lie exactly on the circle) gave Iz as 4560378116 for 4560374160. The
// values were computed apart by 40-digit quadrature of the boundary integrals.
TEST_F(SectionCalc, FlatArcKeepsTheDigitsOfItsSection) {
  for (double o : {0.0, 1e6}) {
    SCOPED_TRACE(o);
    auto n = [o](double v) { return QString::number(o + v, 'f', 0); };
    const Secao s = secao({{n(0), n(0), "0", "0", "r", "e"},
                           {n(300), n(0), n(300 - 249999), n(1000), "c", "e"},
                           {n(300), n(2000), "0", "0", "r", "e"},
                           {n(0), n(2000), "0", "0", "r", "e"}});
    const Propriedades pr = calculaPropriedades(s);
    EXPECT_NEAR(pr.A, 602666.66879999878095, 602666.67 * 1e-14);
    EXPECT_NEAR(pr.xc - o, 150.66725716982482789, 1e-9 * std::max(o, 1e-3));
    EXPECT_NEAR(pr.yc - o, 1000, 1e-9 * std::max(o, 1e-3));
    EXPECT_NEAR(pr.Iy, 200533334247.61945397, 2e11 * 1e-14);
    EXPECT_NEAR(pr.Iz, 4560374160.2648483099, 4.6e9 * 1e-14);
    EXPECT_EQ(pr.Iyz, 0.0);
    EXPECT_EQ(f2(pr.Iz), "4560374160.26");
  }
}

// A sector of radius 10 about (1, 2) from the angle 0 to t, listed either
// way round, against its closed forms about the centre: sweeps from a
// sliver to almost half a circle, across the sweep of 2 where the arc's
// segment changes from its series to its closed form.
TEST_F(SectionCalc, SectorOfEverySweepHasItsClosedFormProperties) {
  for (double t : {0.001, 0.5, 1.9, 1.99999, 2.0, 2.00001, 2.1, 3.0, 3.14159}) {
    for (bool horario : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "t " << t << (horario ? " clockwise" : ""));
      const QString xt = QString::number(1 + 10 * std::cos(t), 'g', 17);
      const QString yt = QString::number(2 + 10 * std::sin(t), 'g', 17);
      const Secao s = horario ? secao({{"1", "2", "0", "0", "r", "e"},
                                       {xt, yt, "1", "2", "c", "e"},
                                       {"11", "2", "0", "0", "r", "e"}})
                              : secao({{"1", "2", "0", "0", "r", "e"},
                                       {"11", "2", "1", "2", "c", "e"},
                                       {xt, yt, "0", "0", "r", "e"}});
      const Propriedades pr = calculaPropriedades(s);
      const long double R = 10, T = t, sn = std::sin(T), cs = std::cos(T);
      const long double A = R * R * T / 2;
      const long double gx = R * R * R * sn / 3 / A, gy = R * R * R * (1 - cs) / 3 / A;
      const long double Ixx = R * R * R * R / 8 * (T + sn * cs) - A * gx * gx;
      const long double Iyy = R * R * R * R / 8 * (T - sn * cs) - A * gy * gy;
      const long double Ixy = R * R * R * R / 8 * sn * sn - A * gx * gy;
      const double sinal = horario ? -1 : 1;
      EXPECT_NEAR(pr.A, sinal * A, 1e-13 * A);
      EXPECT_NEAR(pr.xc, 1 + gx, 1e-13);
      EXPECT_NEAR(pr.yc, 2 + gy, 1e-13);
      EXPECT_NEAR(pr.Iy, sinal * Iyy, 1e-13 * R * R * A);
      EXPECT_NEAR(pr.Iz, sinal * Ixx, 1e-13 * R * R * A);
      EXPECT_NEAR(pr.Iyz, std::fabs(Ixy) < 0.00001 ? 0 : sinal * Ixy, 1e-13 * R * R * A);
    }
  }
}

TEST_F(SectionCalc, HalfDiscShowsItsListedValues) {
  const Propriedades pr = calculaPropriedades(meioDisco());
  EXPECT_EQ(f3(pr.yc), "5.849");
  EXPECT_EQ(f3(pr.Iy), "1.756");
  EXPECT_EQ(f2(pr.A), "6.28");
}

TEST_F(SectionCalc, TypedQuarterArcWithATinyNegativeDotProductSweepsTheRightWay) {
  // 3-4-5 points on a circle of radius 0.5 about (0.1, 0.2): the first arc's
  // dot product is about -4e-17, which once folded its sweep to -90 degrees.
  const Secao s = secao({{"0.4", "0.6", "0.1", "0.2", "c", "e"},
                         {"-0.3", "0.5", "0.1", "0.2", "c", "e"},
                         {"-0.2", "-0.2", "0.1", "0.2", "c", "e"},
                         {"0.5", "-0.1", "0.1", "0.2", "c", "e"}});
  const double dot = (0.4 - 0.1) * (-0.3 - 0.1) + (0.6 - 0.2) * (0.5 - 0.2);
  ASSERT_LT(dot, 0.0);
  const Propriedades pr = calculaPropriedades(s);
  EXPECT_NEAR(pr.A, M_PI * 0.25, 1e-12);
  EXPECT_NEAR(pr.xc, 0.1, 1e-12);
  EXPECT_NEAR(pr.yc, 0.2, 1e-12);
  EXPECT_NEAR(pr.Iy, M_PI * std::pow(0.5, 4) / 4, 1e-12);
}

TEST_F(SectionCalc, SweepKeepsTheDirectionOfEveryQuarterArc) {
  EXPECT_DOUBLE_EQ(varredura(1, 0, 0, 1), M_PI / 2);
  EXPECT_DOUBLE_EQ(varredura(0, 1, 1, 0), -M_PI / 2);
  EXPECT_DOUBLE_EQ(varredura(1, 0, 1, 1), M_PI / 4);
  EXPECT_DOUBLE_EQ(varredura(1, 0, 1, -1), -M_PI / 4);
}

TEST_F(SectionCalc, ProductMomentBelowTheThresholdIsStoredAsZero) {
  // A rotated square's Iyz is 0 up to rounding; an unsymmetric one keeps it.
  const Propriedades quadrado = calculaPropriedades(poligono({{1, 0}, {2, 1}, {1, 2}, {0, 1}}));
  EXPECT_EQ(quadrado.Iyz, 0.0);
  const Propriedades l = calculaPropriedades(secaoL());
  EXPECT_NE(l.Iyz, 0.0);
}

TEST_F(SectionCalc, EmptyOrFlatBoundaryRaisesDivisionByZero) {
  Secao vazia;
  EXPECT_THROW(calculaPropriedades(vazia), plat::FloatError);
  EXPECT_THROW(calculaPropriedades(poligono({{0, 0}, {1, 1}, {2, 2}})), plat::FloatError);
}

TEST_F(SectionCalc, SingleMomentWithoutProductMomentPutsTheNeutralLineOnTheYAxis) {
  const Secao s = retangulo();
  const Propriedades pr = calculaPropriedades(s);
  Esforcos e = somaMomentos(leMomentos(tabela({{"1", "50", "180"}}), 1), 1);
  somaForcas(e, leForcas(tabela({}), 0), 0, pr);
  const Tensoes t = calculaTensoes(e, pr, s);
  EXPECT_EQ(e.Mz, 0.0);
  EXPECT_EQ(t.coefy, 0.0);
  EXPECT_EQ(f3(t.beta * 180 / M_PI), "90.000");
  EXPECT_EQ(f3(t.z0), "0.000");
  EXPECT_EQ(f3(t.y0), "0.000");
  // My > 0 stretches the side of positive z (below the centroid).
  EXPECT_GT(t.tensao[1], 0.0);
  EXPECT_LT(t.tensao[3], 0.0);
}

TEST_F(SectionCalc, AllCompressiveSectionReportsTheLeastCompressedPointAsMaximum) {
  const Secao s = retangulo();
  const Propriedades pr = calculaPropriedades(s);
  Esforcos e;
  somaForcas(e, leForcas(tabela({{"1", "-80", "1", "2.2"}}), 1), 1, pr);
  const Tensoes t = calculaTensoes(e, pr, s);
  for (int k = 1; k <= 4; ++k) EXPECT_LT(t.tensao[k], 0.0) << k;
  EXPECT_LT(t.maxima, 0.0);
  EXPECT_EQ(t.pontomax, 2);  // points 1 and 2 tie at the bottom edge; the last wins
  EXPECT_EQ(t.pontomin, 4);
  EXPECT_DOUBLE_EQ(t.maxima, t.tensao[2]);
}

TEST_F(SectionCalc, MomentAtNinetyDegreesIsAPurePositiveMz) {
  const Esforcos e = somaMomentos(leMomentos(tabela({{"1", "10", "90"}}), 1), 1);
  EXPECT_NEAR(e.My, 0.0, 1e-14);
  EXPECT_DOUBLE_EQ(e.Mz, 10.0);
}

TEST_F(SectionCalc, UnfilledMomentAndForceSlotsCountAsZero) {
  const Propriedades pr = calculaPropriedades(retangulo());
  // Two rows, both for slot 2: slot 1 stays empty.
  Esforcos e = somaMomentos(leMomentos(tabela({{"2", "5", "180"}, {"2", "7", "180"}}), 2), 2);
  EXPECT_DOUBLE_EQ(e.My, 7.0);
  somaForcas(e, leForcas(tabela({{"2", "3", "1", "2"}, {"2", "4", "1", "2"}}), 2), 2, pr);
  EXPECT_DOUBLE_EQ(e.Ntot, 4.0);
  EXPECT_DOUBLE_EQ(e.My, 7.0);
}

TEST_F(SectionCalc, OutOfRangeSlotsAndCountsAreRefusedWithTheirOwnMessage) {
  struct Caso {
    const char* nome;
    std::function<void()> le;
    const char* mensagem;
  };
  Secao s;
  const Caso casos[] = {
      {"point slot 51",
       [&] {
         lePontos(tabela({{"51", "1", "1", "0", "0", "r", "e"}}), 1, s);
       },
       "Ponto 51 fora do intervalo de 1 a 50."},
      {"point slot 0",
       [&] {
         lePontos(tabela({{"0", "1", "1", "0", "0", "r", "e"}}), 1, s);
       },
       "Ponto 0 fora do intervalo de 1 a 50."},
      {"21 points", [&] { lePontos(tabela({}), 21, s); },
       "O número de pontos não pode passar de 20."},
      {"moment slot 21",
       [] {
         leMomentos(tabela({{"21", "1", "0"}}), 1);
       },
       "Momento 21 fora do intervalo de 1 a 20."},
      {"21 moments", [] { leMomentos(tabela({}), 21); },
       "O número de momentos não pode passar de 20."},
      {"force slot -1",
       [] {
         leForcas(tabela({{"-1", "1", "0", "0"}}), 1);
       },
       "Força -1 fora do intervalo de 1 a 50."},
      {"21 forces", [] { leForcas(tabela({}), 21); }, "O número de forças não pode passar de 20."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    try {
      c.le();
      ADD_FAILURE() << "accepted";
    } catch (const plat::ConvertError&) {
      ADD_FAILURE() << "refused as a conversion";
    } catch (const plat::Error& e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
    }
  }
}

TEST_F(SectionCalc, HighestSlotsAndCountsAreAccepted) {
  Secao s;
  lePontos(tabela({{"50", "1", "2", "0", "0", "r", "e"}}), 1, s);
  EXPECT_EQ(s.p[50].y, 2.0);
  EXPECT_EQ(leMomentos(tabela({{"20", "3", "0"}}), 1)[20].M, 3.0);
  EXPECT_EQ(leForcas(tabela({{"50", "4", "0", "0"}}), 1)[50].N, 4.0);
  std::vector<QStringList> vinte;
  for (int k = 1; k <= 20; ++k) vinte.push_back({QString::number(k), "1", "0", "0"});
  EXPECT_EQ(leForcas(tabela(vinte), 20)[20].N, 1.0);
}

TEST_F(SectionCalc, NonNumericCellStopsTheReadingWithEarlierSlotsFilled) {
  Secao s;
  const Celula t =
      tabela({{"1", "5", "6", "0", "0", "r", "e"}, {"2", "x", "1", "0", "0", "r", "e"}});
  EXPECT_THROW(lePontos(t, 2, s), plat::ConvertError);
  EXPECT_EQ(s.p[1].x, 5.0);
  EXPECT_EQ(s.p[1].tipo, Tipo::Reto);
}

TEST_F(SectionCalc, CodesAreReadExactlyAndAnyOtherTextIsNeitherCode) {
  struct Caso {
    const char* texto;
    Tipo tipo;
    Local local;
  };
  const Caso casos[] = {
      {"r", Tipo::Reto, Local::Outro},    {"c", Tipo::Arco, Local::Outro},
      {"e", Tipo::Outro, Local::Externo}, {"i", Tipo::Outro, Local::Furo},
      {"R", Tipo::Outro, Local::Outro},   {"C", Tipo::Outro, Local::Outro},
      {"E", Tipo::Outro, Local::Outro},   {"I", Tipo::Outro, Local::Outro},
      {" r", Tipo::Outro, Local::Outro},  {"e ", Tipo::Outro, Local::Outro},
      {"", Tipo::Outro, Local::Outro},    {"ce", Tipo::Outro, Local::Outro},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(tipoDoCodigo(QString::fromUtf8(c.texto)), c.tipo);
    EXPECT_EQ(localDoCodigo(QString::fromUtf8(c.texto)), c.local);
  }
}

TEST_F(SectionCalc, SegmentOfAnyOtherCodeIsIntegratedAsAnArc) {
  const Secao s = secao({{"7", "5", "5", "5", "C", "e"},
                         {"5", "7", "5", "5", "x", "e"},
                         {"3", "5", "5", "5", "", "e"},
                         {"5", "3", "5", "5", "c", "e"}});
  const Propriedades pr = calculaPropriedades(s);
  EXPECT_NEAR(pr.A, 4 * M_PI, 1e-12);
  EXPECT_NEAR(pr.Iy, 4 * M_PI, 1e-12);
  EXPECT_NEAR(pr.Iz, 4 * M_PI, 1e-12);
}

}  // namespace
}  // namespace sectionlab

// The model tables: bar geometry with its exact zeros, the longest and
// shortest bar, the load tables kept in step with the counts, and the
// contents of a new model. A cosine that is 6e-17 instead of 0 would make the
// analysis rotate a vertical bar and the drawing place hinge dots off the
// bar; a resize that loses loads would silently change a model.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framelab/core/Model.h"

namespace framelab {
namespace {

Model twoNodes(double xi, double yi, double xf, double yf) {
  Model m;
  m.resetToNew();
  TNo n;
  n.x = xi;
  n.y = yi;
  m.nos.append(n);
  n.x = xf;
  n.y = yf;
  m.nos.append(n);
  TBar b;
  b.noi = 1;
  b.nof = 2;
  m.barras.append(b);
  m.barGeometry(1);
  return m;
}

TEST(Model, barGeometryGivesExactZerosForVerticalAndHorizontalBars) {
  struct Case {
    double xi, yi, xf, yf;
    double compr, angbar, cosang, senang;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {0, 0, 0, 5, 5, pi / 2, 0, 1},
      {3, 2, 1, 2, 2, pi, -1, 0},
      {0, 0, 0, -2, 2, -pi / 2, 0, -1},
      {1, 1, 4, 5, 5, std::atan2(4.0, 3.0), 0.6, 0.8},
  };
  for (const Case& c : cases) {
    const Model m = twoNodes(c.xi, c.yi, c.xf, c.yf);
    const TBar& b = m.barras[1];
    EXPECT_DOUBLE_EQ(b.compr, c.compr);
    EXPECT_DOUBLE_EQ(b.angbar, c.angbar);
    if (c.cosang == 0)
      EXPECT_EQ(b.cosang, 0.0);  // exactly
    else
      EXPECT_NEAR(b.cosang, c.cosang, 1e-15);
    if (c.senang == 0)
      EXPECT_EQ(b.senang, 0.0);
    else
      EXPECT_NEAR(b.senang, c.senang, 1e-15);
  }
}

TEST(Model, theFirstBarSetsBothLengthsAndLaterBarsWidenThem) {
  Model m = twoNodes(0, 0, 4, 0);
  EXPECT_EQ(m.lmax, 4);
  EXPECT_EQ(m.lmin, 4);
  TNo n;
  n.x = 4;
  n.y = 1;
  m.nos.append(n);
  n.x = 4;
  n.y = 11;
  m.nos.append(n);
  m.barras.append({2, 3});
  m.barGeometry(2);  // 1 long
  EXPECT_EQ(m.lmax, 4);
  EXPECT_EQ(m.lmin, 1);
  m.barras.append({3, 4});
  m.barGeometry(3);  // 10 long
  EXPECT_EQ(m.lmax, 10);
  EXPECT_EQ(m.lmin, 1);
}

TEST(Model, addingALoadCaseGrowsTheLoadTablesAndKeepsTheirValues) {
  Model m;
  m.resetToNew();
  for (int k = 0; k < 3; ++k) m.nos.append({});
  for (int k = 0; k < 2; ++k) m.barras.append({});
  m.resizeLoads();
  m.cargc[2][1] = {1, 2, 3};
  m.cargd[2][1] = -4;
  m.carregamentos.append({QStringLiteral("Vento"), 0, 0});
  m.resizeLoads();
  EXPECT_EQ(m.cargc.rowCount(), 4);
  EXPECT_EQ(m.cargc.colCount(), 3);
  EXPECT_EQ(m.cargd.rowCount(), 3);
  EXPECT_EQ(m.cargd.colCount(), 3);
  EXPECT_EQ(m.cargc[2][1].py, 2);
  EXPECT_EQ(m.cargd[2][1], -4);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(m.cargc[n][2].px, 0);
  for (int b = 1; b <= 2; ++b) EXPECT_EQ(m.cargd[b][2], 0);
}

TEST(Model, aNewModelHoldsOneOfEachDefinitionWithTheSelfWeightInCaseOne) {
  Model m;
  m.nos.append({});
  m.resetToNew();
  EXPECT_EQ(m.nnos(), 0);
  EXPECT_EQ(m.nbarras(), 0);
  EXPECT_EQ(m.npgrid(), 0);
  ASSERT_EQ(m.nmat(), 1);
  EXPECT_EQ(m.materiais[1].nome, QStringLiteral("Aço"));
  EXPECT_EQ(m.materiais[1].els, 21000000000.0);
  EXPECT_EQ(m.materiais[1].pesp, 7850.0);
  EXPECT_EQ(m.materiais[1].nuti, 1);
  ASSERT_EQ(m.nsec(), 1);
  EXPECT_EQ(m.secoes[1].nome, QStringLiteral("Seção 1"));
  EXPECT_EQ(m.secoes[1].imat, 1);
  EXPECT_EQ(m.secoes[1].are, 0.00108);
  EXPECT_EQ(m.secoes[1].ine, 1.051e-06);
  ASSERT_EQ(m.ngrp(), 1);
  EXPECT_EQ(m.grupos[1].nome, QStringLiteral("Grupo 1"));
  ASSERT_EQ(m.ncarg(), 1);
  EXPECT_EQ(m.carregamentos[1].nome, QStringLiteral("Carregamento 1"));
  EXPECT_EQ(m.cargpp, 1);
  EXPECT_EQ(m.cargc.rowCount(), 1);
  EXPECT_EQ(m.cargc.colCount(), 2);
}

}  // namespace
}  // namespace framelab

// Guards the central core's grid in the window: a row for every entry of the
// core, however many, each scrolled to and shown whole. The grid once kept
// its 19 data rows and dropped the rest in silence while the drawing numbered
// them; a circle typed with "C" listed the vertices of the square through its
// points. Values are checked against closed forms.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <cmath>

#include "CoreSections.h"
#include "Fixtures.h"
#include "GridTextFit.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "sectionlab/windows/SectionWindow.h"
#include "sectionlab/windows/SpinEdit.h"

namespace sectionlab {
namespace {

using namespace sectionlab::testing;

class CoreGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::setMessageHook([this](const plat::MessageRequest& r) {
      boxes << r.text;
      return plat::MsgResult::Ok;
    });
    plat::setDecimalSeparator(QChar('.'));
    form = std::make_unique<SectionWindow>();
    form->show();
    form->FormActivate();
  }
  void TearDown() override { plat::setMessageHook(nullptr); }

  // Types the section into the point table, without loads, and calculates
  // with the core ticked.
  void calculaNucleo(const Linhas& linhas) {
    form->SpinEdit1->setText(QString::number(linhas.size()));
    form->SpinEdit2->setText("0");
    form->SpinEdit3->setText("0");
    for (size_t r = 1; r <= linhas.size(); ++r) {
      form->StringGrid1->setCell(0, r, QString::number(r));
      for (int c = 0; c < 6; ++c) form->StringGrid1->setCell(c + 1, r, linhas[r - 1][c]);
    }
    form->CheckBox1->setChecked(true);
    form->Button1->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
  }

  QStringList linha(int r) {
    plat::StringGrid* g = form->StringGrid7;
    return {g->cell(0, r), g->cell(1, r), g->cell(2, r)};
  }

  QStringList boxes;
  std::unique_ptr<SectionWindow> form;
};

TEST_F(CoreGrid, TwelveArcsMeetingAtInwardCornersListAll24Entries) {
  calculaNucleo(linhasDoRecortado());
  plat::StringGrid* g = form->StringGrid7;
  ASSERT_GE(g->rowCount(), 2 * kRecortes + 1);
  for (int t = 1; t <= 2 * kRecortes; ++t) {
    SCOPED_TRACE(::testing::Message() << "row " << t);
    const QStringList l = linha(t);
    EXPECT_EQ(l[0], QString::number(t));
    if (t % 2 == 1) {
      EXPECT_EQ(l.mid(1), QStringList({"0.000", "0.000"}));  // an arc's curve
    } else {
      // The bridge across corner t/2 + 1, at the angle 30t/2 degrees: its
      // vertex lies straight across the centroid, at y = r cos, z = r sin.
      const double canto = 2 * M_PI * (t / 2) / kRecortes;
      const double y = l[2].toDouble(), z = l[1].toDouble();
      EXPECT_NEAR(std::atan2(z, y), std::remainder(canto, 2 * M_PI), 0.002);
    }
  }
  gridfit::expectEveryTextWhole(g);
  gridfit::expectDrawnWhole(g, 0, 2 * kRecortes);
  gridfit::expectDrawnWhole(g, 2, 2 * kRecortes);
}

// A regular polygon of as many corners as the point table has rows: one
// vertex per edge at k²/d against the edge's normal, k² = R²(2 + cos(2pi/n))/12
// and d = R cos(pi/n).
TEST_F(CoreGrid, TwentyGonListsItsTwentiethVertex) {
  const int n = kLinhasPontos;
  const double R = 10;
  calculaNucleo(linhasDoPoligonoRegular(n, 12, R));
  const double distancia = R * R * (2 + std::cos(2 * M_PI / n)) / 12 / (R * std::cos(M_PI / n));
  for (int t = 1; t <= n; ++t) {
    SCOPED_TRACE(::testing::Message() << "row " << t);
    const double normal = (2 * t - 1) * M_PI / n;
    EXPECT_EQ(linha(t), QStringList({QString::number(t), f3(distancia * std::sin(normal)),
                                     f3(distancia * std::cos(normal))}));
  }
  gridfit::expectDrawnWhole(form->StringGrid7, 1, n);
}

// Channel with round flange tips: the line across the tips is row 4, between
// the tips' curves, at k²/(5.5 - yc) above the centroid.
TEST_F(CoreGrid, ChannelWithRoundTipsListsTheLineAcrossItsTips) {
  calculaNucleo(linhasDoCanalComPontasRedondas());
  const Propriedades p =
      somaDasPartes({retanguloDe(0, 0, 6, 1), retanguloDe(0, 1, 1, 4), retanguloDe(5, 1, 1, 4),
                     meioDiscoDe(0.5, 5, 0.5), meioDiscoDe(5.5, 5, 0.5)});
  const QStringList esperadas[] = {
      {"1", f3(antipoloDaReta(p.Iy, p.A, p.yc)), "0.000"},
      {"2", "0.000", f3(antipoloDaReta(p.Iz, p.A, -3))},
      {"3", "0.000", "0.000"},
      {"4", f3(antipoloDaReta(p.Iy, p.A, p.yc - 5.5)), "0.000"},
      {"5", "0.000", "0.000"},
      {"6", "0.000", f3(antipoloDaReta(p.Iz, p.A, 3))},
  };
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(linha(t), esperadas[t - 1]) << t;
  EXPECT_EQ(linha(7), QStringList({"", "", ""}));
}

// Every code but "r" is an arc: the circle's four curves, each row 0.000.
TEST_F(CoreGrid, CircleTypedWithCapitalCListsFourCurves) {
  calculaNucleo(linhasDoCirculoCom("C"));
  for (int t = 1; t <= 4; ++t)
    EXPECT_EQ(linha(t), QStringList({QString::number(t), "0.000", "0.000"})) << t;
  EXPECT_EQ(linha(5), QStringList({"", "", ""}));
}

// The arc's first point typed twice gives no row of its own: the bottom, the
// two quarter arcs, the top and the left side.
TEST_F(CoreGrid, PointTypedTwiceWhereAnArcStartsGivesNoRowOfItsOwn) {
  calculaNucleo(linhasDoQuadradoComMeiaLua(true));
  const Propriedades p = somaDasPartes({retanguloDe(0, 0, 4, 4), meioDiscoDe(4, 2, 2, true)});
  const QStringList esperadas[] = {
      {"1", f3(antipoloDaReta(p.Iy, p.A, 2)), "0.000"},
      {"2", "0.000", "0.000"},
      {"3", "0.000", "0.000"},
      {"4", f3(antipoloDaReta(p.Iy, p.A, -2)), "0.000"},
      {"5", "0.000", f3(antipoloDaReta(p.Iz, p.A, p.xc))},
  };
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(linha(t), esperadas[t - 1]) << t;
  EXPECT_EQ(linha(6), QStringList({"", "", ""}));
}

// A steel I section in millimetres, 300 deep with flanges 150 x 10.7 and a
// web 7.1 thick: its core is the rhombus of the enclosing rectangle's lines,
// at k²/(h/2) and k²/(b/2), each number shown whole.
TEST_F(CoreGrid, SteelISectionInMillimetresShowsItsCoreWhole) {
  const double h = 300, b = 150, tf = 10.7, tw = 7.1;
  const double x1 = (b - tw) / 2, x2 = (b + tw) / 2;
  const std::pair<double, double> cantos[] = {{0, 0},       {b, 0},       {b, tf},  {x2, tf},
                                              {x2, h - tf}, {b, h - tf},  {b, h},   {0, h},
                                              {0, h - tf},  {x1, h - tf}, {x1, tf}, {0, tf}};
  Linhas linhas;
  for (auto [x, y] : cantos) linhas.push_back({exato(x), exato(y), "0", "0", "r", "e"});
  calculaNucleo(linhas);
  const double A = 2 * b * tf + (h - 2 * tf) * tw;
  const double Iy = (b * h * h * h - (b - tw) * std::pow(h - 2 * tf, 3)) / 12;
  const double Iz = (2 * tf * b * b * b + (h - 2 * tf) * tw * tw * tw) / 12;
  const double z = Iy / A / (h / 2), y = Iz / A / (b / 2);
  // The corners the hull keeps are the rectangle's: rows for the bottom, the
  // right side, the top and the left side.
  const QStringList esperadas[] = {
      {"1", f3(-z), "0.000"}, {"2", "0.000", f3(y)}, {"3", f3(z), "0.000"}, {"4", "0.000", f3(-y)}};
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(linha(t), esperadas[t - 1]) << t;
  gridfit::expectEveryTextWhole(form->StringGrid7);
}

}  // namespace
}  // namespace sectionlab

// Every number of the results panel shows whole, and what it shows reads as
// the value computed here in closed form to the last digit it shows. Before,
// the stresses of a steel I-section in pascals (1e8) grew the extreme-stress
// grids to their limit with both scroll bars inside 41 pixels, which cut the
// "Máxima" row to a sliver and, scrolled to the end, showed "156805.237" of
// 105156805.237 beside the fixed column as another number; the neutral line
// grid did the same with an intercept of 5e14; the result boxes showed
// 200000000000.00 as "00000000.00", its tail; the two extreme grids ended
// 2 pixels apart; the stress grid scrolled across for one pixel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <vector>

#include "Fixtures.h"
#include "GridTextFit.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "sectionlab/windows/SectionWindow.h"
#include "sectionlab/windows/SpinEdit.h"

namespace sectionlab {
namespace {

// A shown number reads as `exato` to the digits it shows: within half a unit
// of its last digit, with at least `digitos` significant digits.
void esperaNumero(const QString& texto, double exato, int digitos) {
  SCOPED_TRACE(::testing::Message() << '"' << texto.toStdString() << "\" for " << exato);
  const double lido = plat::StrToFloat(texto);
  const int e = texto.indexOf(QLatin1Char('E'));
  const QString mantissa = e < 0 ? texto : texto.left(e);
  const int ponto = mantissa.indexOf(QLatin1Char('.'));
  const int decimais = ponto < 0 ? 0 : static_cast<int>(mantissa.size()) - ponto - 1;
  const int expoente = e < 0 ? 0 : texto.mid(e + 1).toInt();
  const double unidade = std::pow(10.0, expoente - decimais);
  EXPECT_LE(std::fabs(lido - exato), 0.5 * unidade * (1 + 1e-9) + std::fabs(exato) * 1e-13);
  int significativos = 0;
  bool inicio = false;
  for (QChar c : mantissa) {
    if (!c.isDigit()) continue;
    if (c != QLatin1Char('0')) inicio = true;
    if (inicio) ++significativos;
  }
  EXPECT_GE(significativos, digitos);
}

// A result box shows its whole text: with the cursor at either end the box
// lays the text out from the same place, so it never scrolled, and the
// cursor after the last digit stands inside the box.
QRect cursor(const QLineEdit* e) {
  return e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

void esperaCampoInteiro(QLineEdit* e) {
  SCOPED_TRACE(e->objectName().toStdString() + " \"" + e->text().toStdString() + "\"");
  e->setCursorPosition(0);
  e->grab();
  const int inicio = cursor(e).center().x();
  e->setCursorPosition(static_cast<int>(e->text().size()));
  e->grab();
  const int fim = cursor(e).center().x();
  EXPECT_EQ(fim - inicio, QFontMetrics(e->font()).horizontalAdvance(e->text()));
  EXPECT_LT(fim, e->width() - 2);
  e->setCursorPosition(0);
}

void semBarras(plat::StringGrid* g, bool vertical) {
  SCOPED_TRACE(g->objectName().toStdString());
  EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
  if (!vertical) {
    EXPECT_FALSE(g->verticalScrollBar()->isVisible());
    // The rows of a grid without a vertical scroll bar all show whole.
    EXPECT_LE(g->rowCount() * 17, g->viewport()->height());
  }
}

class NumerosInteiros : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::setDecimalSeparator(QChar('.'));
    form.show();
    form.FormActivate();
  }

  void pontos(const std::vector<std::pair<QString, QString>>& xy) {
    form.SpinEdit1->setText(QString::number(xy.size()));
    int r = 0;
    for (const auto& [x, y] : xy) {
      ++r;
      const QStringList cells = {QString::number(r), x, y, "0", "0", "r", "e"};
      for (int c = 0; c < 7; ++c) form.StringGrid1->setCell(c, r, cells[c]);
    }
  }

  // Steel I-section in metres: flanges 200 x 15 mm, web 10 x 270 mm.
  void perfilI() {
    pontos({{"-0.1", "0"},
            {"0.1", "0"},
            {"0.1", "0.015"},
            {"0.005", "0.015"},
            {"0.005", "0.285"},
            {"0.1", "0.285"},
            {"0.1", "0.3"},
            {"-0.1", "0.3"},
            {"-0.1", "0.285"},
            {"-0.005", "0.285"},
            {"-0.005", "0.015"},
            {"-0.1", "0.015"}});
  }

  void forcaNoCentro() {
    form.SpinEdit3->setText("1");
    for (int c = 0; c < 4; ++c)
      form.StringGrid3->setCell(c, 1, QStringList{"1", "-500000", "0", "0.15"}[c]);
  }

  void calcula() {
    form.Button1->click();
    QCoreApplication::processEvents();
  }

  void esperaGradesInteiras() {
    for (plat::StringGrid* g :
         {form.StringGrid4, form.StringGrid5, form.StringGrid6, form.StringGrid8}) {
      SCOPED_TRACE(g->objectName().toStdString());
      gridfit::expectEveryTextWhole(g);
      EXPECT_LE(g->geometry().right(), form.Panel2->contentsRect().right());
    }
    semBarras(form.StringGrid4, false);
    semBarras(form.StringGrid5, false);
    semBarras(form.StringGrid6, false);
    semBarras(form.StringGrid8, true);
    EXPECT_EQ(form.StringGrid4->width(), form.StringGrid5->width());
    EXPECT_LT(form.StringGrid4->geometry().right(), form.StringGrid8->x());
    for (QLineEdit* e :
         {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit7, form.Edit8, form.Edit9})
      esperaCampoInteiro(e);
  }

  SectionWindow form;
};

// Closed form of the I-section: A, Iy (about the horizontal axis through
// the centroid at mid height) and the stress sigma = My z / Iy + N / A.
constexpr double kA = 2 * 0.2 * 0.015 + 0.01 * 0.27;
constexpr double kIy = (0.2 * 0.3 * 0.3 * 0.3 - 0.19 * 0.27 * 0.27 * 0.27) / 12;
constexpr double kIz = (2 * 0.015 * 0.2 * 0.2 * 0.2 + 0.27 * 0.01 * 0.01 * 0.01) / 12;

TEST_F(NumerosInteiros, SteelSectionInPascalsShowsEveryStressWhole) {
  perfilI();
  form.SpinEdit2->setText("1");
  for (int c = 0; c < 3; ++c) form.StringGrid2->setCell(c, 1, QStringList{"1", "150000", "0"}[c]);
  forcaNoCentro();
  form.CheckBox2->setChecked(true);
  calcula();

  const double My = -150000, N = -500000;
  auto sigma = [&](double y) { return My / kIy * (0.15 - y) + N / kA; };
  const double ys[] = {0, 0, 0.015, 0.015, 0.285, 0.285, 0.3, 0.3, 0.285, 0.285, 0.015, 0.015};
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(form.StringGrid8->cell(0, k), QString::number(k));
    esperaNumero(form.StringGrid8->cell(1, k), sigma(ys[k - 1]), 4);
  }
  // Ties go to the last point: the top edge (7, 8) and the bottom (1, 2).
  EXPECT_EQ(form.StringGrid4->cell(0, 1), QStringLiteral("Máxima"));
  EXPECT_EQ(form.StringGrid4->cell(1, 0), QStringLiteral("8"));
  esperaNumero(form.StringGrid4->cell(1, 1), sigma(0.3), 6);
  EXPECT_EQ(form.StringGrid5->cell(0, 1), QStringLiteral("Mínima"));
  EXPECT_EQ(form.StringGrid5->cell(1, 0), QStringLiteral("2"));
  esperaNumero(form.StringGrid5->cell(1, 1), sigma(0), 6);
  // The neutral line parallel to the y axis at z0 = -N Iy / (A My); B, far
  // off the drawing, moves to y = -0.7 of the extent 0.3.
  const double z0 = -N * kIy / (kA * My);
  esperaNumero(form.StringGrid6->cell(1, 1), z0, 2);
  esperaNumero(form.StringGrid6->cell(2, 1), 0, 0);
  esperaNumero(form.StringGrid6->cell(1, 2), z0, 2);
  esperaNumero(form.StringGrid6->cell(2, 2), -0.21, 2);
  EXPECT_EQ(form.StringGrid6->cell(3, 1), QStringLiteral("90.000"));
  EXPECT_EQ(form.StringGrid6->cell(3, 2), QStringLiteral("90.000"));

  esperaNumero(form.Edit1->text(), kA, 0);
  esperaNumero(form.Edit7->text(), kIy, 0);
  esperaNumero(form.Edit8->text(), kIz, 0);
  esperaNumero(form.Edit9->text(), 0, 0);
  esperaNumero(form.Edit3->text(), My, 6);
  esperaNumero(form.Edit2->text(), 0, 0);
  esperaNumero(form.Edit4->text(), N, 6);
  esperaGradesInteiras();
}

// A force alone at the centroid stresses the section evenly: no neutral line
// crosses it, and both intercepts stand at -N 1e9.
TEST_F(NumerosInteiros, NeutralLineFarAwayShowsItsInterceptsWhole) {
  perfilI();
  form.SpinEdit2->setText("0");
  forcaNoCentro();
  form.CheckBox2->setChecked(true);
  calcula();
  for (int r = 1; r <= 2; ++r) {
    SCOPED_TRACE(r);
    esperaNumero(form.StringGrid6->cell(1, r), 5e14, 4);
    EXPECT_EQ(form.StringGrid6->cell(3, r), QStringLiteral("90.000"));
  }
  esperaNumero(form.StringGrid6->cell(2, 1), 0, 0);
  esperaNumero(form.StringGrid6->cell(2, 2), -0.21, 2);
  for (int k = 1; k <= 12; ++k) esperaNumero(form.StringGrid8->cell(1, k), -500000 / kA, 6);
  esperaGradesInteiras();
}

// Stresses of every width from a few digits to past the room of every grid,
// on a 2 x 4 rectangle bent about y: sigma = -+3 M / 16 at its edges. Each
// width in turn meets the edge of the room, where a column one pixel wider
// than the stress grid's room once brought its horizontal scroll bar.
TEST_F(NumerosInteiros, StressesOfEveryWidthShowWholeWithoutScrollBars) {
  pontos({{"0", "0"}, {"2", "0"}, {"2", "4"}, {"0", "4"}});
  form.SpinEdit2->setText("1");
  form.SpinEdit3->setText("0");
  for (int k = 3; k <= 17; ++k) {
    for (double sinal : {1.0, -1.0}) {
      const double M = sinal * 1.2345678901234567 * std::pow(10.0, k);
      SCOPED_TRACE(M);
      for (int c = 0; c < 3; ++c)
        form.StringGrid2->setCell(c, 1, QStringList{"1", QString::number(M, 'g', 17), "180"}[c]);
      form.BitBtn2->click();
      calcula();
      const double s = 3 * M / 16;
      for (int p = 1; p <= 4; ++p) esperaNumero(form.StringGrid8->cell(1, p), p <= 2 ? s : -s, 4);
      esperaNumero(form.StringGrid4->cell(1, 1), std::fabs(s), 4);
      esperaNumero(form.StringGrid5->cell(1, 1), -std::fabs(s), 4);
      esperaNumero(form.Edit3->text(), M, 4);
      esperaGradesInteiras();
    }
  }
}

// A 300 x 2000 rectangle in millimetres far from the origin: the boxes show
// the leading digits of b h³/12 = 2e11 and h b³/12 = 4.5e9.
TEST_F(NumerosInteiros, ResultBoxesShowTheLeadingDigitsOfLargeProperties) {
  pontos({{"1000000", "1000000"},
          {"1000300", "1000000"},
          {"1000300", "1002000"},
          {"1000000", "1002000"}});
  form.SpinEdit2->setText("1");
  for (int c = 0; c < 3; ++c)
    form.StringGrid2->setCell(c, 1, QStringList{"1", "123456789012", "0"}[c]);
  form.SpinEdit3->setText("0");
  calcula();
  esperaNumero(form.Edit1->text(), 600000, 6);
  esperaNumero(form.Edit7->text(), 2e11, 1);
  esperaNumero(form.Edit8->text(), 4.5e9, 2);
  esperaNumero(form.Edit9->text(), 0, 0);
  esperaNumero(form.Edit3->text(), -123456789012, 5);
  // sigma = My z / Iy at z = -+1000.
  esperaNumero(form.StringGrid4->cell(1, 1), 123456789012.0 * 1000 / 2e11, 6);
  esperaNumero(form.StringGrid5->cell(1, 1), -123456789012.0 * 1000 / 2e11, 6);
  esperaGradesInteiras();
}

// The central core of a b x h rectangle is the rhombus of h/6 and b/6 on the
// axes, however large. Past about 1e8 its vertices once widened the core's
// columns beyond the panel, and the grid scrolled across: its horizontal
// scroll bar left one row in view and cut the numbers at its edge.
TEST_F(NumerosInteiros, CoreOfAVastSectionShowsItsVerticesWhole) {
  form.SpinEdit2->setText("0");
  form.SpinEdit3->setText("0");
  form.CheckBox1->setChecked(true);
  for (double escala : {1.0, 1e6, 1e9, 1e12, 1e15}) {
    SCOPED_TRACE(escala);
    const double b = 2.3456789 * escala, h = 3.1234567 * escala;
    auto n = [](double v) { return QString::number(v, 'g', 17); };
    pontos({{"0", "0"}, {n(b), "0"}, {n(b), n(h)}, {"0", n(h)}});
    form.BitBtn2->click();
    calcula();
    plat::StringGrid* g = form.StringGrid7;
    const double esperados[4][2] = {{-h / 6, 0}, {0, b / 6}, {h / 6, 0}, {0, -b / 6}};
    for (int t = 1; t <= 4; ++t) {
      SCOPED_TRACE(t);
      EXPECT_EQ(g->cell(0, t), QString::number(t));
      for (int c = 1; c <= 2; ++c) {
        const double v = esperados[t - 1][c - 1];
        // Three decimals of a vertex near 1; six leading digits of the others.
        esperaNumero(g->cell(c, t), v, v == 0 ? 0 : escala < 1e6 ? 3 : 6);
      }
    }
    gridfit::expectEveryTextWhole(g);
    EXPECT_LE(g->geometry().right(), form.Panel2->contentsRect().right());
    semBarras(g, true);
  }
}

}  // namespace
}  // namespace sectionlab

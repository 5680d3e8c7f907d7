// A beam with an overhang, read as a user reads it under Brazilian settings:
// saved and read back from its file, analysed, then every number of the
// result tables, of the exported spreadsheet, of the node window and of the
// bar window compared with the beam worked out by hand. Guards against a
// number that is right in the results but shown with another sign, digit,
// separator or case, or against a file that changes the beam on the way.
//
// Nodes 1 (0, 0) pinned, 2 (4, 0) on a roller, 3 (6, 0) free; bars 1-2 and
// 2-3; E I = 2e4 and E A = 2e6. Case 1: 10 down along bar 1 and 5 down at
// node 3. Case 2 "Vento": 3 along x at node 3.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "AnalysisTestModels.h"
#include "ExactFrameSolution.h"
#include "ProgramFixture.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/NodeWindow.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "platform/core/TextFile.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using testmodels::Frame;

Model overhang() {
  Frame f(2e8, 0.01, 1e-4);
  f.node(0, 0, 2);
  f.node(4, 0, 1);
  f.node(6, 0);
  f.bar(1, 2);
  f.bar(2, 3);
  f.loadCase(QStringLiteral("Vento"));
  f.barLoad(1, 1, -10);
  f.nodalLoad(3, 1, 0, -5, 0);
  f.nodalLoad(3, 2, 3, 0, 0);
  return f.m;
}

// By hand, in units of 1 / (E I) for the bending and 1 / (E A) for the
// stretch. Case 1: the reactions 17.5 and 27.5 from the moments about the
// supports; the span's slopes from its load and the overhang's moment 10 at
// the roller, -20 at the pin and 40/3 at the roller; the free end rises
// 2 * 40/3 - 5 * 8 / 3 and turns 40/3 - 5 * 4 / 2. Case 2: both bars carry
// 3, the nodes move 3 * 4 and 3 * 6.
struct Expected {
  const char* desloc[3][3];
  const char* reac[3][3];
  const char* esforc[2][6];
};

const Expected kCases[] = {
    {{{"0,000E+0", "0,000E+0", "-1,000E-3"},
      {"0,000E+0", "0,000E+0", "6,667E-4"},
      {"0,000E+0", "6,667E-4", "1,667E-4"}},
     {{"0,000", "17,500", "0,000"}, {"0,000", "27,500", "0,000"}, {"0,000", "0,000", "0,000"}},
     {{"0,000", "17,500", "0,000", "0,000", "-22,500", "-10,000"},
      {"0,000", "5,000", "-10,000", "0,000", "5,000", "0,000"}}},
    {{{"0,000E+0", "0,000E+0", "0,000E+0"},
      {"6,000E-6", "0,000E+0", "0,000E+0"},
      {"9,000E-6", "0,000E+0", "0,000E+0"}},
     {{"-3,000", "0,000", "0,000"}, {"0,000", "0,000", "0,000"}, {"0,000", "0,000", "0,000"}},
     {{"3,000", "0,000", "0,000", "3,000", "0,000", "0,000"},
      {"3,000", "0,000", "0,000", "3,000", "0,000", "0,000"}}},
};

class OverhangReadOutTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    plat::setDecimalSeparator(QChar(','));
    start();  // the program as it starts under Brazilian settings
    FSobre->close();
    openModel(overhang());
    // Through its file, so the numbers read back are the ones analysed.
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("balanco.kvx"));
    chosenFiles = {file};
    plat::clickAction(FBase->MMSalvarComo);
    ASSERT_EQ(FBase->arqatual, file);
    chosenFiles = {file};
    plat::clickAction(FBase->MMAbrir);  // the save prompt is cancelled
    messages.clear();
    ASSERT_EQ(model().nnos(), 3);
    analyse();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    plat::setDecimalSeparator(QChar('.'));
  }
  QTemporaryDir dir;
};

TEST_F(OverhangReadOutTest, theResultTablesShowTheBeamWorkedOutByHand) {
  plat::clickAction(FBase->MMTabSaid);
  ASSERT_TRUE(FSaid->isVisible());
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(testing::Message() << "case " << c);
    FSaid->ComboBoxCarg->setCurrentIndex(c - 1);
    emit FSaid->ComboBoxCarg->activated(c - 1);
    const Expected& e = kCases[c - 1];
    for (int n = 1; n <= 3; ++n)
      for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(FSaid->StringGridDesloc->cell(k, n), QString::fromUtf8(e.desloc[n - 1][k - 1]))
            << "node " << n << " displacement " << k;
        EXPECT_EQ(FSaid->StringGridReac->cell(k, n), QString::fromUtf8(e.reac[n - 1][k - 1]))
            << "node " << n << " reaction " << k;
      }
    for (int b = 1; b <= 2; ++b)
      for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(FSaid->StringGridEsforc->cell(k, b), QString::fromUtf8(e.esforc[b - 1][k - 1]))
            << "bar " << b << " force " << k;
  }
  FSaid->close();
}

// Neither the discard nor a refused run changes the model: the file saved
// after each holds what it held before, byte for byte.
TEST_F(OverhangReadOutTest, theDiscardAndARefusedRunLeaveTheModelAsItWas) {
  auto saved = [this](const QString& name) {
    const QString file = dir.filePath(name);
    chosenFiles = {file};
    plat::clickAction(FBase->MMSalvarComo);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  plat::clickAction(FBase->MMDescAna);
  ASSERT_FALSE(FBase->analise);
  const QByteArray analysed = saved(QStringLiteral("descartada.kvx"));
  QFile first(dir.filePath(QStringLiteral("balanco.kvx")));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  EXPECT_EQ(analysed, first.readAll());

  // Without its roller the beam turns about its pin: refused.
  model().nos[2].vinc = 0;
  const QByteArray before = saved(QStringLiteral("mecanismo.kvx"));
  plat::clickAction(FBase->MMAnaMod);
  EXPECT_FALSE(FBase->analise);
  EXPECT_FALSE(messages.isEmpty());
  EXPECT_EQ(saved(QStringLiteral("recusada.kvx")), before);
}

// The scale of each diagram draws the largest value of all cases a tenth of
// the longest bar (4) long: the normal force 3 of the wind, the shear 22.5
// left of the roller, and the moment sampled along the span, twice as long
// as the overhang and so cut into twenty segments: 17.5 x - 5 x^2 at
// x = 1.8, 15.3, above the -10 at the roller and short of the vertex.
TEST_F(OverhangReadOutTest, eachDiagramScalesTheLargestValueOfAllCases) {
  const struct {
    int view;
    const char* scale;
  } views[] = {{1, "1,333E-1"}, {2, "1,778E-2"}, {3, "2,614E-2"}};
  for (const auto& v : views) {
    FBase->RadioGroupVisItems[v.view]->click();
    EXPECT_EQ(FBase->EditEsc->text().toStdString(), v.scale) << v.view;
  }
}

// The spreadsheet: the header lines as they are, and each number in full
// with the comma. The export writes 15 digits of the values the analysis
// holds, right to a millionth of the largest of their kind, so each is
// checked to that: a value in the wrong column, case or sign is far off.
TEST_F(OverhangReadOutTest, theExportedSpreadsheetHoldsTheBeamWorkedOutByHand) {
  const QString path = dir.filePath(QStringLiteral("resultados.csv"));
  chosenFiles = {path};
  plat::clickAction(FBase->MMTabSaid);
  FSaid->BitBtnExpCsv->click();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = plat::fromCp1252(f.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 15) << lines.join('\n').toStdString();
  const QString names = QStringLiteral(";Carregamento 1;;;;;;Vento;;;;;;");
  const std::pair<int, QString> headers[] = {
      {0, QStringLiteral("Kavrune 1.0 - Resultados Gerais")},
      {1, QString()},
      {2, names},
      {3, QStringLiteral(";Deslocamentos;;;Reações;;;Deslocamentos;;;Reações;;;")},
      {4, QStringLiteral("Nó;dx;dy;rz;Fx;Fy;Mz;dx;dy;rz;Fx;Fy;Mz;")},
      {8, QString()},
      {9, names},
      {10, QStringLiteral(";Nó inicial;;;Nó final;;;Nó inicial;;;Nó final;;;")},
      {11, QStringLiteral("Barra;Ni;Vi;Mi;Nf;Vf;Mf;Ni;Vi;Mi;Nf;Vf;Mf;")},
      {14, QString()},  // the CR LF that ends the last bar line
  };
  for (const auto& [at, text] : headers) EXPECT_EQ(lines[at], text) << "line " << at + 1;

  // Per case, by hand: dx, dy, rz, Fx, Fy, Mz of each node, then the end
  // forces of each bar; the kind of each value, 0 translation, 1 rotation,
  // 2 force, 3 moment.
  const double r = 1.0 / 2e4, s = 1.0 / 2e6;
  const std::vector<double> nodes[2] = {
      {0, 0, -20 * r, 0, 17.5, 0, 0, 0, 40.0 / 3 * r, 0, 27.5, 0, 0, 40.0 / 3 * r, 10.0 / 3 * r, 0,
       0, 0},
      {0, 0, 0, -3, 0, 0, 12 * s, 0, 0, 0, 0, 0, 18 * s, 0, 0, 0, 0, 0},
  };
  const std::vector<double> bars[2] = {
      {0, 17.5, 0, 0, -22.5, -10, 0, 5, -10, 0, 5, 0},
      {3, 0, 0, 3, 0, 0, 3, 0, 0, 3, 0, 0},
  };
  const int nodeKind[6] = {0, 0, 1, 2, 2, 3}, barKind[6] = {2, 2, 3, 2, 2, 3};
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(testing::Message() << "case " << c + 1);
    double largest[4] = {};
    for (size_t i = 0; i < nodes[c].size(); ++i)
      largest[nodeKind[i % 6]] = std::max(largest[nodeKind[i % 6]], std::fabs(nodes[c][i]));
    for (size_t i = 0; i < bars[c].size(); ++i)
      largest[barKind[i % 6]] = std::max(largest[barKind[i % 6]], std::fabs(bars[c][i]));
    // A case without rotations or moments measures them by its
    // translations and forces over the beam's length.
    if (largest[1] == 0) largest[1] = largest[0] / 6;
    if (largest[3] == 0) largest[3] = largest[2] * 6;
    auto check = [&](int line, int row, const std::vector<double>& hand, const int* kind) {
      const QStringList fields = lines[line].split(QLatin1Char(';'));
      ASSERT_EQ(fields.size(), 14) << lines[line].toStdString();
      EXPECT_EQ(fields[0], QString::number(row));
      EXPECT_TRUE(fields[13].isEmpty());
      for (int k = 0; k < 6; ++k) {
        const QString text = fields[1 + 6 * c + k];
        EXPECT_FALSE(text.contains(QLatin1Char('.'))) << text.toStdString();
        bool ok = false;
        const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        ASSERT_TRUE(ok) << text.toStdString();
        const double want = hand[static_cast<size_t>((row - 1) * 6 + k)];
        EXPECT_NEAR(v, want, 1e-6 * largest[kind[k]]) << "row " << row << " value " << k + 1;
      }
    };
    for (int n = 1; n <= 3; ++n) check(4 + n, n, nodes[c], nodeKind);
    for (int b = 1; b <= 2; ++b) check(11 + b, b, bars[c], barKind);
  }
}

TEST_F(OverhangReadOutTest, theNodeWindowShowsTheFreeEndWorkedOutByHand) {
  FNo->ShowNode(3);
  ASSERT_TRUE(FNo->resultsPageVisible());
  EXPECT_EQ(FNo->EditX->text(), QStringLiteral("6,000"));
  EXPECT_EQ(FNo->EditDx2->text(), QStringLiteral("0,000E+0"));
  EXPECT_EQ(FNo->EditDy2->text(), QStringLiteral("6,667E-4"));
  EXPECT_EQ(FNo->EditRz2->text(), QStringLiteral("1,667E-4"));
  EXPECT_EQ(FNo->EditFrx->text(), QStringLiteral("0,000"));
  FNo->close();
  FNo->ShowNode(2);
  EXPECT_EQ(FNo->EditRz2->text(), QStringLiteral("6,667E-4"));
  EXPECT_EQ(FNo->EditFry->text(), QStringLiteral("27,500"));
  FNo->close();
}

// The span's moment 17.5 x - 5 x^2: greatest 15.3125 at 1.75, nought again
// at 3.5; its shear 17.5 - 10 x, nought at 1.75.
TEST_F(OverhangReadOutTest, theBarWindowShowsTheSpanWorkedOutByHand) {
  FBase->setRadioGroupVisIndex(3);
  FBar->ShowBar(1);
  ASSERT_TRUE(FBar->resultsPageVisible());
  EXPECT_EQ(FBar->EditEsfI->text(), QStringLiteral("0,000"));
  EXPECT_EQ(FBar->EditEsfF->text(), QStringLiteral("-10,000"));
  EXPECT_EQ(FBar->EditXf->text(), QStringLiteral("4,000"));
  EXPECT_EQ(FBar->EditEsfExtr->text(), QStringLiteral("15,313"));
  EXPECT_EQ(FBar->EditXextr->text(), QStringLiteral("1,750"));
  const QStringList zeros = {FBar->EditX01->text(), FBar->EditX02->text()};
  EXPECT_TRUE(zeros.contains(QStringLiteral("3,500"))) << zeros.join('|').toStdString();
  FBar->EditX->setText(QStringLiteral("2"));
  FBar->BitBtnCalcClick();
  EXPECT_EQ(FBar->EditEsfX->text(), QStringLiteral("15,000"));
  FBar->close();

  FBase->setRadioGroupVisIndex(2);
  FBar->ShowBar(1);
  EXPECT_EQ(FBar->EditEsfI->text(), QStringLiteral("17,500"));
  EXPECT_EQ(FBar->EditEsfF->text(), QStringLiteral("-22,500"));
  EXPECT_EQ(FBar->EditX01->text(), QStringLiteral("1,750"));
  EXPECT_TRUE(FBar->EditX02->text().isEmpty());
  FBar->close();
}

}  // namespace
}  // namespace framelab

namespace framelab {
namespace {

// What a box shows, read as a number, and half a unit of its last digit.
struct ReadBack {
  double value = 0, halfUnit = 0;
};

ReadBack readBack(const QString& shown) {
  QString t = shown;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  const qsizetype e = t.indexOf(QLatin1Char('E'));
  const QString mantissa = e < 0 ? t : t.left(e);
  const int exponent = e < 0 ? 0 : t.mid(e + 1).toInt();
  const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
  const int decimals = point < 0 ? 0 : static_cast<int>(mantissa.size() - point - 1);
  return {t.toDouble(), 0.5 * std::pow(10.0, exponent - decimals)};
}

// The same beam under loads a million times larger, as in newtons and
// millimetres: its moments have eight digits before the comma, more than
// the bar and node windows' boxes hold. Each box shows its number whole,
// with its sign and leading digits, right to the digits it shows.
TEST_F(OverhangReadOutTest, theBarAndNodeWindowsShowLargeForcesWholeWithTheirLeadingDigits) {
  plat::clickAction(FBase->MMDescAna);
  model().cargd[1][1] *= 1e6;
  model().cargc[3][1].py *= 1e6;
  analyse();
  FBase->setRadioGroupVisIndex(3);
  FBar->ShowBar(1);
  ASSERT_TRUE(FBar->resultsPageVisible());
  const struct {
    QLineEdit* box;
    double hand;
  } shown[] = {
      {FBar->EditEsfI, 0},           {FBar->EditEsfF, -1e7},  {FBar->EditXf, 4},
      {FBar->EditEsfExtr, 15312500}, {FBar->EditXextr, 1.75}, {FBar->EditEsfX, 0},
  };
  const int frame = FBar->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  for (const auto& s : shown) {
    const QString text = s.box->text();
    SCOPED_TRACE(s.box->objectName().toStdString() + " " + text.toStdString());
    const ReadBack r = readBack(text);
    EXPECT_LE(std::fabs(r.value - s.hand), r.halfUnit * (1 + 1e-9));
    EXPECT_LE(r.halfUnit, 0.0005 * std::max(1.0, std::fabs(s.hand)));  // four digits at least
    EXPECT_LE(s.box->fontMetrics().horizontalAdvance(text),
              s.box->contentsRect().width() - 2 * frame - 4);
  }
  FBar->EditX->setText(QStringLiteral("2"));
  FBar->BitBtnCalcClick();
  const ReadBack atTwo = readBack(FBar->EditEsfX->text());
  EXPECT_LE(std::fabs(atTwo.value - 15e6), atTwo.halfUnit * (1 + 1e-9))
      << FBar->EditEsfX->text().toStdString();
  FBar->close();

  // The node window's reactions, likewise.
  for (const auto& [node, fy] : {std::pair{1, 17.5e6}, std::pair{2, 27.5e6}}) {
    FNo->ShowNode(node);
    const QString text = FNo->EditFry->text();
    SCOPED_TRACE(testing::Message() << "node " << node << " " << text.toStdString());
    const ReadBack r = readBack(text);
    EXPECT_LE(std::fabs(r.value - fy), r.halfUnit * (1 + 1e-9));
    EXPECT_LE(r.halfUnit, 0.0005 * fy);
    EXPECT_LE(FNo->EditFry->fontMetrics().horizontalAdvance(text),
              FNo->EditFry->contentsRect().width() - 2 * frame - 4);
    FNo->close();
  }

  // A span in millimetres too long for three decimals in its box: its
  // length read off the box and typed is still on the bar.
  plat::clickAction(FBase->MMDescAna);
  model().nos[2].x = 4000.996;
  model().nos[3].x = 6000;
  for (int b = 1; b <= 2; ++b) model().barGeometry(b);
  analyse();
  FBase->setRadioGroupVisIndex(3);
  FBar->ShowBar(1);
  const QString length = FBar->EditXf->text();
  EXPECT_NE(length, QStringLiteral("4000,996"));
  FBar->EditX->setText(length);
  FBar->BitBtnCalcClick();
  EXPECT_TRUE(messages.isEmpty()) << length.toStdString();
  EXPECT_EQ(FBar->EditEsfX->text(), FBar->EditEsfF->text());
  FBar->close();
}

}  // namespace
}  // namespace framelab

namespace framelab {
namespace {

// A portal in newtons and millimetres with every kind of release: a beam
// hinged at its end (2) and one at its start (3) meeting at node 3, a link
// hinged at both ends (4) out to a roller turned upside down, a cantilever
// to a roller turned sideways that is pushed 5 mm, a settling pin, self
// weight in case 1 and the loads in case 2. Every cell of the result tables
// and the node window of each node show the frame's own equations solved in
// 113 bits, to the digits shown.
Model hingedPortal() {
  testmodels::Frame f(210000, 5000, 8.0e7, 7.85e-5);
  f.node(0, 0, 3);
  f.node(0, 3000);
  f.node(4000, 3000);
  f.node(8000, 3000);
  f.node(8000, 0, 2);
  f.node(12000, 3000, 1, 180);
  f.node(-2000, 3000, 1, 90);
  f.bar(1, 2);
  f.bar(2, 3, 2);
  f.bar(3, 4, 3);
  f.bar(5, 4);
  f.bar(4, 6, 4);
  f.bar(7, 2);
  f.m.cargpp = 1;
  f.loadCase(QStringLiteral("Cargas"));
  f.barLoad(2, 2, -25);
  f.nodalLoad(2, 2, 15000, 0, 0);
  f.m.nos[5].recdy = -10;
  f.m.nos[7].recdx = 5;
  return f.m;
}

using HingedPortalReadOutTest = ProgramTest;

TEST_F(HingedPortalReadOutTest, everyResultShownIsTheExactSolutionToItsDigits) {
  plat::setDecimalSeparator(QChar(','));
  start();
  FSobre->close();
  openModel(hingedPortal());
  const exact::Solution x = exact::solve(model());
  ASSERT_TRUE(x.solvable);
  analyse();
  ASSERT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
  const QString e3 = QStringLiteral("0.000E+0"), f3 = QStringLiteral("0.000");
  plat::clickAction(FBase->MMTabSaid);
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(testing::Message() << "case " << c);
    FSaid->ComboBoxCarg->setCurrentIndex(c - 1);
    emit FSaid->ComboBoxCarg->activated(c - 1);
    for (int n = 1; n <= 7; ++n)
      for (int k = 1; k <= 3; ++k) {
        const int e = 3 * n - 3 + k;
        EXPECT_EQ(FSaid->StringGridDesloc->cell(k, n), plat::FormatFloat(e3, x.disp(e, c)))
            << "node " << n << " displacement " << k;
        EXPECT_EQ(FSaid->StringGridReac->cell(k, n), plat::FormatFloat(f3, x.reaction(e, c)))
            << "node " << n << " reaction " << k;
      }
    for (int b = 1; b <= 6; ++b)
      for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(FSaid->StringGridEsforc->cell(k, b), plat::FormatFloat(f3, x.endForce(b, k, c)))
            << "bar " << b << " force " << k;
  }
  FSaid->close();

  // The node window, in the case the main window draws.
  for (int c = 1; c <= 2; ++c) {
    FBase->ComboBoxCarg->setCurrentIndex(c - 1);
    FBase->ComboBoxCargChange();
    for (int n = 1; n <= 7; ++n) {
      SCOPED_TRACE(testing::Message() << "case " << c << " node " << n);
      FNo->ShowNode(n);
      QLineEdit* const disp[] = {FNo->EditDx2, FNo->EditDy2, FNo->EditRz2};
      QLineEdit* const reac[] = {FNo->EditFrx, FNo->EditFry, FNo->EditMrz};
      for (int k = 1; k <= 3; ++k) {
        const int e = 3 * n - 3 + k;
        EXPECT_EQ(disp[k - 1]->text(), plat::FormatFloat(e3, x.disp(e, c))) << k;
        const ReadBack r = readBack(reac[k - 1]->text());
        EXPECT_LE(std::fabs(r.value - x.reaction(e, c)), r.halfUnit * (1 + 1e-9))
            << k << " " << reac[k - 1]->text().toStdString();
      }
      FNo->close();
    }
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
  plat::setDecimalSeparator(QChar('.'));
}

}  // namespace
}  // namespace framelab

// The node and bar windows that a right click opens. Guards against: a
// window that keeps showing the results of an analysis that was discarded
// (before, the results page stayed with its old values and "Editar" stayed
// off until a new model); a moved node whose bars, table row or screen
// position keep the old place; a bad coordinate that moves the node or
// closes the window; a read-out outside the bar; a roller whose shown
// prescribed value is not the one its angle restrains.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/NodeWindow.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using testmodels::Frame;

// A simply supported beam of 4 from node 1 (pin) to node 2 (roller) under a
// downward load 10 in case 1, a column of 3 up from node 2 to node 3 with a
// downward load 2 at its top, and a second, empty case.
Model beamAndColumn() {
  Frame f(2.1e10, 0.00108, 1.051e-06);
  f.node(0, 0, 2);
  f.node(4, 0, 1);
  f.node(4, 3);
  f.bar(1, 2);
  f.bar(2, 3);
  f.loadCase(QStringLiteral("Vazio"));
  f.barLoad(1, 1, -10);
  f.nodalLoad(3, 1, 0, -2, 0);
  f.m.grupos[1].nome = QStringLiteral("Vigas");
  return f.m;
}

class NodeBarWindowsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    openModel(beamAndColumn());
    for (QComboBox* c : {FNo->ComboBoxCargc, FBar->ComboBoxCargd}) fillLoadCaseCombo(c);
  }
};

TEST_F(NodeBarWindowsTest, theNodeWindowShowsTheNodeItsSupportAndItsLoads) {
  FNo->ShowNode(3);
  EXPECT_EQ(FBase->editor.nocapt, 3);
  EXPECT_FALSE(FBase->isEnabled());
  EXPECT_EQ(FNo->windowTitle(), QStringLiteral("Nó 3"));
  EXPECT_EQ(FNo->EditX->text(), QStringLiteral("4.000"));
  EXPECT_EQ(FNo->EditY->text(), QStringLiteral("3.000"));
  EXPECT_EQ(FNo->EditPx->text(), QStringLiteral("0.000"));
  EXPECT_EQ(FNo->EditPy->text(), QStringLiteral("-2.000"));
  EXPECT_EQ(FNo->EditMz->text(), QStringLiteral("0.000"));
  EXPECT_FALSE(FNo->resultsPageVisible());
  EXPECT_TRUE(FNo->CheckBoxEdit->isEnabled());

  // Another case changes the three load boxes only.
  FNo->ComboBoxCargc->setCurrentIndex(1);
  FNo->ComboBoxCargcChange();
  EXPECT_EQ(FNo->EditPy->text(), QStringLiteral("0.000"));
  EXPECT_EQ(FNo->EditX->text(), QStringLiteral("4.000"));

  FNo->close();
  EXPECT_EQ(FBase->editor.nocapt, 0);
  EXPECT_TRUE(FBase->isEnabled());
  EXPECT_THROW(FNo->ShowNode(4), std::out_of_range);
  EXPECT_THROW(FNo->ShowNode(0), std::out_of_range);
  EXPECT_FALSE(FNo->isVisible());
}

TEST_F(NodeBarWindowsTest, theRestraintBoxesShowWhatEachSupportRestrains) {
  struct Case {
    int vinc;
    double angle;
    const char *dx, *dy, *rz;
  };
  const Case cases[] = {
      {0, 0, "", "", ""},        {1, 0, "", "0.200", ""},      {1, 180, "", "0.200", ""},
      {1, 90, "0.100", "", ""},  // the roller restrains x at 90 degrees
      {1, -90, "0.100", "", ""}, {2, 0, "0.100", "0.200", ""}, {3, 0, "0.100", "0.200", "0.300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vinc " << c.vinc << " angle " << c.angle);
    TNo& no = model().nos[3];
    no.vinc = c.vinc;
    no.angvinc = c.angle;
    no.recdx = 0.1;
    no.recdy = 0.2;
    no.recrz = 0.3;
    FNo->ShowNode(3);
    EXPECT_EQ(FNo->EditDx->text(), QString::fromLatin1(c.dx));
    EXPECT_EQ(FNo->EditDy->text(), QString::fromLatin1(c.dy));
    EXPECT_EQ(FNo->EditRz->text(), QString::fromLatin1(c.rz));
    FNo->close();
  }
}

TEST_F(NodeBarWindowsTest, editingTheCoordinatesMovesTheNodeWithEveryBarAtIt) {
  FNo->ShowNode(2);
  FNo->CheckBoxEdit->setChecked(true);
  EXPECT_FALSE(FNo->EditX->isReadOnly());
  EXPECT_FALSE(FNo->EditY->isReadOnly());
  FNo->EditX->setText(QStringLiteral("4"));
  FNo->EditY->setText(QStringLiteral("-3"));
  FNo->CheckBoxEdit->setChecked(false);
  EXPECT_TRUE(FNo->EditX->isReadOnly());
  const TNo& no = model().nos[2];
  EXPECT_EQ(no.y, -3);
  EXPECT_DOUBLE_EQ(model().barras[1].compr, 5);  // (0, 0) to (4, -3)
  EXPECT_EQ(model().barras[2].compr, 6);         // (4, -3) to (4, 3)
  EXPECT_EQ(model().barras[2].cosang, 0);
  EXPECT_EQ(model().lmax, 6);
  EXPECT_DOUBLE_EQ(model().lmin, 5);
  EXPECT_EQ(no.xtela, FBase->view.screenX(4));
  EXPECT_EQ(no.ytela, FBase->view.screenY(-3));
  EXPECT_EQ(FBase->StringGridNo->cell(2, 2), QStringLiteral("-3.000"));
  FNo->close();
  EXPECT_FALSE(FNo->isVisible());

  // Closing while "Editar" is ticked takes the typed coordinates.
  FNo->ShowNode(3);
  FNo->CheckBoxEdit->setChecked(true);
  FNo->EditX->setText(QStringLiteral("5"));
  EXPECT_TRUE(FNo->close());
  EXPECT_EQ(model().nos[3].x, 5);
  EXPECT_FALSE(FNo->CheckBoxEdit->isChecked());
  EXPECT_EQ(FBase->editor.nocapt, 0);
}

// The column shortens by P L / (E A) over the length it has after the move.
TEST_F(NodeBarWindowsTest, anAnalysisAfterAMoveUsesTheNewBarLength) {
  FNo->ShowNode(3);
  FNo->CheckBoxEdit->setChecked(true);
  FNo->EditY->setText(QStringLiteral("6"));
  FNo->close();
  analyse();
  const double EA = 2.1e10 * 0.00108;
  EXPECT_NEAR(Fcalc->results().disp(3, 2, 1), -2 * 6 / EA, 1e-15);
  EXPECT_NEAR(Fcalc->results().endForce(2, 1, 1), -2, 1e-9);
}

TEST_F(NodeBarWindowsTest, aBadCoordinateKeepsTheNodeAndAClosingWindowOpen) {
  const Model before = model();
  FNo->ShowNode(2);
  FNo->CheckBoxEdit->setChecked(true);
  FNo->EditX->setText(QStringLiteral("9"));
  FNo->EditY->setText(QStringLiteral("três"));
  FNo->CheckBoxEdit->setChecked(false);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(model().nos[2].x, 4);
  EXPECT_FALSE(FNo->EditX->isReadOnly());

  FNo->CheckBoxEdit->setChecked(true);
  EXPECT_FALSE(FNo->close());
  EXPECT_EQ(messages.size(), 2);
  EXPECT_TRUE(FNo->isVisible());
  EXPECT_EQ(FBase->editor.nocapt, 2);
  EXPECT_FALSE(FBase->isEnabled());
  EXPECT_EQ(model().nos[2].x, before.nos[2].x);
  EXPECT_EQ(model().barras[1].compr, before.barras[1].compr);

  // The box is unticked by then: the second close leaves the node unmoved.
  EXPECT_TRUE(FNo->close());
  EXPECT_EQ(model().nos[2].x, 4);
  EXPECT_TRUE(FBase->isEnabled());
}

TEST_F(NodeBarWindowsTest, theNodeResultsShowOnlyWhileTheyAreValid) {
  analyse();
  FNo->ShowNode(3);
  EXPECT_TRUE(FNo->resultsPageVisible());
  EXPECT_EQ(FNo->PageControlNo->currentIndex(), 1);
  EXPECT_FALSE(FNo->CheckBoxEdit->isEnabled());
  const AnalysisResults& r = Fcalc->results();
  EXPECT_EQ(FNo->EditDy2->text(), plat::FormatFloat(QStringLiteral("0.000E+0"), r.disp(3, 2, 1)));
  EXPECT_EQ(FNo->EditFrx->text(), plat::FormatFloat(QStringLiteral("0.000"), r.reaction(3, 1, 1)));
  FNo->close();
  FNo->ShowNode(1);
  EXPECT_EQ(FNo->EditFry->text(), QStringLiteral("20.000"));  // half the beam load
  FNo->close();

  plat::clickAction(FBase->MMDescAna);
  FNo->ShowNode(3);
  EXPECT_FALSE(FNo->resultsPageVisible());
  EXPECT_EQ(FNo->PageControlNo->currentIndex(), 0);
  EXPECT_TRUE(FNo->CheckBoxEdit->isEnabled());
  for (QLineEdit* e :
       {FNo->EditDx2, FNo->EditDy2, FNo->EditRz2, FNo->EditFrx, FNo->EditFry, FNo->EditMrz})
    EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
  FNo->close();
}

TEST_F(NodeBarWindowsTest, theBarWindowShowsTheBarItsHingesAndItsLoad) {
  model().barras[2].tipel = 3;
  FBar->ShowBar(2);
  EXPECT_EQ(FBase->editor.barcapt, 2);
  EXPECT_FALSE(FBase->isEnabled());
  EXPECT_EQ(FBar->windowTitle(), QStringLiteral("Barra 2"));
  EXPECT_EQ(FBar->EditNoi->text(), QStringLiteral("2"));
  EXPECT_EQ(FBar->EditNof->text(), QStringLiteral("3"));
  EXPECT_EQ(FBar->EditArtNoi->text(), QStringLiteral("Articulado"));
  EXPECT_TRUE(FBar->EditArtNof->text().isEmpty());
  EXPECT_EQ(FBar->EditCompr->text(), QStringLiteral("3.000"));
  EXPECT_EQ(FBar->EditAng->text(), QStringLiteral("90.000"));
  EXPECT_EQ(FBar->EditSec->text(), QStringLiteral("Seção 1"));
  EXPECT_EQ(FBar->EditGrp->text(), QStringLiteral("Vigas"));
  EXPECT_EQ(FBar->EditQ->text(), QStringLiteral("0.000"));
  EXPECT_FALSE(FBar->resultsPageVisible());
  FBar->close();
  EXPECT_EQ(FBase->editor.barcapt, 0);
  EXPECT_TRUE(FBase->isEnabled());

  FBar->ShowBar(1);
  EXPECT_EQ(FBar->EditQ->text(), QStringLiteral("-10.000"));
  FBar->ComboBoxCargd->setCurrentIndex(1);
  FBar->ComboBoxCargdChange();
  EXPECT_EQ(FBar->EditQ->text(), QStringLiteral("0.000"));
  FBar->close();
  EXPECT_THROW(FBar->ShowBar(3), std::out_of_range);
}

TEST_F(NodeBarWindowsTest, theBarResultsShowTheChosenForceAndReadItOut) {
  analyse();
  FBase->setRadioGroupVisIndex(3);
  FBar->ShowBar(1);
  EXPECT_TRUE(FBar->resultsPageVisible());
  EXPECT_EQ(FBar->PageControlBar->currentIndex(), 1);
  EXPECT_FALSE(FBar->PanelResp->isHidden());
  EXPECT_EQ(FBar->LabelEsfi->text(), QStringLiteral("Mi"));
  EXPECT_EQ(FBar->LabelEsfExtr->text(), QStringLiteral("Mextr"));
  EXPECT_EQ(FBar->EditEsfExtr->text(), QStringLiteral("20.000"));
  EXPECT_EQ(FBar->EditXextr->text(), QStringLiteral("2.000"));
  EXPECT_EQ(FBar->EditXf->text(), QStringLiteral("4.000"));
  EXPECT_EQ(FBar->LabelEsfX->text(), QStringLiteral("M(x) ="));
  EXPECT_EQ(FBar->EditX->text(), QStringLiteral("0.000"));

  struct ReadOut {
    const char* x;
    const char* shown;  // EditEsfX afterwards
    int messages;
  };
  const ReadOut readOuts[] = {
      {"1", "15.000", 0},  {"0.5", "8.750", 0}, {"-0.001", "8.750", 1}, {"4.001", "8.750", 2},
      {"abc", "8.750", 3}, {"2", "20.000", 3},  {"0", nullptr, 3},      {"4", nullptr, 3},
  };
  for (const ReadOut& r : readOuts) {
    SCOPED_TRACE(r.x);
    FBar->EditX->setText(QString::fromLatin1(r.x));
    plat::clickButton(FBar->BitBtnCalc);
    if (r.shown) {  // the end values are residuals near 0, of either sign
      EXPECT_EQ(FBar->EditEsfX->text(), QString::fromLatin1(r.shown));
    }
    EXPECT_EQ(messages.size(), r.messages);
  }
  EXPECT_EQ(messages[0],
            QStringLiteral("Digite um valor dentro do intervalo do comprimento da barra"));
  FBar->close();

  // The shear of the same bar changes sign at mid-span.
  FBase->setRadioGroupVisIndex(2);
  FBar->ShowBar(1);
  EXPECT_EQ(FBar->LabelEsfi->text(), QStringLiteral("Vi"));
  EXPECT_EQ(FBar->EditEsfI->text(), QStringLiteral("20.000"));
  EXPECT_EQ(FBar->LabelEsfNul->text(), QStringLiteral("V=0:"));
  EXPECT_EQ(FBar->EditX01->text(), QStringLiteral("2.000"));
  EXPECT_TRUE(FBar->LabelEsfExtr->text().isEmpty());
  EXPECT_TRUE(FBar->EditX02->text().isEmpty());
  FBar->close();

  // The empty case: no force, no zero point, no extreme.
  FBase->ComboBoxCarg->setCurrentIndex(1);
  FBase->ComboBoxCargChange();
  FBase->setRadioGroupVisIndex(3);
  FBar->ShowBar(1);
  EXPECT_EQ(FBar->EditEsfI->text(), QStringLiteral("0.000"));
  EXPECT_TRUE(FBar->LabelEsfNul->text().isEmpty());
  EXPECT_TRUE(FBar->EditX01->text().isEmpty());
  EXPECT_TRUE(FBar->LabelEsfExtr->text().isEmpty());
  FBar->close();

  // "Deformada": the page without its panel.
  FBase->setRadioGroupVisIndex(0);
  FBar->ShowBar(1);
  EXPECT_TRUE(FBar->resultsPageVisible());
  EXPECT_TRUE(FBar->PanelResp->isHidden());
  FBar->close();
}

// The zeros of M at the pinned and the roller end of the beam are shown,
// whatever the sign of the round-off in their end values; before, the sign
// showed one of them or none.
TEST_F(NodeBarWindowsTest, theZerosAtTheEndsOfASimpleBeamAreBothShown) {
  analyse();
  FBase->setRadioGroupVisIndex(3);
  FBar->ShowBar(1);
  EXPECT_EQ(FBar->LabelEsfNul->text(), QStringLiteral("M=0:"));
  EXPECT_EQ(FBar->EditX01->text(), QStringLiteral("0.000"));
  EXPECT_EQ(FBar->EditX02->text(), QStringLiteral("4.000"));
  FBar->close();
}

// A bar of the square root of 13, fixed at both ends under q = -12: end
// moments -q L^2 / 12 = -13, zeros at L (1/2 -+ 1/(2 sqrt 3)), 0.762 and
// 2.844. The length shown, 3.606, lies beyond the bar's 3.60555 and was
// refused when typed back.
TEST_F(NodeBarWindowsTest, theLengthAsShownReadsOutTheEndValue) {
  Frame f(2.1e10, 0.00108, 1.051e-06);
  f.node(0, 0, 3);
  f.node(2, 3, 3);
  f.bar(1, 2);
  f.barLoad(1, 1, -12);
  openModel(f.m);
  fillLoadCaseCombo(FBar->ComboBoxCargd);
  analyse();
  FBase->setRadioGroupVisIndex(3);
  FBar->ShowBar(1);
  EXPECT_EQ(FBar->EditXf->text(), QStringLiteral("3.606"));
  EXPECT_EQ(FBar->EditEsfF->text(), QStringLiteral("-13.000"));
  EXPECT_EQ(FBar->EditX01->text(), QStringLiteral("0.762"));
  EXPECT_EQ(FBar->EditX02->text(), QStringLiteral("2.844"));
  EXPECT_EQ(FBar->EditXextr->text(), QStringLiteral("1.803"));
  EXPECT_EQ(FBar->EditEsfExtr->text(), QStringLiteral("6.500"));  // q L^2 / 24

  const struct {
    const char* x;
    const char* shown;  // EditEsfX afterwards
    int messages;
  } readOuts[] = {
      {"1.803", "6.500", 0},     {"3.606", "-13.000", 0}, {"1.803", "6.500", 0},
      {"-0.0004", "-13.000", 0}, {"3.607", "-13.000", 1}, {"-0.001", "-13.000", 2},
  };
  for (const auto& r : readOuts) {
    SCOPED_TRACE(r.x);
    FBar->EditX->setText(QString::fromLatin1(r.x));
    plat::clickButton(FBar->BitBtnCalc);
    EXPECT_EQ(FBar->EditEsfX->text(), QString::fromLatin1(r.shown));
    EXPECT_EQ(messages.size(), r.messages);
  }
  FBar->close();
}

TEST_F(NodeBarWindowsTest, theBarWindowDropsTheResultsPageOnceTheyAreDiscarded) {
  analyse();
  FBase->setRadioGroupVisIndex(1);
  FBar->ShowBar(2);
  ASSERT_TRUE(FBar->resultsPageVisible());
  FBar->close();
  plat::clickAction(FBase->MMDescAna);
  FBar->ShowBar(2);
  EXPECT_FALSE(FBar->resultsPageVisible());
  EXPECT_EQ(FBar->PageControlBar->currentIndex(), 0);
  for (QLineEdit* e : {FBar->EditEsfI, FBar->EditEsfF, FBar->EditX01, FBar->EditEsfX})
    EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
  FBar->close();
}

}  // namespace
}  // namespace framelab

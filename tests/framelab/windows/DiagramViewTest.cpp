// The results view of the main window: after the analysis command the
// picture shows the view chosen in the analysis panel, at the scale of its
// scale bar, with the structure under it in the view's colour and the chosen
// overlays on top. Guards against the plain structure drawn instead of the
// view (or twice), a view choice or a scale that the redraw does not follow,
// overlays hidden under the diagram, and an analysis command that leaves the
// number, load and axis overlays on (or takes the supports away).
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "platform/canvas/Canvas.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using Kind = plat::CanvasOp::Kind;

const QColor kBlue(0, 0, 255);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);

// A beam of span 4 on a pin and a roller under a downward load of 1 per unit
// length: the largest moment, q L^2 / 8 = 2, stands at mid-span.
class BeamModel : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The new model's material and section, without self weight.
    testmodels::Frame f(2.1e10, 0.00108, 1.051e-06, 7850);
    f.node(0, 0, 2);
    f.node(4, 0, 1);
    f.bar(1, 2);
    f.barLoad(1, 1, -1);
    openModel(f.m);
  }
};

using AnalysisCommand = BeamModel;

TEST_F(AnalysisCommand, SwitchesOffEveryOverlayButTheSupportsAndTheirValueBoxes) {
  FPropr->EnablingRule();  // as when the user opened the window
  for (QCheckBox* b : FPropr->findChildren<QCheckBox*>()) b->setChecked(true);
  ASSERT_TRUE(FPropr->CheckBoxCdval->isEnabled());
  analyse();
  for (QCheckBox* b : {FPropr->CheckBoxArt, FPropr->CheckBoxNno, FPropr->CheckBoxNbar,
                       FPropr->CheckBoxCargd, FPropr->CheckBoxCargc, FPropr->CheckBoxExloc})
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  EXPECT_TRUE(FPropr->CheckBoxRestr->isChecked());
  EXPECT_FALSE(FPropr->CheckBoxCdval->isEnabled());
  EXPECT_FALSE(FPropr->CheckBoxCcval->isEnabled());
  // Discarding the results does not bring them back.
  plat::clickAction(FBase->MMDescAna);
  EXPECT_FALSE(FPropr->CheckBoxCargd->isChecked());
  EXPECT_TRUE(FPropr->CheckBoxRestr->isChecked());
}

// The same beam, analysed.
class ResultsView : public BeamModel {
 protected:
  void SetUp() override {
    BeamModel::SetUp();
    analyse();
  }
  void showView(int index) {
    FBase->setRadioGroupVisIndex(index);
    FBase->RadioGroupVisClick();
  }
  QVector<plat::CanvasOp> layers() {
    plat::RecordingCanvas c;
    FBase->DrawLayers(c);
    return c.ops();
  }
  int row() const { return FBase->model.nos[1].ytela; }
  int midX() const { return (FBase->model.nos[1].xtela + FBase->model.nos[2].xtela) / 2; }
};

QVector<plat::CanvasOp> lines(const QVector<plat::CanvasOp>& ops, const QColor& color) {
  QVector<plat::CanvasOp> out;
  for (const auto& op : ops)
    if (op.kind == Kind::Line && op.pen.color == color) out << op;
  return out;
}

TEST_F(ResultsView, TheAnalysisCommandShowsTheDeformedShapeOverASilverStructure) {
  const auto ops = layers();
  const auto silver = lines(ops, kSilver);
  ASSERT_EQ(silver.size(), 1);  // the bar, drawn once, in silver
  const auto blue = lines(ops, kBlue);
  ASSERT_FALSE(blue.isEmpty());
  // The largest deflection is drawn a tenth of the bar long: down at mid-span.
  const int bar = FBase->model.nos[2].xtela - FBase->model.nos[1].xtela;
  int lowest = row();
  for (const auto& l : blue) lowest = std::max(lowest, l.points[1].y());
  EXPECT_EQ(lowest, row() + plat::Round(0.1 * bar));
}

TEST_F(ResultsView, TheMomentViewDrawsTheDiagramOverABlueStructure) {
  showView(3);
  const auto ops = layers();
  ASSERT_EQ(lines(ops, kBlue).size(), 1);
  const auto red = lines(ops, kRed);
  ASSERT_FALSE(red.isEmpty());
  // The span extreme is the largest moment: a tenth of the bar long, below it.
  const int bar = FBase->model.nos[2].xtela - FBase->model.nos[1].xtela;
  EXPECT_EQ(red.back().points[0], QPoint(midX(), row()));
  EXPECT_EQ(red.back().points[1], QPoint(midX(), row() + plat::Round(0.1 * bar)));
  // The same in the bitmap the canvas shows.
  FBase->RedrawScreen();
  EXPECT_EQ(QColor(FBase->bmptela.pixel(midX(), row() + 5)), kRed);
  EXPECT_EQ(QColor(FBase->bmptela.pixel(midX(), row() - 5)), QColor(Qt::white));
}

TEST_F(ResultsView, TheScaleBarAtZeroLaysTheDiagramOnTheBar) {
  showView(3);
  FBase->ScrollBarEsc->setValue(0);
  FBase->ScrollBarEscScroll();
  const auto red = lines(layers(), kRed);
  ASSERT_FALSE(red.isEmpty());
  for (const auto& l : red)
    for (const QPoint& p : l.points) EXPECT_EQ(p.y(), row());
}

TEST_F(ResultsView, ChosenOverlaysAreDrawnOverTheDiagram) {
  showView(2);
  FPropr->CheckBoxRestr->setChecked(true);
  FPropr->CheckBoxNno->setChecked(true);
  const auto ops = layers();
  int lastDiagram = -1, firstSupport = -1, firstNumber = -1;
  for (int i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == Kind::Line && ops[i].pen.color == QColor(128, 128, 0)) lastDiagram = i;
    if (firstSupport < 0 && ops[i].kind == Kind::Polygon) firstSupport = i;
    if (firstNumber < 0 && ops[i].kind == Kind::Text) firstNumber = i;
  }
  EXPECT_GE(lastDiagram, 0);
  EXPECT_GT(firstSupport, lastDiagram);
  EXPECT_GT(firstNumber, firstSupport);
}

TEST_F(ResultsView, DiscardingTheResultsBringsBackThePlainStructure) {
  plat::clickAction(FBase->MMDescAna);
  const auto ops = layers();
  EXPECT_EQ(lines(ops, kBlue).size(), 1);
  EXPECT_TRUE(lines(ops, kSilver).isEmpty());
  EXPECT_TRUE(lines(ops, kRed).isEmpty());
}

}  // namespace
}  // namespace framelab

// The display options decide which overlays the main window draws and which
// load case their loads come from. These tests guard against load boxes left
// usable for a case without such loads, value boxes usable while their load
// box is off, an enabling rule that changes what is ticked, a reset or a
// refresh that forgets or keeps the wrong things, the analysis command
// leaving overlays on (or switching the supports off), and overlays drawn in
// another order than the one in which they cover each other.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "ProgramFixture.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "platform/canvas/Canvas.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using Kind = plat::CanvasOp::Kind;

class DisplayOptionsWindow : public ProgramTest {
 protected:
  // Case 1 has nodal loads only, case 2 bar loads only, case 3 both, case 4 none.
  void SetUp() override {
    ProgramTest::SetUp();
    Model& m = FBase->model;
    m.carregamentos[1].nno = 1;
    m.carregamentos.append({QStringLiteral("Vento"), 0, 1});
    m.carregamentos.append({QStringLiteral("Ambos"), 2, 3});
    m.carregamentos.append({QStringLiteral("Vazio"), 0, 0});
    m.resizeLoads();
    FPropr->RefreshDisplayOptions();
  }
  void choose(int carg) {
    FPropr->ComboBoxCarg->setCurrentIndex(carg - 1);
    FPropr->ComboBoxCargChange();
  }
};

struct EnablingCase {
  int carg;
  bool cargcTicked, cargdTicked;
  bool cargc, ccval, cargd, cdval;  // enabled afterwards
};

TEST_F(DisplayOptionsWindow, LoadAndValueBoxesAreUsableOnlyForLoadsOfTheChosenCase) {
  const EnablingCase cases[] = {
      {1, false, false, true, false, false, false}, {1, true, true, true, true, false, false},
      {2, true, true, false, false, true, true},    {2, false, true, false, false, true, true},
      {3, true, false, true, true, true, false},    {4, true, true, false, false, false, false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.carg);
    FPropr->CheckBoxCargc->setChecked(tc.cargcTicked);
    FPropr->CheckBoxCargd->setChecked(tc.cargdTicked);
    FPropr->CheckBoxCcval->setChecked(true);
    FPropr->CheckBoxCdval->setChecked(false);
    choose(tc.carg);
    EXPECT_EQ(FPropr->CheckBoxCargc->isEnabled(), tc.cargc);
    EXPECT_EQ(FPropr->CheckBoxCcval->isEnabled(), tc.ccval);
    EXPECT_EQ(FPropr->CheckBoxCargd->isEnabled(), tc.cargd);
    EXPECT_EQ(FPropr->CheckBoxCdval->isEnabled(), tc.cdval);
    // The rule changes no tick.
    EXPECT_EQ(FPropr->CheckBoxCargc->isChecked(), tc.cargcTicked);
    EXPECT_EQ(FPropr->CheckBoxCargd->isChecked(), tc.cargdTicked);
    EXPECT_TRUE(FPropr->CheckBoxCcval->isChecked());
    EXPECT_FALSE(FPropr->CheckBoxCdval->isChecked());
  }
}

TEST_F(DisplayOptionsWindow, ACaseWithoutNodalLoadsDisablesTheTickedBoxButStillDrawsItsLoads) {
  FPropr->CheckBoxCargc->setChecked(true);
  choose(4);
  EXPECT_FALSE(FPropr->CheckBoxCargc->isEnabled());
  const DisplayOptions o = FPropr->displayOptions();
  EXPECT_TRUE(o.cargc);
  EXPECT_EQ(o.carg, 4);
}

TEST_F(DisplayOptionsWindow, UntickingALoadBoxDisablesItsValueBoxAndKeepsItsTick) {
  choose(3);
  FPropr->CheckBoxCargc->setChecked(true);
  FPropr->CheckBoxCcval->setChecked(true);
  FPropr->CheckBoxCargd->setChecked(true);
  FPropr->CheckBoxCdval->setChecked(false);
  EXPECT_TRUE(FPropr->CheckBoxCcval->isEnabled());

  FPropr->CheckBoxCargc->setChecked(false);
  FPropr->CheckBoxCargd->setChecked(false);
  EXPECT_FALSE(FPropr->CheckBoxCcval->isEnabled());
  EXPECT_FALSE(FPropr->CheckBoxCdval->isEnabled());
  EXPECT_TRUE(FPropr->CheckBoxCcval->isChecked());

  FPropr->CheckBoxCargc->setChecked(true);
  FPropr->CheckBoxCargd->setChecked(true);
  EXPECT_TRUE(FPropr->CheckBoxCcval->isEnabled());
  EXPECT_TRUE(FPropr->CheckBoxCcval->isChecked());
  EXPECT_TRUE(FPropr->CheckBoxCdval->isEnabled());
  EXPECT_FALSE(FPropr->CheckBoxCdval->isChecked());
}

TEST_F(DisplayOptionsWindow,
       ShowingTheWindowAppliesTheRuleAndClosingItRedrawsAndFreesTheMainWindow) {
  FPropr->ComboBoxCarg->setCurrentIndex(1);  // case 2, no rule run yet
  FPropr->CheckBoxCargd->setEnabled(false);
  FPropr->CheckBoxCargc->setEnabled(true);
  FBase->setEnabled(false);
  FPropr->show();
  EXPECT_TRUE(FPropr->CheckBoxCargd->isEnabled());
  EXPECT_FALSE(FPropr->CheckBoxCargc->isEnabled());
  FPropr->close();
  EXPECT_TRUE(FBase->isEnabled());
}

TEST_F(DisplayOptionsWindow,
       PropriedadesLeavesTheToolModeAndOpensTheWindowOverADisabledMainWindow) {
  FBase->EnterModelState();
  FBase->MMPanClick();
  ASSERT_EQ(FBase->editor.modo, ToolMode::Pan);
  FPropr->ComboBoxCarg->setCurrentIndex(1);  // case 2: bar loads only
  plat::clickAction(FBase->MMPropr);
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  EXPECT_TRUE(FPropr->isVisible());
  EXPECT_FALSE(FBase->isEnabled());
  EXPECT_TRUE(FPropr->CheckBoxCargd->isEnabled());
  EXPECT_FALSE(FPropr->CheckBoxCargc->isEnabled());
  FPropr->close();
  EXPECT_TRUE(FBase->isEnabled());
}

TEST_F(DisplayOptionsWindow, ResetUnticksEveryBoxAndOffersOnlyTheLastCase) {
  for (QCheckBox* b : FPropr->findChildren<QCheckBox*>()) b->setChecked(true);
  choose(3);
  FPropr->ResetDisplayOptions();
  for (QCheckBox* b : FPropr->findChildren<QCheckBox*>())
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  ASSERT_EQ(FPropr->ComboBoxCarg->count(), 1);
  EXPECT_EQ(FPropr->ComboBoxCarg->currentText(), QStringLiteral("Vazio"));
  EXPECT_EQ(FPropr->ComboBoxCarg->currentIndex(), 0);
  // The load boxes keep their enabled state until the window is shown again.
  EXPECT_TRUE(FPropr->CheckBoxCargc->isEnabled());
  EXPECT_TRUE(FPropr->CheckBoxCargd->isEnabled());
}

TEST_F(DisplayOptionsWindow, RefreshListsEveryCaseSelectsTheFirstAndKeepsTheBoxes) {
  FPropr->CheckBoxRestr->setChecked(true);
  FPropr->CheckBoxExloc->setChecked(true);
  choose(3);
  FPropr->RefreshDisplayOptions();
  EXPECT_EQ(FPropr->ComboBoxCarg->count(), 4);
  EXPECT_EQ(FPropr->ComboBoxCarg->currentIndex(), 0);
  EXPECT_EQ(FPropr->ComboBoxCarg->itemText(1), QStringLiteral("Vento"));
  EXPECT_TRUE(FPropr->CheckBoxRestr->isChecked());
  EXPECT_TRUE(FPropr->CheckBoxExloc->isChecked());
}

TEST_F(DisplayOptionsWindow, AnalysisSwitchesOffEveryOverlayButTheSupports) {
  choose(3);
  for (QCheckBox* b : FPropr->findChildren<QCheckBox*>()) b->setChecked(true);
  FPropr->UncheckOverlaysForAnalysis();
  for (QCheckBox* b : {FPropr->CheckBoxArt, FPropr->CheckBoxNno, FPropr->CheckBoxNbar,
                       FPropr->CheckBoxCargd, FPropr->CheckBoxCargc, FPropr->CheckBoxExloc})
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  EXPECT_TRUE(FPropr->CheckBoxRestr->isChecked());
  // The value boxes keep their ticks but are no longer usable.
  EXPECT_TRUE(FPropr->CheckBoxCcval->isChecked());
  EXPECT_FALSE(FPropr->CheckBoxCcval->isEnabled());
  EXPECT_TRUE(FPropr->CheckBoxCdval->isChecked());
  EXPECT_FALSE(FPropr->CheckBoxCdval->isEnabled());
}

// ---------------------------------------------------------------------------
// The overlays in the main window's picture

class OverlayLayers : public ProgramTest {
 protected:
  // A horizontal bar from (100, 200) to (200, 200) with a pin at its start,
  // a nodal load and a bar load in case 2.
  void SetUp() override {
    ProgramTest::SetUp();
    Model& m = FBase->model;
    m.carregamentos.append({QStringLiteral("C2"), 1, 1});
    for (int x : {100, 200}) addNode(m, x / 100.0, 0, x, 200);
    m.nos[1].vinc = 2;
    addBar(m, 1, 2);
    m.cargc[2][2] = {0, -3, 0};
    m.cargd[1][2] = -1;
    FPropr->RefreshDisplayOptions();
    FPropr->ComboBoxCarg->setCurrentIndex(1);
  }
};

int firstOp(const plat::RecordingCanvas& c, const std::function<bool(const plat::CanvasOp&)>& is) {
  for (int i = 0; i < c.ops().size(); ++i)
    if (is(c.ops()[i])) return i;
  return -1;
}

TEST_F(OverlayLayers, ChosenOverlaysAreDrawnOverTheStructureInTheirFixedOrder) {
  for (QCheckBox* b : FPropr->findChildren<QCheckBox*>()) b->setChecked(true);
  plat::RecordingCanvas c;
  FBase->DrawLayers(c);

  const int structure = firstOp(c, [](const plat::CanvasOp& op) {
    return op.kind == Kind::Line && op.pen.color == QColor(0, 0, 255);
  });
  const int supports = firstOp(c, [](const plat::CanvasOp& op) {
    return op.kind == Kind::Polygon && op.brush.color == QColor(192, 192, 192);
  });
  const int nodeNumbers = firstOp(c, [](const plat::CanvasOp& op) {
    return op.kind == Kind::Text && op.font.color == QColor(0, 0, 0);
  });
  const int barNumbers = firstOp(c, [](const plat::CanvasOp& op) {
    return op.kind == Kind::Text && op.font.color == QColor(0, 0, 255);
  });
  const int barLoads =
      firstOp(c, [](const plat::CanvasOp& op) { return op.pen.color == QColor(0, 128, 0); });
  const int nodalLoads =
      firstOp(c, [](const plat::CanvasOp& op) { return op.pen.color == QColor(128, 0, 0); });
  const int axes =
      firstOp(c, [](const plat::CanvasOp& op) { return op.pen.color == QColor(0, 255, 255); });
  EXPECT_GE(structure, 0);
  EXPECT_LT(structure, supports);
  EXPECT_LT(supports, nodeNumbers);
  EXPECT_LT(nodeNumbers, barNumbers);
  EXPECT_LT(barNumbers, barLoads);
  EXPECT_LT(barLoads, nodalLoads);
  EXPECT_LT(nodalLoads, axes);
  EXPECT_TRUE(c.texts().contains(QStringLiteral("3.000")));  // nodal-load value of case 2
  EXPECT_TRUE(c.texts().contains(QStringLiteral("1.000")));  // bar-load value of case 2
}

TEST_F(OverlayLayers, UntickedOverlaysDrawNothing) {
  plat::RecordingCanvas c;
  FBase->DrawLayers(c);
  for (const auto& op : c.ops()) {
    EXPECT_NE(op.kind, Kind::Polygon);
    EXPECT_NE(op.kind, Kind::Text);
  }
}

}  // namespace
}  // namespace framelab

// The analysis command of the main window and the discard: which commands
// each state allows, what the results view shows first, the result tables
// and their export. Commands that change the model must stay off while
// results are shown, or a deleted bar or load case would leave the tables,
// diagrams and export reading results that belong to another model; a failed
// run or a bad segment count must leave the editing state as it was.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/core/ResultsExport.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using framelab::testmodels::fixedPortal;
using framelab::testmodels::Frame;
using framelab::testmodels::trussWithoutBendingStiffness;

// A portal with two load cases: loads in the first, self weight in the second.
Model portal() {
  Frame f = fixedPortal(7850);
  f.loadCase(QStringLiteral("Peso"));
  f.m.cargpp = 2;
  f.nodalLoad(2, 1, 1000, 0, 0);
  f.barLoad(2, 1, -2000);
  return f.m;
}

class AnalysisCommandTest : public ProgramTest {
 protected:
  void useModel(const Model& m) {
    FBase->model = m;
    FBase->EnterModelState();
  }
  // The analysis command, left to fail where a test wants it to.
  void tryAnalyse() { plat::clickAction(FBase->MMAnaMod); }
  static bool on(QAction* a) { return a->isEnabled(); }
};

// Commands that change the model: off in the results view.
std::vector<QAction*> editingItems() {
  return {FBase->MMMateriais,     FBase->MMSecoes,    FBase->MMGrupos,
          FBase->MMCarregamentos, FBase->MMExclEnt,   FBase->MMAtrib->menuAction(),
          FBase->MMAtribRestr,    FBase->MMAtribCarg, FBase->MMAtribSec,
          FBase->MMAtribCarreg,   FBase->MMAtribArt,  FBase->MMAtribGrup};
}

TEST_F(AnalysisCommandTest, theAnalysisCommandEntersTheResultsViewOfTheFirstCase) {
  useModel(portal());
  // These view choices are moved off their defaults so that the checks below show what entering
  // the results view resets (the view index, the scale position and the node numbers) and what it
  // keeps (the support display).
  FBase->setRadioGroupVisIndex(3);
  FBase->ScrollBarEsc->setValue(60);
  FPropr->CheckBoxNno->setChecked(true);
  FPropr->CheckBoxRestr->setChecked(true);

  tryAnalyse();

  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
  EXPECT_TRUE(FBase->analise);
  EXPECT_FALSE(FBase->PanelTabEntr->isVisibleTo(FBase));
  EXPECT_TRUE(FBase->PanelAna->isVisibleTo(FBase));
  EXPECT_EQ(FBase->RadioGroupVisIndex(), 0);
  EXPECT_EQ(FBase->ScrollBarEsc->value(), 10);
  // The combo lists both cases and is 0-based, while icarg is 1-based: combo index 0 is case 1,
  // and the second entry is the "Peso" case added in portal().
  EXPECT_EQ(FBase->ComboBoxCarg->count(), 2);
  EXPECT_EQ(FBase->ComboBoxCarg->itemText(1), QStringLiteral("Peso"));
  EXPECT_EQ(FBase->ComboBoxCarg->currentIndex(), 0);
  EXPECT_EQ(FBase->icarg, 1);
  // The segment count is read from EditNSeg, whose default text "10" is still there after a
  // discard, as the selection test checks.
  EXPECT_EQ(FBase->nseg, 10);
  EXPECT_FALSE(FPropr->CheckBoxNno->isChecked());
  EXPECT_TRUE(FPropr->CheckBoxRestr->isChecked());

  const AnalysisResults& r = Fcalc->results();
  EXPECT_EQ(r.neq, 12);
  // The window's maximum may exceed the one in the results but never falls below it, and it must
  // be positive for the scale below to be finite.
  EXPECT_GE(FBase->dmax, r.dmax);
  EXPECT_GT(FBase->dmax, 0);
  // The deformed shape at position 10: a tenth of the longest bar.
  EXPECT_DOUBLE_EQ(FBase->fesc, 4.0 / FBase->dmax * 0.1);
  // The scale box shows the same factor through the "0.000E+0" mask, so the text and fesc cannot
  // drift apart.
  EXPECT_EQ(FBase->EditEsc->text(), plat::FormatFloat(QStringLiteral("0.000E+0"), FBase->fesc));

  EXPECT_EQ(FSaid->ComboBoxCarg->count(), 2);
  EXPECT_EQ(FSaid->icargtab, 1);
  // Each table has one header row, so 5 rows means 4 nodes and 4 rows means 3 bars, matching the
  // three bars counted after the failed delete below.
  EXPECT_EQ(FSaid->StringGridDesloc->rowCount(), 5);
  EXPECT_EQ(FSaid->StringGridEsforc->rowCount(), 4);
  // Cells are addressed as (column, row) and results as (node or bar, component, case): cell(1, 2)
  // is column Dx of node 2, so it is disp(2, 1, 1).
  EXPECT_EQ(FSaid->StringGridDesloc->cell(1, 2),
            plat::FormatFloat(QStringLiteral("0.000E+0"), r.disp(2, 1, 1)));
  // Column 2 of row 1 is Fy of node 1 in case 1, hence reaction(1, 2, 1).
  EXPECT_EQ(FSaid->StringGridReac->cell(2, 1),
            plat::FormatFloat(QStringLiteral("0.000"), r.reaction(1, 2, 1)));
  // Column 6 of row 3 is Mf of bar 3, hence endForce(3, 6, 1).
  EXPECT_EQ(FSaid->StringGridEsforc->cell(6, 3),
            plat::FormatFloat(QStringLiteral("0.000"), r.endForce(3, 6, 1)));

  // In the results view only the tables and the discard are on; the analysis, bar drawing,
  // selection and the editingItems() list are all off.
  EXPECT_TRUE(on(FBase->MMTabSaid));
  EXPECT_TRUE(on(FBase->MMDescAna));
  for (QAction* a :
       {FBase->MMAnaMod, FBase->MMDesBarra, FBase->MMSeqBar, FBase->MMSel->menuAction()})
    EXPECT_FALSE(on(a)) << a->objectName().toStdString();
  for (QToolButton* b : {FBase->SpeedButtonBar, FBase->SpeedButtonSeqBar, FBase->SpeedButtonSelRet,
                         FBase->SpeedButtonSelGrup, FBase->SpeedButtonSelTot,
                         FBase->SpeedButtonDsel, FBase->SpeedButtonExcl})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  for (QAction* a : editingItems()) EXPECT_FALSE(on(a)) << a->objectName().toStdString();
}

TEST_F(AnalysisCommandTest, aSelectionKeptThroughTheResultsViewGetsItsCommandsBackOnDiscard) {
  useModel(portal());
  // The selection and the bar commands are set by hand, as a click would set them, so the discard
  // has to rebuild the commands from the selection rather than from a saved state.
  FBase->model.barras[2].sel = true;
  FBase->model.nbarsel = 1;
  for (QAction* a : {FBase->MMExclEnt, FBase->MMAtribSec, FBase->MMAtribCarreg, FBase->MMAtribArt,
                     FBase->MMAtribGrup})
    a->setEnabled(true);
  FBase->SpeedButtonExcl->setEnabled(true);
  tryAnalyse();
  ASSERT_TRUE(FBase->analise);
  // Deleting the bar now would leave results for a bar that is gone.
  EXPECT_FALSE(on(FBase->MMExclEnt));
  EXPECT_FALSE(FBase->SpeedButtonExcl->isEnabled());
  // A click on the switched-off command must delete nothing: the portal keeps its three bars.
  plat::clickAction(FBase->MMExclEnt);
  EXPECT_EQ(FBase->model.nbarras(), 3);

  plat::clickAction(FBase->MMDescAna);

  EXPECT_FALSE(FBase->analise);
  EXPECT_TRUE(FBase->PanelTabEntr->isVisibleTo(FBase));
  EXPECT_FALSE(FBase->PanelAna->isVisibleTo(FBase));
  EXPECT_TRUE(on(FBase->MMAnaMod));
  EXPECT_FALSE(on(FBase->MMTabSaid));
  EXPECT_FALSE(on(FBase->MMDescAna));
  for (QAction* a : {FBase->MMDesBarra, FBase->MMSeqBar, FBase->MMSel->menuAction(),
                     FBase->MMMateriais, FBase->MMSecoes, FBase->MMGrupos, FBase->MMCarregamentos,
                     FBase->MMAtrib->menuAction(), FBase->MMExclEnt, FBase->MMAtribSec,
                     FBase->MMAtribCarreg, FBase->MMAtribArt, FBase->MMAtribGrup})
    EXPECT_TRUE(on(a)) << a->objectName().toStdString();
  // No node is selected: the node assignments stay off.
  EXPECT_FALSE(on(FBase->MMAtribRestr));
  EXPECT_FALSE(on(FBase->MMAtribCarg));
  EXPECT_TRUE(FBase->SpeedButtonExcl->isEnabled());
  for (QToolButton* b : {FBase->SpeedButtonBar, FBase->SpeedButtonSeqBar, FBase->SpeedButtonSelRet,
                         FBase->SpeedButtonSelGrup, FBase->SpeedButtonSelTot})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(FBase->SpeedButtonDsel->isEnabled());
  // The discard also clears the results, so no later table or diagram can read them.
  EXPECT_EQ(Fcalc->results().neq, 0);
  // The view choices stay for the next analysis.
  EXPECT_EQ(FBase->EditNSeg->text(), QStringLiteral("10"));
}

TEST_F(AnalysisCommandTest, withoutASelectionTheDiscardLeavesTheSelectionCommandsOff) {
  // With no selection, the discard restores the definition commands but not those that act on
  // selected nodes or bars.
  useModel(portal());
  tryAnalyse();
  plat::clickAction(FBase->MMDescAna);
  EXPECT_TRUE(on(FBase->MMMateriais));
  EXPECT_TRUE(on(FBase->MMAtrib->menuAction()));
  for (QAction* a : {FBase->MMExclEnt, FBase->MMAtribRestr, FBase->MMAtribSec})
    EXPECT_FALSE(on(a)) << a->objectName().toStdString();
  EXPECT_FALSE(FBase->SpeedButtonExcl->isEnabled());
}

TEST_F(AnalysisCommandTest, aNewModelAfterAnAnalysisGetsTheDefinitionCommandsBack) {
  useModel(portal());
  tryAnalyse();
  // After a reset, EnterModelState alone must bring back the commands the results view switched
  // off, and the results must be empty.
  FBase->ResetAllWindows();
  FBase->model = portal();
  FBase->EnterModelState();
  EXPECT_FALSE(FBase->analise);
  for (QAction* a : {FBase->MMMateriais, FBase->MMSecoes, FBase->MMGrupos, FBase->MMCarregamentos,
                     FBase->MMAtrib->menuAction(), FBase->MMAnaMod})
    EXPECT_TRUE(on(a)) << a->objectName().toStdString();
  EXPECT_EQ(Fcalc->results().neq, 0);
}

TEST_F(AnalysisCommandTest, aFailedRunStaysInTheEditingStateAndTheNextRunIsLikeAFirstOne) {
  Model m = portal();
  m.nos[1].vinc = 0;
  m.nos[4].vinc = 0;  // no support at all: a mechanism
  useModel(m);
  tryAnalyse();
  // The mechanism surfaces as exactly one floating-point message; the solver may report it either
  // as a division or as an invalid operation, so both texts are accepted.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Floating point")) ||
              messages[0] == QStringLiteral("Invalid floating point operation"))
      << messages[0].toStdString();
  EXPECT_FALSE(FBase->analise);
  EXPECT_TRUE(FBase->PanelTabEntr->isVisibleTo(FBase));
  EXPECT_FALSE(FBase->PanelAna->isVisibleTo(FBase));
  EXPECT_TRUE(on(FBase->MMAnaMod));
  EXPECT_FALSE(on(FBase->MMTabSaid));
  EXPECT_TRUE(on(FBase->MMMateriais));
  // The result tables were never filled, because the failed run left before reaching them.
  EXPECT_EQ(FSaid->ComboBoxCarg->count(), 0);

  FBase->model = portal();
  tryAnalyse();
  ASSERT_TRUE(FBase->analise);
  // A separate Analysis run on the same model gives the reference, and exact equality over both
  // cases and all 12 equations shows that the failed run left nothing behind in Fcalc.
  Analysis fresh;
  fresh.RunAnalysis(portal());
  for (int c = 1; c <= 2; ++c)
    for (int e = 1; e <= 12; ++e) {
      EXPECT_EQ(Fcalc->results().fg(e, c), fresh.results().fg(e, c));
      EXPECT_EQ(Fcalc->results().reac(e, c), fresh.results().reac(e, c));
    }
}

TEST_F(AnalysisCommandTest, aFaultAfterTheRunReturnsToTheEditingState) {
  // A truss without bending stiffness solves, but its bar curves divide by
  // E*I when the scales are searched.
  const Frame f = trussWithoutBendingStiffness(2.1e10, 0.001);
  useModel(f.m);
  tryAnalyse();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0] == QStringLiteral("Floating point division by zero") ||
              messages[0] == QStringLiteral("Invalid floating point operation"))
      << messages[0].toStdString();
  EXPECT_FALSE(FBase->analise);
  // Here the solve itself succeeded, yet the fault while scaling still clears the results, so the
  // editing state shows no partial analysis.
  EXPECT_EQ(Fcalc->results().neq, 0);
  EXPECT_TRUE(FBase->PanelTabEntr->isVisibleTo(FBase));
  EXPECT_FALSE(FBase->PanelAna->isVisibleTo(FBase));
  EXPECT_TRUE(on(FBase->MMAnaMod));
  EXPECT_FALSE(on(FBase->MMTabSaid));
  EXPECT_FALSE(on(FBase->MMDescAna));
  EXPECT_TRUE(on(FBase->MMMateriais));
  // The selection menu and the bar button come back too, just as after a discard.
  EXPECT_TRUE(on(FBase->MMSel->menuAction()));
  EXPECT_TRUE(FBase->SpeedButtonBar->isEnabled());
}

TEST_F(AnalysisCommandTest, aSegmentCountThatIsNotAnIntegerChangesNothing) {
  useModel(portal());
  // The text is not an integer, so the run must stop before analysing, and the one message names
  // the text as it was typed.
  FBase->EditNSeg->setText(QStringLiteral("dez"));
  tryAnalyse();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("'dez' is not a valid integer value"));
  EXPECT_FALSE(FBase->analise);
  EXPECT_EQ(Fcalc->results().neq, 0);
  EXPECT_TRUE(FBase->PanelTabEntr->isVisibleTo(FBase));
  EXPECT_EQ(FSaid->ComboBoxCarg->count(), 0);
  EXPECT_TRUE(on(FBase->MMAnaMod));
  EXPECT_TRUE(on(FBase->MMMateriais));

  FBase->EditNSeg->setText(QStringLiteral("4"));
  tryAnalyse();
  ASSERT_TRUE(FBase->analise);
  EXPECT_EQ(FBase->nseg, 4);
  // "Aplicar" with a bad text keeps the count.
  FBase->EditNSeg->setText(QStringLiteral("4.5"));
  // Aplicar uses the same integer check: a failed conversion reports the text and keeps the
  // previous count of 4.
  FBase->BitBtnAplic->click();
  EXPECT_EQ(FBase->nseg, 4);
  EXPECT_EQ(messages.last(), QStringLiteral("'4.5' is not a valid integer value"));
  FBase->EditNSeg->setText(QStringLiteral("20"));
  FBase->BitBtnAplic->click();
  EXPECT_EQ(FBase->nseg, 20);
}

TEST_F(AnalysisCommandTest, theScaleFollowsTheViewTheBarAndAZeroMaximum) {
  useModel(portal());
  tryAnalyse();
  const AnalysisResults& r = Fcalc->results();
  // View item 3 scales by the largest diagram value, mmaxdiag, instead of the largest
  // displacement.
  FBase->RadioGroupVisItems[3]->click();
  // At the default position 10 the largest diagram value draws as 0.1 × 4.0 = 0.4, a tenth of the
  // longest bar.
  EXPECT_DOUBLE_EQ(FBase->fesc, 4.0 / FBase->mmaxdiag * 0.1);
  // The minimum position gives a zero factor, shown as "0.000E+0", and the maximum gives the full
  // factor 4.0 / mmaxdiag.
  FBase->ScrollBarEsc->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(FBase->fesc, 0.0);
  EXPECT_EQ(FBase->EditEsc->text(), QStringLiteral("0.000E+0"));
  FBase->ScrollBarEsc->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_DOUBLE_EQ(FBase->fesc, 4.0 / FBase->mmaxdiag);

  // A model without loads: every maximum is 0 and the scale box is empty.
  plat::clickAction(FBase->MMDescAna);
  Model quiet = portal();
  // Removing the self weight and clearing the nodal and bar loads that portal() wrote at node and
  // bar 2 in case 1 leaves the model with no load at all.
  quiet.cargpp = -1;
  quiet.cargc[2][1] = {};
  quiet.cargd[2][1] = 0;
  FBase->model = quiet;
  tryAnalyse();
  EXPECT_EQ(FBase->dmax, 0.0);
  EXPECT_EQ(FBase->fesc, 0.0);
  // With a zero maximum the scale box is left empty instead of showing "0.000E+0", which keeps the
  // scale from dividing by zero.
  EXPECT_TRUE(FBase->EditEsc->text().isEmpty());
}

TEST_F(AnalysisCommandTest, theLoadCaseComboChoosesTheCaseDrawn) {
  useModel(portal());
  tryAnalyse();
  // setCurrentIndex does not emit activated, so the signal is sent by hand; combo index 1 selects
  // case 2.
  FBase->ComboBoxCarg->setCurrentIndex(1);
  emit FBase->ComboBoxCarg->activated(1);
  EXPECT_EQ(FBase->icarg, 2);
}

TEST_F(AnalysisCommandTest, theResultTablesShowOverTheMainWindowAndFollowTheirCase) {
  useModel(portal());
  tryAnalyse();
  plat::clickAction(FBase->MMTabSaid);
  EXPECT_TRUE(FSaid->isVisible());
  // The tables open over the main window, at its position, and the main window stays disabled
  // until they close.
  EXPECT_FALSE(FBase->isEnabled());
  EXPECT_EQ(FSaid->pos(), FBase->pos());

  // As with the main combo, activated is emitted by hand; index 1 fills the tables from case 2.
  FSaid->ComboBoxCarg->setCurrentIndex(1);
  emit FSaid->ComboBoxCarg->activated(1);
  EXPECT_EQ(FSaid->icargtab, 2);
  const AnalysisResults& r = Fcalc->results();
  // Cell (2, 3) is Dy of node 3 in case 2, and cell (1, 1) below is Ni of bar 1 in case 2.
  EXPECT_EQ(FSaid->StringGridDesloc->cell(2, 3),
            plat::FormatFloat(QStringLiteral("0.000E+0"), r.disp(3, 2, 2)));
  EXPECT_EQ(FSaid->StringGridEsforc->cell(1, 1),
            plat::FormatFloat(QStringLiteral("0.000"), r.endForce(1, 1, 2)));

  FSaid->close();
  EXPECT_TRUE(FBase->isEnabled());
  // Enabling the window again does not bring back the menus the results
  // view switched off.
  EXPECT_FALSE(on(FBase->MMSel->menuAction()));
  EXPECT_FALSE(on(FBase->MMAtrib->menuAction()));
  EXPECT_FALSE(FBase->MMSel->isEnabled());
}

// Every cell of the three tables: the headers, the row numbers and each
// result in its mask. The tables format their values only when a cell is
// drawn or read, from a copy taken when they were filled: after a discard
// they still show the results they were filled with, and drawing them reads
// nothing of the discarded analysis.
TEST_F(AnalysisCommandTest, theResultTablesShowEveryResultAndKeepItAfterTheDiscard) {
  useModel(portal());
  tryAnalyse();
  const AnalysisResults& r = Fcalc->results();
  // Each row of this table describes one grid: its headers, its count of nodes or bars, its mask,
  // and value(row, col), which reads case 1 with row as the 1-based node or bar and col as the
  // component.
  struct Table {
    plat::ComputedGrid* grid;
    QStringList headers;
    int rows;
    QString mask;
    std::function<double(int, int)> value;
  };
  const std::vector<Table> tables = {
      {FSaid->StringGridDesloc,
       {"Nó", "Dx", "Dy", "Rz"},
       r.nnos,
       "0.000E+0",
       [&r](int n, int k) { return r.disp(n, k, 1); }},
      {FSaid->StringGridReac,
       {"Nó", "Fx", "Fy", "Mz"},
       r.nnos,
       "0.000",
       [&r](int n, int k) { return r.reaction(n, k, 1); }},
      {FSaid->StringGridEsforc,
       {"Barra", "Ni", "Vi", "Mi", "Nf", "Vf", "Mf"},
       r.nbarras,
       "0.000",
       [&r](int b, int k) { return r.endForce(b, k, 1); }},
  };
  std::vector<QStringList> shown;
  for (const Table& t : tables) {
    const QString name = t.grid->objectName();
    // The extra row is the header row.
    ASSERT_EQ(t.grid->rowCount(), t.rows + 1) << name.toStdString();
    ASSERT_EQ(t.grid->colCount(), t.headers.size()) << name.toStdString();
    QStringList cells;
    for (int row = 0; row <= t.rows; ++row)
      for (int col = 0; col < t.headers.size(); ++col) {
        // Row 0 holds the headers, column 0 holds the 1-based row number, and every other cell is
        // the result formatted with the grid's mask.
        const QString expected = row == 0   ? t.headers[col]
                                 : col == 0 ? QString::number(row)
                                            : plat::FormatFloat(t.mask, t.value(row, col));
        EXPECT_EQ(t.grid->cell(col, row), expected)
            << name.toStdString() << " " << col << "," << row;
        // The strings read before the discard are kept so that the same cells can be compared
        // after it.
        cells << t.grid->cell(col, row);
      }
    shown.push_back(cells);
  }

  plat::clickAction(FBase->MMDescAna);
  ASSERT_FALSE(FBase->analise);
  for (size_t i = 0; i < tables.size(); ++i) {
    const Table& t = tables[i];
    QStringList cells;
    for (int row = 0; row <= t.rows; ++row)
      for (int col = 0; col < t.headers.size(); ++col) cells << t.grid->cell(col, row);
    EXPECT_EQ(cells, shown[i]) << t.grid->objectName().toStdString();
    // grab() paints the grid, so this drives the drawing path after the discard and checks that it
    // still yields an image.
    EXPECT_FALSE(t.grid->grab().isNull());
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(AnalysisCommandTest, theExportButtonWritesEveryCaseToTheChosenFile) {
  useModel(portal());
  tryAnalyse();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("resultados.csv"));
  // One path is queued for the file dialog; the second click below finds none, and that is taken
  // as a cancel.
  chosenFiles.push_back(path);
  FSaid->BitBtnExpCsv->click();
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_TRUE(fileDialogs[0].save);
  EXPECT_EQ(fileDialogs[0].objectName, QStringLiteral("SaveDialogExp"));
  EXPECT_EQ(fileDialogs[0].filter, QStringLiteral("Planilha MS-Excel (.csv)|csv"));
  EXPECT_EQ(fileDialogs[0].defaultSuffix, QStringLiteral("csv"));
  // The dialog is expected not to ask before overwriting an existing file.
  EXPECT_FALSE(fileDialogs[0].confirmOverwrite);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file must match writeResultsCsv byte for byte, with a point as decimal separator, for the
  // current model and its results in every case.
  EXPECT_EQ(f.readAll(), writeResultsCsv(FBase->model, Fcalc->results(), QLatin1Char('.')));

  // Cancelled: nothing written.
  FSaid->BitBtnExpCsv->click();
  // The cancelled dialog still opened, but it wrote nothing and raised no message.
  EXPECT_EQ(fileDialogs.size(), 2u);
  EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace framelab

// The analysis state of the main window: the analysis command, the results
// view with its panel, the result tables command and the discard.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include "framelab/drawing/Diagrams.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/FormBase.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "framelab/windows/SelectionCommands.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Guard.h"

namespace framelab {

void MainWindow::connectAnalysisCommands() {
  connectItem(MMAnaMod, &MainWindow::MMAnaModClick);
  connectItem(MMTabSaid, &MainWindow::MMTabSaidClick);
  connectItem(MMDescAna, &MainWindow::MMDescAnaClick);
  // User actions only: the command sets these controls from code without
  // drawing anything before its last step. The slider position already holds
  // the new value when an action is reported.
  connect(ScrollBarEsc, &QScrollBar::actionTriggered, this,
          plat::guarded([this] { ScrollBarEscScroll(); }));
  connect(ScrollBarEsc, &QScrollBar::sliderReleased, this,
          plat::guarded([this] { ScrollBarEscScroll(); }));
  connect(ComboBoxCarg, &QComboBox::activated, this,
          plat::guarded([this] { ComboBoxCargChange(); }));
  for (QRadioButton* r : RadioGroupVisItems)
    connect(r, &QRadioButton::clicked, this, plat::guarded([this] { RadioGroupVisClick(); }));
  connect(BitBtnAplic, &QPushButton::clicked, this, plat::guarded([this] { BitBtnAplicClick(); }));
}

// The commands that change the model are off while results are shown, so no
// result is ever read for a bar, node or load case it does not hold; the
// discard gives them back as the model state and the selection say.
void MainWindow::SetModelEditing(bool enabled) {
  for (QAction* a : {MMMateriais, MMSecoes, MMGrupos, MMCarregamentos, MMAtrib->menuAction()})
    a->setEnabled(enabled);
  selection->setNodeCommands(enabled && model.nnosel > 0);
  selection->setBarCommands(enabled && model.nbarsel > 0);
}

void MainWindow::MMAnaModClick() {
  // The segment count is read before anything changes, so a text that is not
  // an integer leaves the window as it was.
  const int segments = plat::StrToInt(EditNSeg->text());

  Fcalc->RunAnalysis();
  analise = true;
  try {
    EnterResultsView(segments);
  } catch (...) {
    // A fault further on (a bar curve of a section without bending
    // stiffness) must not leave results shown with the model editable.
    LeaveResultsView();
    throw;
  }
  RedrawScreen();
}

void MainWindow::EnterResultsView(int segments) {
  fillLoadCaseCombo(FSaid->ComboBoxCarg);
  FSaid->icargtab = 1;
  FSaid->FillResults();

  PanelTabEntr->hide();
  PanelAna->show();

  FPropr->UncheckOverlaysForAnalysis();

  setRadioGroupVisIndex(0);
  {
    const QSignalBlocker block(ScrollBarEsc);
    ScrollBarEsc->setValue(10);
  }

  {
    const QSignalBlocker block(ComboBoxCarg);
    fillLoadCaseCombo(ComboBoxCarg);
  }
  icarg = 1;

  nseg = segments;

  ComputeDiagramMaxima();

  MMTabSaid->setEnabled(true);
  MMDescAna->setEnabled(true);
  for (QAction* a : {MMAnaMod, MMDesBarra, MMSeqBar, MMSel->menuAction()}) a->setEnabled(false);
  for (QToolButton* b : {SpeedButtonBar, SpeedButtonSeqBar, SpeedButtonSelRet, SpeedButtonSelGrup,
                         SpeedButtonSelTot, SpeedButtonDsel})
    b->setEnabled(false);
  SetModelEditing(false);
}

void MainWindow::MMTabSaidClick() {
  FSaid->ShowOverMainWindow();
}

void MainWindow::MMDescAnaClick() {
  LeaveResultsView();
  RedrawScreen();
}

void MainWindow::LeaveResultsView() {
  Fcalc->DiscardAnalysis();
  analise = false;
  PanelTabEntr->show();
  PanelAna->hide();
  MMAnaMod->setEnabled(true);
  MMTabSaid->setEnabled(false);
  MMDescAna->setEnabled(false);
  for (QAction* a : {MMDesBarra, MMSeqBar, MMSel->menuAction()}) a->setEnabled(true);
  for (QToolButton* b : {SpeedButtonBar, SpeedButtonSeqBar, SpeedButtonSelRet, SpeedButtonSelGrup,
                         SpeedButtonSelTot})
    b->setEnabled(true);
  SetModelEditing(true);
}

void MainWindow::ScrollBarEscScroll() {
  RedrawScreen();
}

void MainWindow::ComboBoxCargChange() {
  icarg = ComboBoxCarg->currentIndex() + 1;
  RedrawScreen();
}

void MainWindow::RadioGroupVisClick() {
  RedrawScreen();
}

void MainWindow::BitBtnAplicClick() {
  nseg = plat::StrToInt(EditNSeg->text());
  RedrawScreen();
}

void MainWindow::ComputeDiagramMaxima() {
  const AnalysisResults& r = Fcalc->results();
  const DiagramMaxima m = framelab::ComputeDiagramMaxima(model, r, nseg, {r.dmax, r.mmaxabs});
  dmax = m.dmax;
  mmaxdiag = m.mmaxabs;
}

void MainWindow::UpdateDiagramScale() {
  const auto kind = static_cast<DiagramKind>(std::max(0, RadioGroupVisIndex()));
  const DiagramScale s = diagramScale(viewMaximum(kind, Fcalc->results(), {dmax, mmaxdiag}),
                                      model.lmax, ScrollBarEsc->sliderPosition());
  fesc = s.fesc;
  EditEsc->setText(s.text);
}

}  // namespace framelab

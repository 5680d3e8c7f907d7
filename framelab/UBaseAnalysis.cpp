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

#include "framelab/Diagrams.h"
#include "framelab/FormBase.h"
#include "framelab/UBase.h"
#include "framelab/Ucalc.h"
#include "framelab/Upropr.h"
#include "framelab/Usaid.h"
#include "platform/Guard.h"
#include "platform/Numbers.h"

namespace framelab {

void TFBase::connectAnalysisCommands() {
  connectItem(MMAnaMod, &TFBase::MMAnaModClick);
  connectItem(MMTabSaid, &TFBase::MMTabSaidClick);
  connectItem(MMDescAna, &TFBase::MMDescAnaClick);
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
void TFBase::SetModelEditing(bool enabled) {
  for (QAction* a : {MMMateriais, MMSecoes, MMGrupos, MMCarregamentos, MMAtrib->menuAction()})
    a->setEnabled(enabled);
  const bool nodes = enabled && model.nnosel > 0;
  const bool bars = enabled && model.nbarsel > 0;
  for (QAction* a : {MMAtribRestr, MMAtribCarg}) a->setEnabled(nodes);
  for (QAction* a : {MMAtribSec, MMAtribCarreg, MMAtribArt, MMAtribGrup, MMExclEnt})
    a->setEnabled(bars);
  SpeedButtonExcl->setEnabled(bars);
}

void TFBase::MMAnaModClick() {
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

void TFBase::EnterResultsView(int segments) {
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

  dmax = Fcalc->results().dmax;
  ComputeDeflectionMaximum();
  ComputeMomentMaximum();

  MMTabSaid->setEnabled(true);
  MMDescAna->setEnabled(true);
  for (QAction* a : {MMAnaMod, MMDesBarra, MMSeqBar, MMSel->menuAction()}) a->setEnabled(false);
  for (QToolButton* b : {SpeedButtonBar, SpeedButtonSeqBar, SpeedButtonSelRet, SpeedButtonSelGrup,
                         SpeedButtonSelTot, SpeedButtonDsel})
    b->setEnabled(false);
  SetModelEditing(false);
}

void TFBase::MMTabSaidClick() {
  FSaid->ShowOverMainWindow();
}

void TFBase::MMDescAnaClick() {
  LeaveResultsView();
  RedrawScreen();
}

void TFBase::LeaveResultsView() {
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

void TFBase::ScrollBarEscScroll() {
  RedrawScreen();
}

void TFBase::ComboBoxCargChange() {
  icarg = ComboBoxCarg->currentIndex() + 1;
  RedrawScreen();
}

void TFBase::RadioGroupVisClick() {
  RedrawScreen();
}

void TFBase::BitBtnAplicClick() {
  nseg = plat::StrToInt(EditNSeg->text());
  RedrawScreen();
}

void TFBase::ComputeDeflectionMaximum() {
  dmax = framelab::ComputeDeflectionMaximum(model, Fcalc->results(), nseg, dmax);
}

void TFBase::ComputeMomentMaximum() {
  AnalysisResults& r = Fcalc->results();
  r.mmaxabs = framelab::ComputeMomentMaximum(model, r, nseg, r.mmaxabs);
}

void TFBase::UpdateDiagramScale() {
  const auto kind = static_cast<DiagramKind>(std::max(0, RadioGroupVisIndex()));
  const DiagramScale s = diagramScale(viewMaximum(kind, Fcalc->results(), dmax), model.lmax,
                                      ScrollBarEsc->sliderPosition());
  fesc = s.fesc;
  EditEsc->setText(s.text);
}

}  // namespace framelab

/*
 * Builds the display options window: one group of check boxes for node overlays, one for bar
 * overlays, and a combo of load cases. displayOptions copies the boxes and the chosen case into a
 * DisplayOptions value. EnablingRule makes each load box usable only when the chosen case has
 * nodal or bar loads, and each value box only when its load box is also usable and ticked. The
 * toggle handlers keep the value boxes following their load boxes, and the ShowNodalLoadsOf and
 * ShowBarLoadsOf calls switch the case from elsewhere. Closing the window redraws the main window.
 */
#include "framelab/windows/DisplayOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "framelab/windows/MainWindow.h"
#include "platform/widgets/Guard.h"

namespace framelab {

// Set by the constructor to the dialog it builds.
DisplayOptionsDialog* FPropr = nullptr;

DisplayOptionsDialog::DisplayOptionsDialog()
    : FormBase(QStringLiteral("FPropr"),
               QStringLiteral("Visualização de propriedades da estrutura"), 329, 217) {
  FPropr = this;
  GroupBoxNo = makeGroup(this, QStringLiteral("GroupBoxNo"), QStringLiteral("Nós"), 4, 8, 158, 145);
  CheckBoxNno =
      makeCheck(GroupBoxNo, QStringLiteral("CheckBoxNno"), QStringLiteral("Numeração"), 8, 22, 148);
  CheckBoxRestr = makeCheck(GroupBoxNo, QStringLiteral("CheckBoxRestr"),
                            QStringLiteral("Restrições"), 8, 46, 148);
  CheckBoxCargc = makeCheck(GroupBoxNo, QStringLiteral("CheckBoxCargc"),
                            QStringLiteral("Cargas concentradas"), 8, 70, 148);
  CheckBoxCcval = makeCheck(GroupBoxNo, QStringLiteral("CheckBoxCcval"),
                            QStringLiteral("Exibir valores"), 24, 94, 127);
  GroupBoxBar =
      makeGroup(this, QStringLiteral("GroupBoxBar"), QStringLiteral("Barras"), 167, 8, 158, 145);
  CheckBoxNbar = makeCheck(GroupBoxBar, QStringLiteral("CheckBoxNbar"), QStringLiteral("Numeração"),
                           8, 22, 148);
  CheckBoxArt = makeCheck(GroupBoxBar, QStringLiteral("CheckBoxArt"),
                          QStringLiteral("Articulações"), 8, 44, 148);
  CheckBoxExloc = makeCheck(GroupBoxBar, QStringLiteral("CheckBoxExloc"),
                            QStringLiteral("Eixos locais"), 8, 66, 148);
  CheckBoxCargd = makeCheck(GroupBoxBar, QStringLiteral("CheckBoxCargd"),
                            QStringLiteral("Cargas distribuídas"), 8, 88, 148);
  CheckBoxCdval = makeCheck(GroupBoxBar, QStringLiteral("CheckBoxCdval"),
                            QStringLiteral("Exibir valores"), 24, 110, 127);
  // The load and value boxes start disabled; EnablingRule enables them once a case is known, on
  // each show or change of case.
  for (QCheckBox* b : {CheckBoxCargc, CheckBoxCcval, CheckBoxCargd, CheckBoxCdval})
    b->setEnabled(false);
  makeLabel(this, QStringLiteral("Carregamento"), 8, 166);
  ComboBoxCarg = makeCombo(this, QStringLiteral("ComboBoxCarg"), 8, 184, 153);

  // The click handlers run whenever the state changes, from code too.
  connect(CheckBoxCargc, &QCheckBox::toggled, this,
          plat::guarded([this] { CheckBoxCargcClick(); }));
  connect(CheckBoxCargd, &QCheckBox::toggled, this,
          plat::guarded([this] { CheckBoxCargdClick(); }));
  // activated comes only from the user's choice, so setCurrentIndex in ShowNodalLoadsOf and
  // ShowBarLoadsOf does not run EnablingRule.
  connect(ComboBoxCarg, &QComboBox::activated, this,
          plat::guarded([this] { ComboBoxCargChange(); }));
  ResetDisplayOptions();
}

DisplayOptions DisplayOptionsDialog::displayOptions() const {
  DisplayOptions o;
  o.restr = CheckBoxRestr->isChecked();
  o.nno = CheckBoxNno->isChecked();
  o.nbar = CheckBoxNbar->isChecked();
  o.cargd = CheckBoxCargd->isChecked();
  o.cargc = CheckBoxCargc->isChecked();
  o.exloc = CheckBoxExloc->isChecked();
  o.art = CheckBoxArt->isChecked();
  o.ccval = CheckBoxCcval->isChecked();
  o.cdval = CheckBoxCdval->isChecked();
  // Row 0 is load case 1. An empty combo gives index -1, so carg is 0.
  o.carg = ComboBoxCarg->currentIndex() + 1;
  return o;
}

void DisplayOptionsDialog::ResetDisplayOptions() {
  for (QCheckBox* b : {CheckBoxNno, CheckBoxRestr, CheckBoxNbar, CheckBoxArt, CheckBoxExloc,
                       CheckBoxCargc, CheckBoxCcval, CheckBoxCargd, CheckBoxCdval})
    b->setChecked(false);
  // Unticking Cargc and Cargd emits toggled only if they were ticked, and their handlers then
  // disable the value boxes.
  resetLoadCaseCombo(ComboBoxCarg);
}

void DisplayOptionsDialog::RefreshDisplayOptions() {
  fillLoadCaseCombo(ComboBoxCarg);
}

void DisplayOptionsDialog::EnablingRule() {
  const Model& model = FBase->model;
  const int c = ComboBoxCarg->currentIndex() + 1;
  // c is 0 when the combo is empty, which fails this test and disables both load boxes.
  const bool valid = c >= 1 && c <= model.ncarg();
  CheckBoxCargc->setEnabled(valid && model.carregamentos[c].nno >= 1);
  // A value box needs its load box to be both enabled and ticked. A ticked load box of a case
  // without loads disables its value box.
  CheckBoxCcval->setEnabled(CheckBoxCargc->isEnabled() && CheckBoxCargc->isChecked());
  CheckBoxCargd->setEnabled(valid && model.carregamentos[c].nbar >= 1);
  CheckBoxCdval->setEnabled(CheckBoxCargd->isEnabled() && CheckBoxCargd->isChecked());
}

// Restr and the two value boxes keep their ticks.
void DisplayOptionsDialog::UncheckOverlaysForAnalysis() {
  for (QCheckBox* b :
       {CheckBoxArt, CheckBoxNno, CheckBoxNbar, CheckBoxCargd, CheckBoxCargc, CheckBoxExloc})
    b->setChecked(false);
}

void DisplayOptionsDialog::ShowNodalLoadsOf(int c) {
  // c is not checked against ncarg() here, so callers must pass an existing case from 1 upward.
  const bool counted = FBase->model.carregamentos[c].nno > 0;
  // Changing the case from code emits no activated, so the other load box keeps its enabled state.
  ComboBoxCarg->setCurrentIndex(c - 1);
  CheckBoxCargc->setEnabled(counted);
  CheckBoxCargc->setChecked(counted);
}

void DisplayOptionsDialog::ShowBarLoadsOf(int c) {
  const bool counted = FBase->model.carregamentos[c].nbar > 0;
  ComboBoxCarg->setCurrentIndex(c - 1);
  CheckBoxCargd->setEnabled(counted);
  CheckBoxCargd->setChecked(counted);
}

void DisplayOptionsDialog::CheckBoxCargcClick() {
  // The handlers look only at the tick. EnablingRule is what combines the tick with the loads of
  // the case.
  CheckBoxCcval->setEnabled(CheckBoxCargc->isChecked());
}

void DisplayOptionsDialog::CheckBoxCargdClick() {
  CheckBoxCdval->setEnabled(CheckBoxCargd->isChecked());
}

void DisplayOptionsDialog::ComboBoxCargChange() {
  EnablingRule();
}

void DisplayOptionsDialog::FormShow() {
  EnablingRule();
}

void DisplayOptionsDialog::FormClose() {
  // The drawing reads the boxes at the redraw, so closing applies the choices.
  FBase->RedrawScreen();
}

}  // namespace framelab

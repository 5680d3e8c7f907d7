// The reset and refresh routines of the dialogs that the new-model sequence
// and the data-file reader run. Guards against a dialog that keeps the lists
// or choices of the previous model: a load-case box still listing a deleted
// case, a results page still shown for a model that has no results, a
// display option still ticked in a new model.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "ProgramFixture.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/NodeWindow.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using DialogResetTest = ProgramTest;

// Three materials, sections and load cases, with the self weight in case 3.
void loadThreeOfEach() {
  // The cases and materials go straight into FBase->model, so no dialog shows them until its own
  // refresh routine runs, as the next test does explicitly.
  Model& m = FBase->model;
  // Appended after the fixture's "Aço", so the material list becomes Aço, Concreto, Madeira, the
  // order checked later.
  m.materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 1});
  m.materiais.append({QStringLiteral("Madeira"), 1e10, 600, 0});
  m.secoes.append({QStringLiteral("Viga"), 2, 0, 0.1, 0.002});
  m.carregamentos.append({QStringLiteral("Vento"), 0, 0});
  m.carregamentos.append({QStringLiteral("Sobrecarga"), 0, 0});
  // A case number counted from 1: with the fixture's "Carregamento 1" first, case 3 is
  // "Sobrecarga", the item at index 2 of the load-case list.
  m.cargpp = 3;
}

// The fixture's fresh start: each list holds the single default entry, the material edits are
// read-only, and only the insert button is enabled until a material is chosen for editing.
TEST_F(DialogResetTest, theDialogsOfAFreshStartShowTheNewModel) {
  EXPECT_EQ(itemsOf(FMat->ListBoxMat), QStringList{QStringLiteral("Aço")});
  EXPECT_EQ(FMat->EditEls->text(), QStringLiteral("21000000000"));
  EXPECT_EQ(FMat->EditPesp->text(), QStringLiteral("7850"));
  EXPECT_TRUE(FMat->EditNom->isReadOnly());
  EXPECT_TRUE(FMat->BitBtnIns->isEnabled());
  EXPECT_FALSE(FMat->BitBtnEd->isEnabled());
  EXPECT_FALSE(FMat->BitBtnExcl->isEnabled());
  EXPECT_FALSE(FMat->BitBtnConf->isEnabled());
  EXPECT_EQ(itemsOf(FSec->ListBoxSec), QStringList{QStringLiteral("Seção 1")});
  EXPECT_EQ(itemsOf(FSec->ComboBoxMat), QStringList{QStringLiteral("Aço")});
  EXPECT_FALSE(FSec->ComboBoxMat->isEnabled());
  EXPECT_EQ(FSec->EditAre->text(), QStringLiteral("0.00108"));
  EXPECT_EQ(FSec->EditIne->text(), QStringLiteral("1.051E-6"));
  EXPECT_EQ(FGrup->EditNome->text(), QStringLiteral("Grupo 1"));
  // The check marks the case that carries the self weight; here that is case 1, while after
  // loadThreeOfEach it moves to the third item.
  EXPECT_EQ(FDcarg->CheckListBoxCarg->item(0)->checkState(), Qt::Checked);
  for (QComboBox* c : {FCargc->ComboBoxCarg, FCargd->ComboBoxCarg, FPropr->ComboBoxCarg,
                       FNo->ComboBoxCargc, FBar->ComboBoxCargd})
    EXPECT_EQ(itemsOf(c), QStringList{QStringLiteral("Carregamento 1")});
  EXPECT_EQ(FCargc->EditPx->text(), QStringLiteral("0.000"));
  EXPECT_EQ(FCargd->EditQy->text(), QStringLiteral("0.000"));
  // No analysis has run, so neither window may offer its results page.
  EXPECT_FALSE(FNo->resultsPageVisible());
  EXPECT_FALSE(FBar->resultsPageVisible());
}

TEST_F(DialogResetTest, theRefreshRoutinesListWhatTheTablesHold) {
  loadThreeOfEach();
  FMat->RefreshMaterials();
  FSec->RefreshSections();
  FDcarg->RefreshLoadCases();
  FCargc->RefreshNodalLoads();
  FPropr->RefreshDisplayOptions();
  FNo->RefreshNodeDialog();
  EXPECT_EQ(
      itemsOf(FMat->ListBoxMat),
      (QStringList{QStringLiteral("Aço"), QStringLiteral("Concreto"), QStringLiteral("Madeira")}));
  // Each refresh chooses the first entry, so the edits show a definite item, not the one chosen in
  // the previous model.
  EXPECT_EQ(FMat->ListBoxMat->currentRow(), 0);
  EXPECT_EQ(FSec->ComboBoxMat->count(), 3);
  EXPECT_EQ(FSec->ComboBoxMat->currentIndex(), 0);  // the material of section 1
  EXPECT_EQ(FDcarg->CheckListBoxCarg->count(), 3);
  EXPECT_EQ(FDcarg->CheckListBoxCarg->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(FDcarg->CheckListBoxCarg->item(2)->checkState(), Qt::Checked);
  // Panel 0 tells the self weight of the chosen case; row 0 is chosen and case 1 has none, so the
  // panel is empty.
  EXPECT_TRUE(FDcarg->StatusBarCarg->panelText(0).isEmpty());  // case 1 has no self weight
  for (QComboBox* c : {FCargc->ComboBoxCarg, FPropr->ComboBoxCarg, FNo->ComboBoxCargc}) {
    EXPECT_EQ(c->count(), 3);
    EXPECT_EQ(c->currentIndex(), 0);
  }
}

// Non-default choices are set in four dialogs; ResetAllWindows must undo them all and also shrink
// the model's tables back to the single defaults.
TEST_F(DialogResetTest, theNewModelSequenceUndoesTheChoicesOfThePreviousModel) {
  loadThreeOfEach();
  FPropr->RefreshDisplayOptions();
  for (QCheckBox* b : {FPropr->CheckBoxNno, FPropr->CheckBoxRestr, FPropr->CheckBoxNbar,
                       FPropr->CheckBoxArt, FPropr->CheckBoxExloc, FPropr->CheckBoxCargc,
                       FPropr->CheckBoxCcval, FPropr->CheckBoxCargd, FPropr->CheckBoxCdval})
    b->setChecked(true);
  FCargc->setRadioGroupOpcIndex(2);
  FCargc->EditPx->setText(QStringLiteral("12"));
  FGrup->modogrp = GroupPurpose::Select;
  // The reset then runs from the model state.
  FBase->EnterModelState();

  FBase->ResetAllWindows();

  // Three cases were loaded; one left shows the reset clears the model tables as well as the
  // widgets.
  EXPECT_EQ(FBase->model.ncarg(), 1);
  for (QCheckBox* b : {FPropr->CheckBoxNno, FPropr->CheckBoxRestr, FPropr->CheckBoxNbar,
                       FPropr->CheckBoxArt, FPropr->CheckBoxExloc, FPropr->CheckBoxCargc,
                       FPropr->CheckBoxCcval, FPropr->CheckBoxCargd, FPropr->CheckBoxCdval})
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  EXPECT_EQ(itemsOf(FPropr->ComboBoxCarg), QStringList{QStringLiteral("Carregamento 1")});
  EXPECT_EQ(FCargc->RadioGroupOpcIndex(), 0);
  EXPECT_EQ(FCargc->EditPx->text(), QStringLiteral("0.000"));
  EXPECT_EQ(FGrup->modogrp, GroupPurpose::Define);
  EXPECT_EQ(itemsOf(FMat->ListBoxMat), QStringList{QStringLiteral("Aço")});
  EXPECT_EQ(itemsOf(FSec->ComboBoxMat), QStringList{QStringLiteral("Aço")});
}

// The value boxes follow their load boxes whenever those change, from code
// too; the enabling rule follows the counters of the chosen case.
TEST_F(DialogResetTest, displayOptionValueBoxesFollowTheirLoadBoxes) {
  // A change made from code, not a click, still moves the value box, so its enabling hangs on the
  // check state itself.
  FPropr->CheckBoxCargc->setChecked(true);
  EXPECT_TRUE(FPropr->CheckBoxCcval->isEnabled());
  FPropr->CheckBoxCargc->setChecked(false);
  EXPECT_FALSE(FPropr->CheckBoxCcval->isEnabled());

  // With one bar load and no nodal load counted for this case, EnablingRule offers only the
  // bar-load box, and its value box stays off because that box is unticked.
  FBase->model.carregamentos[1].nbar = 1;
  FPropr->EnablingRule();
  EXPECT_FALSE(FPropr->CheckBoxCargc->isEnabled());
  EXPECT_TRUE(FPropr->CheckBoxCargd->isEnabled());
  EXPECT_FALSE(FPropr->CheckBoxCdval->isEnabled());
}

TEST_F(DialogResetTest, theDisplayOptionsReachTheDrawingAsTicked) {
  FPropr->CheckBoxArt->setChecked(true);
  FPropr->CheckBoxNbar->setChecked(true);
  // displayOptions copies each tick into the struct the drawing reads; unticked boxes come through
  // false.
  const DisplayOptions o = FPropr->displayOptions();
  EXPECT_TRUE(o.art);
  EXPECT_TRUE(o.nbar);
  EXPECT_FALSE(o.nno);
  EXPECT_FALSE(o.restr);
  // The case number counts from 1: the combo's first entry, at index 0, gives 1.
  EXPECT_EQ(o.carg, 1);
}

}  // namespace
}  // namespace framelab

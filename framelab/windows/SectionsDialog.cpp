/*
 * Sections dialog built on TwoStepDialog. The inherited list, name edit, status bar and two-step
 * insert, edit and delete come from the base. The base works on FBase->model.secoes through the
 * overrides here: Current, ShowEntry, SetEditable, StoreEntry, RemoveEntry and Refresh. The
 * material combo lists the model's materials, so each refresh refills it before showing the
 * current section.
 */
#include "framelab/windows/SectionsDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Guard.h"

namespace framelab {

SectionsDialog* FSec = nullptr;

SectionsDialog::SectionsDialog()
    : TwoStepDialog(
          QStringLiteral("FSec"), QStringLiteral("Seções"), 441, 201, QStringLiteral("ListBoxSec"),
          kSectionsTable,
          {QStringLiteral("Nome de seção já existente!"), QStringLiteral("Inserindo nova seção..."),
           QStringLiteral("Editando seção..."), QStringLiteral("Excluindo seção..."),
           QStringLiteral("No. de barras que utilizam esta seção = ")}) {
  FSec = this;
  // The same widget as the inherited list, kept under its own name.
  ListBoxSec = list;
  makeLabel(this, QStringLiteral("Material"), 240, 50);
  ComboBoxMat = makeCombo(this, QStringLiteral("ComboBoxMat"), 240, 66, 193);
  makeLabel(this, QStringLiteral("Área"), 240, 92);
  EditAre = makeEdit(this, QStringLiteral("EditAre"), 240, 108, 193);
  makeLabel(this, QStringLiteral("Momento de inércia"), 240, 134);
  EditIne = makeEdit(this, QStringLiteral("EditIne"), 240, 150, 193);
  BitBtnAtrib = makeButton(this, QStringLiteral("BitBtnAtrib"), QStringLiteral("Atribuir"), 8, 150);
  // One status bar, reachable through both the inherited pointer and this dialog's own.
  StatusBarSec = statusBar = makeStatusBar(this, QStringLiteral("StatusBarSec"), {441}, 182, 441);
  connect(ListBoxSec, &QListWidget::currentRowChanged, this,
          plat::guarded([this] { ListBoxSecClick(); }));
  connect(BitBtnAtrib, &QPushButton::clicked, this, plat::guarded([this] { BitBtnAtribClick(); }));
  ResetSections();
}

void SectionsDialog::ShowSection(int k) {
  const TSec& s = FBase->model.secoes[k];
  EditNom->setText(s.nome);
  // Materials count from 1 and combo rows from 0: imat 1 is row 0.
  ComboBoxMat->setCurrentIndex(s.imat - 1);
  EditAre->setText(plat::FloatToStr(s.are));
  EditIne->setText(plat::FloatToStr(s.ine));
}

void SectionsDialog::SetEditable(bool editable) {
  for (QLineEdit* e : {EditNom, EditAre, EditIne}) setEditLook(e, editable);
  ComboBoxMat->setEnabled(editable);
}

void SectionsDialog::ResetSections() {
  Model& model = FBase->model;
  // After a reset the model holds exactly one section, the default, and it becomes the current
  // one.
  model.secoes.clear();
  model.secoes.append(Model::defaultSection());
  secatual = 1;
  steps.reset();
  // The materials are reset before the sections: the list holds the one
  // material of the new section.
  RefreshSections();
}

void SectionsDialog::RefreshSections() {
  const Model& model = FBase->model;
  FillList();
  {
    // The combo is refilled without emitting change signals.
    const QSignalBlocker block(ComboBoxMat);
    ComboBoxMat->clear();
    for (int k = 1; k <= model.nmat(); ++k)
      ComboBoxMat->addItem(shownName(model.materiais[k].nome));
  }
  // Shown after the refill, so the section's material row exists in the combo.
  ShowSection(secatual);
  IdleState();
}

void SectionsDialog::ListBoxSecClick() {
  ListClick();
}

int SectionsDialog::StoreEntry(bool inserting, const QString& nome) {
  Model& model = FBase->model;
  // Combo row 0 stores material 1.
  const int imat = ComboBoxMat->currentIndex() + 1;
  const double are = plat::StrToFloat(EditAre->text());
  const double ine = plat::StrToFloat(EditIne->text());
  // An insert returns the new section's index; an edit keeps the current one.
  if (inserting) return insertSection(model, nome, imat, are, ine);
  editSection(model, secatual, nome, imat, are, ine);
  return secatual;
}

bool SectionsDialog::RemoveEntry() {
  // The base learns from the result whether the section was removed.
  return deleteSection(FBase->model, secatual);
}

// Not locked by a pending operation: the current section is given, and the
// close that follows cancels what was pending.
void SectionsDialog::BitBtnAtribClick() {
  Model& model = FBase->model;
  // The count is read after the assignment, so it includes the bars just given this section.
  assignSectionToSelectedBars(model, secatual);
  StatusBarSec->setPanelText(0, QStringLiteral("No. de barras que utilizam esta seção: ") +
                                    plat::IntToStr(model.secoes[secatual].nuti));
  // The main window ends the assignment before this dialog closes.
  FBase->EndBarAssignment();
  close();
}

}  // namespace framelab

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
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

namespace framelab {

SectionsDialog* FSec = nullptr;

SectionsDialog::SectionsDialog()
    : FormBase(QStringLiteral("FSec"), QStringLiteral("Seções"), 441, 201) {
  FSec = this;
  ListBoxSec = makeList(this, QStringLiteral("ListBoxSec"), 8, 8, 137, 129);
  BitBtnIns = makeButton(this, QStringLiteral("BitBtnIns"), QStringLiteral("Inserir"), 152, 8);
  BitBtnEd = makeButton(this, QStringLiteral("BitBtnEd"), QStringLiteral("Editar"), 152, 36);
  BitBtnExcl = makeButton(this, QStringLiteral("BitBtnExcl"), QStringLiteral("Excluir"), 152, 64);
  BitBtnConf =
      makeButton(this, QStringLiteral("BitBtnConf"), QStringLiteral("Confirmar"), 152, 100);
  BitBtnCan = makeButton(this, QStringLiteral("BitBtnCan"), QStringLiteral("Cancelar"), 152, 128);
  makeLabel(this, QStringLiteral("Nome"), 240, 8);
  EditNom = makeEdit(this, QStringLiteral("EditNom"), 240, 24, 193);
  makeLabel(this, QStringLiteral("Material"), 240, 50);
  ComboBoxMat = makeCombo(this, QStringLiteral("ComboBoxMat"), 240, 66, 193);
  makeLabel(this, QStringLiteral("Área"), 240, 92);
  EditAre = makeEdit(this, QStringLiteral("EditAre"), 240, 108, 193);
  makeLabel(this, QStringLiteral("Momento de inércia"), 240, 134);
  EditIne = makeEdit(this, QStringLiteral("EditIne"), 240, 150, 193);
  BitBtnAtrib = makeButton(this, QStringLiteral("BitBtnAtrib"), QStringLiteral("Atribuir"), 8, 150);
  StatusBarSec = makeStatusBar(this, QStringLiteral("StatusBarSec"), {441}, 182, 441);
  connect(ListBoxSec, &QListWidget::currentRowChanged, this,
          plat::guarded([this] { ListBoxSecClick(); }));
  connect(BitBtnIns, &QPushButton::clicked, this, plat::guarded([this] { BitBtnInsClick(); }));
  connect(BitBtnEd, &QPushButton::clicked, this, plat::guarded([this] { BitBtnEdClick(); }));
  connect(BitBtnExcl, &QPushButton::clicked, this, plat::guarded([this] { BitBtnExclClick(); }));
  connect(BitBtnConf, &QPushButton::clicked, this, plat::guarded([this] { BitBtnConfClick(); }));
  connect(BitBtnCan, &QPushButton::clicked, this, plat::guarded([this] { BitBtnCanClick(); }));
  connect(BitBtnAtrib, &QPushButton::clicked, this, plat::guarded([this] { BitBtnAtribClick(); }));
  ResetSections();
}

namespace {
const QString kNameTaken = QStringLiteral("Nome de seção já existente!");
}

void SectionsDialog::ShowSection(int k) {
  const TSec& s = FBase->model.secoes[k];
  EditNom->setText(s.nome);
  ComboBoxMat->setCurrentIndex(s.imat - 1);
  EditAre->setText(plat::FloatToStr(s.are));
  EditIne->setText(plat::FloatToStr(s.ine));
}

void SectionsDialog::IdleState() {
  const Model& model = FBase->model;
  ListBoxSec->setEnabled(true);
  BitBtnIns->setEnabled(true);
  BitBtnEd->setEnabled(canEditSection(model, secatual));
  BitBtnExcl->setEnabled(canDeleteSection(model, secatual));
  BitBtnConf->setEnabled(false);
  BitBtnCan->setEnabled(false);
  for (QLineEdit* e : {EditNom, EditAre, EditIne}) setEditLook(e, false);
  ComboBoxMat->setEnabled(false);
  ShowUseCount(secatual);
}

void SectionsDialog::ShowUseCount(int k) {
  StatusBarSec->setPanelText(0, QStringLiteral("No. de barras que utilizam esta seção = ") +
                                    plat::IntToStr(FBase->model.secoes[k].nuti));
}

void SectionsDialog::PendingState(int mode) {
  modosec = mode;
  for (QWidget* w : std::initializer_list<QWidget*>{ListBoxSec, BitBtnIns, BitBtnEd, BitBtnExcl})
    w->setEnabled(false);
  BitBtnConf->setEnabled(true);
  BitBtnCan->setEnabled(true);
  if (mode == 3) {
    StatusBarSec->setPanelText(0, QStringLiteral("Excluindo seção..."));
    return;
  }
  for (QLineEdit* e : {EditNom, EditAre, EditIne}) setEditLook(e, true);
  ComboBoxMat->setEnabled(true);
  if (mode == 1) {
    StatusBarSec->setPanelText(0, QStringLiteral("Inserindo nova seção..."));
    EditNom->setText(QStringLiteral("Seção ") + plat::IntToStr(FBase->model.nsec() + 1));
  } else {
    StatusBarSec->setPanelText(0, QStringLiteral("Editando seção..."));
  }
  EditNom->setFocus();
}

void SectionsDialog::ResetSections() {
  Model& model = FBase->model;
  model.secoes.clear();
  model.secoes.append(Model::defaultSection());
  secatual = 1;
  modosec = 0;
  // The materials are reset before the sections: the list holds the one
  // material of the new section.
  RefreshSections();
}

void SectionsDialog::RefreshSections() {
  const Model& model = FBase->model;
  {
    const QSignalBlocker block(ListBoxSec);
    ListBoxSec->clear();
    for (int k = 1; k <= model.nsec(); ++k) ListBoxSec->addItem(model.secoes[k].nome);
  }
  setRowQuietly(ListBoxSec, secatual - 1);
  {
    const QSignalBlocker block(ComboBoxMat);
    ComboBoxMat->clear();
    for (int k = 1; k <= model.nmat(); ++k) ComboBoxMat->addItem(model.materiais[k].nome);
  }
  ShowSection(secatual);
  IdleState();
}

void SectionsDialog::ListBoxSecClick() {
  const int row = ListBoxSec->currentRow();
  if (row < 0 || row >= FBase->model.nsec()) return;
  secatual = row + 1;
  ShowSection(secatual);
  IdleState();
}

void SectionsDialog::BitBtnInsClick() {
  PendingState(1);
}

void SectionsDialog::BitBtnEdClick() {
  PendingState(2);
}

void SectionsDialog::BitBtnExclClick() {
  PendingState(3);
}

// Every box is read and converted before the table changes: a name the data
// file cannot hold or a text that is not a number stops the confirmation
// with nothing stored, the operation still pending.
void SectionsDialog::BitBtnConfClick() {
  Model& model = FBase->model;
  if (modosec == 3) {
    if (!deleteSection(model, secatual)) {
      BitBtnCanClick();
      return;
    }
    secatual = 1;
    RefreshSections();
    return;
  }
  if (modosec != 1 && modosec != 2) return;
  const bool inserting = modosec == 1;
  const QString nome = EditNom->text();
  if (refuseUnwritableName(EditNom)) return;
  if (findName(model.secoes, nome, inserting ? 0 : secatual) != 0) {
    plat::messageBox(kNameTaken);
    ShowSection(secatual);
    PendingState(modosec);
    return;
  }
  const int imat = ComboBoxMat->currentIndex() + 1;
  const double are = plat::StrToFloat(EditAre->text());
  const double ine = plat::StrToFloat(EditIne->text());
  if (inserting) {
    secatual = insertSection(model, nome, imat, are, ine);
    ListBoxSec->addItem(nome);
    setRowQuietly(ListBoxSec, secatual - 1);
  } else {
    if (!canEditSection(model, secatual)) {
      BitBtnCanClick();
      return;
    }
    editSection(model, secatual, nome, imat, are, ine);
    ListBoxSec->item(secatual - 1)->setText(nome);
  }
  ShowSection(secatual);
  IdleState();
}

void SectionsDialog::BitBtnCanClick() {
  ShowSection(secatual);
  IdleState();
  ListBoxSec->setFocus();
}

// Not locked by a pending operation: the current section is given, and the
// close that follows cancels what was pending.
void SectionsDialog::BitBtnAtribClick() {
  Model& model = FBase->model;
  assignSectionToSelectedBars(model, secatual);
  StatusBarSec->setPanelText(0, QStringLiteral("No. de barras que utilizam esta seção: ") +
                                    plat::IntToStr(model.secoes[secatual].nuti));
  FBase->EndBarAssignment();
  close();
}

// The counters may have changed while the dialog was closed ("Atribuir",
// bars drawn or deleted), so the deletion is offered anew.
void SectionsDialog::FormShow() {
  if (!BitBtnCan->isEnabled()) BitBtnExcl->setEnabled(canDeleteSection(FBase->model, secatual));
}

void SectionsDialog::FormClose() {
  if (BitBtnCan->isEnabled()) BitBtnCanClick();
}

}  // namespace framelab

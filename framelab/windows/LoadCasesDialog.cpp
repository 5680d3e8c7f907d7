#include "framelab/windows/LoadCasesDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "framelab/windows/MainWindow.h"
#include "platform/widgets/Controls.h"

namespace framelab {

LoadCasesDialog* FDcarg = nullptr;

LoadCasesDialog::LoadCasesDialog()
    : FormBase(QStringLiteral("FDcarg"), QStringLiteral("Carregamentos"), 249, 165) {
  FDcarg = this;
  makeLabel(this, QStringLiteral("Nome"), 8, 8);
  EditCarg = makeEdit(this, QStringLiteral("EditCarg"), 8, 24, 233);
  setEditLook(EditCarg, true);
  CheckListBoxCarg = makeList(this, QStringLiteral("CheckListBoxCarg"), 8, 52, 145, 89);
  BitBtnIns = makeButton(this, QStringLiteral("BitBtnIns"), QStringLiteral("Inserir"), 164, 52);
  BitBtnRen = makeButton(this, QStringLiteral("BitBtnRen"), QStringLiteral("Renomear"), 164, 84);
  BitBtnExcl = makeButton(this, QStringLiteral("BitBtnExcl"), QStringLiteral("Excluir"), 164, 116);
  BitBtnExcl->setEnabled(false);
  StatusBarCarg = makeStatusBar(this, QStringLiteral("StatusBarCarg"), {249}, 146, 249);
  ResetLoadCases();
}

void LoadCasesDialog::ResetLoadCases() {
  Model& model = FBase->model;
  model.carregamentos.clear();
  model.carregamentos.append(Model::defaultLoadCase());
  cargatual = 1;
  model.cargpp = 1;
  RefreshLoadCases();
}

void LoadCasesDialog::RefreshLoadCases() {
  const Model& model = FBase->model;
  EditCarg->setText(model.carregamentos[cargatual].nome);
  CheckListBoxCarg->clear();
  for (int k = 1; k <= model.ncarg(); ++k) {
    auto* item = new QListWidgetItem(model.carregamentos[k].nome, CheckListBoxCarg);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(k == model.cargpp ? Qt::Checked : Qt::Unchecked);
  }
  CheckListBoxCarg->setCurrentRow(cargatual - 1);
  BitBtnExcl->setEnabled(false);
  StatusBarCarg->setPanelText(0, cargatual == model.cargpp ? kSelfWeightText : QString());
}

}  // namespace framelab

#include "framelab/windows/GridDialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace framelab {

GridDialog* FGrid = nullptr;

GridDialog::GridDialog()
    : FormBase(QStringLiteral("FGrid"), QStringLiteral("Definição do grid de desenho"), 345, 175) {
  FGrid = this;
  GroupBoxEspGrid = makeGroup(this, QStringLiteral("GroupBoxEspGrid"),
                              QStringLiteral("Espaçamento do grid"), 8, 8, 161, 113);
  makeLabel(GroupBoxEspGrid, QStringLiteral("DX ="), 12, 35);
  EditDx = makeEdit(GroupBoxEspGrid, QStringLiteral("EditDx"), 56, 32, 89);
  makeLabel(GroupBoxEspGrid, QStringLiteral("DY ="), 12, 71);
  EditDy = makeEdit(GroupBoxEspGrid, QStringLiteral("EditDy"), 56, 68, 89);
  GroupBoxNGrid = makeGroup(this, QStringLiteral("GroupBoxNGrid"),
                            QStringLiteral("No. de espaçamentos"), 176, 8, 161, 113);
  makeLabel(GroupBoxNGrid, QStringLiteral("Direção X ="), 8, 35);
  EditNgx = makeEdit(GroupBoxNGrid, QStringLiteral("EditNgx"), 80, 32, 65);
  makeLabel(GroupBoxNGrid, QStringLiteral("Direção Y ="), 8, 71);
  EditNgy = makeEdit(GroupBoxNGrid, QStringLiteral("EditNgy"), 80, 68, 65);
  EditDx->setText(QStringLiteral("1.0"));
  EditDy->setText(QStringLiteral("1.0"));
  EditNgx->setText(QStringLiteral("8"));
  EditNgy->setText(QStringLiteral("4"));
  BitBtnCanc = makeButton(this, QStringLiteral("BitBtnCanc"), QStringLiteral("Cancelar"), 176, 136);
  BitBtnOk = makeButton(this, QStringLiteral("BitBtnOk"), QStringLiteral("OK"), 262, 136);
}

}  // namespace framelab

#include "framelab/windows/SupportDialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace framelab {

SupportDialog* FRestr = nullptr;

SupportDialog::SupportDialog()
    : FormBase(QStringLiteral("FRestr"), QStringLiteral("Restrições"), 185, 176) {
  FRestr = this;
  RadioGroupVinc = makeRadioGroup(this, QStringLiteral("RadioGroupVinc"),
                                  QStringLiteral("Vinculação"), 8, 8, 97, 97,
                                  {QStringLiteral("Livre"), QStringLiteral("Apoio móvel"),
                                   QStringLiteral("Apoio fixo"), QStringLiteral("Engaste")},
                                  RadioGroupVincItems);
  RadioGroupAng = makeRadioGroup(
      this, QStringLiteral("RadioGroupAng"), QStringLiteral("Ângulo (graus)"), 112, 8, 65, 97,
      {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("-90"), QStringLiteral("180")},
      RadioGroupAngItems);
  RadioGroupAng->setEnabled(false);
  GroupBoxRec =
      makeGroup(this, QStringLiteral("GroupBoxRec"), QStringLiteral("Recalques"), 8, 108, 169, 30);
  EditDx = makeEdit(GroupBoxRec, QStringLiteral("EditDx"), 4, 8, 50);
  EditDy = makeEdit(GroupBoxRec, QStringLiteral("EditDy"), 58, 8, 50);
  EditRz = makeEdit(GroupBoxRec, QStringLiteral("EditRz"), 112, 8, 50);
  for (QLineEdit* e : {EditDx, EditDy, EditRz}) {
    e->setText(QStringLiteral("0"));
    setSilver(e);
    e->setEnabled(false);
  }
  GroupBoxRec->hide();  // settlements are never typed: every prescribed value is 0
  BitBtnCanc = makeButton(this, QStringLiteral("BitBtnCanc"), QStringLiteral("Cancelar"), 8, 142);
  BitBtnOk = makeButton(this, QStringLiteral("BitBtnOk"), QStringLiteral("OK"), 102, 142);
  angulo = 0;
}

}  // namespace framelab

/*
 * Builds the support dialog: a group of support types, a group of angles, a hidden group of
 * settlement edits, and Cancel and OK buttons, each click wrapped by plat::guarded. Choosing a
 * type enables the angle group and the settlement edits of the components that restrainsOf says
 * that type restrains. Choosing an angle stores it in angulo. OK reads the restrained settlements,
 * gives the selected nodes of FBase's model the support, checks FPropr's restraint box, ends the
 * node assignment and closes.
 */
#include "framelab/windows/SupportDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "framelab/core/Assignments.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Guard.h"

namespace framelab {

// Set by each constructed dialog; the last one built is the one FRestr points to.
SupportDialog* FRestr = nullptr;

namespace {

// An enabled settlement edit is white, a disabled one silver.
void enableEdit(QLineEdit* edit, bool enabled) {
  edit->setEnabled(enabled);
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, enabled ? QColor(255, 255, 255) : QColor(192, 192, 192));
  edit->setPalette(p);
}

}  // namespace

SupportDialog::SupportDialog()
    : FormBase(QStringLiteral("FRestr"), QStringLiteral("Restrições"), 191, 176) {
  FRestr = this;
  RadioGroupVinc = makeRadioGroup(this, QStringLiteral("RadioGroupVinc"),
                                  QStringLiteral("Vinculação"), 8, 8, 96, 97,
                                  {QStringLiteral("Livre"), QStringLiteral("Apoio móvel"),
                                   QStringLiteral("Apoio fixo"), QStringLiteral("Engaste")},
                                  RadioGroupVincItems);
  RadioGroupAng = makeRadioGroup(
      this, QStringLiteral("RadioGroupAng"), QStringLiteral("Ângulo (graus)"), 108, 8, 75, 97,
      {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("-90"), QStringLiteral("180")},
      RadioGroupAngItems);
  // Stays off until RadioGroupVincClick finds an item past the first checked.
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
  BitBtnOk = makeButton(this, QStringLiteral("BitBtnOk"), QStringLiteral("OK"), 108, 142);
  // The angle of the first angle item, kAngles[0].
  angulo = 0;
  for (QRadioButton* r : RadioGroupVincItems)
    connect(r, &QRadioButton::clicked, this, plat::guarded([this] { RadioGroupVincClick(); }));
  for (QRadioButton* r : RadioGroupAngItems)
    connect(r, &QRadioButton::clicked, this, plat::guarded([this] { RadioGroupAngClick(); }));
  connect(BitBtnOk, &QPushButton::clicked, this, plat::guarded([this] { BitBtnOkClick(); }));
  connect(BitBtnCanc, &QPushButton::clicked, this, plat::guarded([this] { BitBtnCancClick(); }));
}

int SupportDialog::RadioGroupVincIndex() const {
  return checkedIndex(RadioGroupVincItems, 4);
}

int SupportDialog::RadioGroupAngIndex() const {
  return checkedIndex(RadioGroupAngItems, 4);
}

void SupportDialog::RadioGroupVincClick() {
  const int vinc = RadioGroupVincIndex();
  // The first item has no angle; any later one enables the group.
  RadioGroupAng->setEnabled(vinc > 0);
  // A negative index, with no angle item checked, reads as item 0, so the settlement edits follow
  // angle 0; with "90" checked they follow 90.
  const Restraints r = restraintsOf(vinc, kAngles[std::max(0, RadioGroupAngIndex())]);
  enableEdit(EditDx, r.dx);
  enableEdit(EditDy, r.dy);
  enableEdit(EditRz, r.rz);
}

void SupportDialog::RadioGroupAngClick() {
  // OK reads this value, so the angle only counts once an angle item is clicked.
  angulo = kAngles[std::max(0, RadioGroupAngIndex())];
}

void SupportDialog::BitBtnOkClick() {
  const int vinc = RadioGroupVincIndex();
  // Only the restrained components are read, all before any node changes.
  const Restraints r = restraintsOf(vinc, angulo);
  // A component not restrained keeps the default of Settlements, whatever its edit holds.
  Settlements s;
  if (r.dx) s.dx = plat::StrToFloat(EditDx->text());
  if (r.dy) s.dy = plat::StrToFloat(EditDy->text());
  if (r.rz) s.rz = plat::StrToFloat(EditRz->text());
  // The settlements are already read, so the model changes only after every edit has been parsed.
  assignSupports(FBase->model, vinc, angulo, s);
  // The restraint box of the properties dialog is checked before the epilogue runs.
  FPropr->CheckBoxRestr->setChecked(true);
  FBase->EndNodeAssignment();
  // Closes only after the assignment; Cancel closes without touching the model.
  close();
}

void SupportDialog::BitBtnCancClick() {
  close();
}

}  // namespace framelab

/*
 * Holds the hinge dialog: two boxes for the start node and the end node, cleared each time it is
 * shown. OK turns the two boxes into a hinge type for the selected bars, ticks CheckBoxArt in
 * FPropr, ends the bar assignment and closes.
 */
#include "framelab/windows/HingeDialog.h"

#include <QCheckBox>
#include <QPushButton>

#include "framelab/core/Assignments.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/MainWindow.h"
#include "platform/widgets/Guard.h"

namespace framelab {

HingeDialog* FArt = nullptr;

HingeDialog::HingeDialog()
    : FormBase(QStringLiteral("FArt"), QStringLiteral("Articulações"), 177, 136) {
  FArt = this;
  CheckBoxArtNoi =
      makeCheck(this, QStringLiteral("CheckBoxArtNoi"), QStringLiteral("Nó inicial"), 16, 16);
  CheckBoxArtNof =
      makeCheck(this, QStringLiteral("CheckBoxArtNof"), QStringLiteral("Nó final"), 16, 44);
  BitBtnOk = makeButton(this, QStringLiteral("BitBtnOk"), QStringLiteral("OK"), 8, 96);
  ButtonCanc = makeButton(this, QStringLiteral("ButtonCanc"), QStringLiteral("Cancelar"), 94, 96);
  connect(BitBtnOk, &QPushButton::clicked, this, plat::guarded([this] { BitBtnOkClick(); }));
  connect(ButtonCanc, &QPushButton::clicked, this, plat::guarded([this] { ButtonCancClick(); }));
}

void HingeDialog::FormShow() {
  // Both boxes start unticked at each showing, so an earlier choice is never applied again by
  // mistake.
  CheckBoxArtNoi->setChecked(false);
  CheckBoxArtNof->setChecked(false);
}

void HingeDialog::BitBtnOkClick() {
  // The two ticks are combined by hingeType into the single value that assignHinges gives the
  // bars.
  assignHinges(FBase->model, hingeType(CheckBoxArtNoi->isChecked(), CheckBoxArtNof->isChecked()));
  FPropr->CheckBoxArt->setChecked(true);
  FBase->EndBarAssignment();
  close();
}

void HingeDialog::ButtonCancClick() {
  close();
}

}  // namespace framelab

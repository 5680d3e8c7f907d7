#include "framelab/windows/HingeDialog.h"

#include <QCheckBox>
#include <QPushButton>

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
}

void HingeDialog::FormShow() {
  CheckBoxArtNoi->setChecked(false);
  CheckBoxArtNof->setChecked(false);
}

}  // namespace framelab

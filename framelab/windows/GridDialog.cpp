/*
 * Builds the drawing-grid dialog, with two boxes for the spacing and two for the number of spaces,
 * and on OK turns them into the model's grid. The boxes start at a spacing of 1.0 in the user's
 * decimal separator and 8 by 4 spaces. FormShow only moves the focus, so whatever was typed stays
 * for the next opening. A grid whose point count passes kMaxGridPoints is refused, and the four
 * old values are put back. After a success the grid points are rebuilt, the grid box of the main
 * window is enabled and ticked, the model state is entered and the MMEnqTrab item is run before
 * the dialog closes.
 */
#include "framelab/windows/GridDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "framelab/core/DrawingGrid.h"
#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

namespace framelab {

// The single instance, set by the constructor, through which other windows reach the dialog.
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
  // The spacing is read under the user's decimal separator, so it is shown
  // under it too: "1.0" is no number where the separator is a comma.
  const QString spacing = plat::FormatFloat(QStringLiteral("0.0"), 1.0);
  EditDx->setText(spacing);
  EditDy->setText(spacing);
  EditNgx->setText(QStringLiteral("8"));
  EditNgy->setText(QStringLiteral("4"));
  BitBtnCanc = makeButton(this, QStringLiteral("BitBtnCanc"), QStringLiteral("Cancelar"), 176, 136);
  BitBtnOk = makeButton(this, QStringLiteral("BitBtnOk"), QStringLiteral("OK"), 262, 136);
  connect(BitBtnOk, &QPushButton::clicked, this, plat::guarded([this] { BitBtnOkClick(); }));
  connect(BitBtnCanc, &QPushButton::clicked, this, plat::guarded([this] { BitBtnCancClick(); }));
}

void GridDialog::FormShow() {
  EditDx->setFocus();
}

void GridDialog::BitBtnOkClick() {
  Model& model = FBase->model;
  // The old values are kept only to undo a grid that turns out too large, as the check can run
  // only once all four boxes are converted.
  const double olddx = model.dxgrid, olddy = model.dygrid;
  const int oldngx = model.ngx, oldngy = model.ngy;
  // Converted in this order; a text that is not a number stops here with
  // the fields before it already taken, and the dialog stays open.
  model.dxgrid = plat::StrToFloat(EditDx->text());
  model.dygrid = plat::StrToFloat(EditDy->text());
  model.ngx = plat::StrToInt(EditNgx->text());
  model.ngy = plat::StrToInt(EditNgy->text());
  // The count depends on the numbers of spaces alone; the spacing plays no part in it.
  const long long count = gridPointCount(model.ngx, model.ngy);
  if (count > kMaxGridPoints) {
    model.dxgrid = olddx;
    model.dygrid = olddy;
    model.ngx = oldngx;
    model.ngy = oldngy;
    plat::messageBox(QStringLiteral("O grid teria %1 pontos, mais do que os %2 que o programa "
                                    "admite. Diminua o número de espaçamentos.")
                         .arg(count)
                         .arg(kMaxGridPoints));
    return;
  }
  // The old points are cleared before the new grid is built from the four stored values.
  model.pgrid.clear();
  buildDrawingGrid(model, model.dxgrid, model.dygrid, model.ngx, model.ngy);
  // The grid box is enabled and ticked, and gridvis is set, so a new grid is drawn at once.
  FBase->CheckBoxDesGrid->setEnabled(true);
  FBase->CheckBoxDesGrid->setChecked(true);
  model.gridvis = true;
  FBase->EnterModelState();
  // The main window runs the handler of the MMEnqTrab item as if that item had been chosen.
  FBase->RunItem(FBase->MMEnqTrab, &MainWindow::MMEnqTrabClick);
  // The dialog closes only after a success, so a refused grid leaves it open for correction.
  close();
}

void GridDialog::BitBtnCancClick() {
  close();
}

}  // namespace framelab

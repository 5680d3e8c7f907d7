#include "framelab/windows/NodeWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace framelab {

NodeWindow* FNo = nullptr;

namespace {

// A read-only silver box with its label to the left, inside a group.
QLineEdit* field(QGroupBox* group, const QString& name, const QString& label, int x, int y) {
  makeLabel(group, label, x, y + 3);
  QLineEdit* e = makeEdit(group, name, x + 20, y, 65);
  setEditLook(e, false);
  return e;
}

}  // namespace

NodeWindow::NodeWindow() : FormBase(QStringLiteral("FNo"), QString(), 209, 249) {
  FNo = this;
  PageControlNo = new QTabWidget(this);
  PageControlNo->setObjectName(QStringLiteral("PageControlNo"));
  PageControlNo->setGeometry(0, 0, 209, 249);
  TabSheetEntr = new QWidget;
  TabSheetEntr->setObjectName(QStringLiteral("TabSheetEntr"));
  TabSheetRes = new QWidget;
  TabSheetRes->setObjectName(QStringLiteral("TabSheetRes"));
  PageControlNo->addTab(TabSheetEntr, QStringLiteral("Dados de entrada"));
  PageControlNo->addTab(TabSheetRes, QStringLiteral("Resultados"));

  GroupBoxCoord = makeGroup(TabSheetEntr, QStringLiteral("GroupBoxCoord"),
                            QStringLiteral("Coordenadas "), 4, 4, 96, 72);
  EditX = field(GroupBoxCoord, QStringLiteral("EditX"), QStringLiteral("X"), 6, 18);
  EditY = field(GroupBoxCoord, QStringLiteral("EditY"), QStringLiteral("Y"), 6, 44);
  GroupBoxRestr = makeGroup(TabSheetEntr, QStringLiteral("GroupBoxRestr"),
                            QStringLiteral("Restrições "), 104, 4, 96, 98);
  EditDx = field(GroupBoxRestr, QStringLiteral("EditDx"), QStringLiteral("Dx"), 6, 18);
  EditDy = field(GroupBoxRestr, QStringLiteral("EditDy"), QStringLiteral("Dy"), 6, 44);
  EditRz = field(GroupBoxRestr, QStringLiteral("EditRz"), QStringLiteral("Rz"), 6, 70);
  for (QLineEdit* e : {EditDx, EditDy, EditRz}) setTextColor(e, QColor(255, 0, 0));
  GroupBoxCargc = makeGroup(TabSheetEntr, QStringLiteral("GroupBoxCargc"),
                            QStringLiteral("Cargas "), 4, 104, 96, 98);
  EditPx = field(GroupBoxCargc, QStringLiteral("EditPx"), QStringLiteral("Px"), 6, 18);
  EditPy = field(GroupBoxCargc, QStringLiteral("EditPy"), QStringLiteral("Py"), 6, 44);
  EditMz = field(GroupBoxCargc, QStringLiteral("EditMz"), QStringLiteral("Mz"), 6, 70);
  makeLabel(TabSheetEntr, QStringLiteral("Carregamento"), 104, 108);
  ComboBoxCargc = makeCombo(TabSheetEntr, QStringLiteral("ComboBoxCargc"), 104, 124, 96);
  CheckBoxEdit = makeCheck(TabSheetEntr, QStringLiteral("CheckBoxEdit"), QStringLiteral("Editar"),
                           104, 156, 90);

  GroupBoxDesloc = makeGroup(TabSheetRes, QStringLiteral("GroupBoxDesloc"),
                             QStringLiteral("Deslocamentos "), 4, 4, 196, 98);
  EditDx2 = field(GroupBoxDesloc, QStringLiteral("EditDx2"), QStringLiteral("Dx:"), 6, 18);
  EditDy2 = field(GroupBoxDesloc, QStringLiteral("EditDy2"), QStringLiteral("Dy:"), 6, 44);
  EditRz2 = field(GroupBoxDesloc, QStringLiteral("EditRz2"), QStringLiteral("Rz:"), 6, 70);
  GroupBoxReac = makeGroup(TabSheetRes, QStringLiteral("GroupBoxReac"), QStringLiteral("Reações "),
                           4, 104, 196, 98);
  EditFrx = field(GroupBoxReac, QStringLiteral("EditFrx"), QStringLiteral("Fx:"), 6, 18);
  EditFry = field(GroupBoxReac, QStringLiteral("EditFry"), QStringLiteral("Fy:"), 6, 44);
  EditMrz = field(GroupBoxReac, QStringLiteral("EditMrz"), QStringLiteral("Mz:"), 6, 70);
  ResetNodeDialog();
}

bool NodeWindow::resultsPageVisible() const {
  return PageControlNo->isTabVisible(1);
}

void NodeWindow::ResetNodeDialog() {
  resetLoadCaseCombo(ComboBoxCargc);
  PageControlNo->setTabVisible(1, false);
  CheckBoxEdit->setEnabled(true);
}

void NodeWindow::RefreshNodeDialog() {
  fillLoadCaseCombo(ComboBoxCargc);
}

}  // namespace framelab

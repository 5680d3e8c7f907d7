#include "framelab/windows/DxfImportDialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace framelab {

DxfImportDialog* FDxf = nullptr;

namespace {

// A small open folder.
QIcon folderIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(0, 0, 0));
  p.setBrush(QColor(255, 220, 120));
  p.drawRect(1, 4, 12, 9);
  p.drawRect(1, 2, 5, 2);
  return QIcon(pm);
}

}  // namespace

DxfImportDialog::DxfImportDialog()
    : FormBase(QStringLiteral("FDxf"), QStringLiteral("Importar DXF"), 313, 197) {
  FDxf = this;
  PanelArq = new QFrame(this);
  PanelArq->setObjectName(QStringLiteral("PanelArq"));
  PanelArq->setFrameShape(QFrame::Panel);
  PanelArq->setGeometry(0, 0, 313, 37);
  makeLabel(PanelArq, QStringLiteral("Arquivo"), 8, 11);
  EditArq = makeEdit(PanelArq, QStringLiteral("EditArq"), 56, 8, 217);
  EditArq->setReadOnly(true);
  QPalette p = EditArq->palette();
  p.setColor(QPalette::Base, p.color(QPalette::Button));
  p.setColor(QPalette::Text, QColor(0, 0, 255));
  EditArq->setPalette(p);
  SpeedButtonArq = new QToolButton(PanelArq);
  SpeedButtonArq->setObjectName(QStringLiteral("SpeedButtonArq"));
  SpeedButtonArq->setGeometry(280, 7, 23, 22);
  SpeedButtonArq->setIcon(folderIcon());
  GroupBoxLay =
      makeGroup(this, QStringLiteral("GroupBoxLay"), QStringLiteral("Layers"), 8, 42, 209, 129);
  ListBoxLay = makeList(GroupBoxLay, QStringLiteral("ListBoxLay"), 8, 18, 193, 103);
  ListBoxLay->setSelectionMode(QAbstractItemView::ExtendedSelection);
  BitBtnCancel =
      makeButton(this, QStringLiteral("BitBtnCancel"), QStringLiteral("Cancelar"), 228, 104);
  BitBtnOk = makeButton(this, QStringLiteral("BitBtnOk"), QStringLiteral("OK"), 228, 140);
  BitBtnOk->setEnabled(false);
  StatusBar1 = makeStatusBar(this, QStringLiteral("StatusBar1"), {155, 50}, 178, 313);
}

}  // namespace framelab

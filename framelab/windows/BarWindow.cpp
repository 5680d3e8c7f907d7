#include "framelab/windows/BarWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace framelab {

BarWindow* FBar = nullptr;

BarWindow::BarWindow() : FormBase(QStringLiteral("FBar"), QString(), 185, 281) {
  FBar = this;
  PageControlBar = new QTabWidget(this);
  PageControlBar->setObjectName(QStringLiteral("PageControlBar"));
  PageControlBar->setGeometry(0, 0, 185, 281);
  TabSheetEntr = new QWidget;
  TabSheetEntr->setObjectName(QStringLiteral("TabSheetEntr"));
  TabSheetResp = new QWidget;
  TabSheetResp->setObjectName(QStringLiteral("TabSheetResp"));
  PageControlBar->addTab(TabSheetEntr, QStringLiteral("Características"));
  PageControlBar->addTab(TabSheetResp, QStringLiteral("Resultados"));

  auto ro = [](QLineEdit* e) {
    setEditLook(e, false);
    return e;
  };
  makeLabel(TabSheetEntr, QStringLiteral("Nó inicial"), 6, 11);
  EditNoi = ro(makeEdit(TabSheetEntr, QStringLiteral("EditNoi"), 64, 8, 50));
  EditArtNoi = ro(makeEdit(TabSheetEntr, QStringLiteral("EditArtNoi"), 118, 8, 56));
  makeLabel(TabSheetEntr, QStringLiteral("Nó final"), 6, 37);
  EditNof = ro(makeEdit(TabSheetEntr, QStringLiteral("EditNof"), 64, 34, 50));
  EditArtNof = ro(makeEdit(TabSheetEntr, QStringLiteral("EditArtNof"), 118, 34, 56));
  for (QLineEdit* e : {EditArtNoi, EditArtNof}) setTextColor(e, QColor(255, 0, 0));
  makeLabel(TabSheetEntr, QStringLiteral("L"), 6, 63);
  EditCompr = ro(makeEdit(TabSheetEntr, QStringLiteral("EditCompr"), 64, 60, 110));
  makeLabel(TabSheetEntr, QStringLiteral("α"), 6, 89);
  EditAng = ro(makeEdit(TabSheetEntr, QStringLiteral("EditAng"), 64, 86, 110));
  makeLabel(TabSheetEntr, QStringLiteral("Seção"), 6, 115);
  EditSec = ro(makeEdit(TabSheetEntr, QStringLiteral("EditSec"), 64, 112, 110));
  makeLabel(TabSheetEntr, QStringLiteral("Grupo"), 6, 141);
  EditGrp = ro(makeEdit(TabSheetEntr, QStringLiteral("EditGrp"), 64, 138, 110));
  makeLabel(TabSheetEntr, QStringLiteral("q"), 6, 167);
  EditQ = ro(makeEdit(TabSheetEntr, QStringLiteral("EditQ"), 64, 164, 110));
  makeLabel(TabSheetEntr, QStringLiteral("Carregamento"), 6, 196);
  ComboBoxCargd = makeCombo(TabSheetEntr, QStringLiteral("ComboBoxCargd"), 6, 212, 168);

  PanelResp = new QFrame(TabSheetResp);
  PanelResp->setObjectName(QStringLiteral("PanelResp"));
  PanelResp->setFrameShape(QFrame::Panel);
  PanelResp->setGeometry(2, 2, 176, 244);
  auto row = [&](const char* label, const char* value, const char* pos, int y, QLabel*& l,
                 QLineEdit*& v, QLineEdit*& x) {
    l = makeLabel(PanelResp, QString(), 4, y + 3, QString::fromLatin1(label));
    v = ro(makeEdit(PanelResp, QString::fromLatin1(value), 40, y, 66));
    x = ro(makeEdit(PanelResp, QString::fromLatin1(pos), 120, y, 50));
  };
  row("LabelEsfi", "EditEsfI", "EditXi", 8, LabelEsfi, EditEsfI, EditXi);
  row("LabelEsff", "EditEsfF", "EditXf", 34, LabelEsff, EditEsfF, EditXf);
  row("LabelEsfExtr", "EditEsfExtr", "EditXextr", 60, LabelEsfExtr, EditEsfExtr, EditXextr);
  LabelEsfNul = makeLabel(PanelResp, QString(), 4, 89, QStringLiteral("LabelEsfNul"));
  EditX01 = ro(makeEdit(PanelResp, QStringLiteral("EditX01"), 40, 86, 66));
  EditX02 = ro(makeEdit(PanelResp, QStringLiteral("EditX02"), 120, 112, 50));
  makeLabel(PanelResp, QStringLiteral("x ="), 4, 153);
  EditX = makeEdit(PanelResp, QStringLiteral("EditX"), 40, 150, 66);
  setEditLook(EditX, true);
  EditX->setText(QStringLiteral("0.000"));
  LabelEsfX = makeLabel(PanelResp, QString(), 4, 179, QStringLiteral("LabelEsfX"));
  EditEsfX = ro(makeEdit(PanelResp, QStringLiteral("EditEsfX"), 40, 176, 66));
  BitBtnCalc =
      makeButton(PanelResp, QStringLiteral("BitBtnCalc"), QStringLiteral("Calcular"), 40, 206);
  Panel2 = new QFrame(PanelResp);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setGeometry(110, 8, 8, 130);
  Panel2->setAutoFillBackground(true);
  QPalette grey = Panel2->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  Panel2->setPalette(grey);
  ResetBarDialog();
}

bool BarWindow::resultsPageVisible() const {
  return PageControlBar->isTabVisible(1);
}

void BarWindow::ResetBarDialog() {
  resetLoadCaseCombo(ComboBoxCargd);
  PageControlBar->setTabVisible(1, false);
}

void BarWindow::RefreshBarDialog() {
  fillLoadCaseCombo(ComboBoxCargd);
}

}  // namespace framelab

/*
 * Builds and drives the window for one bar. Its first page shows the bar's data from the model,
 * and its second page shows one internal force along the bar, taken from the analysis results.
 * ShowBar stores the bar in the editor's barcapt, redraws and opens the window. FormShow then
 * reads barcapt to fill the data page and calls ShowResults, which offers the results page only
 * while the results hold that bar for the main window's load case. ShowDiagram fills that page and
 * keeps its ForceDiagram in shown_, which the Calcular button evaluates at a typed position.
 * FormClose sets barcapt back to 0.
 */
#include "framelab/windows/BarWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>
#include <stdexcept>

#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

namespace framelab {

// Set by the constructor to the window it builds; the rest of the program reaches the window
// through it.
BarWindow* FBar = nullptr;

namespace {

// Fixed three-decimal text, used for the data page and as the starting position of the read-out.
QString fixed3(double v) {
  return plat::FormatFloat(QStringLiteral("0.000"), v);
}

// A force or position in its box: to three decimals when that fits, else
// with fewer decimals, else in an exponent form.
void showIn(QLineEdit* box, double v) {
  static const QStringList masks = {"0.000",    "0.00",    "0.0",    "0",
                                    "0.000E+0", "0.00E+0", "0.0E+0", "0E+0"};
  // The masks run from most decimals to fewest and then to exponent forms, so their order is the
  // order of preference when a value must shrink to fit.
  showResultIn(box, v, masks);
}

// Half a unit of the last digit fixed3 shows.
constexpr double kShownHalfUnit = 0.0005;

// The position the read-out starts from, under the separator "Calcular"
// reads it by: "0.000" is no number where the separator is a comma.
QString readOutStart() {
  return fixed3(0.0);
}

// The names the page gives each force: start and end rows, zero points,
// read-out.
struct ForceLabels {
  const char *start, *end, *zero, *readout;
};

// Moment breaks out of the switch and takes the final return, so the M labels also cover any value
// outside the three listed kinds.
ForceLabels labelsOf(ForceKind kind) {
  switch (kind) {
    case ForceKind::Normal:
      return {"Ni", "Nf", "N=0:", "N(x) ="};
    case ForceKind::Shear:
      return {"Vi", "Vf", "V=0:", "V(x) ="};
    case ForceKind::Moment:
      break;
  }
  return {"Mi", "Mf", "M=0:", "M(x) ="};
}

template <class T>
QString nameIn(const Table<T>& table, int k) {
  // Tables are indexed from 1. An index outside 1..count, such as 0 for no section, gives an empty
  // text instead of reading the table.
  return k >= 1 && k <= table.count() ? shownName(table[k].nome) : QString();
}

}  // namespace

// The tab widget fills the whole fixed 185 by 281 client area. Index 0 is the data page and index
// 1 is the results page, which the other methods address by number.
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

  // Turns a new box into a read-only display, grey with blue text as set by setEditLook, and
  // returns it so that creating and styling fit in one expression.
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
  // One results row: a caption label named by label, whose text ShowDiagram sets later, a value
  // box at x 40 and a position box at x 120. The reference parameters write the new widgets into
  // the members.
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
  EditX02 = ro(makeEdit(PanelResp, QStringLiteral("EditX02"), 120, 86, 50));
  makeLabel(PanelResp, QStringLiteral("x ="), 4, 127);
  // The only editable box on the results page; Calcular reads its text as the position to
  // evaluate.
  EditX = makeEdit(PanelResp, QStringLiteral("EditX"), 40, 124, 66);
  setEditLook(EditX, true);
  EditX->setText(readOutStart());
  LabelEsfX = makeLabel(PanelResp, QString(), 4, 153, QStringLiteral("LabelEsfX"));
  EditEsfX = ro(makeEdit(PanelResp, QStringLiteral("EditEsfX"), 40, 150, 66));
  BitBtnCalc =
      makeButton(PanelResp, QStringLiteral("BitBtnCalc"), QStringLiteral("Calcular"), 40, 180);
  // Beside the four rows whose last box is a position.
  Panel2 = new QFrame(PanelResp);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  // Eight pixels wide in the gap between the value column (ending at 106) and the position column
  // (starting at 120). It is 99 tall from y 8, so it reaches y 107 and spans the rows at 8, 34, 60
  // and 86.
  Panel2->setGeometry(110, 8, 8, 99);
  Panel2->setAutoFillBackground(true);
  QPalette grey = Panel2->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  Panel2->setPalette(grey);
  QLabel* xCaption = makeLabel(Panel2, QStringLiteral("x"), 1, 42);
  setTextColor(xCaption, QColor(255, 255, 255), QPalette::WindowText);
  connect(BitBtnCalc, &QPushButton::clicked, this, plat::guarded([this] { BitBtnCalcClick(); }));
  // activated is emitted only for a user's choice, so when Reset or Refresh fill the combo from
  // code, ComboBoxCargdChange does not run.
  connect(ComboBoxCargd, &QComboBox::activated, this,
          plat::guarded([this] { ComboBoxCargdChange(); }));
  // Starts with the results tab hidden and the combo holding a single case name.
  ResetBarDialog();
}

bool BarWindow::resultsPageVisible() const {
  // Index 1 is the results tab.
  return PageControlBar->isTabVisible(1);
}

void BarWindow::ResetBarDialog() {
  // resetLoadCaseCombo leaves one entry, the name of case ncarg(), at index 0.
  resetLoadCaseCombo(ComboBoxCargd);
  PageControlBar->setTabVisible(1, false);
}

void BarWindow::RefreshBarDialog() {
  fillLoadCaseCombo(ComboBoxCargd);
}

void BarWindow::ShowBar(int b) {
  // Bars are numbered from 1 to nbarras(). The check comes before barcapt changes, so a bad number
  // leaves the canvas mark as it was.
  if (b < 1 || b > FBase->model.nbarras()) throw std::out_of_range("bar out of range");
  // barcapt is set before the redraw so that the canvas marks this bar, and before the window
  // shows, because FormShow reads barcapt.
  FBase->editor.barcapt = b;
  FBase->RedrawScreen();
  // Showing the window runs FormShow, and the main window is disabled until this window closes.
  ShowOverMainWindow();
}

void BarWindow::FormShow() {
  const Model& model = FBase->model;
  const int b = FBase->editor.barcapt;
  setWindowTitle(QStringLiteral("Barra ") + plat::IntToStr(b));
  // barcapt can be 0, for instance after FormClose, or beyond the bar count. In that case a
  // default TBar stands in and the number boxes stay empty.
  const bool exists = b >= 1 && b <= model.nbarras();
  const TBar bar = exists ? model.barras[b] : TBar{};
  EditNoi->setText(exists ? plat::IntToStr(bar.noi) : QString());
  EditNof->setText(exists ? plat::IntToStr(bar.nof) : QString());
  const QString hinged = QStringLiteral("Articulado");
  // tipel 3 marks a hinge at the start node, 2 a hinge at the end node, and 4 hinges at both ends,
  // so 4 appears in both tests.
  EditArtNoi->setText(bar.tipel == 3 || bar.tipel == 4 ? hinged : QString());
  EditArtNof->setText(bar.tipel == 2 || bar.tipel == 4 ? hinged : QString());
  EditCompr->setText(exists ? fixed3(bar.compr) : QString());
  // angbar is in radians and acos(-1) is pi. For example, 1.5708 rad gives 90.000 degrees.
  EditAng->setText(exists ? fixed3(bar.angbar * 180 / std::acos(-1.0)) : QString());
  EditSec->setText(exists ? nameIn(model.secoes, bar.isec) : QString());
  EditGrp->setText(exists ? nameIn(model.grupos, bar.igrp) : QString());
  // Refreshes q for the case currently in the combo before the results are decided.
  ComboBoxCargdChange();
  ShowResults(b);
}

void BarWindow::ShowResults(int b) {
  // Cleared first, so that if no diagram is shown below, Calcular does nothing.
  shown_.reset();
  if (FBase->analise && resultsHoldBar(Fcalc->results(), b, FBase->icarg) &&
      b <= FBase->model.nbarras()) {
    PageControlBar->setTabVisible(1, true);
    PageControlBar->setCurrentIndex(1);
    // Visualisation indices 1, 2 and 3 select N, V and M. Any other index keeps the results tab
    // but hides its panel.
    switch (FBase->RadioGroupVisIndex()) {
      case 1:
        ShowDiagramN();
        break;
      case 2:
        ShowDiagramV();
        break;
      case 3:
        ShowDiagramM();
        break;
      default:
        PanelResp->hide();
        break;
    }
    return;
  }
  // Discarded or never computed: no page of stale values.
  PageControlBar->setCurrentIndex(0);
  PageControlBar->setTabVisible(1, false);
  for (QLineEdit* e :
       {EditEsfI, EditXi, EditEsfF, EditXf, EditEsfExtr, EditXextr, EditX01, EditX02, EditEsfX})
    e->clear();
}

void BarWindow::ShowDiagramN() {
  ShowDiagram(ForceKind::Normal);
}

void BarWindow::ShowDiagramV() {
  ShowDiagram(ForceKind::Shear);
}

void BarWindow::ShowDiagramM() {
  ShowDiagram(ForceKind::Moment);
}

void BarWindow::ShowDiagram(ForceKind kind) {
  const ForceLabels names = labelsOf(kind);
  PanelResp->show();
  // The force of bar barcapt in the main window's load case icarg.
  const ForceDiagram d =
      barForceDiagram(FBase->model, Fcalc->results(), FBase->editor.barcapt, FBase->icarg, kind);
  LabelEsfi->setText(QString::fromLatin1(names.start));
  LabelEsff->setText(QString::fromLatin1(names.end));
  showIn(EditEsfI, d.fi);
  // Positions run from 0 at the start node to d.L at the end node.
  showIn(EditXi, 0);
  showIn(EditEsfF, d.ff);
  showIn(EditXf, d.L);
  // The extreme and zero rows are cleared first, so a force without an extreme or a zero shows
  // nothing left over from the force shown before.
  LabelEsfExtr->clear();
  LabelEsfNul->clear();
  for (QLineEdit* e : {EditEsfExtr, EditXextr, EditX01, EditX02}) e->clear();

  const DiagramPoints p = diagramPoints(d);
  if (p.hasExtreme) {
    LabelEsfExtr->setText(QStringLiteral("Mextr"));
    showIn(EditEsfExtr, p.fe);
    showIn(EditXextr, p.xe);
  }
  // Only two zero positions have boxes. The caption is set with the first zero, so with no zeros
  // the row stays blank.
  if (p.zeroCount > 0) {
    LabelEsfNul->setText(QString::fromLatin1(names.zero));
    showIn(EditX01, p.zeros[0]);
  }
  if (p.zeroCount > 1) showIn(EditX02, p.zeros[1]);
  // adjustSize lets each caption take the width of its new text.
  for (QLabel* l : {LabelEsfi, LabelEsff, LabelEsfExtr, LabelEsfNul}) l->adjustSize();

  // The read-out restarts at position 0 and shows the force there, d.fi, which matches the start
  // row.
  EditX->setText(readOutStart());
  LabelEsfX->setText(QString::fromLatin1(names.readout));
  LabelEsfX->adjustSize();
  showIn(EditEsfX, d.fi);
  EditX->setFocus();
  EditX->selectAll();
  // Stored last, as the diagram the Calcular button evaluates.
  shown_ = d;
}

void BarWindow::BitBtnCalcClick() {
  const double x = plat::StrToFloat(EditX->text());
  if (!shown_) return;
  // Positions are shown to three decimals, so the length shown may lie a
  // little beyond the bar; a length too long for three decimals in its box
  // shows rounded further, and the length as shown is still on the bar.
  double halfUnit = kShownHalfUnit, shownLength = 0;
  // Example: L = 12.34567 shows as 12.346 in EditXf. The excess is 0.00033, below 0.0005, so
  // halfUnit stays. If the box can only fit 12.35, the excess is 0.00433, halfUnit becomes
  // 0.00433, and typing the shown 12.35 still falls on the bar.
  if (plat::TryStrToFloat(EditXf->text(), shownLength) && shownLength - shown_->L > halfUnit)
    halfUnit = shownLength - shown_->L;
  const double at = shown_->typedPosition(x, halfUnit);
  // typedPosition returns a negative value for a position off the bar, and that case takes the
  // message branch.
  if (at >= 0)
    showIn(EditEsfX, shown_->at(at));
  else
    plat::messageBox(QStringLiteral("Digite um valor dentro do intervalo do comprimento da barra"));
  // Focus and selection return to EditX so the next position can be typed over the last one.
  EditX->setFocus();
  EditX->selectAll();
}

// The bar load alone, without the self weight.
void BarWindow::ComboBoxCargdChange() {
  // Combo rows count from 0 while load cases count from 1.
  EditQ->setText(
      fixed3(FBase->model.barLoad(FBase->editor.barcapt, ComboBoxCargd->currentIndex() + 1)));
}

void BarWindow::FormClose() {
  // With barcapt at 0, the redraw drops the mark on the bar, and a later FormShow finds no bar
  // until ShowBar sets one.
  FBase->editor.barcapt = 0;
  FBase->RedrawScreen();
}

}  // namespace framelab

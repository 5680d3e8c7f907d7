#include "framelab/windows/ResultTablesWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "framelab/core/ResultsExport.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

namespace framelab {

ResultTablesWindow* FSaid = nullptr;

namespace {

plat::StringGrid* resultGrid(QWidget* parent, const QString& name, int cols,
                             std::initializer_list<int> widths) {
  auto* g = new plat::StringGrid(parent);
  g->setObjectName(name);
  g->setColCount(cols);
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setColWidths(widths);
  g->setDefaultRowHeight(17);
  g->setRowCount(2);
  g->setEditable(false);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A value wider than its column is cut at the edge, never replaced by dots.
  g->setTextElideMode(Qt::ElideNone);
  g->setWordWrap(false);
  return g;
}

// One numbered row per node or bar, its values k = 1..cols in the mask.
template <class Value>
void fillRows(plat::StringGrid* grid, int rows, int cols, const QString& mask, Value value) {
  grid->setRowCount(rows + 1);
  for (int i = 1; i <= rows; ++i) {
    grid->setCell(0, i, plat::IntToStr(i));
    for (int k = 1; k <= cols; ++k) grid->setCell(k, i, plat::FormatFloat(mask, value(i, k)));
  }
}

}  // namespace

ResultTablesWindow::ResultTablesWindow()
    : FormBase(QStringLiteral("FSaid"), QStringLiteral("Tabelas de resultados"), 494, 244) {
  FSaid = this;
  // The small dialog font of the stored layout, so "0.000E+0" fits its 60 px.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  // Its height follows the user; its width stays.
  setMinimumSize(494, 150);
  setMaximumSize(494, QWIDGETSIZE_MAX);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet3 = new QWidget;
  TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
  PageControl1->addTab(TabSheet1, QStringLiteral("Deslocamentos nodais / Reações de apoio"));
  PageControl1->addTab(TabSheet3, QStringLiteral("Esforços nodais nas barras"));
  StringGridDesloc = resultGrid(TabSheet1, QStringLiteral("StringGridDesloc"), 4, {33, 60, 60, 60});
  StringGridReac = resultGrid(TabSheet1, QStringLiteral("StringGridReac"), 4, {33, 60, 60, 60});
  StringGridEsforc =
      resultGrid(TabSheet3, QStringLiteral("StringGridEsforc"), 7, {30, 70, 70, 70, 70, 70, 70});
  makeLabel(this, QStringLiteral("Carregamento"), 8, 0, QStringLiteral("LabelCarg"));
  ComboBoxCarg = makeCombo(this, QStringLiteral("ComboBoxCarg"), 88, 0, 161);
  BitBtnExpCsv = makeButton(this, QStringLiteral("BitBtnExpCsv"),
                            QStringLiteral("Exportar resultados..."), 320, 0, 161, 25);
  FillResultHeaders();
  resize(494, 244);
  connect(ComboBoxCarg, &QComboBox::activated, this,
          plat::guarded([this] { ComboBoxCargChange(); }));
  connect(BitBtnExpCsv, &QPushButton::clicked, this,
          plat::guarded([this] { BitBtnExpCsvClick(); }));
}

void ResultTablesWindow::resizeEvent(QResizeEvent* event) {
  FormBase::resizeEvent(event);
  const int h = height();
  PageControl1->setGeometry(0, 0, 494, std::max(60, h - 36));
  const int gh = std::max(20, PageControl1->height() - 30);
  StringGridDesloc->setGeometry(2, 2, 236, gh);
  StringGridReac->setGeometry(246, 2, 236, gh);
  StringGridEsforc->setGeometry(2, 2, 484, gh);
  const int y = h - 30;
  if (QWidget* l = findChild<QWidget*>(QStringLiteral("LabelCarg"))) l->move(8, y + 4);
  ComboBoxCarg->move(88, y + 2);
  BitBtnExpCsv->move(320, y);
}

void ResultTablesWindow::FillResultHeaders() {
  const QStringList d{QStringLiteral("Nó"), QStringLiteral("Dx"), QStringLiteral("Dy"),
                      QStringLiteral("Rz")};
  const QStringList r{QStringLiteral("Nó"), QStringLiteral("Fx"), QStringLiteral("Fy"),
                      QStringLiteral("Mz")};
  const QStringList e{QStringLiteral("Barra"), QStringLiteral("Ni"), QStringLiteral("Vi"),
                      QStringLiteral("Mi"),    QStringLiteral("Nf"), QStringLiteral("Vf"),
                      QStringLiteral("Mf")};
  for (int c = 0; c < d.size(); ++c) StringGridDesloc->setCell(c, 0, d[c]);
  for (int c = 0; c < r.size(); ++c) StringGridReac->setCell(c, 0, r[c]);
  for (int c = 0; c < e.size(); ++c) StringGridEsforc->setCell(c, 0, e[c]);
}

void ResultTablesWindow::FillDisplacements() {
  const AnalysisResults& r = Fcalc->results();
  const int c = icargtab;
  fillRows(StringGridDesloc, r.nnos, 3, QStringLiteral("0.000E+0"),
           [&](int n, int k) { return r.disp(n, k, c); });
}

void ResultTablesWindow::FillReactions() {
  const AnalysisResults& r = Fcalc->results();
  const int c = icargtab;
  fillRows(StringGridReac, r.nnos, 3, QStringLiteral("0.000"),
           [&](int n, int k) { return r.reaction(n, k, c); });
}

void ResultTablesWindow::FillEndForces() {
  const AnalysisResults& r = Fcalc->results();
  const int c = icargtab;
  fillRows(StringGridEsforc, r.nbarras, 6, QStringLiteral("0.000"),
           [&](int b, int k) { return r.endForce(b, k, c); });
}

void ResultTablesWindow::FillResults() {
  FillDisplacements();
  FillReactions();
  FillEndForces();
}

void ResultTablesWindow::ComboBoxCargChange() {
  icargtab = ComboBoxCarg->currentIndex() + 1;
  FillResults();
}

void ResultTablesWindow::BitBtnExpCsvClick() {
  plat::FileDialogRequest request;
  request.save = true;
  request.objectName = QStringLiteral("SaveDialogExp");
  request.filter = QStringLiteral("Planilha MS-Excel (.csv)|csv");
  request.defaultSuffix = QStringLiteral("csv");
  request.confirmOverwrite = false;
  const std::optional<QString> chosen = plat::runFileDialog(this, request);
  if (!chosen) return;
  saveResultsCsv(FBase->model, Fcalc->results(), *chosen, plat::decimalSeparator());
}

void ResultTablesWindow::FormShow() {
  move(FBase->pos());
}

}  // namespace framelab

/*
 * Shows the results of one load case in three grids: nodal displacements, support reactions and
 * bar end forces. It also exports the results of every case to a file. Each grid asks its
 * ResultTableTexts for cell texts as it draws them. fillRows copies the numbers of case icargtab
 * from Fcalc's results into those texts, sets the row count and widens the columns by the rows
 * widestRows picks. A choice in the combo sets icargtab and refills all three grids. resizeEvent
 * lays the children out within the fixed 494 px width.
 */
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

// Set by the constructor and nulled by the program's shutdown.
ResultTablesWindow* FSaid = nullptr;

namespace {

// The source keeps a reference to texts, so the ResultTableTexts must live as long as the grid.
// Here they are members of the window that owns the grids.
plat::ComputedGrid* resultGrid(QWidget* parent, const QString& name, int cols,
                               std::initializer_list<int> widths, const ResultTableTexts& texts) {
  auto* g = new plat::ComputedGrid(parent);
  g->setObjectName(name);
  g->setColCount(cols);
  // Row 0 holds the headers and column 0 the row numbers.
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setColWidths(widths);
  g->setDefaultRowHeight(17);
  // Header plus one row, which stays blank until values arrive, because text() returns empty for
  // rows not filled.
  g->setRowCount(2);
  g->setSource([&texts](int col, int row) { return texts.text(col, row); });
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  g->setTextElideMode(Qt::ElideNone);
  g->setWordWrap(false);
  return g;
}

// One numbered row per node or bar, its values k = 1..perRow.
template <class Value>
void fillRows(plat::ComputedGrid* grid, ResultTableTexts& texts, int rows, Value value) {
  const int n = texts.perRow;
  // Negative counts clamp to 0. For example, 4 nodes with 3 values each give 12 values.
  texts.values.resize(static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(n));
  double* out = texts.values.data();
  // Row-major order: row i, value k lands at (i-1)*n + k-1. With n = 3, row 2, value 1 lands at
  // index 3.
  for (int i = 1; i <= rows; ++i)
    for (int k = 1; k <= n; ++k) *out++ = value(i, k);
  // One more than the data rows, for the header row.
  grid->setRowCount(rows + 1);
  grid->textsChanged();
  // A value wider than its column widens it: a cut number reads as another.
  grid->fitColumnsToRows(texts.widestRows());
}

}  // namespace

QString ResultTableTexts::text(int col, int row) const {
  // The header text for the column, or empty past the last header.
  if (row == 0) return col >= 0 && col < headers.size() ? headers[col] : QString();
  // Rows not filled yet are empty, row number included.
  if (perRow <= 0 || col < 0 || col > perRow ||
      static_cast<size_t>(row) > values.size() / static_cast<size_t>(perRow))
    return QString();
  // Column 0 shows the 1-based row number.
  if (col == 0) return plat::IntToStr(row);
  // For perRow 3, row 2 column 1 reads values[3].
  return plat::FormatFloat(mask, values[static_cast<size_t>(row - 1) * perRow + (col - 1)]);
}

std::vector<int> ResultTableTexts::widestRows() const {
  std::vector<int> rows;
  // With no values per row, no row is picked.
  if (perRow <= 0) return rows;
  const size_t per = static_cast<size_t>(perRow);
  const size_t n = values.size() / per;
  // The last row comes first, for its longest row number.
  if (n > 0) rows.push_back(static_cast<int>(n));
  for (size_t k = 0; k < per; ++k) {
    const auto at = [&](size_t r) { return values[r * per + k]; };
    // Rows (from 0) of the four values; n while none is seen.
    size_t bigPos = n, smallPos = n, bigNeg = n, smallNeg = n;
    for (size_t r = 0; r < n; ++r) {
      const double v = at(r);
      // Zero counts as positive here. A NaN fails both tests and falls to the last branch.
      if (v >= 0) {
        // Strict comparisons keep the first row among equal values. Example column 5, -2, 0.1
        // gives rows 1, 3, 2, 2; a row can appear more than once.
        if (bigPos == n || v > at(bigPos)) bigPos = r;
        if (smallPos == n || v < at(smallPos)) smallPos = r;
      } else if (v < 0) {
        if (bigNeg == n || v < at(bigNeg)) bigNeg = r;
        if (smallNeg == n || v > at(smallNeg)) smallNeg = r;
      } else {
        rows.push_back(static_cast<int>(r) + 1);  // not a number: measured as it is
      }
    }
    // n marks a kind of value never seen, and such a kind adds no row.
    for (size_t r : {bigPos, smallPos, bigNeg, smallNeg})
      if (r < n) rows.push_back(static_cast<int>(r) + 1);
  }
  return rows;
}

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
  // Displacements use exponent form; reactions and end forces use three decimals.
  desloc_.mask = QStringLiteral("0.000E+0");
  // Three values per node and six per bar: one less than each grid's column count, since column 0
  // holds the number.
  desloc_.perRow = 3;
  reac_.mask = QStringLiteral("0.000");
  reac_.perRow = 3;
  esforc_.mask = QStringLiteral("0.000");
  esforc_.perRow = 6;
  StringGridDesloc =
      resultGrid(TabSheet1, QStringLiteral("StringGridDesloc"), 4, {33, 60, 60, 60}, desloc_);
  StringGridReac =
      resultGrid(TabSheet1, QStringLiteral("StringGridReac"), 4, {33, 60, 60, 60}, reac_);
  StringGridEsforc = resultGrid(TabSheet3, QStringLiteral("StringGridEsforc"), 7,
                                {30, 70, 70, 70, 70, 70, 70}, esforc_);
  makeLabel(this, QStringLiteral("Carregamento"), 8, 0, QStringLiteral("LabelCarg"));
  ComboBoxCarg = makeCombo(this, QStringLiteral("ComboBoxCarg"), 88, 0, 161);
  BitBtnExpCsv = makeButton(this, QStringLiteral("BitBtnExpCsv"),
                            QStringLiteral("Exportar resultados..."), 320, 0, 161, 25);
  // Needs the grids built, because it tells each of them its texts changed.
  FillResultHeaders();
  // Called once every child exists, since resizeEvent places all of them.
  resize(494, 244);
  connect(ComboBoxCarg, &QComboBox::activated, this,
          plat::guarded([this] { ComboBoxCargChange(); }));
  connect(BitBtnExpCsv, &QPushButton::clicked, this,
          plat::guarded([this] { BitBtnExpCsvClick(); }));
}

void ResultTablesWindow::resizeEvent(QResizeEvent* event) {
  FormBase::resizeEvent(event);
  const int h = height();
  // The bottom 36 px hold the combo and the button. At a height of 244 the tabs get 208 px, the
  // grids 178 px and the controls y = 214.
  PageControl1->setGeometry(0, 0, 494, std::max(60, h - 36));
  const int gh = std::max(20, PageControl1->height() - 30);
  StringGridDesloc->setGeometry(2, 2, 236, gh);
  StringGridReac->setGeometry(246, 2, 236, gh);
  StringGridEsforc->setGeometry(2, 2, 484, gh);
  const int y = h - 30;
  // The label has no member pointer, so it is found by its object name.
  if (QWidget* l = findChild<QWidget*>(QStringLiteral("LabelCarg"))) l->move(8, y + 4);
  ComboBoxCarg->move(88, y + 2);
  BitBtnExpCsv->move(320, y);
}

void ResultTablesWindow::FillResultHeaders() {
  desloc_.headers = {QStringLiteral("Nó"), QStringLiteral("Dx"), QStringLiteral("Dy"),
                     QStringLiteral("Rz")};
  reac_.headers = {QStringLiteral("Nó"), QStringLiteral("Fx"), QStringLiteral("Fy"),
                   QStringLiteral("Mz")};
  esforc_.headers = {QStringLiteral("Barra"), QStringLiteral("Ni"), QStringLiteral("Vi"),
                     QStringLiteral("Mi"),    QStringLiteral("Nf"), QStringLiteral("Vf"),
                     QStringLiteral("Mf")};
  for (plat::ComputedGrid* g : {StringGridDesloc, StringGridReac, StringGridEsforc})
    g->textsChanged();
}

void ResultTablesWindow::FillDisplacements() {
  const AnalysisResults& r = Fcalc->results();
  const int c = icargtab;
  // The row count comes from the results, not the model, so the table matches what was computed.
  fillRows(StringGridDesloc, desloc_, r.nnos, [&](int n, int k) { return r.disp(n, k, c); });
}

void ResultTablesWindow::FillReactions() {
  const AnalysisResults& r = Fcalc->results();
  const int c = icargtab;
  fillRows(StringGridReac, reac_, r.nnos, [&](int n, int k) { return r.reaction(n, k, c); });
}

void ResultTablesWindow::FillEndForces() {
  const AnalysisResults& r = Fcalc->results();
  const int c = icargtab;
  fillRows(StringGridEsforc, esforc_, r.nbarras, [&](int b, int k) { return r.endForce(b, k, c); });
}

void ResultTablesWindow::FillResults() {
  FillDisplacements();
  FillReactions();
  FillEndForces();
}

void ResultTablesWindow::ComboBoxCargChange() {
  // Combo row 0 is load case 1.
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
  // A cancelled dialog writes nothing.
  if (!chosen) return;
  // Numbers are written under the decimal separator in force.
  saveResultsCsv(FBase->model, Fcalc->results(), *chosen, plat::decimalSeparator());
}

void ResultTablesWindow::FormShow() {
  // Placed over the main window's top-left corner.
  move(FBase->pos());
}

}  // namespace framelab

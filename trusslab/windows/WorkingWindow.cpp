/*
 * Builds the main window where a truss is typed into three tables (bars, nodes, supports), each
 * sized by a count that takes effect when Enter is pressed in its edit. A copy of the table text,
 * tablesRead_, is built on demand by tables(), kept equal to the grids cell by cell through
 * cellWritten, and dropped whenever a grid is resized. Drawing reads the counts from the edits,
 * solves, and only then stores counts and results before showing the drawing window. Opening and
 * saving go through the .qnr reader and writer. The salvo flag records unsaved edits, and filling_
 * marks program writes so they do not count as edits.
 */
#include "trusslab/windows/WorkingWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "platform/canvas/Jpeg.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextFile.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"
#include "trusslab/core/TrussFile.h"
#include "trusslab/windows/AboutBox.h"
#include "trusslab/windows/DrawingWindow.h"

namespace trusslab {

WorkingWindow* frmcalcula = nullptr;

// The size is set in pixels rather than points, so text keeps the same pixel height as the fixed
// pixel geometry of the controls.
QFont windowFont(int pixels) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixels);
  return f;
}

namespace {

// Headers for data columns 1 to 5 of the bar and node grids and 1 to 2 of the support grid; column
// 0 is the fixed column and row 0 the fixed header row.
const char* const barHeaders[] = {" Barra", "  Nó i", "  Nó j", "       E", "     A"};
const char* const nodeHeaders[] = {"  Nó", "    Xi", "    Yi", "   Pxi", "   Pyi"};
const char* const supportHeaders[] = {"  Nó", " Apoio"};

// The folder both file dialogs open in, the user's own, where a Windows
// desktop would offer the root of its data drive.
QString dataFolder() {
  return QDir::homePath();
}

const QString qnrFilter =
    QStringLiteral("Arquivos Quenara (*.qnr)|*.qnr|Todos os arquivos (*.*)|*.*");

// The column count comes from the width list, so every grid has one fixed column before its data
// columns. The row count given here lasts only until sizeTable or applyRead sets one from a count.
plat::StringGrid* makeGrid(QWidget* parent, const char* name, QRect place, int rows,
                           std::initializer_list<int> widths, int rowHeight) {
  auto* g = new plat::StringGrid(parent);
  g->setObjectName(QLatin1String(name));
  g->setGeometry(place);
  g->setColCount(int(widths.size()));
  g->setRowCount(rows);
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setColWidths(widths);
  g->setDefaultRowHeight(rowHeight);
  g->setEditable(true);
  g->setSelectionMode(QAbstractItemView::ContiguousSelection);
  g->setShowGrid(true);
  return g;
}

QLabel* boldLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->move(at);
  l->adjustSize();
  return l;
}

QLineEdit* countEdit(QWidget* parent, const char* name, QRect place) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(place);
  return e;
}

// Rows of the bar and node tables, and of the support table, while their
// counts fit.
constexpr int minimumRows = 16;
// With rowsFor, the support grid holds ten supports before it needs to grow.
constexpr int minimumSupportRows = 11;

// Rows of a table: its minimum when the count fits, otherwise one a count
// plus the header.
int rowsFor(int count, int minimumRows) {
  // With a minimum of 16, a count of 15 gives 16 rows (header plus 15), a count of 20 gives 21,
  // and a count of 0 or a negative count gives 16.
  return count <= minimumRows - 1 ? minimumRows : count + 1;
}

// A count the tables cannot hold is refused with a plain message before
// anything changes.
bool refuseCount(Counted what, int count) {
  // Only the upper bound is checked here; a negative count passes.
  if (count <= maxCount) return false;
  plat::messageBox(countTooLargeText(what, count));
  return true;
}

}  // namespace

WorkingWindow::WorkingWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmcalcula"));
  setWindowTitle(QStringLiteral("Quenara Software "));
  setFont(windowFont());

  mnuArq = menuBar()->addMenu(QStringLiteral("Arquivo"));
  mnuArq->setObjectName(QStringLiteral("mnuArq"));
  auto addItem = [this](QMenu* menu, const char* name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  const QIcon newIcon = style()->standardIcon(QStyle::SP_FileIcon);
  const QIcon openIcon = style()->standardIcon(QStyle::SP_DialogOpenButton);
  const QIcon saveIcon = style()->standardIcon(QStyle::SP_DialogSaveButton);
  mnuAbrir = addItem(mnuArq, "mnuAbrir", QStringLiteral("&Abrir..."));
  mnuAbrir->setIcon(openIcon);
  mnuNovo = addItem(mnuArq, "mnuNovo", QStringLiteral("&Novo"));
  mnuNovo->setIcon(newIcon);
  mnuSalvar = addItem(mnuArq, "mnuSalvar", QStringLiteral("&Salvar"));
  mnuSalvar->setIcon(saveIcon);
  mnuSalvarComo = addItem(mnuArq, "mnuSalvarComo", QStringLiteral("Salvar como..."));
  mnuSair = addItem(mnuArq, "mnuSair", QStringLiteral("Sair"));
  Ajuda1 = menuBar()->addMenu(QStringLiteral("Ajuda"));
  Ajuda1->setObjectName(QStringLiteral("Ajuda1"));
  Sobre1 = addItem(Ajuda1, "Sobre1", QStringLiteral("Sobre..."));

  brrFerramentas = new QToolBar(this);
  brrFerramentas->setObjectName(QStringLiteral("brrFerramentas"));
  brrFerramentas->setMovable(false);
  brrFerramentas->setFixedHeight(29);
  addToolBar(brrFerramentas);
  auto addTool = [this](const char* name, const QIcon& icon) {
    auto* b = new QToolButton(brrFerramentas);
    b->setObjectName(QLatin1String(name));
    b->setIcon(icon);
    brrFerramentas->addWidget(b);
    return b;
  };
  ToolButton1 = addTool("ToolButton1", newIcon);
  ToolButton2 = addTool("ToolButton2", openIcon);
  ToolButton3 = addTool("ToolButton3", saveIcon);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);
  Label21 = boldLabel(client, "Label21", QStringLiteral("Número de Barras: "), {8, 9});
  // Each edit sits 4 pixels right of its label, whose width adjustSize took from the bold text.
  txtelem = countEdit(client, "txtelem", {Label21->geometry().right() + 4, 5, 40, 21});
  Label22 = boldLabel(client, "Label22", QStringLiteral("Número de Nós: "), {264, 9});
  txtnos = countEdit(client, "txtnos", {Label22->geometry().right() + 4, 5, 40, 21});
  lbApoio = boldLabel(client, "lbApoio", QStringLiteral("Apoios:"), {540, 9});
  txtapoio = countEdit(client, "txtapoio", {lbApoio->geometry().right() + 4, 5, 40, 21});
  tabelementos =
      makeGrid(client, "tabelementos", {8, 34, 248, 256}, 15, {10, 38, 38, 38, 54, 44}, 17);
  tabnos = makeGrid(client, "tabnos", {264, 34, 222, 256}, 15, {10, 34, 38, 38, 38, 38}, 17);
  tabapoio = makeGrid(client, "tabapoio", {540, 34, 107, 157}, 10, {10, 36, 38}, 16);
  Panel1 = new QFrame(client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(540, 198, 127, 60);
  Panel1->setAutoFillBackground(true);
  Panel1->setStyleSheet(QStringLiteral("background: black;"));
  imLogo = new QLabel(Panel1);
  imLogo->setObjectName(QStringLiteral("imLogo"));
  imLogo->setGeometry(0, 0, 127, 60);
  imLogo->setScaledContents(true);
  imLogo->setPixmap(
      QPixmap::fromImage(plat::loadJpeg(QStringLiteral(":/trusslab/pictures/logo.jpg"))));
  BtDesenha = new QPushButton(QStringLiteral("&Desenhar"), client);
  BtDesenha->setObjectName(QStringLiteral("BtDesenha"));
  BtDesenha->setGeometry(557, 300, 110, 25);

  for (QLineEdit* e : {txtelem, txtnos, txtapoio}) e->installEventFilter(this);
  for (plat::StringGrid* g : {tabelementos, tabnos, tabapoio}) {
    g->installEventFilter(this);
    // A cell changed by the user marks the work unsaved; program writes set filling_ first, so
    // they leave salvo alone.
    connect(g, &plat::StringGrid::cellChanged, this, plat::guarded([this, g] {
              if (!filling_) tableEdited(g);
            }));
    // The tables read follow every cell written, by the user or the program.
    connect(g, &plat::StringGrid::cellChanged, this,
            [this, g](int row, int col) { cellWritten(g, col, row); });
  }

  connect(mnuAbrir, &QAction::triggered, this, plat::guarded([this] { mnuAbrirClick(); }));
  connect(mnuNovo, &QAction::triggered, this, plat::guarded([this] { mnuNovoClick(); }));
  connect(mnuSalvar, &QAction::triggered, this, plat::guarded([this] { mnuSalvarClick(); }));
  connect(mnuSalvarComo, &QAction::triggered, this,
          plat::guarded([this] { mnuSalvarComoClick(); }));
  connect(mnuSair, &QAction::triggered, this, plat::guarded([this] { mnuSairClick(); }));
  connect(Sobre1, &QAction::triggered, this, plat::guarded([this] { Sobre1Click(); }));
  connect(ToolButton1, &QToolButton::clicked, this, plat::guarded([this] { ToolButton1Click(); }));
  connect(ToolButton2, &QToolButton::clicked, this, plat::guarded([this] { ToolButton2Click(); }));
  connect(ToolButton3, &QToolButton::clicked, this, plat::guarded([this] { ToolButton3Click(); }));
  connect(BtDesenha, &QPushButton::clicked, this, plat::guarded([this] { BtDesenhaClick(); }));

  // The client area below the menu is 684 x 365, tool bar included.
  setFixedSize(684, 365 + menuBar()->sizeHint().height());
  // Called last because it writes the headers into grids that must already exist.
  FormCreate();
}

// Begins saved and with nothing drawn yet, so the first drawing unrolls the drawing window (see
// showDrawing).
void WorkingWindow::FormCreate() {
  salvo = true;
  desenhado = 0;
  move(60, 20);
  writeHeaders();
}

void WorkingWindow::writeHeaders() {
  // filling_ is restored on return, so the header writes do not mark the work unsaved.
  const QScopedValueRollback filling(filling_, true);
  for (int c = 1; c <= 5; ++c) tabelementos->setCell(c, 0, QString::fromUtf8(barHeaders[c - 1]));
  for (int c = 1; c <= 5; ++c) tabnos->setCell(c, 0, QString::fromUtf8(nodeHeaders[c - 1]));
  for (int c = 1; c <= 2; ++c) tabapoio->setCell(c, 0, QString::fromUtf8(supportHeaders[c - 1]));
}

// Returns the cached reading while it still holds exactly one row per data row of every grid;
// otherwise all grids are read again. The cache lives in a const method, so any caller may rebuild
// it.
TrussTables WorkingWindow::tables() const {
  auto rowsOf = [](const plat::StringGrid* g) { return std::max(g->rowCount() - 1, 0); };
  // Rows added or taken away where the window does not size its tables.
  if (tablesRead_ && (tablesRead_->bars.size() != rowsOf(tabelementos) ||
                      tablesRead_->nodes.size() != rowsOf(tabnos) ||
                      tablesRead_->supports.size() != rowsOf(tabapoio)))
    tablesRead_.reset();
  if (tablesRead_) return *tablesRead_;
  // Reads every row below the header, empty cells included, and only the data columns. Row k of a
  // grid becomes entry k-1, so a node grid of 16 rows yields 15 node rows.
  auto read = [](const plat::StringGrid* g, int columns) {
    QVector<QStringList> rows;
    for (int r = 1; r < g->rowCount(); ++r) {
      QStringList cells;
      for (int c = 1; c <= columns; ++c) cells << g->cell(c, r);
      rows << cells;
    }
    return rows;
  };
  // Stored before returning, so later calls and cellWritten work from this copy.
  tablesRead_ = TrussTables{read(tabelementos, 5), read(tabnos, 5), read(tabapoio, 2)};
  return *tablesRead_;
}

// Keeps the cached copy equal to the grids, so an edit needs no full reread. Writing row 2, column
// 3 of the node grid sets nodes[1][2]. A row beyond the cached ones means the grid grew, and the
// cache is dropped and rebuilt by the next tables().
void WorkingWindow::cellWritten(const plat::StringGrid* g, int col, int row) {
  if (!tablesRead_ || row < 1 || col < 1) return;  // the headers are no part of the tables
  // Any grid other than the bar and node grids is taken as the support grid.
  QVector<QStringList>& rows = g == tabelementos ? tablesRead_->bars
                               : g == tabnos     ? tablesRead_->nodes
                                                 : tablesRead_->supports;
  if (row > rows.size()) {
    tablesRead_.reset();
    return;
  }
  QStringList& cells = rows[row - 1];
  if (col <= cells.size()) cells[col - 1] = g->cell(col, row);
}

bool WorkingWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    QChar ch = key->text().isEmpty() ? QChar() : key->text().at(0);
    // Enter and Return both become character 13, the code the count handlers look for. Any other
    // key passes its first typed character, or a null character when it types nothing.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ch = QChar(13);
    // The handler runs before the edit takes the key, which it never holds back.
    if (watched == txtelem) plat::guard([&] { txtelemKeyPress(ch); });
    if (watched == txtnos) plat::guard([&] { txtnosKeyPress(ch); });
    if (watched == txtapoio) plat::guard([&] { txtapoioKeyPress(ch); });
    // Every key on a watched object also reaches tableEdited, which acts only for the three grids.
    // So any key in a grid marks the work unsaved, even one that changes no cell.
    plat::guard([&] { tableEdited(watched); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void WorkingWindow::tableEdited(const QObject* table) {
  if (table == tabelementos) tabelementosKeyPress();
  if (table == tabnos) tabnosKeyPress();
  if (table == tabapoio) tabapoioKeyPress();
}

// Resizes a table for a count n. When n fits the minimum, columns 1 to clearedCols of every row
// are blanked first, header row included; a larger count keeps the old cells. The grid is then
// given rowsFor rows, the headers are written again, and, if numbered, column 1 gets 1 to n. For
// example, 20 bars give 21 rows numbered 1 to 20, with the earlier cells kept.
void WorkingWindow::sizeTable(plat::StringGrid* g, int n, int minimum, int clearedCols,
                              bool numbered) {
  const QScopedValueRollback filling(filling_, true);
  if (n <= minimum)
    for (int r = 0; r < g->rowCount(); ++r)
      for (int c = 1; c <= clearedCols; ++c) g->setCell(c, r, QString());
  g->setRowCount(rowsFor(n, minimum));
  // The row count changed, so the cached rows no longer match the grid.
  tablesRead_.reset();
  writeHeaders();
  if (numbered)
    for (int r = 1; r <= n; ++r) g->setCell(1, r, plat::IntToStr(r));
}

// Any key marks the work unsaved, but only Enter reads the count. A refused count leaves numelem
// and the table as they were.
void WorkingWindow::txtelemKeyPress(QChar key) {
  salvo = false;
  if (key != QChar(13)) return;
  const int n = plat::StrToInt(txtelem->text());
  if (refuseCount(Counted::Bars, n)) return;
  numelem = n;
  sizeTable(tabelementos, numelem, minimumRows, 5, true);
}

void WorkingWindow::txtnosKeyPress(QChar key) {
  salvo = false;
  if (key == QChar(13)) {
    const int n = plat::StrToInt(txtnos->text());
    if (refuseCount(Counted::Nodes, n)) return;
    numnos = n;
    sizeTable(tabnos, numnos, minimumRows, 5, true);
  }
  // Any key resets the loads of the rows counted at the last Enter.
  const QScopedValueRollback filling(filling_, true);
  // Columns 4 and 5 are the loads Pxi and Pyi. The writes run under filling_, so only the
  // assignment above marks the work unsaved.
  for (int r = 1; r <= numnos; ++r) {
    tabnos->setCell(4, r, QStringLiteral("0"));
    tabnos->setCell(5, r, QStringLiteral("0"));
  }
}

void WorkingWindow::txtapoioKeyPress(QChar key) {
  salvo = false;
  if (key != QChar(13)) return;
  const int n = plat::StrToInt(txtapoio->text());
  if (refuseCount(Counted::Supports, n)) return;
  numapoio = n;
  // Only the node column empties: a code typed before stays.
  sizeTable(tabapoio, numapoio, minimumSupportRows, 1, false);
}

// Each grid handler only marks the work unsaved.
void WorkingWindow::tabelementosKeyPress() {
  salvo = false;
}
void WorkingWindow::tabnosKeyPress() {
  salvo = false;
}
void WorkingWindow::tabapoioKeyPress() {
  salvo = false;
}

// Empties the cells and the three edits and restores the headers. The counts numelem, numnos and
// numapoio, the grid row counts and the last results stay as they were.
void WorkingWindow::ArquivoNovo() {
  nomearq.clear();
  setWindowTitle(QStringLiteral("Quenara"));
  const QScopedValueRollback filling(filling_, true);
  for (plat::StringGrid* g : {tabelementos, tabnos, tabapoio}) g->clearCells();
  for (QLineEdit* e : {txtelem, txtnos, txtapoio}) e->clear();
  writeHeaders();
}

void WorkingWindow::mnuNovoClick() {
  ArquivoNovo();
  // The cell writes in ArquivoNovo ran under filling_, so an empty truss starts out saved.
  salvo = true;
}

// With unsaved edits, Sair opens Save As instead of closing. Save As marks the work saved even
// when cancelled, so a second Sair closes the window.
void WorkingWindow::mnuSairClick() {
  if (salvo)
    close();
  else
    mnuSalvarComoClick();
}

// The tool buttons trigger the menu actions, so both paths run the same handlers.
void WorkingWindow::ToolButton1Click() {
  plat::clickAction(mnuNovo);
}
void WorkingWindow::ToolButton2Click() {
  plat::clickAction(mnuAbrir);
}
void WorkingWindow::ToolButton3Click() {
  plat::clickAction(mnuSalvar);
}

void WorkingWindow::Sobre1Click() {
  frmSobre->show();
  frmSobre->raise();
}

void WorkingWindow::closeEvent(QCloseEvent* event) {
  // The working window is the program: closing it ends everything, unsaved
  // edits or not.
  event->accept();
  // Every other top-level window is hidden before the event loop is told to quit.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this) w->hide();
  QCoreApplication::quit();
}

void WorkingWindow::BtDesenhaClick() {
  // The counts come from the edits rather than from numelem and the others. A count typed without
  // pressing Enter still counts here, even if the table was never sized for it.
  const int elem = plat::StrToInt(txtelem->text());
  const int nos = plat::StrToInt(txtnos->text());
  const int apoio = plat::StrToInt(txtapoio->text());
  if (refuseCount(Counted::Bars, elem) || refuseCount(Counted::Nodes, nos) ||
      refuseCount(Counted::Supports, apoio))
    return;
  // Counts and results change together, and only when the whole solve
  // succeeded (a negative count is refused by the solve), so the drawing and
  // the history never pair counts with the results of another truss.
  TrussResults solved = solveTruss(tables(), TrussCounts{elem, nos, apoio});
  numelem = elem;
  numnos = nos;
  numapoio = apoio;
  results = std::move(solved);
  showDrawing();
}

// On the first call it places the drawing window just inside this one, disables this window, and
// grows the drawing window from height 0 in 2-pixel steps with a repaint after each. From 0 the
// loop runs c from 0 to 190, which is 191 steps and 382 pixels. desenhado then stays 1, so later
// calls only bring the window forward.
void WorkingWindow::showDrawing() {
  DrawingWindow* d = frmdesenho;
  if (desenhado == 0) {
    d->move(x() + 3, y() + 20);
    setEnabled(false);
    d->setHeight(0);
    d->show();
    desenhado = 1;
    // The window unrolls downwards, two pixels a step, to its full height.
    for (int c = d->height(); c <= 190; ++c) {
      d->setHeight(d->height() + 2);
      d->repaint();
    }
  } else {
    d->show();
    d->raise();
  }
  // Paints at once with the new results and clears the read-out of a node clicked in an earlier
  // drawing.
  d->PB->repaintNow();
  d->clearReadOut();
}

void WorkingWindow::mnuSalvarClick() {
  // Without a file name, saving falls through to Save As.
  if (nomearq.isEmpty()) {
    mnuSalvarComoClick();
    return;
  }
  writeTable(nomearq);
  salvo = true;
}

void WorkingWindow::mnuSalvarComoClick() {
  plat::FileDialogRequest request;
  request.save = true;
  request.objectName = QStringLiteral("SaveDialog1");
  request.filter = qnrFilter;
  request.defaultSuffix = QStringLiteral("qnr");
  request.directory = dataFolder();
  request.fileName = QStringLiteral("SemTítulo.qnr");
  // A cancelled dialog writes nothing. The caption below is still rebuilt from the previous name,
  // and the work is marked saved.
  if (const auto path = plat::runFileDialog(this, request)) {
    nomearq = *path;
    writeTable(*path);
  }
  setWindowTitle(QStringLiteral("Quenara - [") + nomearq + QStringLiteral("]"));
  salvo = true;
}

// Writes the file from the current tables and counts. It then copies the support codes returned by
// the writer into column 2 of the support grid, from row 1 on, under filling_ so the copy does not
// mark the work unsaved.
void WorkingWindow::writeTable(const QString& path) {
  const QnrWritten w = writeQnr(tables(), counts());
  w.file.saveTo(path);
  const QScopedValueRollback filling(filling_, true);
  for (int r = 1; r <= w.supportCodes.size(); ++r) tabapoio->setCell(2, r, w.supportCodes[r - 1]);
}

void WorkingWindow::mnuAbrirClick() {
  // A refused file changes nothing: the tables, the current file and its
  // caption stay, so that "&Salvar" writes to the file they came from and
  // never over the refused one.
  const QString caption = windowTitle();
  setWindowTitle(QStringLiteral("Quenara"));
  plat::FileDialogRequest request;
  request.objectName = QStringLiteral("OpenDialog1");
  request.filter = qnrFilter;
  request.defaultSuffix = QStringLiteral("qnr");
  request.directory = dataFolder();
  const auto path = plat::runFileDialog(this, request);
  if (!path) return;
  QnrModel model;
  try {
    // The whole file is read into a model before any control changes. A count over the limit
    // arrives as CountTooLarge and is shown as a message. Any other error restores the caption and
    // passes on to the caller.
    readQnr(plat::TextFileReader(*path), model);
  } catch (const CountTooLarge& refused) {
    setWindowTitle(caption);
    plat::messageBox(refused.message());
    return;
  } catch (...) {
    setWindowTitle(caption);
    throw;
  }
  // Only after a complete read do the file name, caption and tables change.
  nomearq = *path;
  setWindowTitle(QStringLiteral("Quenara - [") + nomearq + QStringLiteral("]"));
  applyRead(model);
  salvo = true;
}

// Handles the bar, node and support blocks in turn, all under filling_ so nothing is marked
// unsaved. For each block it sets the count in its edit and member, sizes the grid with rowsFor,
// and copies the read rows cell by cell from row 1 and column 1. Row 0 is not touched, so the
// headers stay.
void WorkingWindow::applyRead(const QnrModel& model) {
  const QScopedValueRollback filling(filling_, true);
  struct Target {
    const QnrBlock& block;
    QLineEdit* edit;
    int& count;
    plat::StringGrid* grid;
    int minimumRows;
  };
  for (const Target& t :
       {Target{model.bars, txtelem, numelem, tabelementos, minimumRows},
        Target{model.nodes, txtnos, numnos, tabnos, minimumRows},
        Target{model.supports, txtapoio, numapoio, tabapoio, minimumSupportRows}}) {
    t.edit->setText(plat::IntToStr(t.block.count));
    t.count = t.block.count;
    t.grid->setRowCount(rowsFor(t.block.count, t.minimumRows));
    // The resize leaves the cached rows out of step. Without a cache, cellWritten ignores the cell
    // writes that follow, and the next tables() reads the filled grids afresh.
    tablesRead_.reset();
    for (int r = 1; r <= t.block.rows.size(); ++r)
      for (int c = 1; c <= t.block.rows[r - 1].size(); ++c)
        t.grid->setCell(c, r, t.block.rows[r - 1][c - 1]);
  }
}

}  // namespace trusslab

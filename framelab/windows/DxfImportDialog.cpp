/*
 * Imports a model from a DXF file in two reads. The folder button runs ScanLayers, which asks for
 * a file, drops any earlier choice and lists the layer names found in it. Selecting names in the
 * list fills laysel and enables OK. OK checks the chosen names and reads the file again for its
 * lines. Only after both steps succeed does it build the model from those lines, refresh groups,
 * sections and the input tables, put the main window into model state and run its MMEnqTrab item
 * before closing.
 */
#include "framelab/windows/DxfImportDialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "framelab/core/DxfReader.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/InputTableRows.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

namespace framelab {

// Set by the constructor to the dialog it builds.
DxfImportDialog* FDxf = nullptr;

namespace {

// A small open folder.
QIcon folderIcon() {
  // The icon is drawn at run time on a transparent 16 by 16 pixmap: a body rectangle and a small
  // tab above it.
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
  // The path is shown only, read-only, on the button colour with blue text.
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
  // makeList makes lists single-selection; this list allows several layers to be chosen.
  ListBoxLay->setSelectionMode(QAbstractItemView::ExtendedSelection);
  BitBtnCancel =
      makeButton(this, QStringLiteral("BitBtnCancel"), QStringLiteral("Cancelar"), 228, 104);
  BitBtnOk = makeButton(this, QStringLiteral("BitBtnOk"), QStringLiteral("OK"), 228, 140);
  // OK stays disabled until at least one layer is selected.
  BitBtnOk->setEnabled(false);
  // Panel 0, 155 wide, counts the layers read; panel 1, 50 wide, counts the layers selected.
  StatusBar1 = makeStatusBar(this, QStringLiteral("StatusBar1"), {155, 50}, 178, 313);
  connect(SpeedButtonArq, &QToolButton::clicked, this,
          plat::guarded([this] { SpeedButtonArqClick(); }));
  connect(ListBoxLay, &QListWidget::itemSelectionChanged, this,
          plat::guarded([this] { ListBoxLayClick(); }));
  connect(BitBtnOk, &QPushButton::clicked, this, plat::guarded([this] { BitBtnOkClick(); }));
  connect(BitBtnCancel, &QPushButton::clicked, this,
          plat::guarded([this] { BitBtnCancelClick(); }));
}

void DxfImportDialog::FormShow() {
  BitBtnOk->setEnabled(false);
  const QSignalBlocker quiet(ListBoxLay);  // a reset of the selection is no choice
  ListBoxLay->clearSelection();
  // Row -1 leaves no row current. The names and laysel keep their last contents; only the
  // selection, OK and the count of selected layers are reset.
  ListBoxLay->setCurrentRow(-1);
  StatusBar1->setPanelText(1, QString());
}

void DxfImportDialog::SpeedButtonArqClick() {
  ScanLayers();
}

void DxfImportDialog::ScanLayers() {
  plat::FileDialogRequest request;
  request.objectName = QStringLiteral("OpenDialogDxf");
  request.filter = QStringLiteral("Arquivos DXF|.dxf");
  request.defaultSuffix = QStringLiteral("dxf");
  request.fileName = QStringLiteral("*.dxf");
  const std::optional<QString> chosen = plat::runFileDialog(this, request);
  // A cancelled file dialog leaves the file, names and choice as they were.
  if (!chosen) return;
  // Another file, read or not, ends the choice made in the last one: its
  // names need not be layers of this one.
  nlay = 0;
  nomelay.clear();
  nlaysel = 0;
  laysel.clear();
  BitBtnOk->setEnabled(false);
  StatusBar1->setPanelText(0, QString());
  StatusBar1->setPanelText(1, QString());
  // The file is kept as the current one even if reading its layers then fails.
  arqdxf = *chosen;
  EditArq->setText(arqdxf);
  {
    // Blocked so that emptying the list does not run ListBoxLayClick.
    const QSignalBlocker quiet(ListBoxLay);
    ListBoxLay->clear();
  }
  const QByteArray text = readDxfFile(arqdxf);
  try {
    nomelay = readDxfLayerNames(text);
  } catch (const DxfError& e) {
    plat::messageBox(e.message());
    // After a failure the list stays empty and nlay is 0, so no layer can be chosen until another
    // file is read.
    return;
  }
  nlay = static_cast<int>(nomelay.size());
  {
    const QSignalBlocker quiet(ListBoxLay);
    // Adding names from code is not a choice, so selection signals are blocked here too.
    ListBoxLay->addItems(nomelay);
  }
  // For example, three names read show as "3 layer(s) importada(s)".
  StatusBar1->setPanelText(0, QStringLiteral("%1 layer(s) importada(s)").arg(nlay));
  StatusBar1->setPanelText(1, QString());
}

void DxfImportDialog::ListBoxLayClick() {
  // The choice is recounted from the whole list on every change, so laysel follows row order and
  // not the order of clicks.
  nlaysel = 0;
  laysel.clear();
  for (int i = 0; i < ListBoxLay->count(); ++i)
    if (ListBoxLay->item(i)->isSelected()) {
      ++nlaysel;
      laysel.append(ListBoxLay->item(i)->text());
    }
  StatusBar1->setPanelText(1, QStringLiteral("%1 grupo(s) selecionado(s)").arg(nlaysel));
  BitBtnOk->setEnabled(nlaysel >= 1);
}

void DxfImportDialog::BitBtnOkClick() {
  // The whole drawing is read before the model is touched, so a drawing
  // that fails leaves the tables of the new model for the next attempt.
  try {
    // The names are checked before the file is read again, so a name the data file cannot hold
    // stops the import before any reading.
    checkChosenLayerNames(laysel);
  } catch (const plat::Error& e) {
    plat::messageBox(e.message());
    return;
  }
  // The file is read anew here, so the lines come from arqdxf as it stands at the moment OK is
  // pressed.
  const QByteArray text = readDxfFile(arqdxf);
  DxfDrawing drawing;
  try {
    drawing = readDxfLines(text);
  } catch (const DxfError& e) {
    plat::messageBox(e.message());
    return;
  }
  Model& model = FBase->model;
  // The model is only touched after both the name check and the line read have succeeded.
  const DxfImportSummary summary = importDxfLines(model, laysel, drawing);
  FGrup->RefreshGroups();
  FSec->ShowUseCount(1);  // every imported bar has the first section
  // The tables are filled before the main window enters model state and runs MMEnqTrab, so both
  // see the imported rows.
  FillInputTables();
  FBase->EnterModelState();
  FBase->RunItem(FBase->MMEnqTrab, &MainWindow::MMEnqTrabClick);
  const QString note = importNote(summary);
  // An empty note leaves panel 2 of the main window as it was.
  if (!note.isEmpty()) FBase->StatusBar1->setPanelText(2, note);
  close();
}

void DxfImportDialog::BitBtnCancelClick() {
  close();
}

// Each table holds exactly the imported rows, as the rows of the new model
// before them may outnumber them.
void DxfImportDialog::FillInputTables() {
  MainWindow& w = *FBase;
  const int nn = w.model.nnos(), nb = w.model.nbarras();
  // The node rows fill rows 1 to nn, with one row beyond them, so 4 nodes give 5 rows. The bar
  // table below follows the same pattern.
  w.StringGridNo->setRowCount(nn + 1);
  WriteNodeCount(w);
  for (int k = 1; k <= nn; ++k) WriteNodeRow(w, k);
  w.StringGridBar->setRowCount(nb + 1);
  WriteBarCount(w);
  for (int k = 1; k <= nb; ++k) WriteBarRow(w, k);
}

}  // namespace framelab

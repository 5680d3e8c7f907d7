/*
 * The base of the program's tool windows and the helpers that build and style their widgets.
 * FormBase makes a fixed-size dialog centred on the primary screen and turns Qt's show and close
 * events into FormShow and FormClose calls. ShowOverMainWindow disables the main window, and a
 * successful close enables it again. TwoStepDialog adds a list of named entries whose insert, edit
 * and delete run in two steps, a request and then a confirmation; its steps object decides which
 * buttons are usable and what the status bar says. The free functions place widgets at fixed pixel
 * positions and fill load-case combos from the model.
 */
#include "framelab/windows/FormBase.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <utility>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

namespace framelab {

// A top-level dialog with no parent, so each window lives apart from the main window.
FormBase::FormBase(const QString& name, const QString& caption, int clientWidth, int clientHeight)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(name);
  setWindowTitle(caption);
  setFixedSize(clientWidth, clientHeight);
  // Without a primary screen the position is left to the system. Example: a 185 by 281 window on a
  // screen whose available area centres at (960, 520) moves to (868, 380).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(clientWidth / 2, clientHeight / 2));
}

void FormBase::ShowOverMainWindow() {
  show();
  raise();
  // Disabling the main window makes this window behave like a modal one. closeEvent enables the
  // main window again.
  FBase->setEnabled(false);
}

void FormBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // FormShow runs after Qt's own handling of the show, inside plat::guard.
  plat::guard([this] { FormShow(); });
}

void FormBase::closeEvent(QCloseEvent* event) {
  // The close goes ahead only when plat::guard reports success. Otherwise the event is ignored,
  // the window stays open and the main window stays disabled.
  if (plat::guard([this] {
        FormClose();
        if (FBase) FBase->setEnabled(true);
      }))
    event->accept();
  else
    event->ignore();
}

TwoStepDialog::TwoStepDialog(const QString& name, const QString& caption, int clientWidth,
                             int clientHeight, const QString& listName, const TwoStepTable& table,
                             TwoStepTexts texts)
    : FormBase(name, caption, clientWidth, clientHeight), steps(table), texts_(std::move(texts)) {
  // The list sits on the left. The button column at x 152 steps by 28 pixels: 8, 36, 64, 92, 120.
  list = makeList(this, listName, 8, 8, 137, 129);
  BitBtnIns = makeButton(this, QStringLiteral("BitBtnIns"), QStringLiteral("Inserir"), 152, 8);
  BitBtnEd = makeButton(this, QStringLiteral("BitBtnEd"), QStringLiteral("Editar"), 152, 36);
  BitBtnExcl = makeButton(this, QStringLiteral("BitBtnExcl"), QStringLiteral("Excluir"), 152, 64);
  // One step for the whole column, so that it ends above the status bar of
  // the shorter of the two dialogs (at 146 in the materials dialog).
  BitBtnConf = makeButton(this, QStringLiteral("BitBtnConf"), QStringLiteral("Confirmar"), 152, 92);
  BitBtnCan = makeButton(this, QStringLiteral("BitBtnCan"), QStringLiteral("Cancelar"), 152, 120);
  makeLabel(this, QStringLiteral("Nome"), 240, 8);
  EditNom = makeEdit(this, QStringLiteral("EditNom"), 240, 24, 193);
  connect(BitBtnIns, &QPushButton::clicked, this, plat::guarded([this] { BitBtnInsClick(); }));
  connect(BitBtnEd, &QPushButton::clicked, this, plat::guarded([this] { BitBtnEdClick(); }));
  connect(BitBtnExcl, &QPushButton::clicked, this, plat::guarded([this] { BitBtnExclClick(); }));
  connect(BitBtnConf, &QPushButton::clicked, this, plat::guarded([this] { BitBtnConfClick(); }));
  connect(BitBtnCan, &QPushButton::clicked, this, plat::guarded([this] { BitBtnCanClick(); }));
}

// The look decides every enabled state and the editability of the entry boxes. UseCount shows the
// uses of Current(); the other statuses show the matching text.
void TwoStepDialog::ApplyLook(const TwoStepLook& look) {
  list->setEnabled(look.list);
  BitBtnIns->setEnabled(look.ins);
  BitBtnEd->setEnabled(look.ed);
  BitBtnExcl->setEnabled(look.excl);
  BitBtnConf->setEnabled(look.conf);
  BitBtnCan->setEnabled(look.can);
  SetEditable(look.editable);
  switch (look.status) {
    case TwoStepStatus::UseCount:
      ShowUseCount(Current());
      break;
    case TwoStepStatus::Inserting:
      statusBar->setPanelText(0, texts_.inserting);
      break;
    case TwoStepStatus::Editing:
      statusBar->setPanelText(0, texts_.editing);
      break;
    case TwoStepStatus::Deleting:
      statusBar->setPanelText(0, texts_.deleting);
      break;
  }
}

void TwoStepDialog::IdleState() {
  // Any pending operation is ended before the look is computed, so the look is the idle one.
  steps.end();
  ApplyLook(steps.look(FBase->model, Current()));
}

void TwoStepDialog::ShowUseCount(int k) {
  statusBar->setPanelText(0, texts_.useCount + plat::IntToStr(steps.table().uses(FBase->model, k)));
}

void TwoStepDialog::PendingState(TwoStepMode mode) {
  const Model& model = FBase->model;
  // The request is recorded first so that the look reflects the pending mode. Delete needs no
  // name, so it returns before the name box. Insert proposes a new name, and Edit keeps the shown
  // one.
  steps.request(mode);
  ApplyLook(steps.look(model, Current()));
  if (mode == TwoStepMode::Delete) return;
  if (mode == TwoStepMode::Insert) EditNom->setText(steps.proposedName(model));
  EditNom->setFocus();
}

void TwoStepDialog::FillList() {
  const Model& model = FBase->model;
  {
    // Blocked so that clearing and refilling the list does not run ListClick.
    const QSignalBlocker block(list);
    list->clear();
    for (int k = 1; k <= steps.table().count(model); ++k)
      list->addItem(shownName(steps.table().name(model, k)));
  }
  // Entries count from 1 and list rows from 0, so entry 3 is row 2.
  setRowQuietly(list, Current() - 1);
}

void TwoStepDialog::ListClick() {
  // entryOfRow gives 0 when the row holds no entry, for instance row -1, and then nothing changes.
  const int k = steps.entryOfRow(FBase->model, list->currentRow());
  if (k == 0) return;
  Current() = k;
  ShowEntry(k);
  IdleState();
}

void TwoStepDialog::BitBtnInsClick() {
  PendingState(TwoStepMode::Insert);
}

void TwoStepDialog::BitBtnEdClick() {
  PendingState(TwoStepMode::Edit);
}

void TwoStepDialog::BitBtnExclClick() {
  PendingState(TwoStepMode::Delete);
}

// Every box is read and converted before the table changes: a name the data
// file cannot hold or a text that is not a number stops the confirmation
// with nothing stored, the operation still pending.
void TwoStepDialog::BitBtnConfClick() {
  int& current = Current();
  QString nome = EditNom->text();
  // A name box holds at most maxLength characters, so a longer name read
  // from a file is in it cut; left as shown, it still stands for that name,
  // whose entry's values are then edited under it.
  if (steps.pending() && steps.mode() == TwoStepMode::Edit) {
    const QString& stored = steps.table().name(FBase->model, current);
    // Example: maxLength 20 and a stored name of 25 characters. The box shows the first 20; if
    // they are left as they are, nome becomes the full 25-character name and the entry keeps it.
    if (stored.size() > EditNom->maxLength() && nome == stored.left(EditNom->maxLength()))
      nome = stored;
  }
  switch (steps.confirm(FBase->model, current, nome)) {
    case TwoStepConfirm::Nothing:
      return;
    case TwoStepConfirm::Cancel:
      BitBtnCanClick();
      return;
    case TwoStepConfirm::Refuse:
      refuseUnwritableName(EditNom);
      return;
    // The entry is shown again and the same request is repeated, so the user can correct the name
    // with the operation still pending.
    case TwoStepConfirm::NameTaken:
      plat::messageBox(texts_.nameTaken);
      ShowEntry(current);
      PendingState(steps.mode());
      return;
    case TwoStepConfirm::Delete:
      // If the entry is not removed, the operation ends as a cancel.
      if (!RemoveEntry()) {
        BitBtnCanClick();
        return;
      }
      // After a deletion the first entry becomes current and Refresh rebuilds the view.
      current = 1;
      Refresh();
      return;
    case TwoStepConfirm::Store: {
      const bool inserting = steps.mode() == TwoStepMode::Insert;
      current = StoreEntry(inserting, nome);
      // An insert appends a list row and selects it quietly; an edit renames row current - 1.
      if (inserting) {
        list->addItem(shownName(nome));
        setRowQuietly(list, current - 1);
      } else {
        list->item(current - 1)->setText(shownName(nome));
      }
      ShowEntry(current);
      IdleState();
      return;
    }
  }
}

void TwoStepDialog::BitBtnCanClick() {
  ShowEntry(Current());
  IdleState();
  list->setFocus();
}

// The counters may have changed while the dialog was closed (an entry given
// to bars or sections, bars drawn or deleted), so the deletion is offered
// anew.
void TwoStepDialog::FormShow() {
  if (!steps.pending()) BitBtnExcl->setEnabled(steps.look(FBase->model, Current()).excl);
}

void TwoStepDialog::FormClose() {
  // A pending operation is cancelled on close, so it is not still pending when the window opens
  // again.
  if (steps.pending()) BitBtnCanClick();
}

QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, const QString& name) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  label->move(x, y);
  // adjustSize sizes the label to its text, since only the position is given.
  label->adjustSize();
  return label;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, int x, int y, int w, int h) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, w, h);
  return edit;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                        int w, int h) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(x, y, w, h);
  // Not auto-default, so pressing Enter in a box does not press whichever button last had focus.
  button->setAutoDefault(false);
  return button;
}

QGroupBox* makeGroup(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w, int h) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(name);
  group->setGeometry(x, y, w, h);
  return group;
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  // Every check box is 17 pixels tall; only its width varies.
  box->setGeometry(x, y, w, 17);
  return box;
}

QComboBox* makeCombo(QWidget* parent, const QString& name, int x, int y, int w) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setGeometry(x, y, w, 21);
  // Combos share the silver look of the read-only boxes.
  setSilver(combo);
  return combo;
}

QListWidget* makeList(QWidget* parent, const QString& name, int x, int y, int w, int h) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setGeometry(x, y, w, h);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

plat::StatusPanels* makeStatusBar(QWidget* parent, const QString& name,
                                  std::initializer_list<int> panels, int y, int w) {
  auto* bar = new plat::StatusPanels(parent);
  bar->setObjectName(name);
  bar->setPanels(panels);
  bar->setGeometry(0, y, w, 19);
  return bar;
}

QGroupBox* makeRadioGroup(QWidget* parent, const QString& name, const QString& caption, int x,
                          int y, int w, int h, const QStringList& items, QRadioButton** buttons) {
  QGroupBox* group = makeGroup(parent, name, caption, x, y, w, h);
  // The height left after 20 pixels is shared among the items. Example: h 100 with 4 items gives a
  // step of 20, so buttons at y 16, 36, 56 and 76. buttons must hold at least items.size()
  // pointers.
  const int step = items.isEmpty() ? 0 : (h - 20) / static_cast<int>(items.size());
  for (int i = 0; i < items.size(); ++i) {
    buttons[i] = new QRadioButton(items[i], group);
    // Items take the group's width but for 8 pixels before them and 2 after,
    // as the platform's radio groups arrange them.
    buttons[i]->setGeometry(8, 16 + i * step, w - 10, 17);
  }
  // The first item starts checked, so checkedIndex gives 0 until the user picks another.
  if (!items.isEmpty()) buttons[0]->setChecked(true);
  return group;
}

int checkedIndex(QRadioButton* const* buttons, int count) {
  for (int i = 0; i < count; ++i)
    if (buttons[i]->isChecked()) return i;
  // -1 when no button is checked.
  return -1;
}

QString shownName(const QString& nome) {
  return plat::shownText(nome, kMaxNameLength);
}

void showResultIn(QLineEdit* box, double v, const QStringList& masks) {
  const QMargins m = box->textMargins();
  // The frame and the box's own margin of two pixels on each side.
  const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  // Example: a contents width of 66, no text margins and a frame of 1 leave 66 - 2 - 4 = 60 pixels
  // for the text.
  const int room = box->contentsRect().width() - m.left() - m.right() - 2 * frame - 4;
  const QFontMetrics fm = box->fontMetrics();
  box->setText(plat::FormatFloatToFit(
      v, masks, [&](const QString& text) { return fm.horizontalAdvance(text) <= room; }));
  // Cursor at 0 keeps the start of the text in view if it still overflows.
  box->setCursorPosition(0);
}

void fillLoadCaseCombo(QComboBox* combo) {
  const Model& model = FBase->model;
  combo->clear();
  // Rows 0 to ncarg() - 1 hold cases 1 to ncarg(). With no cases the combo stays empty.
  for (int k = 1; k <= model.ncarg(); ++k) combo->addItem(shownName(model.carregamentos[k].nome));
  combo->setCurrentIndex(0);
}

void resetLoadCaseCombo(QComboBox* combo) {
  const Model& model = FBase->model;
  combo->clear();
  // Only one entry, the name of the last case, ncarg().
  combo->addItem(shownName(model.carregamentos[model.ncarg()].nome));
  combo->setCurrentIndex(0);
}

void setEditLook(QLineEdit* edit, bool editable) {
  edit->setReadOnly(!editable);
  QPalette p = edit->palette();
  // Editable boxes are white with black text; read-only boxes are grey with blue text.
  p.setColor(QPalette::Base, editable ? QColor(255, 255, 255) : QColor(192, 192, 192));
  p.setColor(QPalette::Text, editable ? QColor(0, 0, 0) : QColor(0, 0, 255));
  edit->setPalette(p);
}

void setSilver(QWidget* widget) {
  QPalette p = widget->palette();
  p.setColor(QPalette::Base, QColor(192, 192, 192));
  p.setColor(QPalette::Button, QColor(192, 192, 192));
  widget->setPalette(p);
}

void setTextColor(QWidget* widget, const QColor& color, QPalette::ColorRole role) {
  QPalette p = widget->palette();
  p.setColor(role, color);
  widget->setPalette(p);
}

bool refuseUnwritableName(QLineEdit* edit) {
  const QString fault = nameFault(edit->text());
  // An empty fault means the name can be written to the data file.
  if (fault.isEmpty()) return false;
  plat::messageBox(fault);
  edit->setFocus();
  // true means the name was refused and the focus is back in the box for a correction.
  return true;
}

// Turns a name check into yes or no, showing the refusal message for either fault.
bool nameAccepted(QLineEdit* edit, NameCheck check, const QString& taken) {
  switch (check) {
    case NameCheck::Fits:
      return true;
    case NameCheck::Unwritable:
      refuseUnwritableName(edit);
      return false;
    case NameCheck::Taken:
      plat::messageBox(taken);
      edit->setFocus();
      return false;
  }
  // Reached only for a value outside the three cases.
  return false;
}

void setRowQuietly(QListWidget* list, int row) {
  // Blocked so that setting the row from code does not run the list's row or selection handlers.
  const QSignalBlocker block(list);
  list->setCurrentRow(row);
}

}  // namespace framelab

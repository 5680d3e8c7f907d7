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

#include "framelab/core/DefinitionEdits.h"
#include "framelab/windows/MainWindow.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

namespace framelab {

FormBase::FormBase(const QString& name, const QString& caption, int clientWidth, int clientHeight)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(name);
  setWindowTitle(caption);
  setFixedSize(clientWidth, clientHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(clientWidth / 2, clientHeight / 2));
}

void FormBase::ShowOverMainWindow() {
  show();
  raise();
  FBase->setEnabled(false);
}

void FormBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  plat::guard([this] { FormShow(); });
}

void FormBase::closeEvent(QCloseEvent* event) {
  if (plat::guard([this] {
        FormClose();
        if (FBase) FBase->setEnabled(true);
      }))
    event->accept();
  else
    event->ignore();
}

QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, const QString& name) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  label->move(x, y);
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
  box->setGeometry(x, y, w, 17);
  return box;
}

QComboBox* makeCombo(QWidget* parent, const QString& name, int x, int y, int w) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setGeometry(x, y, w, 21);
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
  const int step = items.isEmpty() ? 0 : (h - 20) / static_cast<int>(items.size());
  for (int i = 0; i < items.size(); ++i) {
    buttons[i] = new QRadioButton(items[i], group);
    // Items take the group's width but for 8 pixels before them and 2 after,
    // as the platform's radio groups arrange them.
    buttons[i]->setGeometry(8, 16 + i * step, w - 10, 17);
  }
  if (!items.isEmpty()) buttons[0]->setChecked(true);
  return group;
}

int checkedIndex(QRadioButton* const* buttons, int count) {
  for (int i = 0; i < count; ++i)
    if (buttons[i]->isChecked()) return i;
  return -1;
}

void fillLoadCaseCombo(QComboBox* combo) {
  const Model& model = FBase->model;
  combo->clear();
  for (int k = 1; k <= model.ncarg(); ++k) combo->addItem(model.carregamentos[k].nome);
  combo->setCurrentIndex(0);
}

void resetLoadCaseCombo(QComboBox* combo) {
  const Model& model = FBase->model;
  combo->clear();
  combo->addItem(model.carregamentos[model.ncarg()].nome);
  combo->setCurrentIndex(0);
}

void setEditLook(QLineEdit* edit, bool editable) {
  edit->setReadOnly(!editable);
  QPalette p = edit->palette();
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
  if (fault.isEmpty()) return false;
  plat::messageBox(fault);
  edit->setFocus();
  return true;
}

void setRowQuietly(QListWidget* list, int row) {
  const QSignalBlocker block(list);
  list->setCurrentRow(row);
}

}  // namespace framelab

#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

#include "framelab/core/DefinitionSteps.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace plat {
class StatusPanels;
}

namespace framelab {

// A secondary window of the program: created once at start-up, shown and
// hidden again and again, with a fixed client area laid out in pixels. Its
// show and close handlers run inside the handler guard; a close handler that
// stops on a fault keeps the window open. The main window is disabled while
// a dialog is open, so a close that goes through gives it back.
class FormBase : public QWidget {
  Q_OBJECT
 public:
  FormBase(const QString& name, const QString& caption, int clientWidth, int clientHeight);

  // Shows the dialog in front, the main window disabled until it closes.
  void ShowOverMainWindow();

 protected:
  virtual void FormShow() {}
  virtual void FormClose() {}
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// The texts of a two-step dialog: the name clash, the three pending
// operations, and the idle status before the use count.
struct TwoStepTexts {
  QString nameTaken, inserting, editing, deleting, useCount;
};

// The materials and sections dialogs: a list of the table's names at the
// left, the buttons "Inserir", "Editar", "Excluir", "Confirmar" and
// "Cancelar" beside it, the name box at the top of the data panel. The steps
// are decided by TwoStepEdit; a dialog adds its data boxes, shows an entry,
// and stores or removes one with what it touches in other windows.
class TwoStepDialog : public FormBase {
  Q_OBJECT
 public:
  QPushButton *BitBtnIns, *BitBtnEd, *BitBtnExcl, *BitBtnConf, *BitBtnCan;
  QLineEdit* EditNom;

  // No operation pending: list usable, buttons by the current entry.
  void IdleState();
  // The number of users of entry k in the status bar.
  void ShowUseCount(int k);

  void BitBtnInsClick();
  void BitBtnEdClick();
  void BitBtnExclClick();
  void BitBtnConfClick();
  void BitBtnCanClick();

 protected:
  TwoStepDialog(const QString& name, const QString& caption, int clientWidth, int clientHeight,
                const QString& listName, const TwoStepTable& table, TwoStepTexts texts);

  // The number of the current entry (`matatual`, `secatual`).
  virtual int& Current() = 0;
  virtual void ShowEntry(int k) = 0;
  // The data boxes in the read-only or the editable look.
  virtual void SetEditable(bool editable) = 0;
  // Reads and converts the boxes, then inserts the entry named `nome` or
  // stores the edit of the current one, with the lists of other windows;
  // returns the entry's number. A box that is not a number throws before the
  // table changes.
  virtual int StoreEntry(bool inserting, const QString& nome) = 0;
  // Removes the current entry with its items in other windows; false when it
  // may not be removed.
  virtual bool RemoveEntry() = 0;
  // The lists rebuilt from the table, the current entry shown, idle.
  virtual void Refresh() = 0;

  // The list rebuilt from the names of the table, the current entry chosen.
  void FillList();
  void ListClick();
  void FormShow() override;
  void FormClose() override;

  TwoStepEdit steps;
  QListWidget* list;
  plat::StatusPanels* statusBar = nullptr;

 private:
  void PendingState(TwoStepMode mode);
  void ApplyLook(const TwoStepLook& look);

  TwoStepTexts texts_;
};

// Controls placed at their layout positions (left, top, width, height).
QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y,
                  const QString& name = QString());
QLineEdit* makeEdit(QWidget* parent, const QString& name, int x, int y, int w, int h = 21);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                        int w = 75, int h = 25);
QGroupBox* makeGroup(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w, int h);
QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w = 120);
QComboBox* makeCombo(QWidget* parent, const QString& name, int x, int y, int w);
QListWidget* makeList(QWidget* parent, const QString& name, int x, int y, int w, int h);
// A status bar of fixed panels across the bottom of a dialog of width w.
plat::StatusPanels* makeStatusBar(QWidget* parent, const QString& name,
                                  std::initializer_list<int> panels, int y, int w);
// A radio group: a group box holding one button per item, the first checked.
QGroupBox* makeRadioGroup(QWidget* parent, const QString& name, const QString& caption, int x,
                          int y, int w, int h, const QStringList& items, QRadioButton** buttons);
// The item index of the checked button of a radio group; -1 when none is.
int checkedIndex(QRadioButton* const* buttons, int count);

// A name of a material, section, group or load case as the lists, combos and
// read-only boxes show it: at most as long as a typed name may be, then "…".
// A data file's names are read whatever their length, and a name of
// megabytes took every list that showed it seconds to fill.
QString shownName(const QString& nome);

// A result in its read-only box in the first of `masks` whose text fits the
// box, shown from its first character: the box shows the end of a text too
// long for it, so a moment of -90360982.304 read as 0360982,304.
void showResultIn(QLineEdit* box, double v, const QStringList& masks);

// The load-case names of the model into a drop-down list, item 0 chosen.
void fillLoadCaseCombo(QComboBox* combo);
// The single item of a reset: the name of the last load case, chosen.
void resetLoadCaseCombo(QComboBox* combo);

// The two looks of the dialogs' edit boxes: read-only (silver background,
// blue text) and editable (white background, black text).
void setEditLook(QLineEdit* edit, bool editable);
// A silver background, as the drop-down lists of the dialogs have.
void setSilver(QWidget* widget);
// The colour of a widget's text: Text for edit boxes, WindowText for labels.
void setTextColor(QWidget* widget, const QColor& color, QPalette::ColorRole role = QPalette::Text);

// A name check answered: when the name may not be stored, a plain message
// says why (the data file cannot hold it, or another entry has it: `taken`)
// and the focus goes back to the box. True when it may be stored.
bool nameAccepted(QLineEdit* edit, NameCheck check, const QString& taken);

// The name typed for a new or renamed entry, refused when the data file
// could not hold it (a ';', a line break, a character outside its code page,
// a name too long): a plain message saying why, and the focus back to the box
// so the user can correct it. True when it was refused.
bool refuseUnwritableName(QLineEdit* edit);
// A list's current row chosen by the program, which is not the user's click
// on the list.
void setRowQuietly(QListWidget* list, int row);

}  // namespace framelab

#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <optional>

#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "trusslab/Program.h"
#include "trusslab/Unit3.h"

namespace trusslab::testing {

// Starts the program's windows afresh with every box and file dialog
// answered by the test: error boxes are collected, the file dialog returns
// `chosenFile` (nothing = cancelled) and records that it was asked.
struct WindowTest : ::testing::Test {
  QStringList boxes;
  std::optional<QString> chosenFile;
  QStringList dialogs;  // object names of the file dialogs shown
  QTemporaryDir dir;

  void SetUp() override {
    plat::setMessageHook([this](const plat::MessageRequest& r) {
      boxes << r.text;
      return plat::MsgResult::Ok;
    });
    plat::setFileDialogHook([this](const plat::FileDialogRequest& r) {
      dialogs << r.objectName;
      return chosenFile;
    });
    start();
    plat::setDecimalSeparator(QLatin1Char('.'));
  }
  void TearDown() override {
    plat::setFileDialogHook({});
    plat::setMessageHook({});
  }

  Tfrmcalcula& w() { return *frmcalcula; }

  // A key typed into a widget, as the keyboard would send it.
  static void key(QWidget* target, Qt::Key k, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
  }
  static void enterCount(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    key(edit, Qt::Key_Return, QStringLiteral("\r"));
  }

  void fillRow(plat::StringGrid* g, int row, const QStringList& cells) {
    for (int c = 1; c <= cells.size(); ++c) g->setCell(c, row, cells[c - 1]);
  }

  // Types the one-bar truss: nodes (0, 0) and (2, 0), a 10 pull on node 2,
  // E A = 1000, pin at 1 and roller at 2.
  void typeOneBar() {
    enterCount(w().txtelem, "1");
    enterCount(w().txtnos, "2");
    enterCount(w().txtapoio, "2");
    fillRow(w().tabelementos, 1, {"1", "1", "2", "1000", "1"});
    fillRow(w().tabnos, 1, {"1", "0", "0", "0", "0"});
    fillRow(w().tabnos, 2, {"2", "2", "0", "10", "0"});
    fillRow(w().tabapoio, 1, {"1", "FH"});
    fillRow(w().tabapoio, 2, {"2", "MH"});
  }

  // The 3-4-5 triangle with a 10 load down at the apex (4, 3).
  void typeTriangle() {
    enterCount(w().txtelem, "3");
    enterCount(w().txtnos, "3");
    enterCount(w().txtapoio, "2");
    fillRow(w().tabelementos, 1, {"1", "1", "2", "1000", "1"});
    fillRow(w().tabelementos, 2, {"2", "1", "3", "1000", "1"});
    fillRow(w().tabelementos, 3, {"3", "2", "3", "1000", "1"});
    fillRow(w().tabnos, 1, {"1", "0", "0", "0", "0"});
    fillRow(w().tabnos, 2, {"2", "8", "0", "0", "0"});
    fillRow(w().tabnos, 3, {"3", "4", "3", "0", "-10"});
    fillRow(w().tabapoio, 1, {"1", "FH"});
    fillRow(w().tabapoio, 2, {"2", "MH"});
  }
};

}  // namespace trusslab::testing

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

#include "TrussFixtures.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Dialogs.h"
#include "trusslab/windows/Program.h"
#include "trusslab/windows/WorkingWindow.h"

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

  WorkingWindow& w() { return *frmcalcula; }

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

  // Types a truss as the user would: the three counts, each with Enter,
  // then the rows of the bars, the nodes and the supports.
  void type(const TrussTables& t) {
    enterCount(w().txtelem, plat::IntToStr(t.bars.size()));
    enterCount(w().txtnos, plat::IntToStr(t.nodes.size()));
    enterCount(w().txtapoio, plat::IntToStr(t.supports.size()));
    for (int r = 1; r <= t.bars.size(); ++r) fillRow(w().tabelementos, r, t.bars[r - 1]);
    for (int r = 1; r <= t.nodes.size(); ++r) fillRow(w().tabnos, r, t.nodes[r - 1]);
    for (int r = 1; r <= t.supports.size(); ++r) fillRow(w().tabapoio, r, t.supports[r - 1]);
  }
  void typeOneBar() { type(oneBar()); }
  void typeTriangle() { type(triangle()); }
};

}  // namespace trusslab::testing

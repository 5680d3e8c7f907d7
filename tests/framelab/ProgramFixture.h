#pragma once

// A fresh framelab for each test: every window created anew, message boxes
// and file dialogs answered by the test instead of waiting for a user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <deque>
#include <optional>

#include "framelab/windows/AboutBox.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/Program.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"

namespace framelab {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::setMessageHook([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      if (answers.empty()) return plat::MsgResult::Cancel;
      const plat::MsgResult a = answers.front();
      answers.pop_front();
      return a;
    });
    plat::setFileDialogHook([this](const plat::FileDialogRequest& r) -> std::optional<QString> {
      fileDialogs.push_back(r);
      if (chosenFiles.empty()) return std::nullopt;
      const std::optional<QString> f = chosenFiles.front();
      chosenFiles.pop_front();
      return f;
    });
    // A point, whatever the machine's settings; a test may start the
    // program again under another.
    plat::setDecimalSeparator(QChar('.'));
    start();
    // The about box of the start, closed as a user closes it first.
    FSobre->close();
  }
  void TearDown() override {
    // Windows a test left open close as a user closes them, before the
    // program is taken down.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != FBase && w->isVisible()) w->close();
    shutdown();
    plat::setMessageHook(nullptr);
    plat::setFileDialogHook(nullptr);
  }

  static Model& model() { return FBase->model; }
  // A model taken as a read file leaves it: the model state, fitted to the
  // canvas.
  static void openModel(const Model& m) {
    FBase->model = m;
    FBase->EnterModelState();
    FBase->MMEnqTrabClick();
  }
  // The analysis command, which must reach the results view.
  static void analyse() {
    plat::clickAction(FBase->MMAnaMod);
    ASSERT_TRUE(FBase->analise);
  }

  // Texts of the boxes shown, and the answers they get in turn (Cancel when
  // none is left).
  QStringList messages;
  std::deque<plat::MsgResult> answers;
  // File dialogs run, and the paths they return in turn (cancelled when none
  // is left, or for an empty optional).
  std::vector<plat::FileDialogRequest> fileDialogs;
  std::deque<std::optional<QString>> chosenFiles;
};

// The item texts of a drop-down or list box, in order.
inline QStringList itemsOf(const QComboBox* combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

inline QStringList itemsOf(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace framelab

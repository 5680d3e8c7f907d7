/*
 * Checks that trusslab::start() leaves at least one visible top-level window in the application.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "trusslab/Program.h"

TEST(trusslabStart, ShowsItsFirstWindow) {
  trusslab::start();
  QWidget* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) found = w;
  ASSERT_NE(found, nullptr);
}

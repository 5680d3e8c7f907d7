/*
 * Checks that starting the program leaves at least one top-level window visible afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "framelab/windows/Program.h"

TEST(framelabStart, ShowsItsFirstWindow) {
  framelab::start();
  QWidget* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) found = w;
  ASSERT_NE(found, nullptr);
}

/*
 * Checks that starting the program leaves at least one visible top-level window open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "sectionlab/Program.h"

TEST(sectionlabStart, ShowsItsFirstWindow) {
  sectionlab::start();
  QWidget* found = nullptr;
  // Keeps the last visible top-level widget; any one is enough for the assertion.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) found = w;
  ASSERT_NE(found, nullptr);
}

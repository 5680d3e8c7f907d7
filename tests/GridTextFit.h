// Checks that the texts a grid shows fit its columns whole at the stored
// widths, measured with the grid's own face and metrics, text starting
// plat::kGridTextInset pixels into the cell, as the cells draw it.
#pragma once

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <vector>

#include "platform/widgets/Controls.h"

namespace gridfit {

struct Column {
  int col;
  QStringList widest;  // the widest texts the column shows
};

inline void expectFits(const QTableView* grid, const std::vector<Column>& columns) {
  ASSERT_NE(grid, nullptr);
  const QFontMetrics fm(grid->font());
  EXPECT_EQ(QFontInfo(grid->font()).family(), QStringLiteral("Liberation Sans"));
  for (const Column& c : columns)
    for (const QString& text : c.widest)
      EXPECT_LE(plat::kGridTextInset + fm.horizontalAdvance(text), grid->columnWidth(c.col))
          << grid->objectName().toStdString() << " column " << c.col << " \"" << text.toStdString()
          << "\"";
}

}  // namespace gridfit

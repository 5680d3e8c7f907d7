#pragma once

#include <QRect>
#include <QString>
#include <algorithm>

#include "platform/canvas/Canvas.h"

namespace framelab {

// A layer asked to draw only a part of the picture (`only`, a null rectangle
// for all of it) leaves out the items whose pixels lie wholly elsewhere. The
// tests are cheap and generous: an item near the part is drawn and the clip
// of the canvas keeps its pixels outside; an item left out must set no pixel
// inside.

// Whether an item whose pixels lie within `margin` of the box spanned by
// (x1, y1) and (x2, y2) may touch `only`.
inline bool mayTouch(const QRect& only, qint64 x1, qint64 y1, qint64 x2, qint64 y2, qint64 margin) {
  if (only.isNull()) return true;
  return std::max(x1, x2) + margin >= only.left() && std::min(x1, x2) - margin <= only.right() &&
         std::max(y1, y2) + margin >= only.top() && std::min(y1, y2) - margin <= only.bottom();
}

// The widest a character of a number (digits, signs, separators) is in the
// canvas's font.
inline int widestNumberChar(const plat::Canvas& canvas) {
  int widest = 0;
  for (const QChar ch : QStringLiteral("0123456789.,-+Ee"))
    widest = std::max(widest, canvas.textWidth(QString(ch)));
  return widest;
}

// The widest a text of `chars` such characters can be, with room for glyphs
// that stand out of their cell.
inline int numberWidthBound(const plat::Canvas& canvas, qsizetype chars) {
  return int(std::min<qsizetype>(chars + 1, 1 << 16)) * widestNumberChar(canvas) +
         canvas.textHeight(QString());
}

}  // namespace framelab

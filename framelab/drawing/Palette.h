/*
 * Named colours for the drawing and small helpers that set a canvas's pen or brush or draw one
 * line. Each helper assigns the whole pen or brush, so any style or mode set earlier is replaced.
 */
#pragma once

#include <QColor>
#include <QPoint>

#include "platform/canvas/Canvas.h"

namespace framelab {

// The named colours of the drawing.
namespace colors {
inline const QColor black{0, 0, 0};
inline const QColor white{255, 255, 255};
inline const QColor blue{0, 0, 255};
inline const QColor red{255, 0, 0};
inline const QColor fuchsia{255, 0, 255};
inline const QColor silver{192, 192, 192};
inline const QColor gray{128, 128, 128};
inline const QColor maroon{128, 0, 0};
inline const QColor green{0, 128, 0};
inline const QColor olive{128, 128, 0};
inline const QColor aqua{0, 255, 255};
}  // namespace colors

// A solid pen drawing by plain copy.
inline void setPen(plat::Canvas& c, const QColor& color, int width = 1) {
  // Any not-xor mode or dotted style left on the pen, as DrawCaptureMark and DrawStructure leave
  // it, is back to solid copy after this call.
  c.pen = plat::Pen{color, width, plat::PenStyle::Solid, plat::PenMode::Copy};
}

// A clear brush, as DrawCaptureMark leaves it, is solid again after this call.
inline void setBrush(plat::Canvas& c, const QColor& color) {
  c.brush = plat::Brush{color, plat::BrushStyle::Solid};
}

inline void segment(plat::Canvas& c, QPoint a, QPoint b) {
  c.moveTo(a.x(), a.y());
  c.lineTo(b.x(), b.y());
}

}  // namespace framelab

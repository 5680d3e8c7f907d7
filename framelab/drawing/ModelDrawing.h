#pragma once

#include <QColor>

#include "framelab/core/Editor.h"
#include "framelab/core/Model.h"
#include "framelab/drawing/DisplayOptions.h"
#include "framelab/drawing/Palette.h"
#include "platform/canvas/Canvas.h"

namespace framelab {

// The editor state the structure layer looks at: the picked node and bar,
// and the tool mode (the picked node shows only while selecting).
struct PickState {
  int nocapt = 0;
  int barcapt = 0;
  ToolMode modo = ToolMode::Select;
  bool operator==(const PickState&) const = default;
};

// The layers of the model over any canvas, in pixels from the screen
// positions stored in the tables. Given a rectangle `only`, a layer leaves
// out what cannot touch it (see Reach.h); the canvas is then clipped to it.
void ClearCanvas(plat::Canvas& canvas, int width, int height);
void DrawGridPoints(plat::Canvas& canvas, const Model& model, const QRect& only = QRect());
// Bars and nodes; `color` is for those neither selected nor picked. With
// hinge marks on, a released end shows as a black dot 6 pixels inside the bar.
void DrawStructure(plat::Canvas& canvas, const Model& model, const QColor& color,
                   const PickState& pick, bool hinges, const QRect& only = QRect());
void DrawNodeNumbers(plat::Canvas& canvas, const Model& model, const QRect& only = QRect());
void DrawBarNumbers(plat::Canvas& canvas, const Model& model, const QRect& only = QRect());
void DrawNodeDot(plat::Canvas& canvas, int x, int y, const QColor& color);
// Drawn in not-xor: a second call at the same place erases it.
void DrawCaptureMark(plat::Canvas& canvas, int x, int y);

}  // namespace framelab

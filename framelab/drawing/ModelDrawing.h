#pragma once

#include <QColor>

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
  int modo = 0;
};

// The layers of the model over any canvas, in pixels from the screen
// positions stored in the tables.
void ClearCanvas(plat::Canvas& canvas, int width, int height);
void DrawGridPoints(plat::Canvas& canvas, const Model& model);
// Bars and nodes; `color` is for those neither selected nor picked. With
// hinge marks on, a released end shows as a black dot 6 pixels inside the bar.
void DrawStructure(plat::Canvas& canvas, const Model& model, const QColor& color,
                   const PickState& pick, bool hinges);
void DrawNodeNumbers(plat::Canvas& canvas, const Model& model);
void DrawBarNumbers(plat::Canvas& canvas, const Model& model);
void DrawNodeDot(plat::Canvas& canvas, int x, int y, const QColor& color);
// Drawn in not-xor: a second call at the same place erases it.
void DrawCaptureMark(plat::Canvas& canvas, int x, int y);

}  // namespace framelab

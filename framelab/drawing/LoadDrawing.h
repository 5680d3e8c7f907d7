#pragma once

#include "framelab/core/Model.h"
#include "framelab/drawing/DisplayOptions.h"
#include "platform/canvas/Canvas.h"

namespace framelab {

// The overlay layers drawn over the structure or a diagram: support symbols,
// nodal loads, bar loads and local axes. Sizes are fixed in pixels; only the
// positions follow the view, through the screen positions stored in the
// nodes (xtela, ytela). Each routine sets the pen, brush and font colour it
// needs and leaves the font face as the canvas has it. Given a rectangle
// `only`, each leaves out what cannot touch it (see Reach.h).

// Support symbols of every supported node, turned by its support angle, with
// the node dot drawn again on top (red when selected, fuchsia when it is the
// picked node `nocapt`, blue otherwise).
void DrawSupports(plat::Canvas& canvas, const Model& model, int nocapt,
                  const QRect& only = QRect());

// Nodal loads of case `options.carg`: force arrows pointing at the node and
// three-quarter circles for moments, with their values when `options.ccval`.
void DrawNodalLoads(plat::Canvas& canvas, const Model& model, const DisplayOptions& options,
                    const QRect& only = QRect());

// Uniform bar loads of case `options.carg`: a row of arrows every 10 pixels
// along the bar pointing in the direction of the load, with the value at the
// middle when `options.cdval`.
void DrawBarLoads(plat::Canvas& canvas, const Model& model, const DisplayOptions& options,
                  const QRect& only = QRect());

// Local x (red) and local y (aqua) arrows of every bar, a fifth of the bar
// long, starting two fifths along it.
void DrawLocalAxes(plat::Canvas& canvas, const Model& model, const QRect& only = QRect());

}  // namespace framelab

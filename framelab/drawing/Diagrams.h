#pragma once

#include <QString>

#include "framelab/core/Analysis.h"
#include "framelab/core/Model.h"
#include "platform/canvas/Canvas.h"

namespace framelab {

// The four views of the results of one load case, drawn over the structure
// (which the caller draws first, silver for the deformed shape and blue for
// the force diagrams). No values are written on the drawing.

// Item indices of the view selector.
enum class DiagramKind { Deformed = 0, Normal = 1, Shear = 2, Moment = 3 };

// The colour the structure is drawn in under a view.
QColor structureColorFor(DiagramKind kind);

// The largest value of a view over all bars and load cases: the maxima the
// curves along the bars raised (deflection, moment) for the deformed shape
// and the moment, else the force maximum of the results.
double viewMaximum(DiagramKind kind, const AnalysisResults& res, const DiagramMaxima& curves);

// Diagram scale factor (length per unit of the plotted quantity): the largest
// value is drawn as long as `position` hundredths of the longest bar. A zero
// maximum gives 0 with an empty text; otherwise the text is the factor in
// "0.000E+0".
struct DiagramScale {
  double fesc = 0;
  QString text;
};
DiagramScale diagramScale(double maximum, double lmax, int position);

// What the drawing needs from the view and the analysis panel.
struct DiagramView {
  int icarg = 1;    // load case drawn
  int nseg = 10;    // segments of the shortest bar
  double G = 1;     // pixels per length unit (esctela * fzoom)
  double fesc = 0;  // from diagramScale
};

// Deformed shape in blue: the displaced nodes joined through the displaced
// inner samples of each bar.
void DrawDeformed(plat::Canvas& canvas, const Model& model, const AnalysisResults& res,
                  const DiagramView& view);
// Force diagrams: silver hatch strokes at the inner samples, then the outline.
// N (green) and V (olive) are plotted towards local +y for positive values,
// M (red) towards local -y, the side a positive moment stretches; the moment
// diagram also marks the ordinate of its span extreme.
void DrawNormalDiagram(plat::Canvas& canvas, const Model& model, const AnalysisResults& res,
                       const DiagramView& view);
void DrawShearDiagram(plat::Canvas& canvas, const Model& model, const AnalysisResults& res,
                      const DiagramView& view);
void DrawMomentDiagram(plat::Canvas& canvas, const Model& model, const AnalysisResults& res,
                       const DiagramView& view);

// One of the four by its kind.
void DrawDiagram(plat::Canvas& canvas, DiagramKind kind, const Model& model,
                 const AnalysisResults& res, const DiagramView& view);

}  // namespace framelab

#pragma once

#include "framelab/core/Analysis.h"
#include "framelab/core/Model.h"

namespace framelab {

// One internal force along one bar, as the bar window reads it out: its end
// values, its zero points inside the bar, the extreme of the moment and its
// value at a position x measured from the start node.

// The internal forces in the order of the diagram selector (0 is the
// deformed shape, which has no force).
enum class ForceKind { Normal = 1, Shear = 2, Moment = 3 };

// The real roots of a x^2 + b x + c (a not 0): false when there are none,
// the roots then left as they were. root1 is the one of +sqrt(b^2 - 4ac).
bool QuadRoots(double a, double b, double c, double& root1, double& root2);

// Whether the results hold node n, or bar b, in load case c: a discarded
// analysis, or one of a model with fewer nodes, bars or cases, does not.
bool resultsHoldNode(const AnalysisResults& res, int n, int c);
bool resultsHoldBar(const AnalysisResults& res, int b, int c);

// The uniform load along local y that bends bar b in case c: its bar load,
// less the transverse part w * cosang of its self weight in the self-weight
// case.
double transverseLoad(const Model& m, int b, int c);

// A force along a bar of length L with end values fi at x = 0 and ff at
// x = L. N and V are linear between them; M is the parabola
// M(x) = q/2 x^2 + ((ff - fi) / L - q L / 2) x + fi of the transverse load q.
struct ForceDiagram {
  ForceKind kind = ForceKind::Moment;
  double L = 0, fi = 0, ff = 0, q = 0;

  double at(double x) const;
  // Whether x lies on the bar, both ends included.
  bool contains(double x) const { return x >= 0 && x <= L; }
  // The position a typed x stands for when the positions are shown to
  // within halfUnit (half a unit of their last digit): an x that far or less
  // beyond an end is that end, since the length shown may be rounded up
  // ("3.606" of a bar of the square root of 13); -1 for an x off the bar.
  double typedPosition(double x, double halfUnit) const;
};

// Positions closer to an end of a bar than this part of its length are that
// end. A force that is zero at an end comes out of the analysis as
// round-off of either sign there, so its zero would otherwise be shown or
// lost by that sign; no shown value is vouched for to better than a
// millionth.
inline constexpr double kBarEndTolerance = 1e-6;

// The points the bar window shows. A linear force has no extreme inside the
// bar and at most one zero point; the moment under a load has its vertex as
// extreme when that lies on the bar, and up to two zero points. A zero or a
// vertex within kBarEndTolerance of the length of an end is taken at that
// end, and a vertex within that part of the diagram's largest moment of
// zero is a double root (the one at a cantilever's free end), shown once.
struct DiagramPoints {
  bool hasExtreme = false;
  double xe = 0, fe = 0;
  int zeroCount = 0;
  double zeros[2] = {0, 0};
};
DiagramPoints diagramPoints(const ForceDiagram& d);

// The diagram of a force of bar b in case c from the end forces; the moment
// takes the transverse load of the case. Raises std::out_of_range when the
// results do not hold the bar and the case.
ForceDiagram barForceDiagram(const Model& m, const AnalysisResults& res, int b, int c,
                             ForceKind kind);

}  // namespace framelab

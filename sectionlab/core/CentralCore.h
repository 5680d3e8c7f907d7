#pragma once

// The central core of a section: the region where a normal force alone
// stresses the whole section with one sign. Its boundary is made of the
// antipoles of the lines that touch the outer contour without cutting it,
// which are the edges of the contour's convex hull: a straight edge of the
// contour, a line bridging a recess (however many corners it passes over),
// the chord of an arc that bulges inward, or the chords of an arc that
// bulges outward.

#include <vector>

#include "sectionlab/core/SectionCalc.h"

namespace sectionlab {

// One entry of the core, in the order of the outer contour: either a vertex,
// the antipole (ey, ez) of one tangent line, or a convex arc (segmento 0),
// whose part of the core is the curve through the antipoles of the arc's
// chords that lie on the hull.
//
// A vertex belongs to the outer segment at whose start its tangent line
// leaves the contour, in the walk's direction: segment i for its own edge,
// for the chord of an arc that bulges inward, and for a line bridging a
// recess that starts at point i. A tangent line that leaves an arc part-way
// belongs to that arc's segment.
struct EntradaNucleo {
  int segmento = 0;
  double ey = 0, ez = 0;
  // A vertex's tangent line from where it leaves the contour to where it
  // meets it again, in global coordinates.
  XY inicio, fim;
  std::vector<Antipolo> curva;  // a convex arc's antipoles, chord by chord

  bool vertice() const { return segmento != 0; }
};

struct Nucleo {
  std::vector<EntradaNucleo> entradas;  // entry t is entradas[t - 1]
};

// Finds the tangent lines of the outer contour and their antipoles, entry by
// entry in the order of the walk. A tangent line through the centroid (possible
// only for a contour that does not enclose its section) has no antipole and
// stops with a floating-point fault; the entries found before it stay in
// `nucleo`.
void calculaNucleo(const Secao& s, const Propriedades& pr, Nucleo& nucleo);

}  // namespace sectionlab

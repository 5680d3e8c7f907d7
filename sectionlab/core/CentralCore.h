#pragma once

// The central core of a section: the region where a normal force alone
// stresses the whole section with one sign. Its boundary is made of the
// antipoles of the lines that touch the outer contour without cutting it:
// the straight edges of its convex hull, bridges over its concave corners
// and the chords of its arcs.

#include <array>
#include <vector>

#include "sectionlab/core/SectionCalc.h"

namespace sectionlab {

// One entry of the core, in the order of the outer contour: either a vertex,
// the antipole (ey, ez) of the tangent line that segment `segmento` yields,
// or a convex arc (segmento 0), whose part of the core is the curve through
// the antipoles of its chords.
struct EntradaNucleo {
  int segmento = 0;
  double ey = 0, ez = 0;
  std::array<Antipolo, kDivisoesArco> curva{};  // a convex arc's antipoles, chord by chord

  bool vertice() const { return segmento != 0; }
};

struct Nucleo {
  std::vector<EntradaNucleo> entradas;  // entry t is entradas[t - 1]
};

// Walks the outer segments of the section in order. A tangent line through
// the centroid (such as the bridge of a contour listed clockwise) has no
// antipole and stops the walk with a floating-point fault; the entries found
// before it stay in `nucleo`.
void calculaNucleo(const Secao& s, const Propriedades& pr, Nucleo& nucleo);

}  // namespace sectionlab

#pragma once

// The section drawing over a canvas: outline, axes, neutral line, blinking
// extreme-stress markers and the central core. Pixel positions are those of
// the 365 x 421 drawing area with the global origin at (40, 320).

#include <QColor>
#include <QPoint>

#include "sectionlab/core/CentralCore.h"
#include "sectionlab/core/SectionCalc.h"

namespace plat {
class Canvas;
}

namespace sectionlab {

// Colours of the drawing, shared with the window around it.
inline const QColor kAqua{0, 255, 255};
inline const QColor kAzul{0, 0, 255};
inline const QColor kVerde{0, 128, 0};
inline const QColor kVermelho{255, 0, 0};
inline const QColor kFucsia{255, 0, 255};

// Screen mapping of the last drawing.
struct Mapa {
  double extensao = 0;    // drawing extent, 0.7 of the largest coordinate once the axes are drawn
  int escaladesenho = 0;  // pixels per model unit
  int origemx = 40, origemy = 320;

  QPoint pixel(double x, double y) const;
  QPoint pixel(const Ponto& p) const { return pixel(p.x, p.y); }
  // Section point (y, z) about the centroid of pr.
  QPoint pixelSecao(const Propriedades& pr, double y, double z) const;
};

// Global axes, the boundary with its outer points numbered and the centroidal
// axes; returns the mapping with the extent already reduced.
Mapa desenhaSecao(plat::Canvas& c, const Secao& s, const Propriedades& pr);

// Where the neutral line crosses the section axes, as the neutral-line grid
// shows them (all zero while the line is not drawn).
struct PontosAB {
  double zA = 0, yA = 0, zB = 0, yB = 0;
};
PontosAB desenhaLinhaNeutra(plat::Canvas& c, const Mapa& m, const Propriedades& pr,
                            const Tensoes& t);

// One blink of the extreme-stress markers, drawn in not-xor so that the next
// blink takes them away again.
void desenhaMarcadores(plat::Canvas& c, const Mapa& m, const Secao& s, int pontomax, int pontomin);

// The curves of the core's convex arcs, each drawn from the core point that
// comes before it; all that shows of a core whose computation stopped.
void desenhaCurvasDoNucleo(plat::Canvas& c, const Propriedades& pr, const Mapa& m,
                           const Nucleo& nucleo);

// The whole core: the curves of its convex arcs, its outline through the
// vertices, the numbered vertex marks, the labels of the tangent lines and
// the tangent lines themselves on the section.
void desenhaNucleo(plat::Canvas& c, const Propriedades& pr, const Mapa& m, const Nucleo& nucleo);

}  // namespace sectionlab

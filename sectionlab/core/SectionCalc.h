#pragma once

// The section calculator's arithmetic, apart from the window: the boundary walk
// read from the point table, the section properties by boundary integrals, the
// resultant loads and the normal stresses with their neutral line.
//
// Coordinates: global x to the right and y upward; the section axes run from
// the centroid with y = xc - x (to the left) and z = yc - y (downward).

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace sectionlab {

inline constexpr int kSlotsPontos = 50;    // point slots 1..50
inline constexpr int kLinhasPontos = 20;   // point rows of the point table
inline constexpr int kSlotsMomentos = 20;  // moment slots 1..20
inline constexpr int kSlotsForcas = 50;    // force slots 1..50
inline constexpr int kLinhasForcas = 20;   // force rows of the force table
inline constexpr int kDivisoesArco = 10;   // chords per arc in the drawing and the core

// Segment code of a point, typed as "r" (straight to the next point) or "c"
// (circular arc about the centre). Any other text is Outro, which the
// integrals, the outline and the central core take as an arc.
enum class Tipo { Reto, Arco, Outro };
// Contour code of a point, typed as "e" (outer contour) or "i" (hole); any
// other text is Outro.
enum class Local { Externo, Furo, Outro };

// The code of a typed cell; letter case matters, nothing is trimmed.
Tipo tipoDoCodigo(const QString& codigo);
Local localDoCodigo(const QString& codigo);

// One boundary point and the segment that leaves it for the next point. A
// slot that no row has filled reads as an empty cell would.
struct Ponto {
  double x = 0, y = 0;
  double ox = 0, oy = 0;  // arc centre, for a segment that is not straight
  Tipo tipo = Tipo::Outro;
  Local local = Local::Outro;
};

// The section as one closed walk through slots 1..npontos (slot 0 unused).
struct Secao {
  std::array<Ponto, kSlotsPontos + 1> p{};
  int npontos = 0;

  // The point after slot i along the walk.
  int proximo(int i) const { return i < npontos ? i + 1 : 1; }
  bool reto(int i) const { return p[i].tipo == Tipo::Reto; }
  bool arco(int i) const { return p[i].tipo == Tipo::Arco; }
  bool externo(int i) const {
    return p[i].local == Local::Externo && p[proximo(i)].local == Local::Externo;
  }
};

// A cell of an input table by (column, row), row 0 being the header.
using Celula = std::function<QString(int col, int row)>;

// Takes n as the number of points and reads rows 1..n of the point table (slot, x, y, ox, oy, tipo,
// local) into their slots, one cell after another, so that a cell that is not a number stops the
// reading with the slots before it already filled. A count beyond the table's rows or a slot
// outside 1..50 is refused before it is used.
void lePontos(const Celula& celula, int n, Secao& secao);

// Sweep of an arc from radius vector (u1, w1) to (u2, w2), radians,
// counter-clockwise positive.
double varredura(double u1, double w1, double u2, double w2);

// Point p turned by the angle a about the centre (cx, cy).
struct XY {
  double x = 0, y = 0;
};
XY gira(double px, double py, double cx, double cy, double a);

// The arc from a to b about a's centre cut into kDivisoesArco chords: element 0
// is a itself, element k the end of chord k.
std::array<XY, kDivisoesArco + 1> pontosDoArco(const Ponto& a, const Ponto& b);

// Area, centroid and second moments about the centroidal section axes:
// Iy the integral of z², Iz of y², Iyz of y·z (exactly 0 below 0.00001).
struct Propriedades {
  double A = 0, xc = 0, yc = 0, Iy = 0, Iz = 0, Iyz = 0;
};
Propriedades calculaPropriedades(const Secao& secao);

struct Momento {
  double M = 0;    // magnitude
  double ang = 0;  // direction of the moment vector, degrees clockwise from +X
};
struct Forca {
  double N = 0;  // positive in tension
  double x = 0, y = 0;
};
using Momentos = std::array<Momento, kSlotsMomentos + 1>;
using Forcas = std::array<Forca, kSlotsForcas + 1>;

// Rows 1..count of the moment table (slot, M, ang) and of the force table
// (slot, N, x, y); a slot that no row fills stays zero. Counts beyond what the
// tables hold and slots outside their range are refused.
Momentos leMomentos(const Celula& celula, int count);
Forcas leForcas(const Celula& celula, int count);

// Resultant moments about the section axes and resultant normal force.
struct Esforcos {
  double My = 0, Mz = 0, Ntot = 0;
};
// Sums slots 1..count of the moments.
Esforcos somaMomentos(const Momentos& momentos, int count);
// Adds slots 1..count of the forces with their eccentricity moments; values
// below 1e-8 become exactly 0.
void somaForcas(Esforcos& esforcos, const Forcas& forcas, int count, const Propriedades& pr);

// Normal stress sigma = coefy·y + coefz·z + Ntot/A at section point (y, z),
// positive in tension.
struct Tensoes {
  double coefy = 0, coefz = 0;
  double z0 = 0;               // z where the neutral line crosses the z axis
  double y0 = 0;               // y where it crosses the y axis
  double beta = 0;             // angle between the z axis and the neutral line, radians
  std::vector<double> tensao;  // stress of points 1..n (element 0 unused)
  int pontomax = 0, pontomin = 0;
  double maxima = 0, minima = 0;
};
Tensoes calculaTensoes(const Esforcos& esforcos, const Propriedades& pr, const Secao& secao);

// Antipole (ey, ez) of the line through section points P and Q: the point
// where a normal force alone has that line as its neutral line.
struct Antipolo {
  double ey = 0, ez = 0;
};
Antipolo antipolo(const Propriedades& pr, double yP, double zP, double yQ, double zQ);

}  // namespace sectionlab

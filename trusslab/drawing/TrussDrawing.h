#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "trusslab/core/TrussSolver.h"

namespace trusslab {

// Where the model lies on the drawing: coordinates are taken to a tenth of a
// unit (times fatorescala, rounded) and then scaled by zoomatual pixels per
// unit from the origin pixel; model y points up, pixel y down.
struct View {
  int zoomatual = 50;
  int fatorescala = 10;
  int origx = 501;
  int origy = 1501;

  QPoint pixel(double x, double y) const;
};

// What the drawing has read of the tables, each part at its first use: the
// node table's column 1 (at the first bar placed), each bar's end rows and
// each node's coordinates (a bar reaches each node several times in every
// layer). What failed to convert is not kept, so it fails again at its next
// use. It holds for one tables object as long as neither its cells nor the
// node count change; a window keeps it from one paint to the next.
struct TableReadings {
  std::optional<NodeRows> nodeRows;
  std::vector<std::optional<BarNodeRows>> barRows;  // by bar row, from 1
  std::vector<std::optional<QPointF>> coordinates;  // by node row, from 1
};

// What the drawing reads: the tables as they stand, the counts of the working
// window and the results of the last solve, and what was read of the tables
// before; the tables must not change while it is in use.
struct DrawInput {
  DrawInput(const TrussTables& t, TrussCounts c, const TrussResults& r,
            std::shared_ptr<TableReadings> readings = std::make_shared<TableReadings>())
      : tables(t), counts(c), results(r), readings_(std::move(readings)) {}

  const TrussTables& tables;
  TrussCounts counts;
  const TrussResults& results;

  // The node rows of bar b's ends (see NodeRows::barRows).
  BarNodeRows barRows(int b) const;
  // Columns 2 and 3 (x, y) of node row r as numbers; a cell that is not a
  // number raises ConvertError at every use.
  QPointF coordinates(int r) const;

 private:
  std::shared_ptr<TableReadings> readings_;
};

// GiraX and GiraY turn a symbol point (a, b) by g degrees.
int GiraX(double a, double b, double g);
int GiraY(double a, double b, double g);

// Text turned counter-clockwise by `angle` degrees about its reference point,
// on a transparent background, in the drawing's white "Verdana".
void GiraTexto(plat::Canvas& c, const QString& text, int x, int y, double angle);

void DesenhaQuenara(plat::Canvas& c, const View& v, const DrawInput& in);     // bars
void DesenhaNos(plat::Canvas& c, const View& v, const DrawInput& in);         // node dots
void DesenhaTexto(plat::Canvas& c, const View& v, const DrawInput& in);       // node numbers
void DesenhaApoioMovel(plat::Canvas& c, const View& v, const DrawInput& in);  // rollers
void DesenhaApoioFixo(plat::Canvas& c, const View& v, const DrawInput& in);   // pins
void DesenhaForcas(plat::Canvas& c, const View& v, const DrawInput& in);      // nodal loads
void DesenhaTensoes(plat::Canvas& c, const View& v, const DrawInput& in);     // bar forces
// Every node moved by p pixels in the direction of the signs of its
// displacement (not in proportion to it).
void DesenhaDeformada(plat::Canvas& c, const View& v, const DrawInput& in, int p);

// Reactions by support row, 1..numapoio.
struct Reactions {
  std::vector<double> rx, ry;
};

// The pulls of the bars at node m along each bar from m to its other end
// (tension positive), added onto Sx and Sy.
void addBarSums(const DrawInput& in, int m, double& Sx, double& Sy);
// What the support of row s exerts on its node: it balances the node's load
// and the pulls of its bars.
void reactionOf(const DrawInput& in, int s, double& rx, double& ry);

// Computes the reactions of every support row and draws their arrows.
Reactions DesenhaReacoes(plat::Canvas& c, const View& v, const DrawInput& in);

// What a click on the drawing shows: the last node row whose twelve pixels
// hold the click, its displacements and, when a support row names it, the
// reactions of that row.
struct ReadOut {
  bool hit = false;
  int row = 0;
  QPoint pixel;
  TDeslNo desl;
  bool support = false;
  double rx = 0.0, ry = 0.0;
};
ReadOut CalculaReacoes(const View& v, const DrawInput& in, double X, double Y);

// The red mark of the node a read-out shows.
void DesenhaMarca(plat::Canvas& c, QPoint pixel);

}  // namespace trusslab

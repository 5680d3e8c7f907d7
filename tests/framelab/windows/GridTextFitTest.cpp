// Every header and every value the result and input tables show fits its
// column whole at the stored widths. Before, the grids drew in a wider face
// and shortened what did not fit ("Barra" showed as "Barr"); the grid face
// now has the widths of the Windows desktop's, measured here with its own
// metrics, text starting 2 pixels into the cell.
#include "GridTextFit.h"
#include "ProgramFixture.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using GridTextFit = ProgramTest;

using gridfit::Column;
using gridfit::expectFits;

plat::ComputedGrid* grid(QWidget* window, const char* name) {
  return window->findChild<plat::ComputedGrid*>(QLatin1String(name));
}

TEST_F(GridTextFit, theNodeAndBarTablesShowTheirHeadersAndValuesWhole) {
  // Numbers up to 999, coordinates with "0.000" down to -10.
  expectFits(
      FBase->StringGridNo,
      {{0, {"Nó", "999"}}, {1, {"X", "-10.000", "99.999"}}, {2, {"Y", "-10.000", "99.999"}}});
  expectFits(FBase->StringGridBar,
             {{0, {"Barra", "999"}}, {1, {"Nó(i)", "999"}}, {2, {"Nó(f)", "999"}}});
}

TEST_F(GridTextFit, theResultTablesShowTheirHeadersAndValuesWhole) {
  // Displacements with "0.000E+0", forces with "0.000".
  const QStringList displacement = {"-1.234E-12", "-9.999E+5"};
  const QStringList force = {"-12345.678", "-9999.999"};
  expectFits(grid(FSaid, "StringGridDesloc"), {{0, {"Nó", "999"}},
                                               {1, QStringList{"Dx"} + displacement},
                                               {2, QStringList{"Dy"} + displacement},
                                               {3, QStringList{"Rz"} + displacement}});
  expectFits(grid(FSaid, "StringGridReac"), {{0, {"Nó", "999"}},
                                             {1, QStringList{"Fx"} + force},
                                             {2, QStringList{"Fy"} + force},
                                             {3, QStringList{"Mz"} + force}});
  std::vector<Column> forces = {{0, {"Barra", "999"}}};
  const char* const headers[] = {"Ni", "Vi", "Mi", "Nf", "Vf", "Mf"};
  for (int c = 1; c <= 6; ++c) forces.push_back({c, QStringList{headers[c - 1]} + force});
  expectFits(grid(FSaid, "StringGridEsforc"), forces);
}

}  // namespace
}  // namespace framelab

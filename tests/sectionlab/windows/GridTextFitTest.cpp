// Every header and every value of the built-in example fits its column whole
// at the stored widths. Before, the grids drew in a wider face and shortened
// what did not fit with an ellipsis ("-143.750" as "-143.7…" in the stress
// grids, "Número" as "Núm…"); the grid face now has the widths of the
// Windows desktop's, measured here with its own metrics, text starting 2
// pixels into the cell.
#include <gtest/gtest.h>

#include "GridTextFit.h"
#include "platform/widgets/Controls.h"
#include "sectionlab/windows/SectionWindow.h"

namespace sectionlab {
namespace {

using gridfit::expectFits;

TEST(GridTextFit, EveryGridShowsItsHeadersAndTheExampleValuesWhole) {
  SectionWindow form;
  auto grid = [&](const char* name) { return form.findChild<plat::StringGrid*>(name); };
  const QStringList value = {"-143.750", "18.177", "-4.888", "-27.074", "90.000"};
  expectFits(grid("StringGrid1"), {{0, {"Pontos", "20"}},
                                   {1, {"x", "-10.5", "7"}},
                                   {2, {"y", "-10.5", "7"}},
                                   {3, {"ox", "3"}},
                                   {4, {"oy", "3"}},
                                   {5, {"tipo", "r", "c"}},
                                   {6, {"local", "e", "i"}}});
  expectFits(grid("StringGrid2"), {{0, {"Número", "20"}}, {1, {"M", "100"}}, {2, {"ang", "180"}}});
  expectFits(grid("StringGrid3"),
             {{0, {"Número", "50"}}, {1, {"N", "-100"}}, {2, {"x", "4"}}, {3, {"y", "4"}}});
  for (const char* name : {"StringGrid4", "StringGrid5"})
    expectFits(grid(name), {{0, {"Ponto", "Máxima", "Mínima"}}, {1, QStringList{"20"} + value}});
  expectFits(grid("StringGrid6"), {{0, {"Ponto", "A", "B"}},
                                   {1, QStringList{"z"} + value},
                                   {2, QStringList{"y"} + value},
                                   {3, QStringList{"ângulo"} + value}});
  expectFits(grid("StringGrid7"),
             {{0, {"Ponto", "19"}}, {1, QStringList{"z", "-1.185"} + value}, {2, {"y", "-1.185"}}});
  expectFits(grid("StringGrid8"), {{0, {"Ponto", "20"}}, {1, QStringList{"Tensão"} + value}});
}

}  // namespace
}  // namespace sectionlab

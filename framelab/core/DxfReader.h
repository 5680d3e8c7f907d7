#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/core/Errors.h"

namespace framelab {

struct Model;

// Reading the text form of a DXF drawing as the format defines it: a
// sequence of group-code/value pairs, each on its own line, with lines
// ended by CR LF, LF or CR. Only what the import needs is read: the names
// of the layer table and the LINE entities of the ENTITIES section.

// A drawing that does not hold what the import needs, or a value that is
// not what its group code calls for. The message names the line.
class DxfError : public plat::Error {
 public:
  DxfError(const QString& what, int line);
  int line() const { return line_; }

 private:
  int line_;
};

struct DxfLine {
  QString layer;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // z is not read
};

// The whole file; InOutError when it cannot be read.
QByteArray readDxfFile(const QString& path);

// The layer names in the order of the layer table. DxfError when the
// drawing has no layer table or ends inside it.
QStringList readDxfLayerNames(const QByteArray& text);

// The LINE entities of the ENTITIES section, in file order; lines inside
// block definitions are not part of the drawing and are not read. DxfError
// when there is no ENTITIES section, when the file ends inside it or when a
// coordinate is not a number.
std::vector<DxfLine> readDxfLines(const QByteArray& text);

// A layer name as a group name: the data file ends its fields at ';', so
// each ';' becomes ','.
QString groupNameOfLayer(const QString& layer);

struct DxfImportSummary {
  int bars = 0;
  int skipped = 0;  // lines whose two ends are equal
};

// Starts the node and bar tables of a new model from the lines of the
// chosen layers: one new group per chosen layer (after the groups there
// are), a line of a chosen layer becomes a bar of section 1 in the group of
// the first layer of that name, and ends with exactly equal coordinates share
// a node, numbered in the order the lines first name them. A line whose ends
// are equal is skipped. Sizes the load tables and counts the bars of
// section 1.
DxfImportSummary importDxfLines(Model& model, const QStringList& chosenLayers,
                                const std::vector<DxfLine>& lines);

}  // namespace framelab

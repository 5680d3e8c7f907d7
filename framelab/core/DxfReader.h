#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/core/Errors.h"

namespace framelab {

struct Model;

// Reading the text form of a DXF drawing as the format defines it: a
// sequence of group-code/value pairs, each on its own line, with lines
// ended by CR LF, LF or CR. Only what the import needs is read: the names
// of the layer table, the LINE entities of the ENTITIES section, and what
// tells which lines are left out (paper space, blocks and their INSERTs).
// Text is UTF-8 from version 2007 on; earlier drawings are in the code page
// their header names, with \U+XXXX for the characters it lacks. A drawing in
// a code page that cannot be decoded is refused, naming the page.

// A drawing that does not hold what the import needs, or a value that is
// not what its group code calls for. The message names the line, or only
// the file when the fault is the file as a whole (empty, binary, without
// the section sought).
class DxfError : public plat::Error {
 public:
  DxfError(const QString& what, int line);
  explicit DxfError(const QString& message);
  int line() const { return line_; }  // 0 for the file as a whole

 private:
  int line_;
};

// The longest name the format allows for a layer or a block.
inline constexpr int kDxfNameLimit = 255;

struct DxfLine {
  QString layer;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // z is not read
};

// The lines of a drawing: those of model space, which the import takes, and
// those it leaves out: lines of paper space (a title block, a frame around a
// sheet), on every sheet, and lines inside block definitions, which the
// drawing shows once for each INSERT of the block.
class DxfDrawing {
 public:
  std::vector<DxfLine> lines;  // model space, in file order

  // The lines left out whose layer is one of `layers`: those of paper space,
  // and those the inserted blocks show, each insertion counted (a line of a
  // block on layer "0" shows on the layer of its INSERT). The counts stop
  // at the largest qint64.
  qint64 paperSpaceLinesOn(const QSet<QString>& layers) const;
  qint64 blockLinesOn(const QSet<QString>& layers) const;

 private:
  friend DxfDrawing readDxfLines(const QByteArray& text);
  struct Insert {
    QString block, layer;
    qint64 copies = 1;  // columns x rows
  };
  struct Block {
    QHash<QString, qint64> lines;  // lines by layer
    std::vector<Insert> inserts;
  };
  QHash<QString, qint64> paperSpace_;  // lines by layer
  std::vector<Insert> inserts_;        // the INSERTs of the ENTITIES section
  QHash<QString, Block> blocks_;       // the block definitions by name
};

// The whole file; InOutError when it cannot be read, is no regular file or
// is too large.
QByteArray readDxfFile(const QString& path);

// The layer names in the order of the layer table. DxfError when the
// drawing is empty or binary, is in a code page that cannot be decoded, has
// no layer table, ends inside it or names a layer by more than
// kDxfNameLimit characters.
QStringList readDxfLayerNames(const QByteArray& text);

// The LINE entities of the drawing. DxfError when the drawing is empty or
// binary, is in a code page that cannot be decoded, has no ENTITIES section,
// ends inside it, when a coordinate is not a number or a name is longer than
// kDxfNameLimit characters.
DxfDrawing readDxfLines(const QByteArray& text);

// A layer name as a group name: the data file ends its fields at ';', so
// each ';' becomes ','.
QString groupNameOfLayer(const QString& layer);

// Raises plat::Error naming the first of the chosen layers whose name the
// data file, written in code page 1252, cannot hold. Such a layer is refused
// rather than renamed: its group would be saved with '?' in its name.
void checkChosenLayerNames(const QStringList& chosenLayers);

struct DxfImportSummary {
  int bars = 0;
  int skipped = 0;           // lines whose two ends are equal
  qint64 paperSpace = 0;     // lines of paper space left out
  qint64 insertedBlock = 0;  // lines of inserted blocks left out
};

// Starts the node and bar tables of a new model from the model-space lines
// of the chosen layers: one new group per chosen layer (after the groups
// there are), a line of a chosen layer becomes a bar of section 1 in the
// group of the first layer of that name, and ends with exactly equal
// coordinates share a node, numbered in the order the lines first name
// them. A line whose ends are equal is skipped. Sizes the load tables and
// counts the bars of section 1. The summary counts the lines of the chosen
// layers that were skipped or left out.
DxfImportSummary importDxfLines(Model& model, const QStringList& chosenLayers,
                                const DxfDrawing& drawing);

// The note on the lines the import skipped or left out, for the main
// window's status bar; empty when there are none.
QString importNote(const DxfImportSummary& summary);

}  // namespace framelab

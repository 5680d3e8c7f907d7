#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/core/Errors.h"
#include "platform/core/TextFile.h"
#include "trusslab/core/TrussSolver.h"

namespace trusslab {

// One block of a qnr file as read so far: its count (once read), the line
// it stands on, and the cell texts of the rows read, each row already in the
// form the table shows.
struct QnrBlock {
  bool countRead = false;
  int count = 0;
  int line = 0;
  QVector<QStringList> rows;
};

struct QnrModel {
  QnrBlock bars;      // five cells a row
  QnrBlock nodes;     // five cells a row
  QnrBlock supports;  // node number and support code
};

// A file whose counts and rows disagree; the message names the line at
// fault and what is wrong there: a count that is wrong, a count line holding
// more numbers, a row short of values. Nothing of such a file is taken: read
// on, its rows would shift into the wrong tables, or be dropped, without a
// word.
class RowsDisagree : public plat::InOutError {
 public:
  using plat::InOutError::InOutError;
};

// Reads a qnr file: three blocks of a count and its rows, values separated by
// blanks or line ends (empty lines anywhere), the rest of a line after the
// last value of a count or row skipped, and nothing read after the last
// support row. Bar numbers, end nodes and supports are integers; E, A and
// the node values are reals, with a decimal point or the locale's separator.
// Any other token, a negative count or a file that ends too soon raises
// InOutError; `model` then holds what was read before the fault. A count
// beyond maxCount raises CountTooLarge as soon as it is read. Every count is
// the only number on its line, no row of bars or nodes takes a value from a
// line whose only number is its first, no row takes a value from a later
// line that holds a whole row by itself, and the first line after the last
// support row that is not empty does not begin with a node number and a
// code: a count that runs into the next block, stops short of its rows or
// leaves rows after them, and a line breaking these rules, raise
// RowsDisagree.
void readQnr(plat::TextFileReader file, QnrModel& model);
void readQnr(const QByteArray& bytes, QnrModel& model);

// The file (code page 1252, CR LF) for the tables and counts, and the
// support codes the table shows afterwards (upper case, or the digits of a
// code that is none of the sixteen forms). A support code that is neither a
// code nor an integer raises ConvertError.
struct QnrWritten {
  plat::TextFileWriter file;
  QStringList supportCodes;  // by support row 1..numapoio
};
QnrWritten writeQnr(const TrussTables& tables, const TrussCounts& counts);

}  // namespace trusslab

// trusslab's data file. Any input either reads or is refused with the
// platform's error; the tables of a file that reads must save, the support
// column must show after saving what it showed after reading, and what is
// saved must read back to the same table texts and save again to the same
// bytes. The input itself need not come back byte for byte: blanks, spelling
// of numbers and text after the last value of a line are not kept. Both
// decimal separators of the locale are tried.
#include <cstdint>

#include "platform/core/Numbers.h"
#include "tests/fuzz/Finding.h"
#include "trusslab/core/TrussFile.h"

namespace {

using fuzz::require;
using trusslab::QnrModel;

trusslab::TrussTables tablesOf(const QnrModel& m) {
  trusslab::TrussTables t;
  t.bars = m.bars.rows;
  t.nodes = m.nodes.rows;
  t.supports = m.supports.rows;
  return t;
}

trusslab::TrussCounts countsOf(const QnrModel& m) {
  return {m.bars.count, m.nodes.count, m.supports.count};
}

void expectSameBlock(const trusslab::QnrBlock& a, const trusslab::QnrBlock& b) {
  require(a.countRead == b.countRead && a.count == b.count, "a count changed on the round trip",
          a.count);
  require(a.rows.size() == b.rows.size(), "the rows of a block changed in number", a.rows.size());
  for (qsizetype r = 0; r < a.rows.size(); ++r)
    require(a.rows[r] == b.rows[r], "a row's texts changed on the round trip", r + 1);
}

void roundTrip(const QByteArray& input, QChar separator) {
  plat::setDecimalSeparator(separator);
  QnrModel read;
  try {
    trusslab::readQnr(input, read);
  } catch (const plat::Error&) {
    return;  // refused with a message: what a broken file should get
  }
  const trusslab::QnrWritten saved = fuzz::mustSucceed(
      "saving the tables read", [&] { return writeQnr(tablesOf(read), countsOf(read)); });
  require(saved.supportCodes.size() == read.supports.rows.size(),
          "saving shows another number of support codes");
  for (qsizetype r = 0; r < saved.supportCodes.size(); ++r)
    require(saved.supportCodes[r] == read.supports.rows[r].value(1),
            "saving changes the support code the table shows", r + 1);

  QnrModel back;
  fuzz::mustSucceed("reading back what was saved",
                    [&] { return trusslab::readQnr(saved.file.bytes(), back); });
  expectSameBlock(read.bars, back.bars);
  expectSameBlock(read.nodes, back.nodes);
  expectSameBlock(read.supports, back.supports);
  const trusslab::QnrWritten again = fuzz::mustSucceed(
      "saving the tables read back", [&] { return writeQnr(tablesOf(back), countsOf(back)); });
  require(again.file.bytes() == saved.file.bytes(), "saving what was read back gives other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::withBothSeparators(data, size, roundTrip);
}

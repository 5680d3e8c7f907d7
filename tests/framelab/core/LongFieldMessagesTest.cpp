// A message box lays out the whole of its text: an error that quoted a field
// of a megabyte froze the program for about ten seconds, ten megabytes for
// minutes. Every message that quotes a field from a file or a table quotes
// its first 40 characters and "...".
#include <gtest/gtest.h>

#include <functional>

#include "AnalysisTestModels.h"
#include "framelab/core/DxfReader.h"
#include "framelab/core/FrameFile.h"
#include "platform/core/Errors.h"

namespace framelab {
namespace {

// The message that `act` raises; empty when none.
QString messageOf(const std::function<void()>& act) {
  try {
    act();
  } catch (const plat::Error& e) {
    return e.message();
  }
  return {};
}

TEST(LongFieldMessages, quoteAShortPrefixOfTheField) {
  for (qsizetype size : {qsizetype(1) << 20, qsizetype(10) << 20}) {
    const QByteArray field(size, '7');
    const QString prefix = QString(40, QChar('7')) + QStringLiteral("...");
    QByteArray kvx = "Grid;x;y;\r\n1;" + field + "x;0;\r\n\r\n";
    QByteArray dxfNumber =
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n" + field + "x\n  0\nENDSEC\n";
    QByteArray dxfCode = "  0\nSECTION\n  2\nTABLES\n" + field + "x\nLAYER\n";
    Model named = testmodels::newModel();
    named.grupos[1].nome = QString::fromLatin1(field) + QStringLiteral(";");
    const struct {
      const char* what;
      std::function<void()> act;
    } cases[] = {
        {"a number in the data file", [&] { readKvx(kvx, '.'); }},
        {"a number in a drawing", [&] { readDxfLines(dxfNumber); }},
        {"a group code in a drawing", [&] { readDxfLayerNames(dxfCode); }},
        {"a name that cannot be saved", [&] { writeKvx(named, '.'); }},
    };
    for (const auto& c : cases) {
      const QString message = messageOf(c.act);
      EXPECT_TRUE(message.contains(prefix)) << c.what << ": " << message.left(200).toStdString();
      EXPECT_LT(message.size(), 200) << c.what;
    }
  }
}

}  // namespace
}  // namespace framelab

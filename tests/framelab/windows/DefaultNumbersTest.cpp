// The numbers the framelab windows show before the user types anything are
// written with the decimal separator the program reads numbers by. Under a
// decimal comma the bar window's read-out position showed "0.000", which
// "Calcular" then refused as no number.
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/GridDialog.h"
#include "framelab/windows/NodalLoadDialog.h"

namespace framelab {
namespace {

using DefaultNumbers = ProgramTest;

// A text as the program shows it under `separator`.
QString under(const char* text, QChar separator) {
  return QString::fromLatin1(text).replace(QLatin1Char('.'), separator);
}

TEST_F(DefaultNumbers, everyDefaultNumberShowsTheSeparatorItIsReadBy) {
  for (const QChar separator : {QChar(','), QChar('.')}) {
    SCOPED_TRACE(QString(separator).toStdString());
    plat::setDecimalSeparator(separator);
    start();  // the program as it starts under these settings
    FSobre->close();
    messages.clear();

    const struct {
      QLineEdit* box;
      const char* text;
    } defaults[] = {
        {FGrid->EditDx, "1.0"},    {FGrid->EditDy, "1.0"},    {FCargc->EditPx, "0.000"},
        {FCargc->EditPy, "0.000"}, {FCargc->EditMz, "0.000"}, {FCargd->EditQy, "0.000"},
        {FBar->EditX, "0.000"},
    };
    for (const auto& d : defaults) {
      SCOPED_TRACE(d.box->objectName().toStdString());
      const QString shown = d.box->text();
      EXPECT_EQ(shown, under(d.text, separator));
      double v = -1;  // read back as it stands
      EXPECT_TRUE(plat::TryStrToFloat(shown, v, separator));
      EXPECT_EQ(v, QString::fromLatin1(d.text).toDouble());
    }

    // The read-out at the position the page starts with: the moment at the
    // start of a beam fixed at both ends, 4 long, under a load of 10.
    testmodels::Frame f(2.1e10, 0.00108, 1.051e-06);
    f.node(0, 0, 3);
    f.node(4, 0, 3);
    f.bar(1, 2);
    f.barLoad(1, 1, -10);
    openModel(f.m);
    analyse();
    FBase->setRadioGroupVisIndex(3);
    FBar->ShowBar(1);
    EXPECT_EQ(FBar->EditX->text(), under("0.000", separator));
    FBar->EditEsfX->clear();
    plat::clickButton(FBar->BitBtnCalc);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(FBar->EditEsfX->text(), under("-13.333", separator));
    FBar->close();
  }
}

}  // namespace
}  // namespace framelab

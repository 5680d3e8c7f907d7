// Guards the program's start: the title, the five windows and their names,
// the working window visible from the start under the stay-on-top start-up
// picture, and the start-up timer, whose third tick alone brings the working
// window forward and takes the picture away.
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include "WindowFixture.h"
#include "trusslab/windows/AboutBox.h"
#include "trusslab/windows/DrawingWindow.h"
#include "trusslab/windows/HistoryWindow.h"
#include "trusslab/windows/SplashWindow.h"

using namespace trusslab;
using namespace trusslab::testing;

using ProgramStart = WindowTest;

TEST_F(ProgramStart, CreatesTheFiveWindowsAndShowsTheStartUpPictureOverTheWorkingWindow) {
  EXPECT_EQ(plat::appTitle(), QStringLiteral("Quenara Software"));
  EXPECT_EQ(frmApresentacao->objectName(), QStringLiteral("frmApresentacao"));
  EXPECT_EQ(frmcalcula->objectName(), QStringLiteral("frmcalcula"));
  EXPECT_EQ(frmdesenho->objectName(), QStringLiteral("frmdesenho"));
  EXPECT_EQ(frmh->objectName(), QStringLiteral("frmh"));
  EXPECT_EQ(frmSobre->objectName(), QStringLiteral("frmSobre"));
  EXPECT_TRUE(frmApresentacao->isVisible());
  EXPECT_TRUE(frmApresentacao->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(frmApresentacao->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(frmApresentacao->size(), QSize(405, 205));
  EXPECT_TRUE(frmcalcula->isVisible());
  EXPECT_FALSE(frmdesenho->isVisible());
  EXPECT_FALSE(frmh->isVisible());
  EXPECT_FALSE(frmSobre->isVisible());
}

TEST_F(ProgramStart, TheStartUpTimerTicksEverySecondAndTheThirdTickEndsThePicture) {
  QTimer* tempo = frmApresentacao->findChild<QTimer*>("tempo");
  ASSERT_NE(tempo, nullptr);
  EXPECT_EQ(tempo->interval(), 1000);
  EXPECT_TRUE(tempo->isActive());
  for (int tick = 1; tick <= 5; ++tick) {
    QMetaObject::invokeMethod(tempo, "timeout");  // one tick, without waiting a second
    EXPECT_EQ(frmApresentacao->Tag, tick);
    EXPECT_EQ(frmApresentacao->isVisible(), tick < 3) << tick;
    EXPECT_TRUE(frmcalcula->isVisible());
  }
  EXPECT_TRUE(tempo->isActive());
}

TEST_F(ProgramStart, ThePicturesAreTheProgramsOwnJpegs) {
  auto* picture = frmApresentacao->findChild<QLabel*>("imgApresentacao");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixmap().size(), QSize(400, 200));
  auto* logo = frmcalcula->findChild<QLabel*>("imLogo");
  EXPECT_FALSE(logo->pixmap().isNull());
  EXPECT_FALSE(frmSobre->findChild<QLabel*>("Image1")->pixmap().isNull());
}

TEST_F(ProgramStart, TheAboutBoxOpensWithoutBlockingAndItsOkHidesIt) {
  plat::clickAction(w().Sobre1);
  EXPECT_TRUE(frmSobre->isVisible());
  EXPECT_FALSE(frmSobre->isModal());
  EXPECT_EQ(frmSobre->windowTitle(), QStringLiteral("Sobre Quenara Software"));
  EXPECT_EQ(frmSobre->lbSobre->text(), QStringLiteral("QUENARA"));
  plat::clickButton(frmSobre->btOk);
  EXPECT_FALSE(frmSobre->isVisible());
}

// The about box's title lines have their intended sizes (before, 30, 11 and
// 9 pixels stood for 37, 13 and 11), and every line shows whole in its label.
TEST_F(ProgramStart, TheAboutBoxTitlesHaveTheirSizesAndEveryLineShowsWhole) {
  const struct {
    QLabel* label;
    int pixels;
    bool bold;
  } lines[] = {{frmSobre->lbSobre, 37, true}, {frmSobre->Label1, 13, true},
               {frmSobre->Label2, 11, false}, {frmSobre->Label3, 11, false},
               {frmSobre->Label4, 11, false}, {frmSobre->Label5, 11, false},
               {frmSobre->Label6, 11, false}};
  for (const auto& l : lines) {
    SCOPED_TRACE(l.label->objectName().toStdString());
    EXPECT_EQ(l.label->font().pixelSize(), l.pixels);
    EXPECT_EQ(l.label->font().bold(), l.bold);
    const QFontMetrics fm(l.label->font());
    EXPECT_LE(fm.horizontalAdvance(l.label->text()), l.label->width());
    EXPECT_LE(fm.height(), l.label->height());
    EXPECT_TRUE(frmSobre->rect().contains(l.label->geometry()));
  }
  // The title lines do not run into each other.
  EXPECT_LE(frmSobre->lbSobre->geometry().bottom(), frmSobre->Label1->geometry().top());
}

// The pictures of the tool buttons. Guards against a picture missing from
// the program's resources or unreadable for want of Qt's SVG icon engine at
// run time, against one that differs by a pixel from the look the buttons
// have always had at their icon size (the reference pictures were taken from
// the buttons before their pictures became SVG files), and against a
// disabled button that keeps its colours.
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "ProgramFixture.h"

namespace framelab {
namespace {

using ToolbarPicturesTest = ProgramTest;

std::vector<QToolButton*> toolButtons() {
  return {FBase->SpeedButtonSel1,   FBase->SpeedButtonBar,     FBase->SpeedButtonSeqBar,
          FBase->SpeedButtonSelRet, FBase->SpeedButtonSelGrup, FBase->SpeedButtonSelTot,
          FBase->SpeedButtonDsel,   FBase->SpeedButtonZoom,    FBase->SpeedButtonPan,
          FBase->SpeedButtonZmais,  FBase->SpeedButtonZmenos,  FBase->SpeedButtonEnqATrab,
          FBase->SpeedButtonPropr,  FBase->SpeedButtonExcl};
}

// The picture a button shows in a mode, in device pixels at its icon size
// on a screen of one device pixel per pixel, as the references were taken.
QImage picture(const QToolButton* b, QIcon::Mode mode) {
  return b->icon()
      .pixmap(b->iconSize(), 1.0, mode)
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

QImage reference(const QToolButton* b) {
  return QImage(QStringLiteral(FRAMELAB_FIXTURES "/toolbar/%1.png").arg(b->objectName()))
      .convertToFormat(QImage::Format_ARGB32);
}

// The pixels where two pictures of one size differ, as "x,y" for the report.
QStringList differences(const QImage& a, const QImage& b) {
  QStringList at;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) at << QStringLiteral("%1,%2").arg(x).arg(y);
  return at;
}

TEST_F(ToolbarPicturesTest, everyEnabledButtonShowsItsPicturePixelForPixel) {
  for (QToolButton* b : toolButtons()) {
    SCOPED_TRACE(b->objectName().toStdString());
    ASSERT_EQ(b->iconSize(), QSize(16, 16));
    const QImage want = reference(b);
    ASSERT_EQ(want.size(), QSize(16, 16));
    const QImage got = picture(b, QIcon::Normal);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(differences(got, want).join(' ').toStdString(), "");
  }
}

// The greyed look is Qt's own: the same shape as the enabled picture, its
// blue and red inks gone.
TEST_F(ToolbarPicturesTest, aDisabledButtonShowsItsPictureGreyed) {
  for (QToolButton* b : toolButtons()) {
    SCOPED_TRACE(b->objectName().toStdString());
    const QImage enabled = picture(b, QIcon::Normal);
    const QImage greyed = picture(b, QIcon::Disabled);
    ASSERT_EQ(greyed.size(), enabled.size());
    EXPECT_NE(greyed, enabled);
    for (int y = 0; y < greyed.height(); ++y)
      for (int x = 0; x < greyed.width(); ++x) {
        const QRgb g = greyed.pixel(x, y);
        ASSERT_EQ(qAlpha(g) != 0, qAlpha(enabled.pixel(x, y)) != 0) << x << "," << y;
        if (qAlpha(g) == 0) continue;
        const int spread =
            std::max({qRed(g), qGreen(g), qBlue(g)}) - std::min({qRed(g), qGreen(g), qBlue(g)});
        ASSERT_LE(spread, 16) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace framelab

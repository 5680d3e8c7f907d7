#include <gtest/gtest.h>

#include <QFile>

#include "platform/canvas/Jpeg.h"
#include "platform/core/Errors.h"

TEST(Jpeg, DecodesAnEmbeddedPicture) {
  const QImage image = plat::loadJpeg(":/test/sample.jpg");
  ASSERT_EQ(image.size(), QSize(40, 30));
  const QColor red = image.pixelColor(5, 5), blue = image.pixelColor(35, 25);
  EXPECT_GT(red.red(), 150);
  EXPECT_LT(red.blue(), 80);
  EXPECT_GT(blue.blue(), 150);
  EXPECT_LT(blue.red(), 80);
  EXPECT_GT(image.pixelColor(35, 5).lightness(), 230);
}

TEST(Jpeg, BrokenPicturesAreReportedNotFatal) {
  QFile f(":/test/sample.jpg");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  EXPECT_THROW(plat::decodeJpeg(QByteArray()), plat::ImageError);
  EXPECT_THROW(plat::decodeJpeg(QByteArray("not a picture at all")), plat::ImageError);
  EXPECT_THROW(plat::decodeJpeg(good.left(20)), plat::ImageError);
  EXPECT_THROW(plat::loadJpeg(":/test/missing.jpg"), plat::InOutError);
  try {
    plat::decodeJpeg(QByteArray("xx"));
  } catch (const plat::ImageError& e) {
    EXPECT_TRUE(e.message().startsWith("JPEG error: "));
  }
}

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

// A picture's size stands in its frame header: a few patched bytes made a
// small picture ask for gigabytes, allocated and filled before anything was
// refused. Such a header is refused as soon as it is read; pictures within
// the bounds still decode, whatever their data holds.
TEST(Jpeg, AHeaderAskingForMoreThanTheProgramsShowIsRefusedBeforeDecoding) {
  QFile f(":/test/sample.jpg");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  const qsizetype sof = good.indexOf("\xFF\xC0");
  ASSERT_GT(sof, 0);
  // The frame header: marker, length, precision, then height and width.
  auto withSize = [&](int width, int height) {
    QByteArray bytes = good;
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
  };
  ASSERT_EQ(withSize(40, 30), good);

  const struct {
    int width, height;
  } refused[] = {{65500, 65500}, {20000, 20000}, {2049, 1}, {1, 2049}, {2048, 1025}, {1449, 1449}};
  for (const auto& c : refused) {
    try {
      plat::decodeJpeg(withSize(c.width, c.height));
      ADD_FAILURE() << c.width << " x " << c.height << " was decoded";
    } catch (const plat::ImageError& e) {
      EXPECT_EQ(e.message().toStdString(),
                QStringLiteral("JPEG error: picture of %1 x %2 pixels is larger than 2048 x 1024")
                    .arg(c.width)
                    .arg(c.height)
                    .toStdString());
    }
  }

  const struct {
    int width, height;
  } accepted[] = {{400, 200}, {2048, 1024}, {1024, 2048}, {1, 2048}};
  for (const auto& c : accepted)
    EXPECT_EQ(plat::decodeJpeg(withSize(c.width, c.height)).size(), QSize(c.width, c.height))
        << c.width << " x " << c.height;
}

// The screen picture's enhanced metafile read back record by record: a
// reader that trusts the header's sizes and counts, the bitmap's header or
// the text record's offsets would draw nothing, a shifted picture or a
// picture upside down. Guards against rows written top-down, against rows
// not padded to four bytes (odd widths), against counts left at zero and
// against a caption that is not where the text record points.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "FailingDisk.h"
#include "framelab/core/EnhancedMetafile.h"
#include "platform/core/Errors.h"

namespace framelab {
namespace {

uint32_t u32(const QByteArray& d, qsizetype at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(d[at + i]);
  return v;
}
int32_t i32(const QByteArray& d, qsizetype at) {
  return static_cast<int32_t>(u32(d, at));
}
QString utf16(const QByteArray& d, qsizetype at, int chars) {
  QString s;
  for (int i = 0; i < chars; ++i)
    s += QChar(static_cast<char16_t>(static_cast<uint8_t>(d[at + 2 * i]) |
                                     (static_cast<uint8_t>(d[at + 2 * i + 1]) << 8)));
  return s;
}

struct Record {
  uint32_t type;
  qsizetype at;
  uint32_t size;
};

std::vector<Record> recordsOf(const QByteArray& d) {
  std::vector<Record> out;
  qsizetype at = 0;
  while (at + 8 <= d.size()) {
    const uint32_t size = u32(d, at + 4);
    EXPECT_EQ(size % 4, 0u);
    EXPECT_GE(size, 8u);
    if (size < 8) break;
    out.push_back({u32(d, at), at, size});
    at += size;
  }
  EXPECT_EQ(at, d.size());
  return out;
}

// A picture whose corners can be told apart: red top-left, green top-right,
// blue bottom-left, the rest white.
MetafilePicture cornerPicture(int w, int h) {
  MetafilePicture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, 0xFFFFFFFF);
  p.pixels[0] = 0xFFFF0000;
  p.pixels[static_cast<size_t>(w) - 1] = 0xFF00FF00;
  p.pixels[static_cast<size_t>(h - 1) * w] = 0xFF0000FF;
  p.caption = QStringLiteral("Kavrune 1.0 - Sem Título");
  p.creator = QStringLiteral("Kavrune");
  p.title = QStringLiteral("Tela");
  return p;
}

TEST(EnhancedMetafile, theRecordsReadBackWithTheirSizesCountsAndContents) {
  for (const int width : {500, 7, 1}) {  // rows of 1500, 21 (padded) and 3 (padded) bytes
    SCOPED_TRACE(width);
    const int height = 3;
    const QByteArray d = enhancedMetafile(cornerPicture(width, height));
    const std::vector<Record> recs = recordsOf(d);
    ASSERT_EQ(recs.size(), 11u);
    const uint32_t expected[] = {EMR_HEADER,       EMR_STRETCHDIBITS, EMR_EXTCREATEFONTINDIRECTW,
                                 EMR_SELECTOBJECT, EMR_SETTEXTCOLOR,  EMR_SETBKCOLOR,
                                 EMR_SETBKMODE,    EMR_SETTEXTALIGN,  EMR_EXTTEXTOUTW,
                                 EMR_DELETEOBJECT};
    for (size_t k = 0; k + 1 < recs.size(); ++k) EXPECT_EQ(recs[k].type, expected[k]) << k;

    // Header.
    EXPECT_EQ(i32(d, 8), 0);
    EXPECT_EQ(i32(d, 16), width - 1);  // bounds
    EXPECT_EQ(i32(d, 20), height - 1);
    EXPECT_EQ(u32(d, 40), 0x464D4520u);
    EXPECT_EQ(u32(d, 44), 0x10000u);
    EXPECT_EQ(u32(d, 48), static_cast<uint32_t>(d.size()));
    EXPECT_EQ(u32(d, 52), 11u);  // records, the end record included
    EXPECT_EQ(u32(d, 56) & 0xFFFF, 2u);
    const uint32_t nDesc = u32(d, 60), offDesc = u32(d, 64);
    EXPECT_EQ(offDesc, 108u);
    EXPECT_EQ(utf16(d, offDesc, static_cast<int>(nDesc)),
              QStringLiteral("Kavrune") + QChar(0) + QStringLiteral("Tela") + QChar(0) + QChar(0));
    // The frame is the picture's size in 0.01 mm at 96 pixels per inch.
    EXPECT_NEAR(i32(d, 32), width * 2540.0 / 96 - 1, 1);
    EXPECT_NEAR(i32(d, 36), height * 2540.0 / 96 - 1, 1);

    // Bitmap: one record with the whole picture, bottom row first.
    const qsizetype b = recs[1].at;
    EXPECT_EQ(i32(d, b + 40), width);  // source size
    EXPECT_EQ(i32(d, b + 44), height);
    EXPECT_EQ(i32(d, b + 72), width);  // destination size
    EXPECT_EQ(i32(d, b + 76), height);
    const qsizetype bmi = b + u32(d, b + 48), bits = b + u32(d, b + 56);
    EXPECT_EQ(u32(d, bmi), 40u);
    EXPECT_EQ(i32(d, bmi + 4), width);
    EXPECT_EQ(i32(d, bmi + 8), height);
    EXPECT_EQ(u32(d, bmi + 12) >> 16, 24u);
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    EXPECT_EQ(u32(d, b + 60), static_cast<uint32_t>(rowBytes * height));
    EXPECT_LE(bits + rowBytes * height, recs[1].at + recs[1].size);
    auto pixel = [&](int x, int rowFromBottom) {
      const qsizetype at = bits + static_cast<qsizetype>(rowFromBottom) * rowBytes + 3 * x;
      return QByteArray(d.constData() + at, 3).toHex();  // blue, green, red
    };
    EXPECT_EQ(pixel(0, height - 1), QByteArray(width == 1 ? "00ff00" : "0000ff"));  // top-left
    EXPECT_EQ(pixel(0, 0), QByteArray("ff0000"));                                   // bottom-left

    // Caption: black on opaque white at the top-left corner.
    EXPECT_EQ(u32(d, recs[4].at + 8), 0u);
    EXPECT_EQ(u32(d, recs[5].at + 8), 0xFFFFFFu);
    EXPECT_EQ(u32(d, recs[6].at + 8), 2u);
    const qsizetype t = recs[8].at;
    EXPECT_EQ(i32(d, t + 36), 0);  // reference point
    EXPECT_EQ(i32(d, t + 40), 0);
    const int chars = static_cast<int>(u32(d, t + 44));
    EXPECT_EQ(utf16(d, t + u32(d, t + 48), chars), QStringLiteral("Kavrune 1.0 - Sem Título"));
    EXPECT_LE(u32(d, t + 72) + 4u * chars, recs[8].size);  // advances inside the record
    const QString face = utf16(d, recs[2].at + 12 + 28, 5);
    EXPECT_EQ(face, QStringLiteral("Arial"));

    // End record: its size repeated last.
    const qsizetype e = d.size() - 20;
    EXPECT_EQ(u32(d, e), static_cast<uint32_t>(EMR_EOF));
    EXPECT_EQ(u32(d, e + 16), 20u);
  }
}

// A reader scales the picture by the header's device size in pixels against
// its size in whole millimetres, and sizes its page by the frame. When the
// millimetres were cut (285 for a height of 285.75 mm) the rows came out
// 0.3 % short, and a one-pixel line spread over two rows of mixed colour.
TEST(EnhancedMetafile, theHeaderMapsOnePicturePixelToOneDevicePixel) {
  const QByteArray d = enhancedMetafile(cornerPicture(4, 4));
  const int devicePixels[2] = {i32(d, 72), i32(d, 76)};
  const int deviceMm[2] = {i32(d, 80), i32(d, 84)};
  const int deviceMicrometres[2] = {i32(d, 100), i32(d, 104)};
  for (int axis = 0; axis < 2; ++axis) {
    SCOPED_TRACE(axis);
    EXPECT_GT(devicePixels[axis], 0);
    // 96 pixels per inch in the whole millimetres, and in the micrometres.
    EXPECT_EQ(deviceMm[axis] * 960, devicePixels[axis] * 254);
    EXPECT_EQ(deviceMicrometres[axis], deviceMm[axis] * 1000);
  }

  struct Size {
    int width, height;
  };
  // Sizes whose frame is whole in 0.01 mm, and sizes that are not.
  for (const Size size : {Size{24, 48}, Size{1000, 720}, Size{801, 599}, Size{1, 1}}) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    const QByteArray h = enhancedMetafile(cornerPicture(size.width, size.height));
    // Bounds: the picture's pixels, both corners included.
    EXPECT_EQ(i32(h, 8), 0);
    EXPECT_EQ(i32(h, 12), 0);
    EXPECT_EQ(i32(h, 16), size.width - 1);
    EXPECT_EQ(i32(h, 20), size.height - 1);
    // Frame: the same pixels at the device's size per pixel, within the
    // half hundredth of a millimetre the field can hold.
    EXPECT_EQ(i32(h, 24), 0);
    EXPECT_EQ(i32(h, 28), 0);
    const double hundredthsPerPixel[2] = {deviceMm[0] * 100.0 / devicePixels[0],
                                          deviceMm[1] * 100.0 / devicePixels[1]};
    EXPECT_NEAR(i32(h, 32) + 1, size.width * hundredthsPerPixel[0], 0.5);
    EXPECT_NEAR(i32(h, 36) + 1, size.height * hundredthsPerPixel[1], 0.5);
  }
}

TEST(EnhancedMetafile, aPictureWithoutPixelsIsRefusedAndAnUnwritablePathIsAnInputOutputError) {
  MetafilePicture empty;
  EXPECT_THROW(enhancedMetafile(empty), std::invalid_argument);
  QTemporaryDir dir;
  EXPECT_THROW(writeEnhancedMetafile(dir.filePath(QStringLiteral("no/such/dir/tela.emf")),
                                     cornerPicture(4, 4)),
               plat::InOutError);
  const QString ok = dir.filePath(QStringLiteral("tela.emf"));
  writeEnhancedMetafile(ok, cornerPicture(4, 4));
  EXPECT_TRUE(QFile::exists(ok));
}

// Before, a small picture saved onto a disk without room replaced the old
// file with an empty one: the bytes were refused only when the buffer was
// flushed, after the writer had looked.
TEST(EnhancedMetafile, aSaveTheDiskRefusesKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tela.emf"));
  writeEnhancedMetafile(path, cornerPicture(4, 4));
  const QByteArray old = enhancedMetafile(cornerPicture(4, 4));
  structlab::testing::expectSaveRefusedKeepingTheOldFile(path, old, [&] {
    const structlab::testing::WriteLimit limit(16);
    writeEnhancedMetafile(path, cornerPicture(5, 3));
  });
}

}  // namespace
}  // namespace framelab

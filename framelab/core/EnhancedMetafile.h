#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace framelab {

// An enhanced metafile of one picture and one line of text at its top-left
// corner, written record by record: the header, the picture as one
// stretch-DIB record (24-bit rows, bottom-up), a font, the text colours and
// the text, the end record. Little-endian, every record 4-byte aligned.

struct MetafilePicture {
  int width = 0, height = 0;
  // Rows from the top, each pixel 0xAARRGGBB (the alpha is not kept).
  std::vector<uint32_t> pixels;
  QString caption;            // black on white at (0, 0)
  std::vector<int> advances;  // pixels from each caption character to the next
  QString fontName = QStringLiteral("Arial");
  int fontHeight = 11;     // character height in pixels
  QString creator, title;  // the description of the metafile
};

// Record types written here.
enum MetafileRecord : uint32_t {
  EMR_HEADER = 1,
  EMR_EOF = 14,
  EMR_SETBKMODE = 18,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_SELECTOBJECT = 37,
  EMR_DELETEOBJECT = 40,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
};

// The reference device: a screen of 96 pixels per inch. Readers scale the
// picture by its size in whole millimetres, so both sides are chosen whole
// in millimetres too (480 pixels are 127 mm); a 1080-pixel height is 285.75
// mm, and any whole number given for it stretched every row.
inline constexpr int kMetafileDeviceWidth = 1920, kMetafileDeviceHeight = 1440;

QByteArray enhancedMetafile(const MetafilePicture& picture);

// Writes it to a file; InOutError when the file cannot be written.
void writeEnhancedMetafile(const QString& path, const MetafilePicture& picture);

}  // namespace framelab

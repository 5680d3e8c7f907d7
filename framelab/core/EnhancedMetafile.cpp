#include "framelab/core/EnhancedMetafile.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/core/Errors.h"
#include "platform/core/TextFile.h"

namespace framelab {

namespace {

// Little-endian writer of one record at a time.
class Records {
 public:
  QByteArray data;
  int count = 0;

  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) data.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void u16(uint16_t v) {
    data.append(static_cast<char>(v & 0xFF));
    data.append(static_cast<char>(v >> 8));
  }
  void u8(uint8_t v) { data.append(static_cast<char>(v)); }
  void f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
  }
  void rect(int32_t l, int32_t t, int32_t r, int32_t b) {
    i32(l);
    i32(t);
    i32(r);
    i32(b);
  }
  // UTF-16 text, then zeros up to the next multiple of 4 bytes.
  void utf16(const QString& s) {
    for (QChar c : s) u16(c.unicode());
    pad();
  }
  void pad() {
    while (data.size() % 4) data.append('\0');
  }

  // Starts a record: its type and a size to be filled in by end().
  void begin(uint32_t type) {
    start_ = data.size();
    u32(type);
    u32(0);
  }
  void end() {
    pad();
    putU32At(start_ + 4, static_cast<uint32_t>(data.size() - start_));
    ++count;
  }
  void putU32At(qsizetype at, uint32_t v) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }

 private:
  qsizetype start_ = 0;
};

// `pixels` of the reference device (96 pixels per inch) in micrometres,
// 0.01 mm and millimetres, each rounded to the nearest.
int32_t micrometres(int pixels) {
  return static_cast<int32_t>(std::lround(pixels * 25400.0 / 96.0));
}
int32_t hundredthsOfMm(int pixels) {
  return static_cast<int32_t>(std::lround(pixels * 2540.0 / 96.0));
}
int32_t millimetres(int pixels) {
  return static_cast<int32_t>(std::lround(pixels * 25.4 / 96.0));
}

static_assert(kMetafileDeviceWidth % 480 == 0 && kMetafileDeviceHeight % 480 == 0,
              "the reference device must be whole in millimetres");

constexpr uint32_t kHeaderSize = 108;  // with the pixel-format and micrometre extensions

}  // namespace

QByteArray enhancedMetafile(const MetafilePicture& p) {
  if (p.width <= 0 || p.height <= 0 ||
      p.pixels.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height))
    throw std::invalid_argument("metafile picture without its pixels");
  Records r;

  // ---- header
  const QString description = p.creator + QChar(0) + p.title + QChar(0) + QChar(0);
  r.begin(EMR_HEADER);
  r.rect(0, 0, p.width - 1, p.height - 1);                                  // bounds, pixels
  r.rect(0, 0, hundredthsOfMm(p.width) - 1, hundredthsOfMm(p.height) - 1);  // frame, 0.01 mm
  r.u32(0x464D4520);                                                        // " EMF"
  r.u32(0x10000);
  const qsizetype bytesAt = r.data.size();
  r.u32(0);  // total bytes, filled in at the end
  r.u32(0);  // records, likewise
  r.u16(2);  // handles: the reserved one and the font
  r.u16(0);
  r.u32(static_cast<uint32_t>(description.size()));
  r.u32(kHeaderSize);
  r.u32(0);  // no palette
  r.i32(kMetafileDeviceWidth);
  r.i32(kMetafileDeviceHeight);
  r.i32(millimetres(kMetafileDeviceWidth));
  r.i32(millimetres(kMetafileDeviceHeight));
  r.u32(0);  // no pixel format
  r.u32(0);
  r.u32(0);  // no OpenGL
  r.i32(micrometres(kMetafileDeviceWidth));
  r.i32(micrometres(kMetafileDeviceHeight));
  r.utf16(description);
  r.end();

  // ---- the picture, one record
  const int rowBytes = (p.width * 3 + 3) / 4 * 4;
  const uint32_t bitsSize = static_cast<uint32_t>(rowBytes) * static_cast<uint32_t>(p.height);
  r.begin(EMR_STRETCHDIBITS);
  r.rect(0, 0, p.width - 1, p.height - 1);
  r.i32(0);  // destination
  r.i32(0);
  r.i32(0);  // source
  r.i32(0);
  r.i32(p.width);
  r.i32(p.height);
  r.u32(80);  // the bitmap header right after this record's fields
  r.u32(40);
  r.u32(120);  // the rows after it
  r.u32(bitsSize);
  r.u32(0);           // colours given as RGB
  r.u32(0x00CC0020);  // copy the source
  r.i32(p.width);
  r.i32(p.height);
  r.u32(40);  // BITMAPINFOHEADER
  r.i32(p.width);
  r.i32(p.height);  // positive: the bottom row first
  r.u16(1);
  r.u16(24);
  r.u32(0);  // no compression
  r.u32(bitsSize);
  r.i32(3780);  // 96 pixels per inch, in pixels per metre
  r.i32(3780);
  r.u32(0);
  r.u32(0);
  r.data.reserve(r.data.size() + bitsSize + 256);
  for (int y = p.height - 1; y >= 0; --y) {
    const uint32_t* row = p.pixels.data() + static_cast<size_t>(y) * p.width;
    for (int x = 0; x < p.width; ++x) {
      r.u8(row[x] & 0xFF);          // blue
      r.u8((row[x] >> 8) & 0xFF);   // green
      r.u8((row[x] >> 16) & 0xFF);  // red
    }
    for (int k = p.width * 3; k < rowBytes; ++k) r.u8(0);
  }
  r.end();

  // ---- the caption: a font, black on an opaque white ground, top-left
  r.begin(EMR_EXTCREATEFONTINDIRECTW);
  r.u32(1);              // object 1
  r.i32(-p.fontHeight);  // negative: the character height, without the leading
  r.i32(0);              // width: from the height
  r.i32(0);              // escapement
  r.i32(0);              // orientation
  r.i32(400);            // normal weight
  r.u8(0);               // not italic
  r.u8(0);               // not underlined
  r.u8(0);               // not struck out
  r.u8(1);               // default character set
  r.u8(0);               // default precision
  r.u8(0);               // default clipping
  r.u8(0);               // default quality
  r.u8(0);               // default pitch and family
  for (int i = 0; i < 32; ++i) r.u16(i < p.fontName.size() && i < 31 ? p.fontName[i].unicode() : 0);
  r.end();
  r.begin(EMR_SELECTOBJECT);
  r.u32(1);
  r.end();
  r.begin(EMR_SETTEXTCOLOR);
  r.u32(0x000000);  // black
  r.end();
  r.begin(EMR_SETBKCOLOR);
  r.u32(0xFFFFFF);  // white
  r.end();
  r.begin(EMR_SETBKMODE);
  r.u32(2);  // opaque
  r.end();
  r.begin(EMR_SETTEXTALIGN);
  r.u32(0);  // reference point at the top-left corner of the text
  r.end();

  const int n = static_cast<int>(p.caption.size());
  int textWidth = 0;
  std::vector<int> advances(static_cast<size_t>(n), p.fontHeight * 6 / 11);
  for (int i = 0; i < n && i < static_cast<int>(p.advances.size()); ++i)
    advances[static_cast<size_t>(i)] = p.advances[static_cast<size_t>(i)];
  for (int a : advances) textWidth += a;
  const uint32_t stringAt = 76;
  const uint32_t dxAt = stringAt + static_cast<uint32_t>((n * 2 + 3) / 4 * 4);
  r.begin(EMR_EXTTEXTOUTW);
  r.rect(0, 0, textWidth - 1, p.fontHeight + 2);  // bounds
  r.u32(1);                                       // compatible graphics mode
  r.f32(0);                                       // scales unused in that mode
  r.f32(0);
  r.i32(0);  // reference point
  r.i32(0);
  r.u32(static_cast<uint32_t>(n));
  r.u32(stringAt);
  r.u32(0);  // no options
  r.rect(0, 0, -1, -1);
  r.u32(dxAt);
  r.utf16(p.caption);
  for (int a : advances) r.i32(a);
  r.end();

  r.begin(EMR_DELETEOBJECT);
  r.u32(1);
  r.end();

  r.begin(EMR_EOF);
  r.u32(0);   // no palette entries
  r.u32(16);  // where they would start
  r.u32(20);  // this record's size, repeated last
  r.end();

  r.putU32At(bytesAt, static_cast<uint32_t>(r.data.size()));
  r.putU32At(bytesAt + 4, static_cast<uint32_t>(r.count));
  return r.data;
}

void writeEnhancedMetafile(const QString& path, const MetafilePicture& picture) {
  const QByteArray bytes = enhancedMetafile(picture);
  try {
    plat::saveInOnePiece(path, bytes);
  } catch (const plat::InOutError&) {
    throw plat::InOutError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
  }
}

}  // namespace framelab

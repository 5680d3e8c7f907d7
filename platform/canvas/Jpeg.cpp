#include "platform/canvas/Jpeg.h"

#include <QFile>
#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include "platform/core/Errors.h"

extern "C" {
#include <jpeglib.h>
}

namespace plat {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr) {
  // Warnings of a damaged but readable picture are not worth a box.
}

// Owns nothing with a destructor between setjmp and any longjmp from libjpeg:
// the image it fills belongs to the caller's frame.
bool decodeInto(const unsigned char* data, unsigned long size, QImage* out, char* message) {
  jpeg_decompress_struct info;
  ErrorManager err;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = onError;
  err.base.output_message = onMessage;
  err.message[0] = '\0';
  if (setjmp(err.jump)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  // The header alone can ask for gigabytes; refuse before any of it is
  // allocated.
  if (info.image_width > kMaxJpegSide || info.image_height > kMaxJpegSide ||
      std::uint64_t{info.image_width} * info.image_height > kMaxJpegPixels) {
    std::snprintf(message, JMSG_LENGTH_MAX, "picture of %u x %u pixels is larger than %d x %d",
                  static_cast<unsigned>(info.image_width), static_cast<unsigned>(info.image_height),
                  kMaxJpegSide, kMaxJpegPixels / kMaxJpegSide);
    jpeg_destroy_decompress(&info);
    return false;
  }
  // A progressive picture is decoded to its final quality in one pass.
  if (jpeg_has_multiple_scans(&info)) info.buffered_image = FALSE;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                QImage::Format_RGB888);
  if (out->isNull()) {
    std::snprintf(message, JMSG_LENGTH_MAX, "picture too large");
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

QImage decodeJpeg(const QByteArray& data) {
  if (data.isEmpty()) throw ImageError(QStringLiteral("JPEG error: empty picture"));
  QImage image;
  char message[JMSG_LENGTH_MAX] = {};
  if (!decodeInto(reinterpret_cast<const unsigned char*>(data.constData()),
                  static_cast<unsigned long>(data.size()), &image, message))
    throw ImageError(QStringLiteral("JPEG error: %1").arg(QString::fromLocal8Bit(message)));
  return image;
}

QImage loadJpeg(const QString& resourcePath) {
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly))
    throw InOutError(QStringLiteral("Cannot open picture \"%1\"").arg(resourcePath));
  return decodeJpeg(file.readAll());
}

}  // namespace plat

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plat {

// The largest picture decoded. The programs show only their own small
// pictures in their windows (the largest 400 x 200), while a header of a few
// bytes can declare 65535 x 65535 pixels, gigabytes to decode: anything past
// 2048 pixels a side or 2048 x 1024 in all is refused before decoding.
inline constexpr int kMaxJpegSide = 2048;
inline constexpr int kMaxJpegPixels = 2048 * 1024;

// Decodes a JPEG picture with libjpeg; a broken picture, or one larger than
// the bounds above, raises ImageError with libjpeg's own message instead of
// ending the process.
QImage decodeJpeg(const QByteArray& data);

// A JPEG picture embedded as a Qt resource (":/pictures/logo.jpg").
QImage loadJpeg(const QString& resourcePath);

}  // namespace plat

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plat {

// Decodes a JPEG picture with libjpeg; a broken picture raises ImageError
// with libjpeg's own message instead of ending the process.
QImage decodeJpeg(const QByteArray& data);

// A JPEG picture embedded as a Qt resource (":/pictures/logo.jpg").
QImage loadJpeg(const QString& resourcePath);

}  // namespace plat

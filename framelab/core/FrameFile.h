#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include "framelab/core/Model.h"
#include "platform/core/Errors.h"

namespace framelab {

// The data file of a model (extension kvx): code page 1252, CR LF lines, nine
// sections (Grid, No, Bar, Mat, Sec, Grp, Carg, CargNo, CargBar), each a header
// line, one record line per entry with every field followed by ";", and one
// empty line. Reals use the general 15-digit form with the separator given.

// The first character of `name` that code page 1252 cannot hold, as a message
// quotes it ("Ł" (U+0141)); empty when every one fits. Written, such a
// character would become "?", and two names could become one.
QString firstCharacterOutsideCp1252(const QString& name);

// A data file that breaks the format's rules; the message names the line and
// the fault. The writer raises it too for a model that could not be read back
// as it is (a name holding ";", a line end, character 26 or a character
// outside code page 1252, a value that is not a finite number). Names may be
// of any length: files that hold long ones are read and saved again.
class KvxFormatError : public plat::Error {
 public:
  using plat::Error::Error;
};

// The whole file as it is written.
QByteArray writeKvx(const Model& model, QChar separator);
// Writes the file in one piece: a failed save leaves the previous file as it was.
void saveKvx(const Model& model, const QString& path, QChar separator);

// The model read: main tables, dialog tables, cargpp, cargc and cargd sized,
// bar geometry with lmax and lmin computed, usage counters as stored, gridvis
// set when there are grid points. A file that ends before the empty line
// closing its last section was cut short and is refused. Raises
// KvxFormatError, plat::ConvertError
// (both naming the line) and plat::InOutError; on any error nothing partial is
// returned.
Model readKvx(const QByteArray& bytes, QChar separator);
Model loadKvx(const QString& path, QChar separator);

}  // namespace framelab

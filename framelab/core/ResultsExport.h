#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include "framelab/core/Analysis.h"
#include "framelab/core/Model.h"

namespace framelab {

// The ";"-separated results of every load case side by side, meant for a
// spreadsheet: nodal displacements and reactions, then bar end forces. Each
// case takes six columns; numbers in the general format with the given
// decimal separator; code page 1252, lines ended by CR LF. The counts are the
// analysed ones; case names come from the model.
QByteArray writeResultsCsv(const Model& model, const AnalysisResults& res, QChar separator);

// Writes that file in one piece, replacing any file of that name. Raises
// plat::InOutError when it cannot be written (the old file then stays).
void saveResultsCsv(const Model& model, const AnalysisResults& res, const QString& path,
                    QChar separator);

}  // namespace framelab

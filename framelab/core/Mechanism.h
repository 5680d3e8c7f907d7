#pragma once

#include <vector>

#include "framelab/core/Model.h"
#include "platform/sparse/SparseCholesky.h"

namespace framelab {

// Whether the frame can move in some free direction without deforming any
// bar: a mechanism, whatever its loads and however stiff its bars. Only the
// rotation of a node where released ends alone meet may stay free: the
// small springs of those ends hold it, and nothing else rests on them.
//
// It is decided by the frame's geometry, supports and hinges, not by its
// stiffnesses, so a beam a trillion times stiffer than its columns is no
// mechanism while a beam on two rollers is one even under vertical loads.
// freeRow(e) is the row of equation e (1..neq) among the free equations,
// or -1 when it is held; pattern is the analysis's matrix, whose pattern of
// free equations (not its values) the search for a mechanism borrows.
bool FrameIsMechanism(const Model& model, const std::vector<int>& freeRow,
                      const plat::SparseCholesky& pattern);

}  // namespace framelab

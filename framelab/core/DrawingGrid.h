#pragma once

namespace framelab {

struct Model;

// The drawing grid of a new model: (ngx + 1) x (ngy + 1) points spaced dxgrid
// and dygrid, row by row from the x axis upward.

// How many points a grid of ngx by ngy spaces has; none when a count is
// negative. Counted in 64 bits: the product of two typed counts can pass the
// range of an int long before it passes what a table can hold.
long long gridPointCount(int ngx, int ngy);

// The most points a drawing grid may have. Every point is kept, transformed
// and drawn on each redraw, so a grid far beyond what a screen can show is
// refused instead of exhausting the memory.
inline constexpr long long kMaxGridPoints = 1000000;

// Sets the grid parameters and appends the points to an empty pgrid.
// Zero spaces give the single point (0, 0); a negative count gives none.
// The count must not exceed kMaxGridPoints.
void buildDrawingGrid(Model& model, double dxgrid, double dygrid, int ngx, int ngy);

}  // namespace framelab

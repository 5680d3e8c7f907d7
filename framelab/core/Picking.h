#pragma once

namespace framelab {

struct Model;

// Hit tests on the canvas, in screen pixels, on the screen positions stored
// in the tables (xtela, ytela). Where several items qualify the one with the
// lowest number wins. Every test compares whole-pixel squares exactly, so a
// distance of exactly 8 or 5 pixels falls on the side the rules name.

// While bars are drawn an item is captured at 8 pixels or less and released
// beyond 8 pixels.
constexpr int kCaptureReach = 8;
// In select mode a click picks an item strictly closer than 5 pixels.
constexpr int kPickReach = 5;

// Whether (x1, y1) and (x2, y2) lie at most `reach` pixels apart.
bool withinReach(int x1, int y1, int x2, int y2, int reach);
// Whether they lie strictly closer than `reach` pixels.
bool closerThan(int x1, int y1, int x2, int y2, int reach);

// The first node, or grid point, within the capture reach of (X, Y); 0 when
// none is.
int captureNode(const Model& model, int X, int Y);
int captureGridPoint(const Model& model, int X, int Y);
// Whether the captured node, or grid point, k is now beyond the capture reach
// of (X, Y). A number outside the table counts as released.
bool nodeReleased(const Model& model, int k, int X, int Y);
bool gridPointReleased(const Model& model, int k, int X, int Y);

// The first node strictly within the pick reach of (X, Y); 0 when none is.
int pickNode(const Model& model, int X, int Y);

// A bar from A to B is hit at P when the perpendicular distance from P to the
// bar's line is under 5 pixels and the foot of the perpendicular lies
// strictly between A and B. A bar whose ends share one pixel is never hit.
bool barHit(int xa, int ya, int xb, int yb, int X, int Y);
// The first bar hit at (X, Y); 0 when none is.
int pickBar(const Model& model, int X, int Y);

// Whether (x, y) lies strictly between the corners (x1, y1) and (x2, y2) in
// both directions, whichever way the rectangle was dragged: a point on an
// edge is outside, and a rectangle without width or height holds nothing.
bool insideRectangle(int x, int y, int x1, int y1, int x2, int y2);

// The first node at exactly (x, y), no tolerance; 0 when none is.
int nodeAt(const Model& model, double x, double y);

}  // namespace framelab

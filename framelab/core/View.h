#pragma once

#include <QPointF>

namespace framelab {

struct Model;

// How model coordinates (y upward) land on the canvas pixels (y downward):
// a work area brought into view by a fit, a base scale, a zoom factor and
// the screen position of the work-area centre. Plain data so that the fit
// and the mapping can be checked without a window.
struct View {
  int xcentro = 0, ycentro = 0;  // canvas centre, pixels
  double asptela = 0;            // canvas width / height
  int margem = 30;               // pixels kept free on each side by a fit
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  double largtrab = 0, alttrab = 0;
  double asptrab = 0;
  double esctela = 0;  // pixels per model unit at zoom 1
  double fzoom = 0;
  double passozoom = 1.2;
  int xorig = 0, yorig = 0;  // screen position of the work-area centre

  // The state of a window without a model on a canvas of this size.
  void reset(int width, int height);
  // A new canvas size: centre and aspect only.
  void setCanvasSize(int width, int height);

  double scale() const { return esctela * fzoom; }

  // Screen positions saturate at plus or minus this many pixels, far beyond
  // any canvas, so that the drawing can still add offsets, sum and subtract
  // two positions without overflow.
  static constexpr int kScreenLimit = 1 << 29;

  // World to screen; coordinates far outside the canvas saturate at
  // kScreenLimit instead of wrapping round.
  int screenX(double x) const;
  int screenY(double y) const;
  // Screen to world, the inverse of the above (no rounding). Without a
  // scale the pixel maps to the work-area centre.
  QPointF toWorld(int X, int Y) const;

  // Work area from the drawing grid parameters; unchanged when ngx and ngy
  // are both 0 (a model read from a file has its area set by the reader).
  void computeGridExtents(const Model& model);
  // Work area from the nodes; unchanged when there is no node.
  void computeNodeExtents(const Model& model);
  // Base scale and origin that bring the work area into a canvas of this
  // size less the margins. A work area without width and height keeps the
  // previous scale (or one pixel per unit when there was none).
  void fit(int width, int height);

  void zoomIn();
  void zoomOut();
  // Zoom window: the centre of the rectangle of corners (x1, y1), (x2, y2)
  // moves to the canvas centre and its longer side, measured against the
  // canvas aspect, fills a canvas of this size. A rectangle without width or
  // height leaves the view as it was (returns false).
  bool zoomWindow(int x1, int y1, int x2, int y2, int width, int height);

  // Screen positions of every grid point and node from the current view.
  void updateScreenCoords(Model& model) const;
};

}  // namespace framelab

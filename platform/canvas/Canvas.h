#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QPainter;

namespace plat {

enum class PenStyle { Solid, Dot, Dash, Clear };
// NotXor: each pixel becomes NOT(pen XOR pixel), so drawing a figure twice
// restores what was under it (rubber bands, capture marks, blinking points).
enum class PenMode { Copy, NotXor };

struct Pen {
  QColor color = Qt::black;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
};

enum class BrushStyle { Solid, Clear };

struct Brush {
  QColor color = Qt::white;
  BrushStyle style = BrushStyle::Solid;
};

struct Font {
  QString name = QStringLiteral("MS Sans Serif");
  int size = 8;    // points; used when height is 0
  int height = 0;  // pixels, as the text cell is tall; overrides size
  QColor color = Qt::black;
  bool bold = false;
  bool italic = false;

  // The nearest font of this machine: the families of the Windows desktop
  // map to DejaVu, drawn without antialiasing so that pixels are repeatable.
  QFont toQFont() const;
};

// A pixel coordinate from a real one: rounded as Round does and held within
// a billion either way, so that the offsets added to a point far off the
// drawing (an origin, a label, an arrow) still fit in an int.
int limitedPixel(double v);

// Drawing with the conventions of the Windows desktop: boxes (x1, y1)-(x2, y2)
// cover pixels x1..x2-1 and y1..y2-1, line-to leaves out its end pixel, filled
// shapes use the brush and are outlined with the pen, text is placed by its
// top-left corner on a brush-coloured background unless the brush is clear,
// and the gaps of a dotted pen take the brush colour.
class Canvas {
 public:
  virtual ~Canvas() = default;

  Pen pen;
  Brush brush;
  Font font;

  QPoint penPos() const { return penPos_; }
  void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
  void lineTo(int x, int y);

  virtual void polyline(const QVector<QPoint>& points) = 0;  // last point left out
  virtual void polygon(const QVector<QPoint>& points) = 0;   // closed, filled
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void fillRect(int x1, int y1, int x2, int y2) = 0;  // brush only
  virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
  // Counter-clockwise along the ellipse of the box, from the radial line
  // through (x3, y3) to the radial line through (x4, y4).
  virtual void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void setPixel(int x, int y, const QColor& color) = 0;
  virtual void textOut(int x, int y, const QString& text) = 0;
  // Text turned counter-clockwise by angleDeg about its top-left corner, on a
  // transparent background, each glyph where the layout puts it along the
  // turned line.
  virtual void textOutRotated(int x, int y, const QString& text, double angleDeg) = 0;
  virtual void draw(int x, int y, const QImage& image) = 0;

  int textWidth(const QString& text) const;
  int textHeight(const QString& text) const;

 protected:
  virtual void line(QPoint from, QPoint to) = 0;
  // The font of the last text drawn or measured, with its metrics: labels
  // are drawn by the thousand in one font.
  struct FontCache;
  const FontCache& fontCache() const;

 private:
  QPoint penPos_;
  mutable std::shared_ptr<FontCache> fontCache_;
};

// Paints into an image (RGB32, so that not-xor restores exactly).
class ImageCanvas : public Canvas {
 public:
  explicit ImageCanvas(QImage* image) : image_(image) {}

  // Called after every drawing call but a turned text wholly out of the
  // image, for example to schedule a screen update.
  std::function<void()> onChanged;

  // Limits every drawing call to this rectangle (a null rectangle: the whole
  // image). Pixels inside it come out exactly as without the limit, so a part
  // of a picture can be drawn again on its own.
  void setClip(const QRect& clip) { clip_ = clip; }
  QRect clip() const { return clip_; }

  // Draws every call through QPainter, leaving out the direct pixel paths
  // for thin lines, small ellipses and polygons, texts of single characters
  // and turned texts set before; these must give the same pixels, and are
  // tested against it.
  bool painterOnly = false;

  void polyline(const QVector<QPoint>& points) override;
  void polygon(const QVector<QPoint>& points) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void fillRect(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void setPixel(int x, int y, const QColor& color) override;
  void textOut(int x, int y, const QString& text) override;
  void textOutRotated(int x, int y, const QString& text, double angleDeg) override;
  void draw(int x, int y, const QImage& image) override;

  QImage* image() const { return image_; }

 protected:
  void line(QPoint from, QPoint to) override;

 private:
  // Segments of a pen one pixel wide, each from its start pixel up to its
  // end pixel left out; the pen's dots and dashes run on along them.
  void thinLines(const QPoint* points, int count);
  // The same written straight into the pixels, where the image and the pen
  // allow it; false when the painter must draw.
  bool thinLinesDirect(const QPoint* points, int count);
  // A small ellipse copied from a cached pattern; false when the painter must
  // draw it.
  bool ellipseDirect(const QRect& box);
  // The colours of a shape drawn from a pattern; false when the painter
  // must draw it.
  bool patternColours(bool& withPen, bool& withBrush, QRgb& outline, QRgb& fill) const;
  // A text the glyph table knows, `width` wide, set character by character
  // on the brush colour when `filled`; false when the painter must draw it.
  bool textDirect(int x, int y, const QString& text, int width, bool filled);
  // A turned text set from the pixels the painter set for it before; false
  // when the painter must draw it.
  bool turnedTextDirect(int x, int y, const QString& text, double angleDeg);
  // A small polygon copied from a cached pattern; false when the painter must
  // draw it.
  bool polygonDirect(const QVector<QPoint>& points, const QRect& box);
  // Pixels of 32 bits with a pen by plain copy: the direct paths of lines
  // and shapes (their colours must also be opaque).
  bool directPixels() const;
  // Pixels of 32 bits written straight, unless painterOnly: text, which
  // ignores the pen mode.
  bool fourBytePixels() const;
  // Where drawing may land: the image, within the clip.
  QRect bounds() const;
  bool reaches(const QRect& reach) const;
  void begin(QPainter& p) const;
  void changed() {
    if (onChanged) onChanged();
  }
  QImage* image_;
  QRect clip_;
};

// What a drawing call did, with the pen, brush and font it was made with.
struct CanvasOp {
  enum class Kind {
    Line,
    Polyline,
    Polygon,
    Rectangle,
    FillRect,
    Ellipse,
    Arc,
    Pixel,
    Text,
    RotatedText,
    Image
  };
  Kind kind;
  QVector<QPoint> points;  // line: from, to; boxes: (x1, y1), (x2, y2); arc: 4 points
  QString text;
  double angle = 0.0;
  QColor color;  // pixel colour
  QSize imageSize;
  Pen pen;
  Brush brush;
  Font font;
};

// Records drawing calls instead of painting them, so tests can check
// positions, texts and colours. Text metrics are those of the image canvas.
class RecordingCanvas : public Canvas {
 public:
  const QVector<CanvasOp>& ops() const { return ops_; }
  QVector<CanvasOp> opsOf(CanvasOp::Kind kind) const;
  QStringList texts() const;
  void clear() { ops_.clear(); }

  void polyline(const QVector<QPoint>& points) override;
  void polygon(const QVector<QPoint>& points) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void fillRect(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void setPixel(int x, int y, const QColor& color) override;
  void textOut(int x, int y, const QString& text) override;
  void textOutRotated(int x, int y, const QString& text, double angleDeg) override;
  void draw(int x, int y, const QImage& image) override;

 protected:
  void line(QPoint from, QPoint to) override;

 private:
  CanvasOp& add(CanvasOp::Kind kind, QVector<QPoint> points);
  QVector<CanvasOp> ops_;
};

}  // namespace plat

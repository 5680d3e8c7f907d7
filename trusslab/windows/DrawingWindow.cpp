/*
 * Runs the drawing window: a frameless, always-on-top window whose black paint box shows part of a
 * larger drawing surface. The surface is scrolled by two bars, and the window also has a zoom bar,
 * a deformation bar, layer check boxes and read-out labels for a clicked node. Every draw goes
 * through an OffsetCanvas that subtracts the scroll position, and every click gets the same
 * position added, so the drawing functions and the hit test both work in surface pixels. input()
 * builds each DrawInput from the working window's current tables and keeps one TableReadings cache
 * across paints while those tables stay in the same storage.
 */
#include "trusslab/windows/DrawingWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Guard.h"
#include "trusslab/drawing/OffsetCanvas.h"
#include "trusslab/windows/HistoryWindow.h"
#include "trusslab/windows/WorkingWindow.h"

namespace trusslab {

DrawingWindow* frmdesenho = nullptr;

namespace {

// The paint box is 9999 x 5000 pixels inside a scroll box of range 6000 x
// 2000; at the scroll positions (363, 1203) its pixel (347, 1265) is the top
// left of the view.
constexpr int scrollToBoxX = -16;
// scrollOffset adds these to the scroll bar values to get the surface pixel at the paint box's top
// left.
constexpr int scrollToBoxY = 62;

// Title labels are made bold, underlined and hidden, and are shown only when a click hits a node;
// value labels start empty. Every label is 120 x 16.
QLabel* readOutLabel(QWidget* parent, const char* name, const QString& text, QPoint at,
                     bool title) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(at.x(), at.y(), 120, 16);
  if (title) {
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    l->hide();
  }
  return l;
}

// Sets a read-out label to its caption and the value with `decimals` digits
// after the point where that fits the label, else the longest form that fits
// and keeps the value's leading digits: fewer digits after the point, then
// the exponent form with fewer and fewer digits. A label clips its text at its
// edge, and a displacement cut there read as another number.
void showValue(QLabel* label, const QString& caption, double v, int decimals) {
  // The fit test takes the larger of the text's advance and its ink's right edge, because a glyph
  // can reach past its advance and be clipped even though the advance fits.
  const QFontMetrics fm(label->font());
  const int room = label->contentsRect().width();
  label->setText(
      caption + plat::FormatFloatToFit(v, plat::ShorteningMasks(decimals), [&](const QString& t) {
        const QString text = caption + t;
        return std::max(fm.horizontalAdvance(text), fm.boundingRect(text).right() + 1) <= room;
      }));
}

QScrollBar* horizontalBar(QWidget* parent, const char* name, QRect place, int max, int pos) {
  auto* s = new QScrollBar(Qt::Horizontal, parent);
  s->setObjectName(QLatin1String(name));
  s->setGeometry(place);
  s->setRange(0, max);
  s->setSingleStep(1);
  // A page step of 1 makes a click in the trough move the value by one step, just as an arrow
  // does.
  s->setPageStep(1);
  s->setValue(pos);
  return s;
}

}  // namespace

DrawingWindow::DrawingWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmdesenho"));
  setWindowTitle(QStringLiteral("Quenara"));
  setFont(windowFont());
  setAutoFillBackground(true);

  ScrollBox1 = new QFrame(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setGeometry(12, 8, 660, 278);
  ScrollBox1->setStyleSheet(QStringLiteral("QFrame#ScrollBox1 { background: black; }"));
  // This is the scroll bar thickness. The paint box gets what is left, 643 x 261, so the
  // horizontal range is 0..5357 and the vertical range 0..1739, each with a page step equal to the
  // visible size.
  const int bar = 17;
  PB = new plat::PaintBox(ScrollBox1);
  PB->setObjectName(QStringLiteral("PB"));
  PB->setGeometry(0, 0, 660 - bar, 278 - bar);
  PB->setBackgroundColor(Qt::black);
  ScrollH = new QScrollBar(Qt::Horizontal, ScrollBox1);
  ScrollH->setObjectName(QStringLiteral("ScrollH"));
  ScrollH->setGeometry(0, 278 - bar, 660 - bar, bar);
  ScrollH->setRange(0, 6000 - PB->width());
  ScrollH->setPageStep(PB->width());
  ScrollH->setSingleStep(8);
  ScrollH->setValue(363);
  ScrollV = new QScrollBar(Qt::Vertical, ScrollBox1);
  ScrollV->setObjectName(QStringLiteral("ScrollV"));
  ScrollV->setGeometry(660 - bar, 0, bar, 278 - bar);
  ScrollV->setRange(0, 2000 - PB->height());
  ScrollV->setPageStep(PB->height());
  ScrollV->setSingleStep(8);
  ScrollV->setValue(1203);

  Label1 = new QLabel(QStringLiteral("Zoom:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setGeometry(12, 296, 40, 16);
  Zoom = horizontalBar(this, "Zoom", {56, 295, 146, 17}, 200, 50);
  BtDeform = new QPushButton(QStringLiteral("Deformação"), this);
  BtDeform->setObjectName(QStringLiteral("BtDeform"));
  BtDeform->setGeometry(12, 324, 90, 25);
  ZDeform = horizontalBar(this, "ZDeform", {108, 328, 94, 17}, 20, 0);
  ZDeform->hide();

  GB2 = new QGroupBox(this);
  GB2->setObjectName(QStringLiteral("GB2"));
  GB2->setGeometry(212, 288, 254, 90);
  lbdesloc = readOutLabel(GB2, "lbdesloc", QStringLiteral("Deslocamentos:"), {8, 10}, true);
  lbDx = readOutLabel(GB2, "lbDx", {}, {8, 32}, false);
  lbDy = readOutLabel(GB2, "lbDy", {}, {8, 52}, false);
  lbreacoes = readOutLabel(GB2, "lbreacoes", QStringLiteral("Reações:"), {132, 10}, true);
  lbRx = readOutLabel(GB2, "lbRx", {}, {132, 32}, false);
  lbRy = readOutLabel(GB2, "lbRy", {}, {132, 52}, false);

  GB1 = new QGroupBox(this);
  GB1->setObjectName(QStringLiteral("GB1"));
  GB1->setGeometry(474, 288, 98, 90);
  auto check = [this](const char* name, const QString& text, int y) {
    auto* c = new QCheckBox(text, GB1);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(8, y, 86, 18);
    return c;
  };
  CBTextoNos = check("CBTextoNos", QStringLiteral("Nós"), 6);
  CBReacoes = check("CBReacoes", QStringLiteral("Reações"), 26);
  CBForcas = check("CBForcas", QStringLiteral("Forças"), 46);
  CBTensoes = check("CBTensoes", QStringLiteral("Tensões"), 66);

  btH = new QPushButton(QStringLiteral("&Histórico"), this);
  btH->setObjectName(QStringLiteral("btH"));
  btH->setGeometry(582, 296, 90, 25);
  BtVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  BtVoltar->setObjectName(QStringLiteral("BtVoltar"));
  BtVoltar->setGeometry(582, 336, 90, 25);

  // The canvas takes surface pixels and subtracts the scroll offset. Example: at the starting
  // positions the offset is (347, 1265), so a node at surface pixel (400, 1300) lands at box pixel
  // (53, 35).
  canvas_ = std::make_unique<OffsetCanvas>(PB->canvas(), [this] { return -scrollOffset(); });
  PB->onPaint = [this] { PBPaint(); };
  // This is the reverse of the canvas: a press at box pixel (53, 35) reaches PBMouseDown as (400,
  // 1300) at the starting positions, which is the space View::pixel works in.
  PB->onMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    const QPoint o = scrollOffset();
    PBMouseDown(x + o.x(), y + o.y());
  };
  PB->onMouseMove = [this](Qt::KeyboardModifiers, int, int) { PBMouseMove(); };

  connect(ScrollH, &QScrollBar::valueChanged, this, plat::guarded([this] { scrollBoxChanged(); }));
  connect(ScrollV, &QScrollBar::valueChanged, this, plat::guarded([this] { scrollBoxChanged(); }));
  // Zoom has two paths. Actions and slider release call ZoomScroll, which sets the zoom to the
  // bar's value at once; each value change calls ZoomChange, which moves the zoom one step toward
  // that value.
  connect(Zoom, &QScrollBar::actionTriggered, this, plat::guarded([this] { ZoomScroll(); }));
  connect(Zoom, &QScrollBar::valueChanged, this, plat::guarded([this] { ZoomChange(); }));
  connect(Zoom, &QScrollBar::sliderReleased, this, plat::guarded([this] { ZoomScroll(); }));
  connect(ZDeform, &QScrollBar::valueChanged, this, plat::guarded([this] { ZDeformChange(); }));
  connect(BtDeform, &QPushButton::clicked, this, plat::guarded([this] { BtDeformClick(); }));
  connect(CBTextoNos, &QCheckBox::toggled, this, plat::guarded([this] { CBTextoNosClick(); }));
  connect(CBTensoes, &QCheckBox::toggled, this, plat::guarded([this] { CBTensoesClick(); }));
  connect(CBReacoes, &QCheckBox::toggled, this, plat::guarded([this] { CBReacoesClick(); }));
  connect(CBForcas, &QCheckBox::toggled, this, plat::guarded([this] { CBForcasClick(); }));
  connect(BtVoltar, &QPushButton::clicked, this, plat::guarded([this] { BtVoltarClick(); }));
  connect(btH, &QPushButton::clicked, this, plat::guarded([this] { btHClick(); }));

  setFixedSize(684, 384);
  FormCreate();
}

DrawingWindow::~DrawingWindow() = default;

void DrawingWindow::FormCreate() {
  // These are the View defaults, with zoomant set to 50 to match the Zoom bar's starting value, so
  // the first ZoomChange steps from the zoom the bar shows.
  view = View{};
  zoomant = 50;
  reacoes = Reactions{};
}

plat::Canvas& DrawingWindow::canvas() {
  return *canvas_;
}

QPoint DrawingWindow::scrollOffset() const {
  return {ScrollH->value() + scrollToBoxX, ScrollV->value() + scrollToBoxY};
}

void DrawingWindow::setHeight(int h) {
  setFixedSize(width(), std::max(h, 0));
}

void DrawingWindow::scrollBoxChanged() {
  PB->repaintNow();
}

DrawInput DrawingWindow::input() {
  // The tables are copied into tables_ below, because the returned DrawInput holds a reference to
  // them. A later call replaces tables_, so an input must not be held across another call to
  // input().
  const TrussTables t = frmcalcula->tables();
  const TrussCounts counts = frmcalcula->counts();
  // The working window hands out the tables it read until a cell changes,
  // and a changed cell gives them new storage while these are held, so the
  // same storage means the same cells.
  auto same = [](const QVector<QStringList>& a, const QVector<QStringList>& b) {
    return a.size() == b.size() && a.constData() == b.constData();
  };
  // The cache is also dropped when the node count changes, as TableReadings requires. Comparing
  // against tables_ works because it still holds the previous call's tables.
  if (!readings_ || counts.numnos != readingsNumnos_ || !same(t.bars, tables_.bars) ||
      !same(t.nodes, tables_.nodes) || !same(t.supports, tables_.supports)) {
    readings_ = std::make_shared<TableReadings>();
    readingsNumnos_ = counts.numnos;
  }
  tables_ = t;
  return DrawInput{tables_, counts, frmcalcula->results, readings_};
}

void DrawingWindow::clearReadOut() {
  lbdesloc->hide();
  lbreacoes->hide();
  for (QLabel* l : {lbDx, lbDy, lbRx, lbRy}) l->clear();
}

// Layers later in this function are drawn over earlier ones. The deformed shape lies under the
// bars, and with node numbers on, the numbers are drawn first so the bars and dots cover them. The
// read-out is cleared because a repaint removes the red mark.
void DrawingWindow::PBPaint() {
  plat::Canvas& c = canvas();
  const DrawInput in = input();
  // Once BtDeformClick has shown ZDeform, each paint draws the deformed shape for as long as the
  // bar stays visible.
  if (ZDeform->isVisibleTo(this)) DesenhaDeformada(c, view, in, ZDeform->value());
  if (CBTextoNos->isChecked()) {
    DesenhaTexto(c, view, in);
    DesenhaQuenara(c, view, in);
    DesenhaApoioMovel(c, view, in);
    DesenhaApoioFixo(c, view, in);
    DesenhaNos(c, view, in);
  } else {
    DesenhaQuenara(c, view, in);
    DesenhaNos(c, view, in);
    DesenhaApoioMovel(c, view, in);
    DesenhaApoioFixo(c, view, in);
  }
  if (CBTensoes->isChecked()) DesenhaTensoes(c, view, in);
  // reacoes is updated only while this layer is on; otherwise it keeps the last computed values.
  if (CBReacoes->isChecked()) reacoes = DesenhaReacoes(c, view, in);
  if (CBForcas->isChecked()) DesenhaForcas(c, view, in);
  clearReadOut();
}

void DrawingWindow::BtDeformClick() {
  ZDeform->show();
  DesenhaDeformada(canvas(), view, input(), ZDeform->value());
}

void DrawingWindow::ZDeformChange() {
  PB->repaintNow();
  DesenhaDeformada(canvas(), view, input(), ZDeform->value());
}

// Sets zoomatual and zoomant together to the bar's value, so ZoomChange's step counting starts
// again from there.
void DrawingWindow::ZoomScroll() {
  view.zoomatual = zoomant = Zoom->value();
  PB->repaintNow();
  DesenhaQuenara(canvas(), view, input());
}

void DrawingWindow::ZoomChange() {
  // Moves one step rather than jumping to the bar's value: with zoomant at 50 and the bar at 52,
  // the zoom becomes 51.
  const int step = Zoom->value() < zoomant ? -1 : 1;
  view.zoomatual += step;
  zoomant += step;
  PB->repaintNow();
  const DrawInput in = input();
  DesenhaQuenara(canvas(), view, in);
  if (ZDeform->isVisibleTo(this)) DesenhaDeformada(canvas(), view, in, ZDeform->value());
  DesenhaNos(canvas(), view, in);
  clearReadOut();
}

// Checking the box first triggers the working window's BtDesenha through plat::clickButton;
// unchecking only repaints.
void DrawingWindow::CBTextoNosClick() {
  if (CBTextoNos->isChecked()) plat::clickButton(frmcalcula->BtDesenha);
  PB->repaintNow();
}

void DrawingWindow::CBTensoesClick() {
  if (CBTensoes->isChecked()) plat::clickButton(frmcalcula->BtDesenha);
  PB->repaintNow();
}

void DrawingWindow::CBReacoesClick() {
  if (CBReacoes->isChecked()) reacoes = DesenhaReacoes(canvas(), view, input());
  PB->repaintNow();
}

void DrawingWindow::CBForcasClick() {
  if (CBForcas->isChecked()) DesenhaForcas(canvas(), view, input());
  PB->repaintNow();
}

void DrawingWindow::BtVoltarClick() {
  // desenhado is cleared on every way out of this window, including the close event.
  frmcalcula->desenhado = 0;
  frmcalcula->setEnabled(true);
  hide();
}

void DrawingWindow::closeEvent(QCloseEvent* event) {
  // The window has no border, but the desktop can still close it (Alt+F4):
  // leave as "&Voltar" does, or the working window would stay disabled.
  event->ignore();
  plat::guard([this] { BtVoltarClick(); });
}

void DrawingWindow::btHClick() {
  // raise and activateWindow bring the history window to the front and give it focus, even when it
  // is already shown.
  frmh->show();
  frmh->raise();
  frmh->activateWindow();
}

// X and Y are already surface pixels. The repaint removes any earlier mark, and the labels are
// emptied before the new hit test.
void DrawingWindow::PBMouseDown(int X, int Y) {
  PB->repaintNow();
  clearReadOut();
  CalculaReacoes(X, Y);
}

void DrawingWindow::CalculaReacoes(double X, double Y) {
  // A miss leaves the read-out as cleared. A hit repaints again so that only one mark shows, then
  // fills Dx and Dy to seven decimals and, only for a support node, Rx and Ry to five.
  const ReadOut r = trusslab::CalculaReacoes(view, input(), X, Y);
  if (!r.hit) return;
  PB->repaintNow();
  DesenhaMarca(canvas(), r.pixel);
  lbdesloc->show();
  showValue(lbDx, QStringLiteral("Dx = "), r.desl.Dx, 7);
  showValue(lbDy, QStringLiteral("Dy = "), r.desl.Dy, 7);
  if (!r.support) return;
  showValue(lbRx, QStringLiteral("Rx = "), r.rx, 5);
  showValue(lbRy, QStringLiteral("Ry = "), r.ry, 5);
  lbreacoes->show();
}

}  // namespace trusslab

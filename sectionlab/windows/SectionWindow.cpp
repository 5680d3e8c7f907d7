#include "sectionlab/windows/SectionWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Jpeg.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/PaintBox.h"
#include "sectionlab/windows/SpinEdit.h"

namespace sectionlab {

SectionWindow* Form1 = nullptr;

namespace {

QFont fonteDaJanela() {
  QFont f(QStringLiteral("DejaVu Sans Condensed"));
  f.setPixelSize(11);
  return f;
}

QLabel* rotulo(QWidget* parent, int x, int y, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  l->adjustSize();
  return l;
}

// A group caption on the info colour of the results panel.
QLabel* rotuloDeGrupo(QWidget* parent, int x, int y, const QString& text) {
  QLabel* l = rotulo(parent, x, y, text);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 225));
  l->setPalette(p);
  return l;
}

QFrame* painel(QWidget* parent, const char* name, QRect r, QFrame::Shadow sombra) {
  auto* f = new QFrame(parent);
  f->setObjectName(QLatin1String(name));
  f->setGeometry(r);
  f->setFrameStyle(QFrame::Panel | sombra);
  f->setLineWidth(2);
  return f;
}

struct Grade {
  const char* name;
  QRect r;
  int cols, rows, colWidth, fixedCols, fixedRows;
  bool editable;
  Qt::ScrollBarPolicy vertical;
  Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff;
};

plat::StringGrid* grade(QWidget* parent, const Grade& g) {
  auto* s = new plat::StringGrid(parent);
  s->setObjectName(QLatin1String(g.name));
  s->setGeometry(g.r);
  s->setColCount(g.cols);
  s->setRowCount(g.rows);
  s->setFixedCols(g.fixedCols);
  s->setFixedRows(g.fixedRows);
  for (int c = 0; c < g.cols; ++c) s->setColWidth(c, g.colWidth);
  s->setDefaultRowHeight(17);
  s->setEditable(g.editable);
  s->setHorizontalScrollBarPolicy(g.horizontal);
  s->setVerticalScrollBarPolicy(g.vertical);
  return s;
}

QLineEdit* campo(QWidget* parent, const char* name, int x, int y, bool readOnly) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(x, y, 73, 21);
  e->setReadOnly(readOnly);
  return e;
}

SpinEdit* spin(QWidget* parent, const char* name, int x, const QStringList& linhas) {
  auto* s = new SpinEdit(parent);
  s->setObjectName(QLatin1String(name));
  s->setGeometry(x, 32, 41, 21);
  int y = 15;
  for (const QString& l : linhas) {
    QLabel* r = rotulo(parent, 0, y, l);
    r->move(x - 4 - r->width(), y);
    y += 12;
  }
  return s;
}

// A result grid is at least as wide as its place in the layout and as its
// columns beside its frame and vertical scroll bar, up to `direita` of its
// panel; past that it scrolls across. Its place alone left the last column
// of the central core a few pixels short, and the grids narrower than the
// numbers they were given.
void acompanhaColunas(plat::StringGrid* g, int direita) {
  int colunas = 0;
  for (int c = 0; c < g->colCount(); ++c) colunas += g->columnWidth(c);
  const int moldura = 2 * g->frameWidth();
  const int linhas = g->rowCount() * g->verticalHeader()->defaultSectionSize();
  const Qt::ScrollBarPolicy politica = g->verticalScrollBarPolicy();
  const bool barra = politica == Qt::ScrollBarAlwaysOn ||
                     (politica == Qt::ScrollBarAsNeeded && linhas > g->height() - moldura);
  const int largura = colunas + moldura +
                      (barra ? g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g) : 0);
  const int dada = g->minimumWidth();
  const int w = std::clamp(largura, dada, std::max(dada, direita - g->x()));
  if (w != g->width()) g->resize(w, g->height());
}

// The pixels a text takes in a grid's cell: its inset, its advance or its
// ink, whichever reaches farther, and the grid line on the cell's last pixel.
int naGrade(const QFontMetrics& fm, bool linha, const QString& t) {
  if (t.isEmpty()) return 0;
  return plat::kGridTextInset + std::max(fm.horizontalAdvance(t), fm.boundingRect(t).right() + 1) +
         (linha ? 1 : 0);
}

// The pixels a line edit has for its text as it lays it out: its contents
// less its text margins and the 2 pixels it keeps on either side. A text
// wider than that scrolls to its cursor, which setText leaves at the end,
// and showed the tail of a long number.
int espacoDoCampo(const QLineEdit* e) {
  QStyleOptionFrame o;
  o.initFrom(e);
  o.rect = e->rect();
  o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
  o.midLineWidth = 0;
  o.state |= QStyle::State_Sunken;
  if (e->isReadOnly()) o.state |= QStyle::State_ReadOnly;
  o.features = QStyleOptionFrame::None;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
  return r.marginsRemoved(e->textMargins()).width() - 2 * 2;
}

// A value with two decimals in a result box, whole: the text and the cursor
// after it fit the box.
void mostraNumero(QLineEdit* e, double v) {
  const QFontMetrics fm(e->font());
  const int espaco = espacoDoCampo(e);
  e->setText(plat::FormatFloatToFit(v, plat::ShorteningMasks(2), [&](const QString& t) {
    return std::max(fm.horizontalAdvance(t), fm.boundingRect(t).right() + 1) + 1 <= espaco;
  }));
  e->setCursorPosition(0);
}

// Whether a grid shows its vertical scroll bar beside rows of its default
// height, no horizontal one taking their room.
bool barraVertical(const plat::StringGrid* g) {
  const Qt::ScrollBarPolicy politica = g->verticalScrollBarPolicy();
  const int linhas = g->rowCount() * g->verticalHeader()->defaultSectionSize();
  return politica == Qt::ScrollBarAlwaysOn ||
         (politica == Qt::ScrollBarAsNeeded && linhas > g->height() - 2 * g->frameWidth());
}

// A number of a result grid, shown with three decimals where it fits.
struct Numero {
  int col, row;
  double valor;
};
struct Resultado {
  plat::StringGrid* g;
  std::vector<Numero> numeros;
};

// Writes the numbers of result grids that share their columns (the two
// extremes, one above the other, or a grid alone) and gives the grids one
// width: the columns widen to their numbers as far as the room up to
// `direita` of the panel allows; past that the columns give up the room they
// have beyond their texts, then the widest numbers the pixels they need, and
// each number too wide for its column shows in a shorter form. No number is
// cut and no grid scrolls across.
void mostraNumeros(const std::vector<Resultado>& grades, int direita) {
  plat::StringGrid* g0 = grades.front().g;
  const QFontMetrics fm(g0->font());
  const bool linha = g0->showGrid();
  const int cols = g0->colCount();
  std::vector<int> natural(cols, 0), precisa(cols, 0), minimo(cols, 0);
  std::vector<bool> numerica(cols, false);
  for (const Resultado& r : grades) {
    std::set<std::pair<int, int>> deNumero;
    for (const Numero& n : r.numeros) {
      r.g->setCell(n.col, n.row, plat::FormatFloat(QStringLiteral("0.000"), n.valor));
      deNumero.insert({n.col, n.row});
      numerica[n.col] = true;
    }
    r.g->fitColumnsToContents();  // never narrower than the stored widths
    for (int c = 0; c < cols; ++c) {
      natural[c] = std::max(natural[c], r.g->columnWidth(c));
      for (int row = 0; row < r.g->rowCount(); ++row) {
        const int w = naGrade(fm, linha, r.g->cell(c, row));
        precisa[c] = std::max(precisa[c], w);
        if (!deNumero.count({c, row})) minimo[c] = std::max(minimo[c], w);
      }
    }
  }
  const int moldura =
      2 * g0->frameWidth() +
      (barraVertical(g0) ? g0->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g0) : 0);
  const int espaco = direita - g0->x() - moldura;
  std::vector<int> largura = natural;
  int excesso = -espaco;
  for (int w : largura) excesso += w;
  for (int c = 0; c < cols && excesso > 0; ++c) {
    const int sobra = std::min(excesso, largura[c] - std::max(precisa[c], 1));
    if (sobra > 0) {
      largura[c] -= sobra;
      excesso -= sobra;
    }
  }
  while (excesso > 0) {
    int maior = -1;
    for (int c = 0; c < cols; ++c)
      if (numerica[c] && largura[c] > minimo[c] && (maior < 0 || largura[c] > largura[maior]))
        maior = c;
    if (maior < 0) break;  // labels alone wider than the room: nothing left to shorten
    --largura[maior];
    --excesso;
  }
  int total = moldura;
  for (int w : largura) total += w;
  const int dada = g0->minimumWidth();
  const int w = std::clamp(total, dada, std::max(dada, direita - g0->x()));
  for (const Resultado& r : grades) {
    for (int c = 0; c < cols; ++c)
      if (r.g->columnWidth(c) != largura[c]) r.g->setColumnWidth(c, largura[c]);
    for (const Numero& n : r.numeros) {
      const int col = largura[n.col];
      if (naGrade(fm, linha, r.g->cell(n.col, n.row)) > col)
        r.g->setCell(
            n.col, n.row,
            plat::FormatFloatToFit(n.valor, plat::ShorteningMasks(3),
                                   [&](const QString& t) { return naGrade(fm, linha, t) <= col; }));
    }
    if (w != r.g->width()) r.g->resize(w, r.g->height());
  }
}

void cabecalho(plat::StringGrid* g, const QStringList& textos) {
  for (int c = 0; c < textos.size(); ++c) g->setCell(c, 0, textos[c]);
}

Celula celulasDe(const plat::StringGrid* g) {
  return [g](int col, int row) { return g->cell(col, row); };
}

}  // namespace

SectionWindow::SectionWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("3"));
  setFont(fonteDaJanela());
  buildControls();
  FormCreate();
}

void SectionWindow::buildControls() {
  plat::setFixedClientSize(this, 674, 540);
  move(93, 1);

  // Drawing area, under the input panel.
  Panel3 = painel(this, "Panel3", QRect(8, 8, 369, 425), QFrame::Sunken);
  Panel3->setAutoFillBackground(true);
  QPalette aqua = Panel3->palette();
  aqua.setColor(QPalette::Window, kAqua);
  Panel3->setPalette(aqua);
  PaintBox1 = new plat::PaintBox(Panel3);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setGeometry(2, 2, 365, 421);
  PaintBox1->setBackgroundColor(kAqua);
  PaintBox1->canvas().font = plat::Font{};
  PaintBox1->canvas().font.height = 11;
  PaintBox1->onPaint = [this] { PaintBox1Paint(); };

  Panel1 = painel(this, "Panel1", QRect(8, 8, 369, 489), QFrame::Raised);
  Panel1->setAutoFillBackground(true);
  Panel4 = painel(Panel1, "Panel4", QRect(8, 8, 177, 137), QFrame::Sunken);
  Image1 = new QLabel(Panel4);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(Panel4->contentsRect());
  Image1->setScaledContents(true);
  Panel5 = painel(Panel1, "Panel5", QRect(184, 8, 185, 137), QFrame::Sunken);
  Image2 = new QLabel(Panel5);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(Panel5->contentsRect());
  Image2->setScaledContents(true);
  plat::guard([this] {
    Image1->setPixmap(
        QPixmap::fromImage(plat::loadJpeg(QStringLiteral(":/sectionlab/titulo.jpg"))));
    Image2->setPixmap(
        QPixmap::fromImage(plat::loadJpeg(QStringLiteral(":/sectionlab/convencoes.jpg"))));
  });

  GroupBox2 = new QGroupBox(QStringLiteral("GroupBox2"), Panel1);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(16, 152, 329, 65);
  SpinEdit1 = spin(GroupBox2, "SpinEdit1", 80, {"Número", "de pontos", "da seção"});
  SpinEdit2 = spin(GroupBox2, "SpinEdit2", 184, {"Número", "de", "momentos"});
  SpinEdit3 = spin(GroupBox2, "SpinEdit3", 272, {"Número", "de", "forças"});

  rotulo(Panel1, 16, 232, QStringLiteral("Coordenadas dos pontos da seção"));
  StringGrid1 = grade(Panel1, {"StringGrid1", QRect(16, 255, 329, 94), 7, 21, 43, 0, 1, true,
                               Qt::ScrollBarAlwaysOn});
  rotulo(Panel1, 56, 360, QStringLiteral("Momentos"));
  rotulo(Panel1, 192, 360, QStringLiteral("Forças Normais"));
  StringGrid2 = grade(Panel1, {"StringGrid2", QRect(16, 384, 144, 72), 3, 30, 42, 0, 1, true,
                               Qt::ScrollBarAlwaysOn});
  StringGrid3 = grade(Panel1, {"StringGrid3", QRect(176, 384, 168, 70), 4, 21, 48, 0, 1, true,
                               Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded});
  QLabel* angulo = rotulo(
      Panel1, 24, 472,
      QStringLiteral("Ângulo positivo no sentido horário, medido a partir do eixo X positivo."));
  QFont menor = angulo->font();
  menor.setPixelSize(10);  // the whole sentence fits the panel's width
  angulo->setFont(menor);
  angulo->adjustSize();

  // Results.
  Panel2 = painel(this, "Panel2", QRect(384, 8, 281, 489), QFrame::Raised);
  rotuloDeGrupo(Panel2, 104, 0, QStringLiteral(" Geometria "));
  rotulo(Panel2, 24, 11, QStringLiteral("Iy"));
  rotulo(Panel2, 192, 11, QStringLiteral("A"));
  Edit7 = campo(Panel2, "Edit7", 24, 24, true);
  Edit1 = campo(Panel2, "Edit1", 192, 24, true);
  rotulo(Panel2, 24, 51, QStringLiteral("Iz"));
  rotulo(Panel2, 192, 51, QStringLiteral("Iyz"));
  Edit8 = campo(Panel2, "Edit8", 24, 64, true);
  Edit9 = campo(Panel2, "Edit9", 192, 64, true);
  rotuloDeGrupo(Panel2, 106, 90, QStringLiteral(" Esforços "));
  rotulo(Panel2, 16, 107, QStringLiteral("My"));
  rotulo(Panel2, 104, 107, QStringLiteral("Mz"));
  rotulo(Panel2, 192, 107, QStringLiteral("N"));
  Edit3 = campo(Panel2, "Edit3", 16, 120, false);
  Edit2 = campo(Panel2, "Edit2", 104, 120, false);
  Edit4 = campo(Panel2, "Edit4", 192, 120, false);
  rotuloDeGrupo(Panel2, 24, 158, QStringLiteral(" Tensões extremas"));
  rotuloDeGrupo(Panel2, 152, 158, QStringLiteral("Tensões"));
  // The grids of the stresses and the neutral line never scroll across: a
  // number too wide for the room they have shows in a shorter form. Those of
  // one or two rows have no scroll bar at all, which would take their rows.
  StringGrid4 = grade(Panel2, {"StringGrid4", QRect(24, 176, 108, 41), 2, 2, 51, 1, 0, false,
                               Qt::ScrollBarAlwaysOff});
  StringGrid5 = grade(Panel2, {"StringGrid5", QRect(24, 216, 108, 41), 2, 2, 51, 1, 0, false,
                               Qt::ScrollBarAlwaysOff});
  for (int r = 0; r <= 1; ++r) {
    StringGrid4->setCellFontColor(1, r, kAzul);
    StringGrid5->setCellFontColor(1, r, kVermelho);
  }
  StringGrid8 = grade(Panel2, {"StringGrid8", QRect(152, 176, 113, 73), 2, 25, 48, 0, 1, true,
                               Qt::ScrollBarAsNeeded});
  rotuloDeGrupo(Panel2, 96, 278, QStringLiteral(" Linha Neutra "));
  StringGrid6 = grade(Panel2, {"StringGrid6", QRect(40, 296, 201, 58), 4, 3, 48, 1, 1, true,
                               Qt::ScrollBarAlwaysOff});
  rotulo(Panel2, 40, 358, QStringLiteral("Ângulo entre o eixo z e a L.N."));
  rotulo(Panel2, 40, 372, QStringLiteral("positivo no sentido horário"));
  rotuloDeGrupo(Panel2, 90, 404, QStringLiteral(" Núcleo Central "));
  StringGrid7 = grade(Panel2, {"StringGrid7", QRect(61, 424, 156, 58), 3, 20, 48, 0, 1, true,
                               Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded});
  for (plat::StringGrid* g : resultados()) {
    g->setMinimumWidth(g->width());
    ajustaResultado(g);
  }

  // Commands.
  Button1 = new QPushButton(QStringLiteral("&Calcular"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(8, 504, 65, 25);
  QPalette fucsia = Button1->palette();
  fucsia.setColor(QPalette::ButtonText, kFucsia);
  Button1->setPalette(fucsia);
  CheckBox1 = new QCheckBox(QStringLiteral("Núcleo central"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->move(88, 508);
  CheckBox1->adjustSize();
  CheckBox2 = new QCheckBox(QStringLiteral("Linha neutra"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->move(200, 508);
  CheckBox2->adjustSize();
  BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload),
                            QStringLiteral("&Retorna"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(296, 504, 75, 25);
  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                            QStringLiteral("Fechar"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(408, 504, 73, 25);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);

  connect(Button1, &QPushButton::clicked, this, plat::guarded([this] { Button1Click(); }));
  connect(BitBtn1, &QPushButton::clicked, this, plat::guarded([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, plat::guarded([this] { BitBtn2Click(); }));
  connect(CheckBox1, &QCheckBox::toggled, this, plat::guarded([this] { CheckBox1Click(); }));
  connect(CheckBox2, &QCheckBox::toggled, this, plat::guarded([this] { CheckBox2Click(); }));
  connect(Timer1, &QTimer::timeout, this, plat::guarded([this] { Timer1Timer(); }));
  for (auto [g, h] : {std::pair{StringGrid1, &SectionWindow::StringGrid1Click},
                      std::pair{StringGrid2, &SectionWindow::StringGrid2Click},
                      std::pair{StringGrid3, &SectionWindow::StringGrid3Click}}) {
    auto clique = plat::guarded([this, h = h] { (this->*h)(); });
    connect(g, &plat::StringGrid::cellClicked, this, clique);
    connect(g, &plat::StringGrid::currentCellChanged, this, clique);
  }
}

void SectionWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    plat::guard([this] { FormActivate(); });
}

void SectionWindow::FormCreate() {
  CarregaExemplo();
}

void SectionWindow::CarregaExemplo() {
  SpinEdit1->setText(QStringLiteral("9"));
  SpinEdit2->setText(QStringLiteral("1"));
  SpinEdit3->setText(QStringLiteral("1"));
  // A right triangle with a circular hole about its centroid, entered from
  // the corner (1, 1) along a slit.
  const char* pontos[9][7] = {
      {"1", "1", "1", "0", "0", "r", "e"}, {"2", "2", "3", "3", "3", "c", "i"},
      {"3", "3", "4", "3", "3", "c", "i"}, {"4", "4", "3", "3", "3", "c", "i"},
      {"5", "3", "2", "3", "3", "c", "i"}, {"6", "2", "3", "0", "0", "r", "i"},
      {"7", "1", "1", "0", "0", "r", "e"}, {"8", "7", "1", "0", "0", "r", "e"},
      {"9", "1", "7", "0", "0", "r", "e"}};
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 7; ++c) StringGrid1->setCell(c, r + 1, QString::fromLatin1(pontos[r][c]));
  StringGrid2->setCell(0, 1, QStringLiteral("1"));
  StringGrid2->setCell(1, 1, QStringLiteral("100"));
  StringGrid2->setCell(2, 1, QStringLiteral("180"));
  StringGrid3->setCell(0, 1, QStringLiteral("1"));
  StringGrid3->setCell(1, 1, QStringLiteral("100"));
  StringGrid3->setCell(2, 1, QStringLiteral("4"));
  StringGrid3->setCell(3, 1, QStringLiteral("4"));
}

void SectionWindow::FormActivate() {
  StringGrid1Click();
  StringGrid2Click();
  StringGrid3Click();
}

void SectionWindow::StringGrid1Click() {
  cabecalho(StringGrid1, {"Pontos", "x", "y", "ox", "oy", "tipo", "local"});
}

void SectionWindow::StringGrid2Click() {
  cabecalho(StringGrid2, {"Número", "M", "ang"});
}

void SectionWindow::StringGrid3Click() {
  cabecalho(StringGrid3, {"Número", "N", "x", "y"});
}

std::array<plat::StringGrid*, 5> SectionWindow::resultados() const {
  return {StringGrid4, StringGrid5, StringGrid8, StringGrid6, StringGrid7};
}

void SectionWindow::ajustaResultado(plat::StringGrid* g) {
  g->fitColumnsToContents();
  // The extremes stop short of the stresses beside them; the others at the
  // panel's edge.
  const bool extremos = g == StringGrid4 || g == StringGrid5;
  acompanhaColunas(g, extremos ? StringGrid8->x() - 4 : Panel2->contentsRect().right() - 3);
}

void SectionWindow::Button1Click() {
  const int n = SpinEdit1->value();
  lePontos(celulasDe(StringGrid1), n, secao);
  propriedades = calculaPropriedades(secao);
  calculado = true;
  mostraNumero(Edit1, propriedades.A);
  mostraNumero(Edit7, propriedades.Iy);
  mostraNumero(Edit8, propriedades.Iz);
  mostraNumero(Edit9, propriedades.Iyz);
  // Each calculation shows its results from their first row and column.
  for (plat::StringGrid* g : resultados()) {
    g->verticalScrollBar()->setValue(0);
    g->horizontalScrollBar()->setValue(0);
  }
  Panel1->hide();
  PaintBox1->repaintNow();
  if (!Timer1->isActive()) Timer1->start();  // enabling it again keeps its rhythm
}

void SectionWindow::BitBtn1Click() {
  close();
}

void SectionWindow::BitBtn2Click() {
  Panel1->show();
}

void SectionWindow::CheckBox1Click() {
  PaintBox1->repaintNow();
}

void SectionWindow::CheckBox2Click() {
  PaintBox1->repaintNow();
}

void SectionWindow::PaintBox1Paint() {
  // Nothing to draw before the first calculation: no extent, no scale.
  if (!calculado) return;
  plat::Canvas& c = PaintBox1->canvas();
  mapa = desenhaSecao(c, secao, propriedades);
  SomaMomentos();
  CalculaTensoes();
  mostraNumero(Edit2, esforcos.Mz);
  mostraNumero(Edit3, esforcos.My);
  mostraNumero(Edit4, esforcos.Ntot);
  if (CheckBox1->isChecked()) CalculaNucleo();
}

void SectionWindow::Timer1Timer() {
  desenhaMarcadores(PaintBox1->canvas(), mapa, secao, pontomax, pontomin);
}

void SectionWindow::SomaMomentos() {
  const int count = SpinEdit2->value();
  esforcos = somaMomentos(leMomentos(celulasDe(StringGrid2), count), count);
}

void SectionWindow::CalculaTensoes() {
  const int count = SpinEdit3->value();
  somaForcas(esforcos, leForcas(celulasDe(StringGrid3), count), count, propriedades);
  const Tensoes t = calculaTensoes(esforcos, propriedades, secao);
  PontosAB ab;
  if (CheckBox2->isChecked()) ab = desenhaLinhaNeutra(PaintBox1->canvas(), mapa, propriedades, t);

  cabecalho(StringGrid8, {"Ponto", "Tensão"});
  Resultado tensoes{StringGrid8, {}};
  for (int k = 1; k <= secao.npontos; ++k) {
    StringGrid8->setCell(0, k, QString::number(k));
    tensoes.numeros.push_back({1, k, t.tensao[k]});
  }
  pontomax = t.pontomax;
  pontomin = t.pontomin;
  StringGrid4->setCell(0, 0, QStringLiteral("Ponto"));
  StringGrid4->setCell(0, 1, QStringLiteral("Máxima"));
  StringGrid4->setCell(1, 0, QString::number(pontomax));
  StringGrid5->setCell(0, 0, QStringLiteral("Ponto"));
  StringGrid5->setCell(0, 1, QStringLiteral("Mínima"));
  StringGrid5->setCell(1, 0, QString::number(pontomin));

  cabecalho(StringGrid6, {"Ponto", "z", "y", "ângulo"});
  StringGrid6->setCell(0, 1, QStringLiteral("A"));
  StringGrid6->setCell(0, 2, QStringLiteral("B"));
  const double angulo = t.beta * 180 / M_PI;
  const Resultado linhaNeutra{
      StringGrid6,
      {{1, 1, ab.zA}, {2, 1, ab.yA}, {1, 2, ab.zB}, {2, 2, ab.yB}, {3, 1, angulo}, {3, 2, angulo}}};
  // The extremes stop short of the stresses beside them, one width for both;
  // the others at the panel's edge.
  const int borda = Panel2->contentsRect().right() - 3;
  mostraNumeros({tensoes}, borda);
  mostraNumeros({{StringGrid4, {{1, 1, t.maxima}}}, {StringGrid5, {{1, 1, t.minima}}}},
                StringGrid8->x() - 4);
  mostraNumeros({linhaNeutra}, borda);
}

void SectionWindow::CalculaNucleo() {
  cabecalho(StringGrid7, {"Ponto", "z", "y"});
  Nucleo nucleo;
  auto mostra = [&] {
    // The grid takes a row for every entry and scrolls down to the last;
    // rows beyond the entries keep their old texts.
    const int linhas = static_cast<int>(nucleo.entradas.size()) + 1;
    if (StringGrid7->rowCount() < linhas) StringGrid7->setRowCount(linhas);
    // A vertex too far out for its column shows in a shorter form, as the
    // stresses do: scrolled across, the grid kept one row beside its scroll
    // bars and cut the number at its edge.
    Resultado vertices{StringGrid7, {}};
    int t = 0;
    for (const EntradaNucleo& e : nucleo.entradas) {
      ++t;
      StringGrid7->setCell(0, t, QString::number(t));
      vertices.numeros.push_back({1, t, e.vertice() ? e.ez : 0.0});
      vertices.numeros.push_back({2, t, e.vertice() ? e.ey : 0.0});
    }
    mostraNumeros({vertices}, Panel2->contentsRect().right() - 3);
  };
  plat::Canvas& c = PaintBox1->canvas();
  try {
    calculaNucleo(secao, propriedades, nucleo);
  } catch (...) {
    // A tangent line without an antipole stops the core where it stands:
    // what was found before it still shows.
    desenhaCurvasDoNucleo(c, propriedades, mapa, nucleo);
    mostra();
    throw;
  }
  desenhaNucleo(c, propriedades, mapa, nucleo);
  mostra();
}

}  // namespace sectionlab

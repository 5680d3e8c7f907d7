/*
 * Builds and runs the program's main window: the menus, two tool bars, the drawing canvas with its
 * off-screen image bmptela, the node and bar input tables, and an analysis panel that shares the
 * tables' place, all positioned by hand in the client area. The window switches between a no-model
 * state (ResetMainWindow) and a model state (EnterModelState), and these states enable or disable
 * the menu items and tool buttons. ResetAllWindows carries a reset to every dialog, and
 * RefreshAllDialogs refreshes them after a file is read. Every picture is drawn through DrawLayers
 * into bmptela and then copied to the canvas; RedrawArea mends only a clipped part while a
 * snapshot of the drawing inputs still matches the current state. Opening fills the model from a
 * .kvx file, the tables and the dialogs, then fits the view; saving writes the model back using
 * the current decimal separator.
 */
#include "framelab/windows/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "framelab/core/FrameFile.h"
#include "framelab/drawing/Diagrams.h"
#include "framelab/drawing/LoadDrawing.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/FormBase.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/InputTableRows.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/NodeWindow.h"
#include "framelab/windows/SectionsDialog.h"
#include "framelab/windows/SelectionCommands.h"
#include "framelab/windows/ToolModes.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/PaintBox.h"

namespace framelab {

// Set by the constructor before anything else. The destructor clears it only while it still points
// at that window.
MainWindow* FBase = nullptr;

namespace {

const QString kCaption = QStringLiteral("Kavrune 1.0");
const QString kKvxFilter = QStringLiteral("Arquivo de dados Kavrune (.kvx)|kvx");
const QString kSavePrompt = QStringLiteral("Deseja salvar o arquivo de dados atual?");

// Client area of the stored layout: the canvas is 500 x 392 in it.
constexpr int kClientWidth = 672;
constexpr int kClientHeight = 476;
// The client widget starts at 672 x (476 - 19) = 672 x 457. layoutClient then gives the canvas 672
// - 172 = 500 wide and 457 - 65 = 392 high.
constexpr int kStatusHeight = 19;

// The panel fills its own background, so a palette change from setPanelTelaColor shows. The shadow
// argument makes the panel raised, sunken or plain.
QFrame* makePanel(QWidget* parent, const QString& name, QFrame::Shadow shadow = QFrame::Raised) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(shadow);
  panel->setAutoFillBackground(true);
  return panel;
}

}  // namespace

MainWindow::MainWindow() {
  FBase = this;
  setObjectName(QStringLiteral("FBase"));
  setWindowTitle(kCaption);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("FBaseClient"));
  setCentralWidget(client_);
  // The menus must exist before the tool bars. Each tool button takes its tooltip from a menu
  // action and clicks that action.
  buildMenus();
  buildToolBars(client_);
  buildPanels(client_);
  StatusBar1 = new plat::StatusPanels(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setPanels({150, 150, 50});
  StatusBar1->setFixedHeight(kStatusHeight);
  StatusBar1->setSizeGripEnabled(false);
  setStatusBar(StatusBar1);
  // The filter reruns layoutClient whenever the client widget is resized.
  client_->installEventFilter(this);
  const int menuHeight = menuBar()->sizeHint().height();
  // The menu bar's height is added so that the client area below it is 476 high. The client widget
  // leaves room for the status bar.
  resize(kClientWidth, kClientHeight + menuHeight);
  client_->resize(kClientWidth, kClientHeight - kStatusHeight);
  layoutClient();

  // Creation: the drawing bitmap, the help file path, the no-model state.
  NewScreenImage();
  // The help file is looked for in the directory the program started in.
  arqajuda = QDir(QDir::currentPath()).filePath(QStringLiteral("Kv1help4.hlp"));
  connectAnalysisCommands();
  connectNewModelCommands();
  connectServiceCommands();
  connectDialogCommands();
  // These objects are created only after every widget exists. RedrawScreen checks tools for null,
  // so a redraw before this line skips the tool feedback.
  tools = new ToolModes(*this);
  selection = new SelectionCommands(*this);
  // The window opens in the no-model state, with most commands greyed.
  ResetMainWindow();
}

MainWindow::~MainWindow() {
  if (FBase == this) FBase = nullptr;
}

void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  // Builds a top-level menu when parent is the menu bar and a submenu otherwise. The menu and its
  // action get the same object name.
  auto menu = [&](QWidget* parent, const char* name, const QString& title) {
    QMenu* m = parent == bar ? bar->addMenu(title) : static_cast<QMenu*>(parent)->addMenu(title);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
  };
  auto item = [&](QMenu* m, const char* name, const QString& text) {
    QAction* a = m->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  MMArquivo = menu(bar, "MMArquivo", QStringLiteral("Arquivo"));
  MMNovoMod = menu(MMArquivo, "MMNovoMod", QStringLiteral("Novo modelo"));
  MMDesenho = item(MMNovoMod, "MMDesenho", QStringLiteral("Grid de desenho..."));
  MMImportarDXF = item(MMNovoMod, "MMImportarDXF", QStringLiteral("Importar DXF..."));
  MMArquivo->addSeparator();
  MMAbrir = item(MMArquivo, "MMAbrir", QStringLiteral("Abrir..."));
  MMSalvar = item(MMArquivo, "MMSalvar", QStringLiteral("Salvar"));
  MMSalvarComo = item(MMArquivo, "MMSalvarComo", QStringLiteral("Salvar como..."));
  MMSalvarTela = item(MMArquivo, "MMSalvarTela", QStringLiteral("Salvar tela como..."));
  MMArquivo->addSeparator();
  MMSair = item(MMArquivo, "MMSair", QStringLiteral("Sair"));

  MMDef = menu(bar, "MMDef", QStringLiteral("Definição"));
  MMDesBarra = item(MMDef, "MMDesBarra", QStringLiteral("Barra"));
  MMSeqBar = item(MMDef, "MMSeqBar", QStringLiteral("Seqüência de Barras"));
  MMDef->addSeparator();
  MMMateriais = item(MMDef, "MMMateriais", QStringLiteral("Materiais..."));
  MMSecoes = item(MMDef, "MMSecoes", QStringLiteral("Seções..."));
  MMGrupos = item(MMDef, "MMGrupos", QStringLiteral("Grupos..."));
  MMCarregamentos = item(MMDef, "MMCarregamentos", QStringLiteral("Carregamentos..."));
  MMDef->addSeparator();
  MMExclEnt = item(MMDef, "MMExclEnt", QStringLiteral("Excluir barra(s)"));

  MMSel = menu(bar, "MMSel", QStringLiteral("Seleção"));
  MMRetSel = menu(MMSel, "MMRetSel", QStringLiteral("Retângulo de seleção"));
  MMRetSelNoBar = item(MMRetSel, "MMRetSelNoBar", QStringLiteral("Nós + Barras"));
  MMRetSelNo = item(MMRetSel, "MMRetSelNo", QStringLiteral("Nós"));
  MMRetSelBar = item(MMRetSel, "MMRetSelBar", QStringLiteral("Barras"));
  MMSelGrupos = item(MMSel, "MMSelGrupos", QStringLiteral("Grupos..."));
  MMSelTudo = item(MMSel, "MMSelTudo", QStringLiteral("Tudo"));
  MMSel->addSeparator();
  MMDesfSel = item(MMSel, "MMDesfSel", QStringLiteral("Desfazer seleções"));

  MMAtrib = menu(bar, "MMAtrib", QStringLiteral("Atribuição"));
  MMAtribNos = menu(MMAtrib, "MMAtribNos", QStringLiteral("Nós"));
  MMAtribRestr = item(MMAtribNos, "MMAtribRestr", QStringLiteral("Restrições..."));
  MMAtribCarg = item(MMAtribNos, "MMAtribCarg", QStringLiteral("Cargas concentradas..."));
  MMAtribBar = menu(MMAtrib, "MMAtribBar", QStringLiteral("Barras"));
  MMAtribSec = item(MMAtribBar, "MMAtribSec", QStringLiteral("Seções..."));
  MMAtribCarreg = item(MMAtribBar, "MMAtribCarreg", QStringLiteral("Carregamentos..."));
  MMAtribArt = item(MMAtribBar, "MMAtribArt", QStringLiteral("Articulações..."));
  MMAtribGrup = item(MMAtribBar, "MMAtribGrup", QStringLiteral("Grupos..."));

  MMVis = menu(bar, "MMVis", QStringLiteral("Visualização"));
  MMZoomRet = item(MMVis, "MMZoomRet", QStringLiteral("Retângulo de Zoom"));
  MMZoomMais = item(MMVis, "MMZoomMais", QStringLiteral("Zoom +"));
  MMZoomMenos = item(MMVis, "MMZoomMenos", QStringLiteral("Zoom -"));
  MMEnqTrab = item(MMVis, "MMEnqTrab", QStringLiteral("Enquadrar área de trabalho"));
  MMVis->addSeparator();
  MMPan = item(MMVis, "MMPan", QStringLiteral("Pan"));
  MMVis->addSeparator();
  MMPropr = item(MMVis, "MMPropr", QStringLiteral("Propriedades..."));

  MMAna = menu(bar, "MMAna", QStringLiteral("Análise"));
  MMAnaMod = item(MMAna, "MMAnaMod", QStringLiteral("Análise do modelo"));
  MMTabSaid = item(MMAna, "MMTabSaid", QStringLiteral("Tabelas de Saída..."));
  MMAna->addSeparator();
  MMDescAna = item(MMAna, "MMDescAna", QStringLiteral("Descartar análise"));

  MMAjuda = menu(bar, "MMAjuda", QStringLiteral("Ajuda"));
  MMAjudaKV1 = item(MMAjuda, "MMAjudaKV1", QStringLiteral("Ajuda - Kavrune 1.0"));
  MMSobre = item(MMAjuda, "MMSobre", QStringLiteral("Sobre..."));

  // Only these ten items are tied to MainWindow handlers here, each run through plat::guarded.
  connectItem(MMSair, &MainWindow::MMSairClick);
  connectItem(MMAbrir, &MainWindow::MMAbrirClick);
  connectItem(MMSalvar, &MainWindow::MMSalvarClick);
  connectItem(MMSalvarComo, &MainWindow::MMSalvarComoClick);
  connectItem(MMEnqTrab, &MainWindow::MMEnqTrabClick);
  connectItem(MMZoomMais, &MainWindow::MMZoomMaisClick);
  connectItem(MMZoomMenos, &MainWindow::MMZoomMenosClick);
  connectItem(MMZoomRet, &MainWindow::MMZoomRetClick);
  connectItem(MMPan, &MainWindow::MMPanClick);
  connectItem(MMPropr, &MainWindow::MMProprClick);
  tieMenusToTheirItems();
}

void MainWindow::connectItem(QAction* item, void (MainWindow::*handler)()) {
  connect(item, &QAction::triggered, this, plat::guarded([this, handler] { (this->*handler)(); }));
}

void MainWindow::tieMenusToTheirItems() {
  // findChildren searches recursively, so submenus are included as well as the top-level menus.
  for (QMenu* m : menuBar()->findChildren<QMenu*>()) plat::tieMenuToItem(m);
}

void MainWindow::buildToolBars(QWidget* client) {
  PanelBarFer = makePanel(client, QStringLiteral("PanelBarFer"));
  PanelBarFer2 = makePanel(client, QStringLiteral("PanelBarFer2"));
  toolGroup = new QButtonGroup(this);
  toolGroup->setExclusive(true);
  // The pictures are drawn for 16 x 16 pixels, the buttons' icon size; Qt
  // greys them for a disabled button.
  auto button = [&](const char* name, int x, QAction* clicks, bool grouped) {
    // Every button sits on the first tool bar, 4 pixels from its top and 23 x 22 in size. Its icon
    // is looked up by the button's object name.
    auto* b = new QToolButton(PanelBarFer);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 4, 23, 22);
    b->setIcon(QIcon(QStringLiteral(":/framelab/pictures/toolbar/%1.svg").arg(b->objectName())));
    b->setAutoRaise(false);
    if (clicks) b->setToolTip(clicks->text());
    // Mode buttons are checkable members of one exclusive group, so at most one of them is shown
    // pressed. One-shot commands stay plain buttons.
    if (grouped) {
      b->setCheckable(true);
      toolGroup->addButton(b);
    }
    // Each button but the select button does what its menu item does, and
    // only while that item is enabled.
    if (clicks) connect(b, &QToolButton::clicked, this, [clicks] { plat::clickAction(clicks); });
    return b;
  };
  // The select button has no menu item. It gets its own tooltip and handler below.
  SpeedButtonSel1 = button("SpeedButtonSel1", 8, nullptr, true);
  SpeedButtonBar = button("SpeedButtonBar", 40, MMDesBarra, true);
  SpeedButtonSeqBar = button("SpeedButtonSeqBar", 64, MMSeqBar, true);
  SpeedButtonSelRet = button("SpeedButtonSelRet", 112, MMRetSelNoBar, true);
  SpeedButtonSelGrup = button("SpeedButtonSelGrup", 144, MMSelGrupos, false);
  SpeedButtonSelTot = button("SpeedButtonSelTot", 168, MMSelTudo, false);
  SpeedButtonDsel = button("SpeedButtonDsel", 192, MMDesfSel, false);
  SpeedButtonZoom = button("SpeedButtonZoom", 232, MMZoomRet, true);
  SpeedButtonPan = button("SpeedButtonPan", 256, MMPan, true);
  SpeedButtonZmais = button("SpeedButtonZmais", 312, MMZoomMais, false);
  SpeedButtonZmenos = button("SpeedButtonZmenos", 336, MMZoomMenos, false);
  SpeedButtonEnqATrab = button("SpeedButtonEnqATrab", 360, MMEnqTrab, false);
  SpeedButtonPropr = button("SpeedButtonPropr", 424, MMPropr, false);
  SpeedButtonExcl = button("SpeedButtonExcl", 448, MMExclEnt, false);
  SpeedButtonSel1->setToolTip(QStringLiteral("Seleção"));
  connect(SpeedButtonSel1, &QToolButton::clicked, this,
          plat::guarded([this] { SpeedButtonSel1Click(); }));

  CheckBoxDesGrid = new QCheckBox(QStringLiteral("Exibir grid"), PanelBarFer2);
  CheckBoxDesGrid->setObjectName(QStringLiteral("CheckBoxDesGrid"));
  CheckBoxDesGrid->setGeometry(8, 7, 86, 17);
  CheckBoxSnpGrid = new QCheckBox(QStringLiteral("Snap-grid"), PanelBarFer2);
  CheckBoxSnpGrid->setObjectName(QStringLiteral("CheckBoxSnpGrid"));
  CheckBoxSnpGrid->setGeometry(96, 7, 84, 17);
  auto label = [&](const QString& text, int x, const char* name) {
    auto* l = new QLabel(text, PanelBarFer2);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, 8, 56, 15);
    return l;
  };
  label(QStringLiteral("X:"), 184, nullptr)->setFixedWidth(14);
  LabelX = label(QStringLiteral("00.000"), 200, "LabelX");
  label(QStringLiteral("Y:"), 248, nullptr)->setFixedWidth(14);
  LabelY = label(QStringLiteral("00.000"), 264, "LabelY");
  LabelNoCapt = label(QStringLiteral("Nó"), 328, "LabelNoCapt");
  // Red text in LabelNoCapt's window-text role.
  setTextColor(LabelNoCapt, QColor(255, 0, 0), QPalette::WindowText);
  LabelCoord = label(QStringLiteral("@ X, Y"), 384, "LabelCoord");
  LabelCoord->setFixedWidth(38);
  EditCoord = new QLineEdit(PanelBarFer2);
  EditCoord->setObjectName(QStringLiteral("EditCoord"));
  EditCoord->setGeometry(424, 4, 76, 21);
}

void MainWindow::buildPanels(QWidget* client) {
  PanelTela = makePanel(client, QStringLiteral("PanelTela"), QFrame::Plain);
  PanelTela->setFrameShape(QFrame::NoFrame);
  PaintBoxTela = new plat::PaintBox(PanelTela);
  PaintBoxTela->setObjectName(QStringLiteral("PaintBoxTela"));
  QFont arial(QStringLiteral("Arial"));
  arial.setPixelSize(9);
  PaintBoxTela->setFont(arial);
  // Painting only redraws while a model is loaded; see PaintBoxTelaPaint.
  PaintBoxTela->onPaint = [this] { PaintBoxTelaPaint(); };

  auto grid = [&](QGroupBox* box, const char* name) {
    auto* g = new plat::StringGrid(box);
    g->setObjectName(QString::fromLatin1(name));
    // Three columns of 30 + 43 + 43 pixels. Row 0 is the header, which leaves 20 data rows out of
    // 21.
    g->setColCount(3);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setColWidths({30, 43, 43});
    g->setDefaultRowHeight(17);
    g->setRowCount(21);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setTextElideMode(Qt::ElideNone);
    return g;
  };
  PanelTabEntr = makePanel(client, QStringLiteral("PanelTabEntr"));
  GroupBoxNo = new QGroupBox(PanelTabEntr);
  GroupBoxNo->setObjectName(QStringLiteral("GroupBoxNo"));
  StringGridNo = grid(GroupBoxNo, "StringGridNo");
  GroupBoxBar = new QGroupBox(PanelTabEntr);
  GroupBoxBar->setObjectName(QStringLiteral("GroupBoxBar"));
  StringGridBar = grid(GroupBoxBar, "StringGridBar");

  // Placed at the same geometry as PanelTabEntr by layoutClient. It starts hidden, so the input
  // tables show.
  PanelAna = makePanel(client, QStringLiteral("PanelAna"), QFrame::Sunken);
  RadioGroupVis = new QGroupBox(QStringLiteral("Visualizar"), PanelAna);
  RadioGroupVis->setObjectName(QStringLiteral("RadioGroupVis"));
  RadioGroupVis->setGeometry(8, 8, 153, 105);
  // This order must match DiagramKind, because DrawLayers casts the checked index straight to that
  // enum.
  const QString items[4] = {QStringLiteral("Deformada"), QStringLiteral("Normal"),
                            QStringLiteral("Cortante"), QStringLiteral("Momento")};
  for (int i = 0; i < 4; ++i) {
    RadioGroupVisItems[i] = new QRadioButton(items[i], RadioGroupVis);
    RadioGroupVisItems[i]->setGeometry(10, 20 + 20 * i, 130, 18);
  }
  RadioGroupVisItems[0]->setChecked(true);
  Label3 = new QLabel(QStringLiteral("Escala"), PanelAna);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(8, 124, 60, 15);
  ScrollBarEsc = new QScrollBar(Qt::Horizontal, PanelAna);
  ScrollBarEsc->setObjectName(QStringLiteral("ScrollBarEsc"));
  ScrollBarEsc->setGeometry(8, 142, 153, 17);
  ScrollBarEsc->setRange(0, 100);
  // With a page step of 0, clicks on the trough do not jump; the initial value is 10.
  ScrollBarEsc->setPageStep(0);
  ScrollBarEsc->setValue(10);
  EditEsc = new QLineEdit(PanelAna);
  EditEsc->setObjectName(QStringLiteral("EditEsc"));
  EditEsc->setGeometry(8, 164, 153, 21);
  EditEsc->setReadOnly(true);
  QPalette silver = EditEsc->palette();
  // The read-only scale box and the load-case combo get a silver base colour.
  silver.setColor(QPalette::Base, QColor(192, 192, 192));
  EditEsc->setPalette(silver);
  Label4 = new QLabel(QStringLiteral("Carregamento"), PanelAna);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(8, 196, 120, 15);
  ComboBoxCarg = new QComboBox(PanelAna);
  ComboBoxCarg->setObjectName(QStringLiteral("ComboBoxCarg"));
  ComboBoxCarg->setGeometry(8, 214, 153, 21);
  ComboBoxCarg->setPalette(silver);
  Label5 = new QLabel(QStringLiteral("No. mínimo de segmentos:"), PanelAna);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setGeometry(8, 246, 161, 15);
  EditNSeg = new QLineEdit(QStringLiteral("10"), PanelAna);
  EditNSeg->setObjectName(QStringLiteral("EditNSeg"));
  EditNSeg->setGeometry(8, 264, 73, 21);
  BitBtnAplic = new QPushButton(QStringLiteral("Aplicar"), PanelAna);
  BitBtnAplic->setObjectName(QStringLiteral("BitBtnAplic"));
  BitBtnAplic->setGeometry(88, 262, 73, 25);
  PanelAna->hide();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) layoutClient();
  // Resize events are still passed on after the layout runs.
  return QMainWindow::eventFilter(watched, event);
}

// The stored layout at any client size: the first tool bar and the canvas
// stretch, the input tables keep their width at the right edge.
void MainWindow::layoutClient() {
  // For example, with w = 672 and h = 457 the canvas is 500 x 392 and the tables start at x = 503,
  // 393 high. gh = (457 - 72) / 2 = 192 with integer division, so the bar box starts at y = 196
  // and each grid is 170 high.
  const int w = client_->width(), h = client_->height();
  PanelBarFer->setGeometry(0, 0, w, 30);
  // The second tool bar keeps its stored width of 672 whatever the client width.
  PanelBarFer2->setGeometry(0, 32, 672, 30);
  // The max(0, ...) calls keep the sizes non-negative when the client is smaller than the fixed
  // parts.
  PanelTela->setGeometry(0, 64, std::max(0, w - 172), std::max(0, h - 65));
  PanelTabEntr->setGeometry(w - 169, 64, 169, std::max(0, h - 64));
  PanelAna->setGeometry(w - 169, 64, 169, std::max(0, h - 64));
  const int gh = std::max(0, (h - 64 - 8) / 2);
  GroupBoxNo->setGeometry(4, 2, 161, gh);
  GroupBoxBar->setGeometry(4, 4 + gh, 161, gh);
  StringGridNo->setGeometry(6, 16, 149, std::max(0, gh - 22));
  StringGridBar->setGeometry(6, 16, 149, std::max(0, gh - 22));
  PaintBoxTela->setGeometry(0, 0, PanelTela->width(), PanelTela->height());
  // PanelTelaResize runs only when the canvas size really changed.
  if (PaintBoxTela->width() != lastCanvasWidth_ || PaintBoxTela->height() != lastCanvasHeight_) {
    // A negative lastCanvasWidth_ marks the first layout. The first layout only records the size,
    // because the image and view are set up afterwards by the constructor.
    const bool first = lastCanvasWidth_ < 0;
    lastCanvasWidth_ = PaintBoxTela->width();
    lastCanvasHeight_ = PaintBoxTela->height();
    if (!first) plat::guard([this] { PanelTelaResize(); });
  }
}

void MainWindow::setPanelTelaColor(const QColor& color) {
  // Both the panel and the paint box take the colour, so the area outside a drawn picture matches
  // it.
  QPalette p = PanelTela->palette();
  p.setColor(QPalette::Window, color);
  PanelTela->setPalette(p);
  PaintBoxTela->setBackgroundColor(color);
}

// ---------------------------------------------------------------- states

void MainWindow::ResetMainWindow() {
  setWindowTitle(kCaption);
  arqatual.clear();

  // Without a model, every command that needs one is disabled, including whole menus through their
  // menu actions.
  for (QAction* a :
       {MMSalvar, MMSalvarComo, MMSalvarTela, MMDef->menuAction(), MMExclEnt, MMSel->menuAction(),
        MMDesfSel, MMAtrib->menuAction(), MMAtribRestr, MMAtribCarg, MMAtribSec, MMAtribCarreg,
        MMAtribArt, MMAtribGrup, MMVis->menuAction(), MMAna->menuAction(), MMTabSaid, MMDescAna})
    a->setEnabled(false);
  // These items are enabled but sit in menus disabled above. They become reachable when
  // EnterModelState enables their menus.
  for (QAction* a :
       {MMDesBarra, MMSeqBar, MMAnaMod, MMMateriais, MMSecoes, MMGrupos, MMCarregamentos})
    a->setEnabled(true);

  // This list holds all fourteen tool buttons, the select button included.
  for (QToolButton* b :
       {SpeedButtonSel1, SpeedButtonBar, SpeedButtonSeqBar, SpeedButtonSelRet, SpeedButtonSelGrup,
        SpeedButtonSelTot, SpeedButtonDsel, SpeedButtonZoom, SpeedButtonPan, SpeedButtonZmais,
        SpeedButtonZmenos, SpeedButtonEnqATrab, SpeedButtonExcl, SpeedButtonPropr})
    b->setEnabled(false);

  CheckBoxDesGrid->setChecked(false);
  CheckBoxDesGrid->setEnabled(false);
  CheckBoxSnpGrid->setChecked(false);
  CheckBoxSnpGrid->setEnabled(false);

  LabelX->clear();
  LabelY->clear();
  LabelNoCapt->clear();
  LabelCoord->setEnabled(false);
  EditCoord->clear();
  // Silver marks the coordinate entry as unavailable.
  setSilver(EditCoord);
  EditCoord->setEnabled(false);

  setPanelTelaColor(colors::gray);

  for (plat::StringGrid* g : {StringGridNo, StringGridBar}) {
    g->setEnabled(false);
    // The cells are cleared first; the headers are then written again into row 0.
    g->clearCells();
  }
  StringGridNo->setCell(0, 0, QStringLiteral("Nó"));
  StringGridNo->setCell(1, 0, QStringLiteral("X"));
  StringGridNo->setCell(2, 0, QStringLiteral("Y"));
  StringGridBar->setCell(0, 0, QStringLiteral("Barra"));
  StringGridBar->setCell(1, 0, QStringLiteral("Nó(i)"));
  StringGridBar->setCell(2, 0, QStringLiteral("Nó(f)"));
  // Restores the 21 rows set in buildPanels.
  StringGridNo->setRowCount(21);
  StringGridBar->setRowCount(21);
  GroupBoxNo->setTitle(QStringLiteral("No. total de nós: 0 "));
  GroupBoxBar->setTitle(QStringLiteral("No. total de barras: 0 "));

  StatusBar1->setPanelText(0, QString());
  StatusBar1->setPanelText(1, QString());
  StatusBar1->setPanelText(2, QString());

  // The view choice and scale return to the values set in buildPanels.
  setRadioGroupVisIndex(0);
  ScrollBarEsc->setValue(10);
  PanelAna->hide();
  PanelTabEntr->show();

  model.clearMainTables();

  editor.reset();
  PaintBoxTela->unsetCursor();

  // The view is reset for the canvas size at the moment of the reset.
  view.reset(PaintBoxTela->width(), PaintBoxTela->height());

  // Clears the analysis figures that DrawDiagram and UpdateDiagramScale read.
  nseg = 0;
  icarg = 0;
  dmax = 0;
  fesc = 0;

  // modelo gates painting, fitting and the save prompt on close. analise chooses between the
  // structure view and the diagrams.
  modelo = false;
  analise = false;
}

void MainWindow::EnterModelState() {
  setWindowTitle(QStringLiteral("Kavrune 1.0 - Sem Título"));
  // Only the menus and the file items are enabled here. Items disabled in ResetMainWindow but not
  // listed here, such as MMExclEnt, MMDesfSel, MMTabSaid and MMDescAna, stay disabled.
  for (QAction* a : {MMSalvar, MMSalvarComo, MMSalvarTela, MMDef->menuAction(), MMSel->menuAction(),
                     MMAtrib->menuAction(), MMVis->menuAction(), MMAna->menuAction()})
    a->setEnabled(true);
  SpeedButtonSel1->setEnabled(true);
  // Checking the select button in the exclusive group shows select mode as the current tool.
  SpeedButtonSel1->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButtonBar, SpeedButtonSeqBar, SpeedButtonSelRet, SpeedButtonSelGrup,
           SpeedButtonSelTot, SpeedButtonZoom, SpeedButtonPan, SpeedButtonZmais, SpeedButtonZmenos,
           SpeedButtonEnqATrab, SpeedButtonPropr, StringGridNo, StringGridBar})
    w->setEnabled(true);
  // White marks an active drawing area; gray marks the no-model state.
  setPanelTelaColor(colors::white);
  modelo = true;
}

void MainWindow::ResetAllWindows() {
  // The main window is reset first, then each dialog, and the analysis is discarded last.
  ResetMainWindow();
  FMat->ResetMaterials();
  FSec->ResetSections();
  FGrup->ResetGroups();
  FDcarg->ResetLoadCases();
  FCargc->ResetNodalLoads();
  FCargd->ResetBarLoads();
  FPropr->ResetDisplayOptions();
  FNo->ResetNodeDialog();
  FBar->ResetBarDialog();
  Fcalc->DiscardAnalysis();
}

void MainWindow::AskToSave() {
  // Only Ok saves, and it does so through RunItem, so a disabled Salvar item is skipped. Cancel
  // just goes on without saving.
  if (plat::messageBox(kSavePrompt, plat::MsgButtons::OkCancel, plat::MsgIcon::Question) ==
      plat::MsgResult::Ok)
    RunItem(MMSalvar, &MainWindow::MMSalvarClick);
}

void MainWindow::RunItem(QAction* item, void (MainWindow::*handler)()) {
  // Runs the handler only while the item is enabled, the same rule a menu click follows.
  if (item->isEnabled()) (this->*handler)();
}

void MainWindow::LeaveToolMode() {
  // The select mode is left through the select button, so the same handler as a user click runs.
  if (editor.modo != ToolMode::Select) plat::clickButton(SpeedButtonSel1);
}

void MainWindow::SpeedButtonSel1Click() {
  tools->SpeedButtonSel1Click();
}

void MainWindow::MMSairClick() {
  close();
}

void MainWindow::FormClose() {
  // With no model there is nothing to save, so the window closes straight away.
  if (modelo) {
    LeaveToolMode();
    AskToSave();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A save that fails keeps the window open with the model as it was.
  if (plat::guard([this] { FormClose(); }))
    event->accept();
  else
    event->ignore();
}

// ---------------------------------------------------------------- view

void MainWindow::FitView() {
  // Fits the view to the extents computed before it, for the current canvas size.
  view.fit(PaintBoxTela->width(), PaintBoxTela->height());
}

int MainWindow::RadioGroupVisIndex() const {
  return checkedIndex(RadioGroupVisItems, 4);
}

void MainWindow::setRadioGroupVisIndex(int index) {
  // An index outside 0..3 leaves the radio buttons unchanged.
  if (index >= 0 && index < 4) RadioGroupVisItems[index]->setChecked(true);
}

void MainWindow::MMEnqTrabClick() {
  LeaveToolMode();
  if (!modelo) return;
  // The grid points set the extents when there are any; otherwise the nodes set them.
  if (model.npgrid() > 0)
    ComputeGridExtents();
  else
    ComputeNodeExtents();
  // The view is fitted and the screen coordinates updated before the redraw, so the picture uses
  // the new scale.
  FitView();
  UpdateScreenCoords();
  RedrawScreen();
}

void MainWindow::MMZoomMaisClick() {
  // Zooming works with or without a model; the redraw paints only bmptela's state.
  view.zoomIn();
  UpdateScreenCoords();
  RedrawScreen();
}

void MainWindow::MMZoomMenosClick() {
  view.zoomOut();
  UpdateScreenCoords();
  RedrawScreen();
}

void MainWindow::MMZoomRetClick() {
  tools->MMZoomRetClick();
}

void MainWindow::MMPanClick() {
  tools->MMPanClick();
}

// The display options take effect when they close: the dialog redraws and
// gives the main window back.
void MainWindow::MMProprClick() {
  LeaveToolMode();
  FPropr->ShowOverMainWindow();
}

void MainWindow::NewScreenImage() {
  // The image has the paint box's size at this moment and starts white.
  bmptela = QImage(PaintBoxTela->size(), QImage::Format_RGB32);
  bmptela.fill(Qt::white);
}

void MainWindow::PanelTelaResize() {
  NewScreenImage();
  view.setCanvasSize(PaintBoxTela->width(), PaintBoxTela->height());
  // Refits through RunItem, so nothing is fitted while MMEnqTrab is disabled. MMEnqTrabClick also
  // returns early when there is no model.
  RunItem(MMEnqTrab, &MainWindow::MMEnqTrabClick);
}

// ---------------------------------------------------------------- drawing

void MainWindow::DrawLayers(plat::Canvas& canvas, const QRect& only) {
  // The layers are drawn bottom to top: background, grid points, structure or diagram, then the
  // optional overlays. A later layer covers an earlier one.
  ClearCanvas(canvas, bmptela.width(), bmptela.height());
  if (model.gridvis) DrawGridPoints(canvas, model, only);
  const DisplayOptions options = FPropr->displayOptions();
  if (!analise) {
    DrawStructure(canvas, model, colors::blue, pickState(), options.art, only);
  } else {
    // The view chosen in RadioGroupVis, over the structure in its own colour.
    const auto kind = static_cast<DiagramKind>(std::clamp(RadioGroupVisIndex(), 0, 3));
    // In analysis the structure and the diagram are drawn without the only rectangle. RedrawArea
    // never takes the partial path while analise is set.
    DrawStructure(canvas, model, structureColorFor(kind), pickState(), options.art);
    DrawDiagram(canvas, kind, model, Fcalc->results(), {icarg, nseg, view.scale(), fesc});
  }
  // Each overlay depends on its own flag in the display options.
  if (options.restr) DrawSupports(canvas, model, editor.nocapt, only);
  if (options.nno) DrawNodeNumbers(canvas, model, only);
  if (options.nbar) DrawBarNumbers(canvas, model, only);
  if (options.cargd) DrawBarLoads(canvas, model, options, only);
  if (options.cargc) DrawNodalLoads(canvas, model, options, only);
  if (options.exloc) DrawLocalAxes(canvas, model, only);
}

MainWindow::DrawnFrom MainWindow::drawnFrom() const {
  // The snapshot records every input that decides the picture. RedrawArea compares it with the
  // current state to see whether bmptela is still valid.
  DrawnFrom d;
  d.size = bmptela.size();
  d.nnos = model.nnos();
  d.nbarras = model.nbarras();
  d.npgrid = model.npgrid();
  d.gridvis = model.gridvis;
  d.analise = analise;
  d.retvis = editor.retvis;
  d.linvis = editor.linvis;
  d.options = FPropr->displayOptions();
  d.pick = pickState();
  d.xorig = view.xorig;
  d.yorig = view.yorig;
  d.fzoom = view.fzoom;
  return d;
}

void MainWindow::NoteDrawn() {
  drawn_ = drawnFrom();
  // The paint box's change count is stored alongside the snapshot, so any drawing on the canvas
  // since then forces a full redraw.
  drawnChanges_ = PaintBoxTela->changeCount();
}

void MainWindow::RedrawArea(const QRect& area) {
  // Only a picture of the model in select mode, whole on the canvas with
  // nothing over it and drawn from what is shown now, is mended in part.
  const bool current = modelo && !analise && editor.modo == ToolMode::Select && !editor.retvis &&
                       !editor.linvis && drawn_ && drawnChanges_ == PaintBoxTela->changeCount() &&
                       bmptela.size() == PaintBoxTela->size() &&
                       PaintBoxTela->screen().size() == bmptela.size() && *drawn_ == drawnFrom();
  // When any of these conditions fails, the whole picture is redrawn instead of a part.
  if (!current) {
    RedrawScreen();
    return;
  }
  // The area is cut to the image bounds; an area wholly outside them draws nothing.
  const QRect part = area & bmptela.rect();
  if (part.isEmpty()) return;
  plat::ImageCanvas canvas(&bmptela);
  // The clip and the only rectangle together keep the layers inside part; only that part is then
  // copied to the canvas.
  canvas.setClip(part);
  DrawLayers(canvas, part);
  PaintBoxTela->copyPart(bmptela, part);
  NoteDrawn();
}

void MainWindow::RedrawScreen() {
  // An empty paint box size keeps the old image rather than creating an empty one.
  if (bmptela.size() != PaintBoxTela->size() && !PaintBoxTela->size().isEmpty()) {
    // The new image is not filled here, because DrawLayers clears it first.
    bmptela = QImage(PaintBoxTela->size(), QImage::Format_RGB32);
  }
  // The diagram scale is updated before drawing, since DrawDiagram reads fesc.
  if (analise) UpdateDiagramScale();
  plat::ImageCanvas canvas(&bmptela);
  DrawLayers(canvas);
  PaintBoxTela->canvas().draw(0, 0, bmptela);
  // The picture covered the rubber band and capture marks that the tool
  // modes keep on the canvas; they are drawn again over it.
  if (tools) tools->RedrawFeedback();
  NoteDrawn();
}

void MainWindow::PaintBoxTelaPaint() {
  // Without a model, the paint box shows only its background colour.
  if (modelo) RedrawScreen();
}

// ---------------------------------------------------------------- data file

void MainWindow::SaveModel() {
  // Writes to the current file name using the system decimal separator. Errors are not caught
  // here, so during a close they reach the guard in closeEvent.
  saveKvx(model, arqatual, plat::decimalSeparator());
}

void MainWindow::OpenModel() {
  plat::FileDialogRequest request;
  request.objectName = QStringLiteral("OpenDialog1");
  request.filter = kKvxFilter;
  request.defaultSuffix = QStringLiteral("kvx");
  request.fileName = QStringLiteral("*.kvx");
  const std::optional<QString> chosen = plat::runFileDialog(this, request);
  // A cancelled dialog leaves the state that PrepareNewModel set up.
  if (!chosen) return;
  arqatual = *chosen;
  Model read;
  try {
    read = loadKvx(arqatual, plat::decimalSeparator());
  } catch (...) {
    // Nothing of a refused or unreadable file stays behind: the next open
    // or new model starts from empty tables and no file name.
    arqatual.clear();
    throw;
  }
  // The reader's tables replace the new model's; the counters come as stored.
  model = std::move(read);

  // The grid points can only widen the extents upwards: xmax and ymax grow, while xmin and ymin
  // are kept. The tables are indexed from 1 to npgrid.
  if (model.npgrid() > 0) {
    for (int k = 1; k <= model.npgrid(); ++k) {
      if (model.pgrid[k].x > view.xmax) view.xmax = model.pgrid[k].x;
      if (model.pgrid[k].y > view.ymax) view.ymax = model.pgrid[k].y;
    }
    view.largtrab = view.xmax - view.xmin;
    view.alttrab = view.ymax - view.ymin;
    // A file with grid points shows its grid at once.
    CheckBoxDesGrid->setEnabled(true);
    CheckBoxDesGrid->setChecked(true);
    model.gridvis = true;
  }

  // The node and bar tables are written row by row from the model's 1-based entries.
  WriteNodeCount(*this);
  for (int k = 1; k <= model.nnos(); ++k) WriteNodeRow(*this, k);
  WriteBarCount(*this);
  for (int k = 1; k <= model.nbarras(); ++k) WriteBarRow(*this, k);

  RefreshAllDialogs();
  // EnterModelState sets a "Sem Título" title, so the file's title is set after it.
  EnterModelState();
  setWindowTitle(kCaption + QStringLiteral(" - ") + arqatual);
  // The view is fitted last, once the model state is entered and the extents can be computed.
  RunItem(MMEnqTrab, &MainWindow::MMEnqTrabClick);
}

void MainWindow::RefreshAllDialogs() {
  FMat->RefreshMaterials();
  FSec->RefreshSections();
  FGrup->RefreshGroups();
  FDcarg->RefreshLoadCases();
  FCargc->RefreshNodalLoads();
  FCargd->RefreshBarLoads();
  FPropr->RefreshDisplayOptions();
  FNo->RefreshNodeDialog();
  FBar->RefreshBarDialog();
}

void MainWindow::MMAbrirClick() {
  // PrepareNewModel runs before the file dialog opens.
  PrepareNewModel();
  OpenModel();
}

void MainWindow::MMSalvarClick() {
  LeaveToolMode();
  // A model that was never saved goes to Save As, and only while that item is enabled.
  if (arqatual.isEmpty())
    RunItem(MMSalvarComo, &MainWindow::MMSalvarComoClick);
  else
    SaveModel();
}

void MainWindow::MMSalvarComoClick() {
  LeaveToolMode();
  plat::FileDialogRequest request;
  request.save = true;
  request.objectName = QStringLiteral("SaveDialog1");
  request.filter = kKvxFilter;
  request.defaultSuffix = QStringLiteral("kvx");
  // The dialog offers the current file, or "Sem título.kvx" for a model never saved.
  request.fileName = arqatual.isEmpty() ? QStringLiteral("Sem título.kvx") : arqatual;
  const std::optional<QString> chosen = plat::runFileDialog(this, request);
  // Cancelling keeps the old file name and saves nothing.
  if (!chosen) return;
  arqatual = *chosen;
  setWindowTitle(kCaption + QStringLiteral(" - ") + arqatual);
  SaveModel();
}

}  // namespace framelab

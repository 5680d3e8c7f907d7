/*
 * Builds and drives the window for the node marked on the canvas, the one in FBase->editor.nocapt.
 * Its input page shows the node's coordinates, the prescribed value of each restrained component
 * and its nodal load in the load case chosen in the combo. Its results page shows displacements
 * and reactions. ShowNode stores the node before it shows the window, and FormShow,
 * ComboBoxCargcChange and CheckBoxEditClick all read that node. The "Editar" box makes X and Y
 * editable, and unticking it moves the node. FormClose ends any pending edit, then clears nocapt.
 */
#include "framelab/windows/NodeWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <stdexcept>

#include "framelab/core/Assignments.h"
#include "framelab/core/BarForces.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/InputTableRows.h"
#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Guard.h"

namespace framelab {

// Set by the constructor; the program's shutdown deletes the window and puts this back to null.
NodeWindow* FNo = nullptr;

namespace {

// Always three decimals, under the decimal separator in force: 2.5 shows as 2.500 and -1 as
// -1.000.
QString fixed3(double v) {
  return plat::FormatFloat(QStringLiteral("0.000"), v);
}

// A read-only silver box with its label to the left, inside a group.
QLineEdit* field(QGroupBox* group, const QString& name, const QString& label, int x, int y) {
  makeLabel(group, label, x, y + 3);
  QLineEdit* e = makeEdit(group, name, x + 20, y, 65);
  // Read-only look at first; only X and Y are ever switched to the editable look, by
  // CheckBoxEditClick.
  setEditLook(e, false);
  return e;
}

}  // namespace

// Sixteen pixels wider than the stored layout, all given to the load-case
// list, which showed "Carregamento 1" as "Carregamento".
NodeWindow::NodeWindow() : FormBase(QStringLiteral("FNo"), QString(), 225, 249) {
  // Set before any widget is built, so the global already names this window while ResetNodeDialog
  // runs at the end.
  FNo = this;
  PageControlNo = new QTabWidget(this);
  PageControlNo->setObjectName(QStringLiteral("PageControlNo"));
  PageControlNo->setGeometry(0, 0, 225, 249);
  TabSheetEntr = new QWidget;
  TabSheetEntr->setObjectName(QStringLiteral("TabSheetEntr"));
  TabSheetRes = new QWidget;
  TabSheetRes->setObjectName(QStringLiteral("TabSheetRes"));
  PageControlNo->addTab(TabSheetEntr, QStringLiteral("Dados de entrada"));
  PageControlNo->addTab(TabSheetRes, QStringLiteral("Resultados"));

  GroupBoxCoord = makeGroup(TabSheetEntr, QStringLiteral("GroupBoxCoord"),
                            QStringLiteral("Coordenadas "), 4, 4, 96, 72);
  EditX = field(GroupBoxCoord, QStringLiteral("EditX"), QStringLiteral("X"), 6, 18);
  EditY = field(GroupBoxCoord, QStringLiteral("EditY"), QStringLiteral("Y"), 6, 44);
  GroupBoxRestr = makeGroup(TabSheetEntr, QStringLiteral("GroupBoxRestr"),
                            QStringLiteral("Restrições "), 104, 4, 96, 98);
  EditDx = field(GroupBoxRestr, QStringLiteral("EditDx"), QStringLiteral("Dx"), 6, 18);
  EditDy = field(GroupBoxRestr, QStringLiteral("EditDy"), QStringLiteral("Dy"), 6, 44);
  EditRz = field(GroupBoxRestr, QStringLiteral("EditRz"), QStringLiteral("Rz"), 6, 70);
  // Restraint values are drawn in red, apart from the black coordinates and loads.
  for (QLineEdit* e : {EditDx, EditDy, EditRz}) setTextColor(e, QColor(255, 0, 0));
  GroupBoxCargc = makeGroup(TabSheetEntr, QStringLiteral("GroupBoxCargc"),
                            QStringLiteral("Cargas "), 4, 104, 96, 98);
  EditPx = field(GroupBoxCargc, QStringLiteral("EditPx"), QStringLiteral("Px"), 6, 18);
  EditPy = field(GroupBoxCargc, QStringLiteral("EditPy"), QStringLiteral("Py"), 6, 44);
  EditMz = field(GroupBoxCargc, QStringLiteral("EditMz"), QStringLiteral("Mz"), 6, 70);
  makeLabel(TabSheetEntr, QStringLiteral("Carregamento"), 104, 108);
  ComboBoxCargc = makeCombo(TabSheetEntr, QStringLiteral("ComboBoxCargc"), 104, 124, 112);
  CheckBoxEdit = makeCheck(TabSheetEntr, QStringLiteral("CheckBoxEdit"), QStringLiteral("Editar"),
                           104, 156, 90);

  GroupBoxDesloc = makeGroup(TabSheetRes, QStringLiteral("GroupBoxDesloc"),
                             QStringLiteral("Deslocamentos "), 4, 4, 196, 98);
  EditDx2 = field(GroupBoxDesloc, QStringLiteral("EditDx2"), QStringLiteral("Dx:"), 6, 18);
  EditDy2 = field(GroupBoxDesloc, QStringLiteral("EditDy2"), QStringLiteral("Dy:"), 6, 44);
  EditRz2 = field(GroupBoxDesloc, QStringLiteral("EditRz2"), QStringLiteral("Rz:"), 6, 70);
  GroupBoxReac = makeGroup(TabSheetRes, QStringLiteral("GroupBoxReac"), QStringLiteral("Reações "),
                           4, 104, 196, 98);
  EditFrx = field(GroupBoxReac, QStringLiteral("EditFrx"), QStringLiteral("Fx:"), 6, 18);
  EditFry = field(GroupBoxReac, QStringLiteral("EditFry"), QStringLiteral("Fy:"), 6, 44);
  EditMrz = field(GroupBoxReac, QStringLiteral("EditMrz"), QStringLiteral("Mz:"), 6, 70);
  // activated fires only on the user's choice, so refilling the combo from code does not reload
  // the load fields.
  connect(ComboBoxCargc, &QComboBox::activated, this,
          plat::guarded([this] { ComboBoxCargcChange(); }));
  // Also when the close unticks the box from code, as the editing must end.
  connect(CheckBoxEdit, &QCheckBox::toggled, this, plat::guarded([this] { CheckBoxEditClick(); }));
  // Starts with the results page hidden and "Editar" usable, as after every reset.
  ResetNodeDialog();
}

bool NodeWindow::resultsPageVisible() const {
  // Tab 1 is the results page, and tab 0 the input page.
  return PageControlNo->isTabVisible(1);
}

void NodeWindow::ResetNodeDialog() {
  resetLoadCaseCombo(ComboBoxCargc);
  PageControlNo->setTabVisible(1, false);
  CheckBoxEdit->setEnabled(true);
}

void NodeWindow::RefreshNodeDialog() {
  fillLoadCaseCombo(ComboBoxCargc);
}

void NodeWindow::ShowNode(int n) {
  // Nodes are numbered from 1. With 4 nodes, both 0 and 5 throw, and the throw comes before the
  // store, so the marked node stays as it was.
  if (n < 1 || n > FBase->model.nnos()) throw std::out_of_range("node out of range");
  FBase->editor.nocapt = n;
  // The node is stored first and the canvas redrawn last, so both the window and the mark show the
  // new node.
  ShowOverMainWindow();
  FBase->RedrawScreen();
}

void NodeWindow::FormShow() {
  const Model& model = FBase->model;
  const int n = FBase->editor.nocapt;
  setWindowTitle(QStringLiteral("Nó ") + plat::IntToStr(n));
  // nocapt may name no node, for instance 0. The fields then come from a default TNo, and the
  // coordinates are left blank.
  const bool exists = n >= 1 && n <= model.nnos();
  const TNo no = exists ? model.nos[n] : TNo{};
  EditX->setText(exists ? fixed3(no.x) : QString());
  EditY->setText(exists ? fixed3(no.y) : QString());
  // The prescribed value of each restrained component; a roller shows the
  // one its angle restrains.
  const Restraints r = restraintsOf(no.vinc, no.angvinc);
  EditDx->setText(r.dx ? fixed3(no.recdx) : QString());
  EditDy->setText(r.dy ? fixed3(no.recdy) : QString());
  EditRz->setText(r.rz ? fixed3(no.recrz) : QString());
  // The load fields follow the node, in whatever case the combo already shows.
  ComboBoxCargcChange();
  ShowResults(n);
}

void NodeWindow::ShowResults(int n) {
  const AnalysisResults& res = Fcalc->results();
  const int c = FBase->icarg;
  // Both must hold: an analysis in force, and results that cover this node in the case the main
  // window shows.
  if (FBase->analise && resultsHoldNode(res, n, c)) {
    PageControlNo->setTabVisible(1, true);
    PageControlNo->setCurrentIndex(1);
    // While results are shown the node cannot be moved, so its coordinates stay those the results
    // were computed for.
    CheckBoxEdit->setEnabled(false);
    QLineEdit* const disp[] = {EditDx2, EditDy2, EditRz2};
    QLineEdit* const reac[] = {EditFrx, EditFry, EditMrz};
    // k runs 1..3 over the components, and the arrays are read at k-1: Dx, Dy, Rz and Fx, Fy, Mz.
    for (int k = 1; k <= 3; ++k) {
      // The masks go from most to fewest decimals. Displacements get only exponent forms, while
      // reactions get fixed-point forms before exponent ones.
      showResultIn(disp[k - 1], res.disp(n, k, c), {"0.000E+0", "0.00E+0", "0.0E+0", "0E+0"});
      showResultIn(reac[k - 1], res.reaction(n, k, c),
                   {"0.000", "0.00", "0.0", "0", "0.000E+0", "0.00E+0", "0.0E+0", "0E+0"});
    }
    return;
  }
  // Discarded or never computed: no page of stale values, and the node may
  // be moved again, though never under results that are shown.
  PageControlNo->setCurrentIndex(0);
  PageControlNo->setTabVisible(1, false);
  for (QLineEdit* e : {EditDx2, EditDy2, EditRz2, EditFrx, EditFry, EditMrz}) e->clear();
  // With an analysis in force but no results for this node or case, "Editar" stays disabled.
  CheckBoxEdit->setEnabled(!FBase->analise);
}

void NodeWindow::ComboBoxCargcChange() {
  // Combo rows count from 0 and load cases from 1: row 0 is case 1, and an empty combo gives case
  // 0.
  const TCargNo load =
      FBase->model.nodalLoad(FBase->editor.nocapt, ComboBoxCargc->currentIndex() + 1);
  EditPx->setText(fixed3(load.px));
  EditPy->setText(fixed3(load.py));
  EditMz->setText(fixed3(load.mz));
}

void NodeWindow::CheckBoxEditClick() {
  if (CheckBoxEdit->isChecked()) {
    setEditLook(EditX, true);
    setEditLook(EditY, true);
    // Focus and full selection let the first keystroke replace the whole X text.
    EditX->setFocus();
    EditX->selectAll();
    return;
  }
  // Both texts are converted before the node moves; a bad one leaves the
  // node where it was and the two edits editable.
  const double x = plat::StrToFloat(EditX->text());
  const double y = plat::StrToFloat(EditY->text());
  MainWindow* w = FBase;
  const int n = w->editor.nocapt;
  // moveNode may refuse the move. Then the node, its screen position and its table row all stay as
  // they were.
  if (n >= 1 && n <= w->model.nnos() && moveNode(w->model, n, x, y)) {
    TNo& no = w->model.nos[n];
    // The cached screen position must follow the new model coordinates, or the canvas would draw
    // the node where it was.
    no.xtela = w->view.screenX(no.x);
    no.ytela = w->view.screenY(no.y);
    WriteNodeRow(*w, n);
  }
  // Reached whether or not the node moved: both edits go back to read-only.
  setEditLook(EditX, false);
  setEditLook(EditY, false);
}

void NodeWindow::FormClose() {
  if (CheckBoxEdit->isChecked()) {
    // The editing ends as the user's untick would end it; a bad number
    // stops the close here, with the window open and the node unmoved.
    {
      // Blocked so that the untick does not fire the toggled handler. The handler then runs
      // exactly once, directly, inside FormClose.
      const QSignalBlocker block(CheckBoxEdit);
      CheckBoxEdit->setChecked(false);
    }
    CheckBoxEditClick();
  }
  setEditLook(EditX, false);
  setEditLook(EditY, false);
  // 0 marks no node, and the redraw removes the mark from the canvas.
  FBase->editor.nocapt = 0;
  FBase->RedrawScreen();
}

}  // namespace framelab

// The controls of the framelab windows at their places: inside the client
// area, clear of the status bar, and the rows of the bar window's results
// page each on one line. "Cancelar" of the materials dialog ran 7 pixels
// under its status bar, and the bar window's second zero point sat a row
// below the first and its label.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <string>
#include <vector>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/windows/AboutBox.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using DialogLayout = ProgramTest;

std::string nameOf(const QWidget* w) {
  return (w->window()->objectName() + QLatin1Char('.') + w->objectName() + QLatin1String(" \"") +
          w->property("text").toString() + QLatin1Char('"'))
      .toStdString();
}

// The controls a window places itself, which are all it shows but for its
// caption and border.
std::vector<QWidget*> ownControls(QWidget* window) {
  std::vector<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && !w->isHidden()) out.push_back(w);
  return out;
}

TEST_F(DialogLayout, theDefinitionDialogsKeepTheirControlsAboveTheStatusBar) {
  const struct {
    QWidget* window;
    QWidget* statusBar;
    QSize client;
  } dialogs[] = {
      {FMat, FMat->StatusBarMat, {441, 165}},
      {FSec, FSec->StatusBarSec, {441, 201}},
      {FGrup, FGrup->StatusBarGrp, {241, 201}},
      {FDcarg, FDcarg->StatusBarCarg, {249, 165}},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.window->objectName().toStdString());
    d.window->show();
    QApplication::processEvents();
    EXPECT_EQ(d.window->size(), d.client);
    // Across the bottom of the client area.
    EXPECT_EQ(d.statusBar->geometry(), QRect(0, d.client.height() - 19, d.client.width(), 19));
    const QRect client(QPoint(0, 0), d.client);
    for (const QWidget* w : ownControls(d.window)) {
      EXPECT_TRUE(client.contains(w->geometry())) << nameOf(w) << " leaves the client area";
      if (w != d.statusBar)
        EXPECT_FALSE(w->geometry().intersects(d.statusBar->geometry()))
            << nameOf(w) << " runs under the status bar";
    }
    d.window->close();
  }
}

// Every secondary window of the program: nothing of it lies past its
// border. The about box in its long form, whose lower part holds the notice.
TEST_F(DialogLayout, noWindowPlacesAControlOutsideItsClientArea) {
  plat::clickButton(FSobre->BitBtnImportante);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == FBase || !window->objectName().startsWith(QLatin1Char('F'))) continue;
    SCOPED_TRACE(window->objectName().toStdString());
    const QRect client(QPoint(0, 0), window->size());
    for (const QWidget* w : ownControls(window))
      EXPECT_TRUE(client.contains(w->geometry())) << nameOf(w) << " leaves the client area";
  }
}

// A beam fixed at both ends under a uniform load: its moment is zero at two
// points inside it, so every row of the results page is filled.
TEST_F(DialogLayout, eachRowOfTheBarResultsLiesOnOneLine) {
  testmodels::Frame f(2.1e10, 0.00108, 1.051e-06);
  f.node(0, 0, 3);
  f.node(4, 0, 3);
  f.bar(1, 2);
  f.barLoad(1, 1, -10);
  openModel(f.m);
  analyse();
  FBase->setRadioGroupVisIndex(3);
  FBar->ShowBar(1);
  QApplication::processEvents();
  ASSERT_EQ(FBar->PageControlBar->currentIndex(), 1);
  EXPECT_EQ(FBar->LabelEsfNul->text(), QStringLiteral("M=0:"));
  EXPECT_EQ(FBar->EditX01->text(), QStringLiteral("0.845"));
  EXPECT_EQ(FBar->EditX02->text(), QStringLiteral("3.155"));

  QLabel* xLabel = nullptr;
  for (QLabel* l : FBar->PanelResp->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->text() == QStringLiteral("x =")) xLabel = l;
  ASSERT_TRUE(xLabel);

  // Top to bottom: a label, then its boxes, all on the label's line.
  const struct {
    QLabel* label;
    std::vector<QLineEdit*> boxes;
  } rows[] = {
      {FBar->LabelEsfi, {FBar->EditEsfI, FBar->EditXi}},
      {FBar->LabelEsff, {FBar->EditEsfF, FBar->EditXf}},
      {FBar->LabelEsfExtr, {FBar->EditEsfExtr, FBar->EditXextr}},
      {FBar->LabelEsfNul, {FBar->EditX01, FBar->EditX02}},
      {xLabel, {FBar->EditX}},
      {FBar->LabelEsfX, {FBar->EditEsfX}},
  };
  const QRect panel(QPoint(0, 0), FBar->PanelResp->size());
  int above = 0;  // the bottom of the row before
  for (const auto& r : rows) {
    SCOPED_TRACE(r.boxes.front()->objectName().toStdString());
    const QRect first = r.boxes.front()->geometry();
    EXPECT_GE(first.top(), above) << "runs into the row above";
    const int middle = r.label->geometry().center().y();
    EXPECT_TRUE(first.top() <= middle && middle <= first.bottom()) << "label beside another row";
    EXPECT_LE(r.label->geometry().right(), first.left()) << "label runs into its box";
    int left = first.left();
    for (const QLineEdit* e : r.boxes) {
      EXPECT_EQ(e->y(), first.y()) << e->objectName().toStdString() << " off its row";
      EXPECT_EQ(e->height(), first.height()) << e->objectName().toStdString();
      EXPECT_GE(e->x(), left) << e->objectName().toStdString() << " over the box before";
      EXPECT_TRUE(panel.contains(e->geometry())) << e->objectName().toStdString();
      left = e->geometry().right() + 1;
    }
    above = first.bottom() + 1;
  }
  EXPECT_GE(FBar->BitBtnCalc->y(), above);
  EXPECT_TRUE(panel.contains(FBar->BitBtnCalc->geometry()));

  // The grey strip stands between the values and the positions of the four
  // rows that end with a position, and no further down.
  const QRect strip = FBar->Panel2->geometry();
  EXPECT_LE(strip.top(), FBar->EditXi->y());
  EXPECT_GE(strip.bottom(), FBar->EditX02->geometry().bottom());
  EXPECT_LT(strip.bottom(), FBar->EditX->y());
  EXPECT_GT(strip.left(), FBar->EditEsfI->geometry().right());
  EXPECT_LT(strip.right(), FBar->EditXi->x());
  FBar->close();
}

}  // namespace
}  // namespace framelab

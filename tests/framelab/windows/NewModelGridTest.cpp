// "Grid de desenho..." and the new-model sequence it shares with "Importar
// DXF...": the save prompt and reset of a model that exists, the grid dialog
// and the model it starts. Guards against a prompt answer or a cancelled
// save dialog that stops the sequence, against a huge grid that the program
// tries to hold (it must be refused before anything changes), and against a
// grid of no size or negative spacing that faults the fit.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "ProgramFixture.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/DxfImportDialog.h"
#include "framelab/windows/GridDialog.h"
#include "framelab/windows/GroupsDialog.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/PaintBox.h"

namespace framelab {
namespace {

class NewModelTest : public ProgramTest {
 protected:
  void typeGrid(const char* dx, const char* dy, const char* ngx, const char* ngy) {
    FGrid->EditDx->setText(QString::fromLatin1(dx));
    FGrid->EditDy->setText(QString::fromLatin1(dy));
    FGrid->EditNgx->setText(QString::fromLatin1(ngx));
    FGrid->EditNgy->setText(QString::fromLatin1(ngy));
  }
  // A model on the default grid with one bar, made through the commands.
  void startDefaultModel() {
    plat::clickAction(FBase->MMDesenho);
    plat::clickButton(FGrid->BitBtnOk);
    ASSERT_TRUE(FBase->modelo);
    Model& m = FBase->model;
    addNode(m, 0, 0, 0, 0);
    addNode(m, 1, 0, 0, 0);
    addBar(m, 1, 2);
  }
};

TEST_F(NewModelTest, withoutAModelTheGridDialogOpensAtOnceAndOkStartsTheModel) {
  plat::clickAction(FBase->MMDesenho);

  EXPECT_TRUE(messages.isEmpty());  // nothing to save
  EXPECT_TRUE(FGrid->isVisible());
  EXPECT_FALSE(FBase->isEnabled());
  EXPECT_EQ(FGrid->windowTitle(), QStringLiteral("Definição do grid de desenho"));
  EXPECT_EQ(FGrid->EditDx->text(), QStringLiteral("1.0"));
  EXPECT_EQ(FGrid->EditNgx->text(), QStringLiteral("8"));

  plat::clickButton(FGrid->BitBtnOk);

  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(FGrid->isVisible());
  EXPECT_TRUE(FBase->isEnabled());
  EXPECT_TRUE(FBase->modelo);
  EXPECT_FALSE(FBase->analise);
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0 - Sem Título"));
  const Model& m = FBase->model;
  EXPECT_EQ(m.npgrid(), 45);
  EXPECT_EQ(m.nnos(), 0);
  EXPECT_EQ(m.nbarras(), 0);
  EXPECT_TRUE(m.gridvis);
  EXPECT_TRUE(FBase->CheckBoxDesGrid->isEnabled());
  EXPECT_TRUE(FBase->CheckBoxDesGrid->isChecked());
  EXPECT_TRUE(FBase->SpeedButtonSel1->isChecked());
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  // Fitted: the work area is the grid, and its corners land inside the canvas.
  EXPECT_EQ(FBase->view.largtrab, 8);
  EXPECT_EQ(FBase->view.alttrab, 4);
  EXPECT_GT(FBase->view.esctela, 0);
  const int w = FBase->PaintBoxTela->width(), h = FBase->PaintBoxTela->height();
  for (int k : {1, 45}) {
    EXPECT_GE(m.pgrid[k].xtela, 0);
    EXPECT_LT(m.pgrid[k].xtela, w);
    EXPECT_GE(m.pgrid[k].ytela, 0);
    EXPECT_LT(m.pgrid[k].ytela, h);
  }
  EXPECT_LT(m.pgrid[45].ytela, m.pgrid[1].ytela);  // y upward
}

TEST_F(NewModelTest, aModelIsOfferedForSavingAndResetEvenWhenThePromptIsCancelled) {
  startDefaultModel();
  FGrid->EditNgx->setText(QStringLiteral("3"));
  FBase->MMPanClick();
  ASSERT_EQ(FBase->editor.modo, ToolMode::Pan);
  answers = {plat::MsgResult::Cancel};

  plat::clickAction(FBase->MMDesenho);

  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Deseja salvar o arquivo de dados atual?"));
  EXPECT_TRUE(fileDialogs.empty());
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  EXPECT_FALSE(FBase->modelo);
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0"));
  EXPECT_EQ(FBase->model.nnos(), 0);
  EXPECT_EQ(FBase->model.nbarras(), 0);
  EXPECT_EQ(FBase->model.npgrid(), 0);
  EXPECT_TRUE(FGrid->isVisible());
  EXPECT_EQ(FGrid->EditNgx->text(), QStringLiteral("3"));  // as typed last time

  // Cancel: the reset stays, no model.
  plat::clickButton(FGrid->BitBtnCanc);
  EXPECT_FALSE(FGrid->isVisible());
  EXPECT_TRUE(FBase->isEnabled());
  EXPECT_FALSE(FBase->modelo);
}

TEST_F(NewModelTest, okOnThePromptOfAnUntitledModelOffersSaveAsAndACancelledDialogGoesOn) {
  startDefaultModel();
  answers = {plat::MsgResult::Ok};

  plat::clickAction(FBase->MMDesenho);

  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_TRUE(fileDialogs[0].save);
  EXPECT_EQ(fileDialogs[0].fileName, QStringLiteral("Sem título.kvx"));
  EXPECT_FALSE(FBase->modelo);
  EXPECT_EQ(FBase->model.nnos(), 0);
  EXPECT_TRUE(FGrid->isVisible());
}

TEST_F(NewModelTest, importingADxfRunsTheSameSequenceAndShowsTheDxfDialog) {
  startDefaultModel();
  FGrup->ListBoxGrp->addItem(QStringLiteral("left over"));
  answers = {plat::MsgResult::Cancel};

  plat::clickAction(FBase->MMImportarDXF);

  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Deseja salvar o arquivo de dados atual?"));
  EXPECT_FALSE(FBase->modelo);
  EXPECT_EQ(FBase->model.nbarras(), 0);
  EXPECT_EQ(FBase->model.ngrp(), 1);  // every dialog reset too
  EXPECT_EQ(FGrup->ListBoxGrp->count(), 1);
  EXPECT_TRUE(FDxf->isVisible());
  EXPECT_FALSE(FGrid->isVisible());
  EXPECT_FALSE(FBase->isEnabled());
}

TEST_F(NewModelTest, aGridTooLargeToHoldIsRefusedBeforeAnythingChanges) {
  plat::clickAction(FBase->MMDesenho);
  typeGrid("1.0", "1.0", "100000", "100000");

  plat::clickButton(FGrid->BitBtnOk);

  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("10000200001"))) << messages[0].toStdString();
  EXPECT_TRUE(FGrid->isVisible());
  EXPECT_FALSE(FBase->isEnabled());
  EXPECT_FALSE(FBase->modelo);
  const Model& m = FBase->model;
  EXPECT_EQ(m.npgrid(), 0);
  EXPECT_EQ(m.ngx, 0);
  EXPECT_EQ(m.ngy, 0);
  EXPECT_EQ(m.dxgrid, 0);
  EXPECT_FALSE(FBase->CheckBoxDesGrid->isEnabled());

  // A count that passes the range of an int is no number at all.
  typeGrid("1.0", "1.0", "3000000000", "1");
  plat::clickButton(FGrid->BitBtnOk);
  EXPECT_EQ(messages.size(), 2);
  EXPECT_FALSE(FBase->modelo);

  // Corrected, the same dialog goes on.
  typeGrid("1.0", "1.0", "2", "1");
  plat::clickButton(FGrid->BitBtnOk);
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->model.npgrid(), 6);
}

TEST_F(NewModelTest, aTextThatIsNotANumberStopsOkWithTheDialogOpen) {
  plat::setDecimalSeparator(QChar(','));
  plat::clickAction(FBase->MMDesenho);

  typeGrid("1.0", "1", "8", "4");
  plat::clickButton(FGrid->BitBtnOk);  // "1.0" is no number under a comma

  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(FGrid->isVisible());
  EXPECT_FALSE(FBase->modelo);
  EXPECT_EQ(FBase->model.npgrid(), 0);

  typeGrid("1,0", "1", "8", "4");
  plat::clickButton(FGrid->BitBtnOk);
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->model.npgrid(), 45);
}

// A Brazilian user's first model: the defaults the dialog shows are numbers
// under the separator the program reads them by, and OK takes them as they
// stand. They showed "1.0", which a comma refuses.
TEST_F(NewModelTest, theDefaultSpacingShowsTheSeparatorItIsReadBy) {
  const struct {
    QChar separator;
    const char* spacing;
  } cases[] = {{QChar(','), "1,0"}, {QChar('.'), "1.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing);
    plat::setDecimalSeparator(c.separator);
    start();  // the program as it starts under these settings
    FSobre->close();
    messages.clear();
    plat::clickAction(FBase->MMDesenho);
    EXPECT_EQ(FGrid->EditDx->text(), QString::fromLatin1(c.spacing));
    EXPECT_EQ(FGrid->EditDy->text(), QString::fromLatin1(c.spacing));
    EXPECT_EQ(FGrid->EditNgx->text(), QStringLiteral("8"));
    EXPECT_EQ(FGrid->EditNgy->text(), QStringLiteral("4"));

    plat::clickButton(FGrid->BitBtnOk);

    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(FBase->modelo);
    const Model& m = FBase->model;
    ASSERT_EQ(m.npgrid(), 45);
    EXPECT_EQ(m.dxgrid, 1.0);
    EXPECT_EQ(m.dygrid, 1.0);
    EXPECT_EQ(m.pgrid[10].x, 0);
    EXPECT_EQ(m.pgrid[10].y, 1);
    EXPECT_EQ(m.pgrid[45].x, 8);
    EXPECT_EQ(m.pgrid[45].y, 4);
  }
}

// Counts and spacings that are odd but not refused: the model state is
// entered all the same, and the fit neither faults nor turns the picture.
TEST_F(NewModelTest, zeroAndNegativeCountsAndSpacingsEnterTheModelState) {
  struct Case {
    const char *dx, *dy, *ngx, *ngy;
    int points;
  };
  const Case cases[] = {
      {"1.0", "1.0", "0", "0", 1},    {"1.0", "1.0", "-1", "4", 0}, {"1.0", "1.0", "-3", "-3", 0},
      {"-1.0", "-2.0", "8", "4", 45}, {"0", "0", "8", "4", 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dx) + " " + c.dy + " " + c.ngx + " " + c.ngy);
    answers = {plat::MsgResult::Cancel};
    plat::clickAction(FBase->MMDesenho);
    typeGrid(c.dx, c.dy, c.ngx, c.ngy);
    plat::clickButton(FGrid->BitBtnOk);
    EXPECT_TRUE(FBase->modelo);
    EXPECT_FALSE(FGrid->isVisible());
    const Model& m = FBase->model;
    ASSERT_EQ(m.npgrid(), c.points);
    EXPECT_GE(FBase->view.esctela, 0);
    for (int k = 1; k <= m.npgrid(); ++k) {
      EXPECT_GE(m.pgrid[k].xtela, 0);
      EXPECT_LE(m.pgrid[k].xtela, FBase->PaintBoxTela->width());
      EXPECT_GE(m.pgrid[k].ytela, 0);
      EXPECT_LE(m.pgrid[k].ytela, FBase->PaintBoxTela->height());
    }
  }
}

}  // namespace
}  // namespace framelab

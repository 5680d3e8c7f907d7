// "Abrir...", "Salvar" and "Salvar como..." of the main window: the dialogs
// they run, the state, caption, tables, dialog lists and view they leave.
// Guards against a refused or unreadable file leaving half a model and its
// path behind (the next open would then start from dirty tables), against a
// failed save destroying the file it replaces, and against a cancelled
// dialog that still writes or renames.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QTemporaryDir>

#include "ProgramFixture.h"
#include "framelab/core/FrameFile.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

// Each test gets a fresh temporary directory for the files it saves and opens, so names such as
// "guardado.kvx" in two tests never meet, and the directory goes away with the fixture.
class OpenSaveTest : public ProgramTest {
 protected:
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Reads a whole file for byte-for-byte comparison; if the open fails, EXPECT_TRUE records it and
  // readAll returns an empty array, so the caller's comparison fails as well instead of the test
  // stopping.
  static QByteArray bytesOf(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // Plants bytes the writer would not produce on its own; ASSERT_TRUE in a void helper returns
  // from the helper only, so the calling test carries on after a failed open.
  static void writeBytes(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir;
};

// A frame of nodes and bars, with or without a drawing grid, two materials
// and two load cases.
Model frameModel(bool withGrid, int nodes = 3) {
  Model m;
  // The reset model already holds one material and one load case, so the two appends below give
  // the counts of two that the dialogs and ncarg() show, and the added material is materiais[2].
  m.resetToNew();
  // The grid has 9 by 5 points, appended row by row with x from 0 to 8 and y from 0 to 4, so the
  // first point is (0, 0) and point 45 is (8, 4), the two corners the first test reads.
  if (withGrid)
    for (int j = 0; j <= 4; ++j)
      for (int i = 0; i <= 8; ++i) m.pgrid.append({double(i), double(j)});
  // Even k lie at (1.5 k, 0) and odd k at (1.5 k + 0.25, 1); for k = 1 that is (1.75, 1), the
  // "1.750" and "1.000" in node 2's row of the table.
  for (int k = 0; k < nodes; ++k) addNode(m, k % 2 == 0 ? 1.5 * k : 1.5 * k + 0.25, k % 2, 0, 0);
  // Bars chain node k to node k + 1, so n nodes give n - 1 bars: two for the default three, and
  // bar 2 runs from node 2 to node 3.
  for (int k = 1; k < nodes; ++k) addBar(m, k, k + 1);
  m.materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 0});
  m.carregamentos.append({QStringLiteral("Vento"), 0, 0});
  m.resizeLoads();
  return m;
}

TEST_F(OpenSaveTest, openingAFileEntersTheModelStateWithItsPathTablesAndGrid) {
  const QString file = path("portico.kvx");
  saveKvx(frameModel(true), file, QChar('.'));
  chosenFiles = {file};

  // The open dialog is answered from chosenFiles, and each dialog it raises is recorded in
  // fileDialogs, which the checks below read.
  plat::clickAction(FBase->MMAbrir);

  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_FALSE(fileDialogs[0].save);
  EXPECT_EQ(fileDialogs[0].objectName, QStringLiteral("OpenDialog1"));
  EXPECT_EQ(fileDialogs[0].fileName, QStringLiteral("*.kvx"));
  EXPECT_EQ(fileDialogs[0].defaultSuffix, QStringLiteral("kvx"));
  EXPECT_EQ(fileDialogs[0].filter, QStringLiteral("Arquivo de dados Kavrune (.kvx)|kvx"));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(FBase->modelo);
  EXPECT_FALSE(FBase->analise);
  EXPECT_EQ(FBase->arqatual, file);
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0 - ") + file);
  EXPECT_TRUE(FBase->MMSalvar->isEnabled());
  EXPECT_TRUE(FBase->CheckBoxDesGrid->isEnabled());
  EXPECT_TRUE(FBase->CheckBoxDesGrid->isChecked());
  EXPECT_TRUE(FBase->model.gridvis);
  EXPECT_EQ(FBase->GroupBoxNo->title(), QStringLiteral("No. total de nós: 3 "));
  EXPECT_EQ(FBase->GroupBoxBar->title(), QStringLiteral("No. total de barras: 2 "));
  EXPECT_EQ(FBase->StringGridNo->cell(0, 2), QStringLiteral("2"));
  EXPECT_EQ(FBase->StringGridNo->cell(1, 2), QStringLiteral("1.750"));
  EXPECT_EQ(FBase->StringGridNo->cell(2, 2), QStringLiteral("1.000"));
  EXPECT_EQ(FBase->StringGridBar->cell(1, 2), QStringLiteral("2"));
  EXPECT_EQ(FBase->StringGridBar->cell(2, 2), QStringLiteral("3"));
  // Three nodes still give 21 rows, while thirty give 31, one per node plus one.
  EXPECT_EQ(FBase->StringGridNo->rowCount(), 21);
  // The work area runs from (0, 0) to the largest grid point.
  EXPECT_EQ(QPoint(FBase->model.pgrid[1].xtela, FBase->model.pgrid[1].ytela), QPoint(30, 306));
  // x from 0 to 8 maps to 30 to 470 and y from 0 to 4 to 306 to 86, 55 pixels per unit on both
  // axes, with screen y falling as model y rises.
  EXPECT_EQ(QPoint(FBase->model.pgrid[45].xtela, FBase->model.pgrid[45].ytela), QPoint(470, 86));
  // The dialogs list what was read.
  EXPECT_EQ(FMat->ListBoxMat->count(), 2);
  EXPECT_EQ(FMat->ListBoxMat->currentRow(), 0);
  EXPECT_EQ(FSec->ComboBoxMat->count(), 2);
  EXPECT_EQ(FDcarg->CheckListBoxCarg->count(), 2);
  EXPECT_EQ(FPropr->ComboBoxCarg->count(), 2);
  EXPECT_EQ(FPropr->ComboBoxCarg->currentIndex(), 0);
}

TEST_F(OpenSaveTest, aFileWithoutGridPointsIsFittedToItsNodes) {
  const QString file = path("nos.kvx");
  saveKvx(frameModel(false, 2), file, QChar('.'));  // nodes (0, 0) and (1.75, 1)
  chosenFiles = {file};
  plat::clickAction(FBase->MMAbrir);
  EXPECT_FALSE(FBase->CheckBoxDesGrid->isEnabled());
  EXPECT_FALSE(FBase->model.gridvis);
  EXPECT_EQ(FBase->model.nos[1].xtela, 30);
  // With no grid, the span of the nodes, x from 0 to 1.75, is fitted to the same 30 to 470.
  EXPECT_EQ(FBase->model.nos[2].xtela, 470);
}

TEST_F(OpenSaveTest, theNodeTableGrowsForALargeModel) {
  const QString file = path("grande.kvx");
  saveKvx(frameModel(false, 30), file, QChar('.'));
  chosenFiles = {file};
  plat::clickAction(FBase->MMAbrir);
  EXPECT_EQ(FBase->StringGridNo->rowCount(), 31);
  EXPECT_EQ(FBase->StringGridBar->rowCount(), 30);
  EXPECT_EQ(FBase->StringGridNo->cell(0, 30), QStringLiteral("30"));
}

TEST_F(OpenSaveTest, aRefusedFileLeavesTheNoModelStateWithEmptyTablesAndNoPath) {
  const QString bad = path("ruim.kvx");
  QByteArray bytes = writeKvx(frameModel(true), QChar('.'));
  bytes.replace("2;2;3;1;1;1;", "2;2;9;1;1;1;");  // bar 2 ends at a node that does not exist
  writeBytes(bad, bytes);
  chosenFiles = {bad};

  plat::clickAction(FBase->MMAbrir);

  // The refusal drops everything read so far: grid, nodes, bars, path and title all go back to the
  // no-model state, and "Salvar" is disabled.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_FALSE(FBase->modelo);
  EXPECT_TRUE(FBase->arqatual.isEmpty());
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0"));
  EXPECT_EQ(FBase->model.npgrid(), 0);
  EXPECT_EQ(FBase->model.nnos(), 0);
  EXPECT_EQ(FBase->model.nbarras(), 0);
  EXPECT_FALSE(FBase->MMSalvar->isEnabled());

  // The next open starts clean.
  const QString good = path("bom.kvx");
  saveKvx(frameModel(false, 2), good, QChar('.'));
  chosenFiles = {good};
  plat::clickAction(FBase->MMAbrir);
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->model.nnos(), 2);
  // A grid count of 0 shows that none of the 45 grid points of the refused file carried over into
  // this open.
  EXPECT_EQ(FBase->model.npgrid(), 0);
}

TEST_F(OpenSaveTest, aMissingFileIsReportedAndLeavesNoPath) {
  chosenFiles = {path("nao-existe.kvx")};
  plat::clickAction(FBase->MMAbrir);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_FALSE(FBase->modelo);
  EXPECT_TRUE(FBase->arqatual.isEmpty());
}

TEST_F(OpenSaveTest, openingOverAModelAsksToSaveResetsAndACancelledDialogLeavesNoModel) {
  FBase->model = frameModel(true);
  FBase->EnterModelState();
  answers = {plat::MsgResult::Cancel};

  plat::clickAction(FBase->MMAbrir);

  EXPECT_EQ(messages, QStringList{QStringLiteral("Deseja salvar o arquivo de dados atual?")});
  ASSERT_EQ(fileDialogs.size(), 1u);  // only the open dialog
  // Declining the save still resets the model; with no chosen file the open dialog is cancelled,
  // so the program is left with the bare reset model: one material, no grid and no nodes.
  EXPECT_FALSE(FBase->modelo);
  EXPECT_EQ(FBase->model.npgrid(), 0);
  EXPECT_EQ(FBase->model.nnos(), 0);
  EXPECT_EQ(FBase->model.nmat(), 1);
}

TEST_F(OpenSaveTest, okOnThePromptSavesTheTitledModelBeforeOpening) {
  const QString current = path("atual.kvx");
  const QString other = path("outro.kvx");
  saveKvx(frameModel(false, 2), other, QChar('.'));
  FBase->model = frameModel(true);
  FBase->EnterModelState();
  FBase->arqatual = current;
  // The expected bytes must be taken now, because the open replaces FBase->model with the other
  // file's two nodes.
  const QByteArray expected = writeKvx(FBase->model, QChar('.'));
  answers = {plat::MsgResult::Ok};
  chosenFiles = {other};

  plat::clickAction(FBase->MMAbrir);

  EXPECT_EQ(bytesOf(current), expected);
  EXPECT_EQ(FBase->arqatual, other);
  EXPECT_EQ(FBase->model.nnos(), 2);
}

TEST_F(OpenSaveTest, savingAnUntitledModelOffersSemTituloAndACancelWritesNothing) {
  FBase->model = frameModel(false);
  FBase->EnterModelState();
  // With no path, "Salvar" asks for a name; chosenFiles is empty, so the dialog is cancelled and
  // the path stays empty.
  plat::clickAction(FBase->MMSalvar);
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_TRUE(fileDialogs[0].save);
  EXPECT_EQ(fileDialogs[0].objectName, QStringLiteral("SaveDialog1"));
  EXPECT_EQ(fileDialogs[0].fileName, QStringLiteral("Sem título.kvx"));
  EXPECT_TRUE(FBase->arqatual.isEmpty());
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0 - Sem Título"));
  EXPECT_TRUE(dir.isValid());
  // The cancelled save wrote nothing into the directory.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(OpenSaveTest, saveAsWritesTheModelAndNamesTheWindowAfterIt) {
  FBase->model = frameModel(true);
  FBase->EnterModelState();
  const QString file = path("novo.kvx");
  chosenFiles = {file};
  plat::clickAction(FBase->MMSalvarComo);
  EXPECT_EQ(FBase->arqatual, file);
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0 - ") + file);
  EXPECT_EQ(bytesOf(file), writeKvx(FBase->model, QChar('.')));

  // "Salvar" then writes to it without asking, and "Salvar como..." offers it.
  FBase->model.nos[1].x = 0.125;
  // Once there is a path, "Salvar" writes to it directly: the dialog count stays at one, and the
  // file takes the moved node.
  plat::clickAction(FBase->MMSalvar);
  EXPECT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(bytesOf(file), writeKvx(FBase->model, QChar('.')));
  plat::clickAction(FBase->MMSalvarComo);
  ASSERT_EQ(fileDialogs.size(), 2u);
  // The second "Salvar como..." offers the current path instead of "Sem título.kvx".
  EXPECT_EQ(fileDialogs[1].fileName, file);
}

TEST_F(OpenSaveTest, aFailedSaveKeepsThePreviousFileAndTheModel) {
  const QString file = path("guardado.kvx");
  FBase->model = frameModel(false);
  FBase->EnterModelState();
  FBase->arqatual = file;
  plat::clickAction(FBase->MMSalvar);
  const QByteArray saved = bytesOf(file);
  ASSERT_FALSE(saved.isEmpty());

  FBase->model.grupos[1].nome = QStringLiteral("A;B");  // a name the file cannot hold
  // The second save fails on the ';' in the group name; the test then checks that it reports once
  // and leaves the file with the bytes of the first save.
  plat::clickAction(FBase->MMSalvar);

  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(bytesOf(file), saved);
  EXPECT_EQ(FBase->model.grupos[1].nome, QStringLiteral("A;B"));
  EXPECT_TRUE(FBase->modelo);
}

TEST_F(OpenSaveTest, aModelSavedAndOpenedUnderACommaComesBackTheSame) {
  // Under a comma separator, the same file is written and read back, and the table shows "1,750".
  plat::setDecimalSeparator(QChar(','));
  FBase->model = frameModel(true);
  FBase->EnterModelState();
  const Model before = FBase->model;
  const QString file = path("virgula.kvx");
  // One entry answers the "Salvar como..." dialog and the other the open dialog that follows.
  chosenFiles = {file, file};
  plat::clickAction(FBase->MMSalvarComo);
  // Cancel answers the save prompt that the open raises over the loaded model, so the file is not
  // written a second time.
  answers = {plat::MsgResult::Cancel};
  plat::clickAction(FBase->MMAbrir);
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->StringGridNo->cell(1, 2), QStringLiteral("1,750"));
  ASSERT_EQ(FBase->model.nnos(), before.nnos());
  for (int k = 1; k <= before.nnos(); ++k) {
    // Exact equality: the coordinates and each node's bar count must come back unchanged through
    // the comma format.
    EXPECT_EQ(FBase->model.nos[k].x, before.nos[k].x);
    EXPECT_EQ(FBase->model.nos[k].nbar, before.nos[k].nbar);
  }
  EXPECT_EQ(FBase->model.materiais[2].nome, QStringLiteral("Concreto"));
  EXPECT_EQ(FBase->model.ncarg(), 2);
}

// A save prompt whose save fails stops the command that asked: the close
// keeps the window and the model, the open keeps the model and asks for no
// file.
TEST_F(OpenSaveTest, aFailedSaveOnThePromptStopsTheCloseAndTheOpen) {
  const QString file = path("guardado.kvx");
  FBase->model = frameModel(false);
  FBase->model.grupos[1].nome = QStringLiteral("A;B");  // a name the file cannot hold
  FBase->EnterModelState();
  FBase->arqatual = file;

  answers = {plat::MsgResult::Ok};
  // Ok on the close prompt runs the save, which fails on the group name, so close returns false
  // and the model stays loaded.
  EXPECT_FALSE(FBase->close());
  EXPECT_EQ(messages.size(), 2);  // the prompt, then the error
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->model.nnos(), 3);

  answers = {plat::MsgResult::Ok};
  plat::clickAction(FBase->MMAbrir);
  // The open repeats the same pair of messages, the prompt and the error, and stops before any
  // file dialog.
  EXPECT_EQ(messages.size(), 4);
  EXPECT_TRUE(fileDialogs.empty());
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->model.nnos(), 3);
  EXPECT_EQ(FBase->arqatual, file);
  // Both saves failed before writing, so no file was created at the path.
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace framelab

// A file that "Abrir..." or "Importar DXF..." refuses leaves no trace: no
// model of it, no file name, no caption naming it, so that no later "Salvar"
// can write a model over it. The model before the command is gone by the
// command's own reset (after its save prompt), refused file or not.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "ProgramFixture.h"
#include "framelab/core/FrameFile.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/DxfImportDialog.h"
#include "framelab/windows/GridDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

class RefusedFilesTest : public ProgramTest {
 protected:
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  static QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void writeBytes(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A frame of two bars saved as `file` and opened.
  QByteArray openFrame(const QString& file) {
    Model m;
    m.resetToNew();
    addNode(m, 0, 0, 0, 0);
    addNode(m, 4, 0, 0, 0);
    addNode(m, 4, 3, 0, 0);
    addBar(m, 1, 2);
    addBar(m, 2, 3);
    m.resizeLoads();
    saveKvx(m, file, QChar('.'));
    chosenFiles = {file};
    plat::clickAction(FBase->MMAbrir);
    EXPECT_TRUE(FBase->modelo);
    EXPECT_EQ(FBase->arqatual, file);
    return bytesOf(file);
  }
  // The state a refused file must leave: that of the reset before it.
  static void expectNoModelNoName() {
    EXPECT_FALSE(FBase->modelo);
    EXPECT_TRUE(FBase->arqatual.isEmpty());
    EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0"));
    EXPECT_EQ(FBase->model.nnos(), 0);
    EXPECT_EQ(FBase->model.nbarras(), 0);
    EXPECT_EQ(FBase->model.ngrp(), 1);
    EXPECT_FALSE(FBase->MMSalvar->isEnabled());
    EXPECT_FALSE(FBase->MMSalvarComo->isEnabled());
  }
  // "Salvar" now, then on the next new model: the first does nothing, the
  // second asks for a name, which the test declines.
  void saveAfterwards() {
    plat::clickAction(FBase->MMSalvar);
    EXPECT_TRUE(fileDialogs.empty());
    plat::clickAction(FBase->MMDesenho);
    plat::clickButton(FGrid->BitBtnOk);
    ASSERT_TRUE(FBase->modelo);
    EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0 - Sem Título"));
    chosenFiles.clear();
    plat::clickAction(FBase->MMSalvar);
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_TRUE(fileDialogs[0].save);
    EXPECT_EQ(fileDialogs[0].fileName, QStringLiteral("Sem título.kvx"));
  }
  QTemporaryDir dir;
};

TEST_F(RefusedFilesTest, aRefusedOpenLeavesNoNameAndNoSaveWritesOverTheRefusedFile) {
  const struct {
    const char* name;
    QByteArray bytes;  // empty: the file does not exist
  } refused[] = {
      {"no-inexistente.kvx",
       "Grid;x;y;\r\n\r\nNo;x;y;nbar;vinc;angvinc;\r\n1;0;0;1;0;0;\r\n\r\nBar;noi;nof;isec;igrp;"
       "tipel;\r\n1;1;9;1;1;1;\r\n\r\n"},
      {"numero.kvx", "Grid;x;y;\r\n1;abc;0;\r\n\r\n"},
      {"cortado.kvx", "Grid;x;y;\r\n\r\nNo;x;y;nbar;vinc;angvinc;\r\n"},
      {"nao-existe.kvx", {}},
  };
  for (const auto& f : refused)
    for (const plat::MsgResult answer : {plat::MsgResult::Cancel, plat::MsgResult::Ok}) {
      SCOPED_TRACE(std::string(f.name) + (answer == plat::MsgResult::Ok ? ", saved" : ""));
      const QString a = path("a.kvx");
      const QByteArray aBytes = openFrame(a);
      const QString b = path(f.name);
      if (!f.bytes.isEmpty()) writeBytes(b, f.bytes);
      messages.clear();
      fileDialogs.clear();
      answers = {answer};
      chosenFiles = {b};

      plat::clickAction(FBase->MMAbrir);

      ASSERT_EQ(messages.size(), 2);  // the save prompt, then the refusal
      expectNoModelNoName();
      fileDialogs.clear();
      saveAfterwards();
      EXPECT_EQ(bytesOf(b), f.bytes);
      EXPECT_EQ(QFile::exists(b), !f.bytes.isEmpty());
      EXPECT_EQ(bytesOf(a), aBytes);
      QFile::remove(b);
    }
}

TEST_F(RefusedFilesTest, aRefusedDxfImportLeavesNoNameAndNoSaveWritesOverTheDrawing) {
  const struct {
    const char* fixture;
    bool scanRefused;  // refused when its layers are listed, else on OK
  } drawings[] = {
      {"truncated.dxf", false},
      {"no-layer-table.dxf", true},
  };
  for (const auto& d : drawings) {
    SCOPED_TRACE(d.fixture);
    const QString a = path("a.kvx");
    const QByteArray aBytes = openFrame(a);
    const QString drawing = path(d.fixture);
    QFile::remove(drawing);
    ASSERT_TRUE(QFile::copy(QStringLiteral(FRAMELAB_FIXTURES "/dxf/") + d.fixture, drawing));
    const QByteArray drawingBytes = bytesOf(drawing);
    messages.clear();
    answers = {plat::MsgResult::Cancel};

    plat::clickAction(FBase->MMImportarDXF);
    chosenFiles = {drawing};
    plat::clickButton(FDxf->SpeedButtonArq);
    if (!d.scanRefused) {
      ASSERT_EQ(messages.size(), 1);
      const auto layer = FDxf->ListBoxLay->findItems(QStringLiteral("Vigas"), Qt::MatchExactly);
      ASSERT_EQ(layer.size(), 1);
      layer.first()->setSelected(true);
      plat::clickButton(FDxf->BitBtnOk);
    }

    ASSERT_EQ(messages.size(), 2);  // the save prompt, then the refusal
    EXPECT_TRUE(FDxf->isVisible());
    expectNoModelNoName();
    plat::clickButton(FDxf->BitBtnCancel);
    expectNoModelNoName();
    fileDialogs.clear();
    saveAfterwards();
    EXPECT_EQ(bytesOf(drawing), drawingBytes);
    EXPECT_EQ(bytesOf(a), aBytes);
  }
}

// An editor that saves in UTF-8 may put a byte-order mark before the first
// header; the file opens as it does without one.
TEST_F(RefusedFilesTest, aDataFileStartingWithAByteOrderMarkOpensAsWithout) {
  const QString plain = path("sem-marca.kvx");
  openFrame(plain);
  const Model before = FBase->model;
  const QString marked = path("com-marca.kvx");
  writeBytes(marked, "\xEF\xBB\xBF" + bytesOf(plain));
  messages.clear();
  answers = {plat::MsgResult::Cancel};
  chosenFiles = {marked};
  plat::clickAction(FBase->MMAbrir);
  EXPECT_EQ(messages.size(), 1);  // the save prompt only
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->arqatual, marked);
  EXPECT_EQ(writeKvx(FBase->model, QChar('.')), writeKvx(before, QChar('.')));
}

}  // namespace
}  // namespace framelab

// The help command, the about box at start-up and from "Sobre...", and
// "Salvar tela como...". Guards against a main window that takes input
// while the start-up notice is up, against a notice that comes back by
// itself after being closed, against a help command that fails silently on
// a missing file, and against a screen picture that is not the last drawing
// or that writes a file when the dialog is cancelled.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "ProgramFixture.h"
#include "framelab/core/EnhancedMetafile.h"
#include "framelab/windows/AboutBox.h"
#include "framelab/windows/GridDialog.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Desktop.h"

namespace framelab {
namespace {

using HelpAboutPictureTest = ProgramTest;

uint32_t u32(const QByteArray& d, qsizetype at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(d[at + i]);
  return v;
}

TEST_F(HelpAboutPictureTest, atStartUpTheAboutBoxIsInFrontOfTheDisabledMainWindow) {
  shutdown();
  start();  // without closing the box, as a user finds it

  EXPECT_TRUE(FSobre->isVisible());
  EXPECT_FALSE(FBase->isEnabled());
  EXPECT_TRUE(FSobre->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(FSobre->outerHeight(), 215);
  EXPECT_EQ(FSobre->width(), 289);
  EXPECT_FALSE(FSobre->Memo1->isEnabled());
  EXPECT_TRUE(FSobre->Timer1->isActive());
  EXPECT_EQ(FSobre->Timer1->interval(), 10);
  // Everything of the short box lies inside it, the notice below its edge.
  EXPECT_LE(FSobre->Edit1->geometry().bottom(), FSobre->height());
  EXPECT_GE(FSobre->Memo1->y(), FSobre->height());
  EXPECT_FALSE(FSobre->Image1->grab().toImage().pixelColor(16, 16) ==
               FSobre->palette().color(QPalette::Window));

  // The message loop shows the main window; the timer's one tick brings the
  // box back in front of it, and the main window still waits.
  QElapsedTimer waited;
  waited.start();
  while (FSobre->Timer1->isActive() && waited.elapsed() < 2000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(FSobre->Timer1->isActive());
  EXPECT_TRUE(FSobre->isVisible());
  EXPECT_TRUE(FBase->isVisible());
  EXPECT_FALSE(FBase->isEnabled());

  plat::clickButton(FSobre->BitBtnFechar);
  EXPECT_FALSE(FSobre->isVisible());
  EXPECT_TRUE(FBase->isEnabled());
  EXPECT_TRUE(FBase->isVisible());
}

TEST_F(HelpAboutPictureTest, closedBeforeItsTimerTicksTheBoxStaysClosed) {
  shutdown();
  start();
  FSobre->close();
  EXPECT_FALSE(FSobre->Timer1->isActive());
  EXPECT_TRUE(FBase->isEnabled());
}

TEST_F(HelpAboutPictureTest, importanteTogglesTheNoticeAndSobreKeepsTheLastHeight) {
  plat::clickAction(FBase->MMSobre);
  EXPECT_TRUE(FSobre->isVisible());
  EXPECT_FALSE(FBase->isEnabled());

  plat::clickButton(FSobre->BitBtnImportante);
  EXPECT_EQ(FSobre->outerHeight(), 318);
  EXPECT_TRUE(FSobre->Memo1->isEnabled());
  EXPECT_EQ(FSobre->BitBtnImportante->text(), QStringLiteral("<< Voltar"));
  EXPECT_LE(FSobre->Memo1->geometry().bottom(), FSobre->height());  // the notice in view
  EXPECT_TRUE(FSobre->Memo1->isReadOnly());
  EXPECT_EQ(FSobre->Memo1->toPlainText().count(QStringLiteral("\n\n")), 2);  // three paragraphs

  // Every line of the notice centred: the blank columns left and right of
  // the first line's letters are equal within a pixel or two.
  const QImage notice = FSobre->Memo1->viewport()->grab().toImage();
  const QRgb ground = notice.pixel(0, notice.height() - 1);
  int top = -1, left = notice.width(), right = -1;
  for (int y = 0; y < notice.height() && (top < 0 || y < top + 8); ++y)
    for (int x = 0; x < notice.width(); ++x)
      if (notice.pixel(x, y) != ground) {
        if (top < 0) top = y;
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(top, 0);
  EXPECT_NEAR(left, notice.width() - 1 - right, 2) << left << " " << right;

  FSobre->close();
  EXPECT_TRUE(FBase->isEnabled());
  plat::clickAction(FBase->MMSobre);
  EXPECT_EQ(FSobre->outerHeight(), 318);

  plat::clickButton(FSobre->BitBtnImportante);
  EXPECT_EQ(FSobre->outerHeight(), 215);
  EXPECT_FALSE(FSobre->Memo1->isEnabled());
  EXPECT_EQ(FSobre->BitBtnImportante->text(), QStringLiteral("Importante >>"));
}

TEST_F(HelpAboutPictureTest, helpHandsAnExistingFileToTheViewerAndReportsAMissingOne) {
  QStringList opened;
  plat::setOpenDocumentHook([&](const QString& path) {
    opened << path;
    return true;
  });
  EXPECT_EQ(QFileInfo(FBase->arqajuda).fileName(), QStringLiteral("Kv1help4.hlp"));
  EXPECT_EQ(QFileInfo(FBase->arqajuda).absolutePath(), QDir::currentPath());

  QTemporaryDir dir;
  FBase->arqajuda = dir.filePath(QStringLiteral("Kv1help4.hlp"));
  plat::clickAction(FBase->MMAjudaKV1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(FBase->arqajuda));
  EXPECT_TRUE(opened.isEmpty());

  QFile file(FBase->arqajuda);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  plat::clickAction(FBase->MMAjudaKV1);
  EXPECT_EQ(opened, QStringList{FBase->arqajuda});
  EXPECT_EQ(messages.size(), 1);

  plat::setOpenDocumentHook([](const QString&) { return false; });
  plat::clickAction(FBase->MMAjudaKV1);
  EXPECT_EQ(messages.size(), 2);
  plat::setOpenDocumentHook(nullptr);
}

TEST_F(HelpAboutPictureTest, theScreenPictureHoldsTheLastDrawingAndTheCaption) {
  plat::clickAction(FBase->MMDesenho);
  plat::clickButton(FGrid->BitBtnOk);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tela.emf"));

  chosenFiles = {std::nullopt};
  plat::clickAction(FBase->MMSalvarTela);  // cancelled: nothing written
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_TRUE(fileDialogs[0].save);
  EXPECT_EQ(fileDialogs[0].objectName, QStringLiteral("SaveDialogTela"));
  EXPECT_EQ(fileDialogs[0].title, QStringLiteral("Salvar tela de desenho"));
  EXPECT_EQ(fileDialogs[0].filter, QStringLiteral("Win32 Enhanced Metafile (.emf)|emf"));
  EXPECT_EQ(fileDialogs[0].defaultSuffix, QStringLiteral("emf"));
  EXPECT_TRUE(QDir(dir.path()).isEmpty());

  chosenFiles = {file};
  plat::clickAction(FBase->MMSalvarTela);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray d = f.readAll();
  EXPECT_EQ(u32(d, 0), 1u);
  EXPECT_EQ(u32(d, 48), static_cast<uint32_t>(d.size()));
  EXPECT_EQ(static_cast<int>(u32(d, 16)) + 1, FBase->bmptela.width());
  EXPECT_EQ(static_cast<int>(u32(d, 20)) + 1, FBase->bmptela.height());
  EXPECT_TRUE(messages.isEmpty());

  const MetafilePicture p = FBase->ScreenPicture();
  EXPECT_EQ(p.caption, QStringLiteral("Kavrune 1.0 - Sem Título"));
  EXPECT_EQ(p.advances.size(), static_cast<size_t>(p.caption.size()));
  EXPECT_EQ(p.width, FBase->bmptela.width());
  // The grid points of the drawing are in the picture: a pixel that is not white.
  const QImage image = FBase->bmptela.convertToFormat(QImage::Format_RGB32);
  const TPtGrid& corner = FBase->model.pgrid[1];
  EXPECT_EQ(p.pixels[static_cast<size_t>(corner.ytela) * p.width + corner.xtela],
            image.pixel(corner.xtela, corner.ytela));
  EXPECT_TRUE(std::any_of(p.pixels.begin(), p.pixels.end(),
                          [](uint32_t px) { return (px & 0xFFFFFF) != 0xFFFFFF; }));
}

}  // namespace
}  // namespace framelab

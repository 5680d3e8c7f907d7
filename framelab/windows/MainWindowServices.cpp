// The services of the main window that leave the model alone: the help
// file, the about box and the screen picture.
#include <QAction>
#include <QFile>
#include <QFont>
#include <QFontMetrics>

#include "framelab/core/EnhancedMetafile.h"
#include "framelab/windows/AboutBox.h"
#include "framelab/windows/MainWindow.h"
#include "platform/widgets/Desktop.h"
#include "platform/widgets/Dialogs.h"

namespace framelab {

// Each item is wired through connectItem, so its handler runs inside the handler guard when the
// item is triggered.
void MainWindow::connectServiceCommands() {
  connectItem(MMAjudaKV1, &MainWindow::MMAjudaKV1Click);
  connectItem(MMSobre, &MainWindow::MMSobreClick);
  connectItem(MMSalvarTela, &MainWindow::MMSalvarTelaClick);
}

// The help file is checked for first so that a missing file gets its own message naming the path.
// Otherwise the system's default program is asked to open it, and a refusal gets a second message.
// Neither case changes any state.
void MainWindow::MMAjudaKV1Click() {
  if (!QFile::exists(arqajuda)) {
    plat::messageBox(QStringLiteral("Arquivo de ajuda não encontrado: %1").arg(arqajuda));
    return;
  }
  if (!plat::openDocument(arqajuda))
    plat::messageBox(
        QStringLiteral("Nenhum programa do sistema abriu o arquivo de ajuda %1").arg(arqajuda));
}

void MainWindow::MMSobreClick() {
  FSobre->ShowOverMainWindow();
}

MetafilePicture MainWindow::ScreenPicture() const {
  MetafilePicture picture;
  // Converting to RGB32 makes every pixel one 32-bit value, whatever format bmptela has, so each
  // scan line can be read as uint32_t.
  const QImage image = bmptela.convertToFormat(QImage::Format_RGB32);
  picture.width = image.width();
  picture.height = image.height();
  // The product is formed in size_t, not int, before the vector is sized to width times height.
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    // Rows are placed end to end in pixels, so row y starts at y * width; with a 3-pixel width,
    // row 2 starts at element 6.
    std::copy(row, row + picture.width,
              picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width);
  }
  picture.caption = windowTitle();
  QFont font(picture.fontName);
  font.setPixelSize(picture.fontHeight);
  const QFontMetrics metrics(font);
  // There is one advance per QChar of the window title, measured in the font the picture names at
  // its pixel height.
  for (QChar c : picture.caption) picture.advances.push_back(metrics.horizontalAdvance(c));
  picture.creator = QStringLiteral("Kavrune");
  picture.title = QStringLiteral("Tela");
  return picture;
}

void MainWindow::MMSalvarTelaClick() {
  plat::FileDialogRequest request;
  request.save = true;
  request.objectName = QStringLiteral("SaveDialogTela");
  request.title = QStringLiteral("Salvar tela de desenho");
  request.filter = QStringLiteral("Win32 Enhanced Metafile (.emf)|emf");
  request.defaultSuffix = QStringLiteral("emf");
  // Cancelling the dialog returns with nothing written.
  const std::optional<QString> chosen = plat::runFileDialog(this, request);
  if (!chosen) return;
  writeEnhancedMetafile(*chosen, ScreenPicture());
}

}  // namespace framelab

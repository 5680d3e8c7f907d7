/*
 * Shows a frameless, always-on-top start-up picture centred on the primary screen and counts
 * one-second timer ticks. On the third tick it brings the working window forward and hides itself;
 * later ticks only raise the count.
 */
#include "trusslab/windows/SplashWindow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "platform/canvas/Jpeg.h"
#include "platform/widgets/Guard.h"
#include "trusslab/windows/WorkingWindow.h"

namespace trusslab {

SplashWindow* frmApresentacao = nullptr;

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmApresentacao"));
  moldura = new QFrame(this);
  moldura->setObjectName(QStringLiteral("moldura"));
  moldura->setGeometry(0, 0, 404, 204);
  moldura->setStyleSheet(QStringLiteral("QFrame#moldura { background: black; }"));
  imgApresentacao = new QLabel(moldura);
  imgApresentacao->setObjectName(QStringLiteral("imgApresentacao"));
  imgApresentacao->setGeometry(2, 2, 400, 200);
  imgApresentacao->setPixmap(
      QPixmap::fromImage(plat::loadJpeg(QStringLiteral(":/trusslab/pictures/apresentacao.jpg"))));
  setFixedSize(405, 205);
  // With no primary screen the window keeps its default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - QPoint(405 / 2, 205 / 2));

  tempo = new QTimer(this);
  tempo->setObjectName(QStringLiteral("tempo"));
  tempo->setInterval(1000);
  connect(tempo, &QTimer::timeout, this, plat::guarded([this] { tempoTimer(); }));
  tempo->start();
}

void SplashWindow::tempoTimer() {
  ++Tag;
  // Only the third tick acts, about three seconds after construction.
  if (Tag != 3) return;
  frmcalcula->show();
  frmcalcula->raise();
  frmcalcula->activateWindow();
  hide();
}

}  // namespace trusslab

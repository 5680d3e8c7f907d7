#include "framelab/windows/AboutBox.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>

#include "framelab/windows/MainWindow.h"
#include "platform/widgets/Guard.h"

namespace framelab {

AboutBox* FSobre = nullptr;

namespace {

constexpr int kClientWidth = 289;

QFont arial(int pixels, bool bold) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// A picture centred in its box over the panel's colour, in full colour
// even on a disabled panel (a label would grey it).
class PictureBox : public QWidget {
 public:
  PictureBox(QWidget* parent, const QPixmap& picture) : QWidget(parent), picture_(picture) {}
  const QPixmap& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap((width() - picture_.width()) / 2, (height() - picture_.height()) / 2, picture_);
  }

 private:
  QPixmap picture_;
};

const QString kNotice = QStringLiteral(
    "Esta versão do Kavrune foi preparada para acompanhar o livro-texto de Análise "
    "Estrutural do curso de Engenharia Civil, como apoio às aulas de pórticos planos.\n"
    "\n"
    "Embora o programa tenha sido testado, seus autores e as instituições aqui citadas "
    "não se responsabilizam por danos causados por defeitos do programa ou por seu uso "
    "incorreto.\n"
    "\n"
    "Por se tratar de uma versão didática, de uso estritamente acadêmico, cabe ao "
    "usuário verificar a consistência dos resultados obtidos.");

}  // namespace

AboutBox::AboutBox()
    : FormBase(QStringLiteral("FSobre"), QStringLiteral("Kavrune 1.0"), kClientWidth, 188) {
  FSobre = this;
  // A small dialog font, so the texts of the layout fit their places.
  QFont small = font();
  small.setPixelSize(10);
  setFont(small);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, kClientWidth, 89);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setEnabled(false);  // a picture, not controls

  Image1 = new PictureBox(Panel1, QPixmap(QStringLiteral(":/framelab/pictures/icone.png")));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(16, 28, 32, 32);

  const QColor green(0, 128, 0);
  Label1 = makeLabel(Panel1, QStringLiteral("Kavrune"), 64, 16, QStringLiteral("Label1"));
  Label1->setFont(arial(27, true));
  Label1->adjustSize();
  Bevel1 = new QFrame(Panel1);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setGeometry(64, 48, 209, 2);
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Label3 = makeLabel(Panel1, QStringLiteral("Análise estrutural de pórticos planos"), 64, 56,
                     QStringLiteral("Label3"));
  Label3->setFont(arial(11, true));
  Label3->adjustSize();
  // Set in every colour group: the panel is disabled, yet its lettering
  // keeps its colour.
  for (QLabel* l : {Label1, Label3}) setTextColor(l, green, QPalette::WindowText);

  Label2 =
      makeLabel(this, QStringLiteral("Versão 1.0 - Março/2002"), 8, 104, QStringLiteral("Label2"));
  Label4 = makeLabel(this, QStringLiteral("Desenvolvido pela equipe Kavrune"), 8, 120,
                     QStringLiteral("Label4"));
  Label5 = makeLabel(this, QStringLiteral("Dúvidas, sugestões e comentários:"), 8, 144,
                     QStringLiteral("Label5"));
  Edit1 = makeEdit(this, QStringLiteral("Edit1"), 8, 160, 113, 17);
  Edit1->setText(QStringLiteral("ajuda@kavrune.org"));
  Edit1->setFrame(false);
  setEditLook(Edit1, false);
  QFont underlined = Edit1->font();
  underlined.setUnderline(true);
  Edit1->setFont(underlined);
  Edit1->setCursorPosition(0);

  BitBtnFechar =
      makeButton(this, QStringLiteral("BitBtnFechar"), QStringLiteral("Fechar"), 192, 112, 75, 25);
  BitBtnFechar->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  BitBtnImportante = makeButton(this, QStringLiteral("BitBtnImportante"),
                                QStringLiteral("Importante >>"), 192, 144, 75, 25);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(8, 192, 273, 89);
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setPlainText(kNotice);
  // Every line centred. A plain-text box lays its lines out by the
  // document's text option and ignores a block's own alignment.
  QTextOption centred = Memo1->document()->defaultTextOption();
  centred.setAlignment(Qt::AlignHCenter);
  Memo1->document()->setDefaultTextOption(centred);
  Memo1->setEnabled(false);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, plat::guarded([this] { Timer1Timer(); }));
  connect(BitBtnImportante, &QPushButton::clicked, this,
          plat::guarded([this] { BitBtnImportanteClick(); }));
  connect(BitBtnFechar, &QPushButton::clicked, this,
          plat::guarded([this] { BitBtnFecharClick(); }));

  // Creation: the main window waits until the notice is closed; the box is
  // brought to the front once the message loop has shown the main window.
  FBase->setEnabled(false);
  Timer1->start();
  setOuterHeight(kShortHeight);
  show();
}

int AboutBox::outerHeight() const {
  return height() + kFrameHeight;
}

void AboutBox::setOuterHeight(int height) {
  setFixedSize(kClientWidth, height - kFrameHeight);
}

void AboutBox::Timer1Timer() {
  show();
  raise();
  activateWindow();
  Timer1->stop();
}

void AboutBox::BitBtnImportanteClick() {
  if (outerHeight() != kShortHeight) {
    setOuterHeight(kShortHeight);
    Memo1->setEnabled(false);
    BitBtnImportante->setText(QStringLiteral("Importante >>"));
  } else {
    setOuterHeight(kTallHeight);
    Memo1->setEnabled(true);
    BitBtnImportante->setText(QStringLiteral("<< Voltar"));
  }
}

void AboutBox::BitBtnFecharClick() {
  close();
}

void AboutBox::FormClose() {
  // Closed before its first tick, the box must not come back by itself.
  Timer1->stop();
  FBase->show();
}

}  // namespace framelab

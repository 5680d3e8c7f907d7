/*
 * Builds the about dialog at a fixed size. A black panel on the left holds a stretched JPEG
 * picture, a column of labels in the window font is split by two sunken lines, and an OK button
 * only hides the dialog. The two helpers each create one child, give it an object name and place
 * it by absolute geometry; no layout manager arranges anything.
 */
#include "trusslab/windows/AboutBox.h"

#include <QLabel>
#include <QPushButton>

#include "platform/canvas/Jpeg.h"
#include "platform/widgets/Guard.h"
#include "trusslab/windows/WorkingWindow.h"

namespace trusslab {

// Stays null until the dialog is created and assigned here.
AboutBox* frmSobre = nullptr;

namespace {

// Sizes the window font to `pixels` and sets bold on the label's own copy of the font, so the
// parent's font is left unchanged.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect place, int pixels,
              bool bold) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(place);
  QFont f = windowFont(pixels);
  f.setBold(bold);
  l->setFont(f);
  return l;
}

// Every bevel spans x 112 to 346 and is 2 pixels high; only its vertical position on the dialog
// differs (66 and 139).
QFrame* bevel(QWidget* parent, const char* name, int y) {
  auto* b = new QFrame(parent);
  b->setObjectName(QLatin1String(name));
  b->setFrameShape(QFrame::HLine);
  b->setFrameShadow(QFrame::Sunken);
  b->setGeometry(112, y, 234, 2);
  return b;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSobre"));
  setWindowTitle(QStringLiteral("Sobre Quenara Software"));
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(6, 6, 98, 163);
  Panel1->setStyleSheet(QStringLiteral("QFrame#Panel1 { background: black; }"));
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 98, 163);
  Image1->setScaledContents(true);
  // setScaledContents stretches the picture to the label's 98 x 163 pixels, whatever size the JPEG
  // itself has.
  Image1->setPixmap(
      QPixmap::fromImage(plat::loadJpeg(QStringLiteral(":/trusslab/pictures/sobre.jpg"))));

  // The title face of the Windows desktop is not here; a bold sans stands
  // in at the title's own sizes. The credit lines' face is Verdana's
  // counterpart here, the window face.
  lbSobre = label(this, "lbSobre", QStringLiteral("QUENARA"), {114, 2, 232, 44}, 37, true);
  Label1 = label(this, "Label1", QStringLiteral("Software"), {116, 46, 100, 16}, 13, true);
  Label2 = label(this, "Label2", QStringLiteral("vs. 1.0"), {280, 47, 66, 15}, 11, false);
  Bevel1 = bevel(this, "Bevel1", 66);
  Label3 = label(this, "Label3", QStringLiteral("Análise de treliças planas"), {114, 72, 232, 15},
                 11, false);
  Label4 = label(this, "Label4", QStringLiteral("pelo método dos deslocamentos"),
                 {114, 88, 232, 15}, 11, false);
  Label5 = label(this, "Label5", QStringLiteral("Programa didático da equipe Quenara"),
                 {114, 104, 232, 15}, 11, false);
  Label6 = label(this, "Label6", QStringLiteral("Uso livre no ensino de estruturas"),
                 {114, 120, 232, 15}, 11, false);
  Bevel2 = bevel(this, "Bevel2", 139);
  btOk = new QPushButton(QStringLiteral("&OK"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setGeometry(272, 144, 75, 25);
  connect(btOk, &QPushButton::clicked, this, plat::guarded([this] { btOkClick(); }));
  setFixedSize(354, 175);
}

void AboutBox::btOkClick() {
  // Hiding keeps the dialog and all its widgets alive, so the same object can be shown again.
  hide();
}

}  // namespace trusslab

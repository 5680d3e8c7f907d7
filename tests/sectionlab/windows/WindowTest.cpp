// Guards the calculator's window: the example it starts with, the header rows,
// "&Calcular" filling every result field from the tables, "&Retorna" keeping
// the results, and the inputs refused with an error box before anything is
// computed (a slot or a count past the tables once read and wrote outside
// the arrays). A paint before the first calculation once divided by zero.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "Fixtures.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PaintBox.h"
#include "sectionlab/windows/Program.h"
#include "sectionlab/windows/SectionWindow.h"
#include "sectionlab/windows/SpinEdit.h"

namespace sectionlab {
namespace {

// Gives each test a fresh SectionWindow, already shown and activated, whose message boxes are
// recorded in `boxes` instead of being shown.
class Window : public ::testing::Test {
 protected:
  // The hook is installed before the window is built, so a box raised while it is built or
  // activated is still recorded. The '.' separator makes results read "14.86" whatever the locale.
  // The looped refusal tests call SetUp again: `boxes` is emptied, and the new window replaces the
  // old one, which unique_ptr destroys.
  void SetUp() override {
    boxes.clear();
    plat::setMessageHook([this](const plat::MessageRequest& r) {
      boxes << r.text;
      // Every box is answered Ok, so code that waits for the reply goes on.
      return plat::MsgResult::Ok;
    });
    plat::setDecimalSeparator(QChar('.'));
    form = std::make_unique<SectionWindow>();
    form->show();
    // Activation is called directly; it is what writes the header rows checked in
    // ActivationWritesTheHeaderRows.
    form->FormActivate();
  }
  // The hook captures `this`, so it must be cleared before the fixture goes away.
  void TearDown() override { plat::setMessageHook(nullptr); }

  void calcula() { form->Button1->click(); }
  // Ticks the box through the platform's click helper, as a user click would, so the window reacts
  // as it does on screen.
  void marca(QCheckBox* box) { plat::clickButton(box); }
  QString cell(plat::StringGrid* g, int c, int r) { return g->cell(c, r); }
  // The first n cells of row r.
  static QStringList linha(plat::StringGrid* g, int r, int n) {
    QStringList out;
    for (int c = 0; c < n; ++c) out << g->cell(c, r);
    return out;
  }

  // Only the text of each box, in the order raised; titles are checked only in the standalone
  // start test.
  QStringList boxes;
  std::unique_ptr<SectionWindow> form;
};

// An input changed in the window and the error box it must bring (null: any text).
struct EntradaRecusada {
  const char* nome;
  // Applied to a window that already holds valid input, so the single box that follows comes from
  // this change alone.
  std::function<void(SectionWindow&)> muda;
  const char* mensagem;
};

// A plain TEST, not the fixture: it goes through start() and the global Form1, and its own hook
// keeps whole requests so the box title can be checked.
TEST(SectionlabStart, ShowsFormOneWithTheExampleAndCaptionsItsErrorBoxes) {
  QList<plat::MessageRequest> boxes;
  plat::setMessageHook([&](const plat::MessageRequest& r) {
    boxes << r;
    return plat::MsgResult::Ok;
  });
  // With the application title emptied, the "sectionlab" title expected below has to come from the
  // program's name.
  plat::setAppTitle(QString());
  start();
  ASSERT_NE(Form1, nullptr);
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_EQ(Form1->objectName(), "Form1");
  EXPECT_EQ(Form1->windowTitle(), "3");
  EXPECT_EQ(Form1->SpinEdit1->value(), 9);
  EXPECT_FALSE(Form1->Timer1->isActive());
  EXPECT_FALSE(Form1->Image2->pixmap().isNull());
  EXPECT_FALSE(Form1->Image1->pixmap().isNull());
  QApplication::processEvents();
  EXPECT_EQ(Form1->StringGrid1->cell(0, 0), "Pontos");  // written on activation
  // The error box carries the program's name, not an empty caption.
  Form1->SpinEdit1->setText("0");
  Form1->Button1->click();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0].title, "sectionlab");
  EXPECT_EQ(boxes[0].text, "Invalid floating point operation");
  // A plain TEST has no TearDown, so the window is closed and the hook cleared here.
  Form1->close();
  QApplication::processEvents();
  plat::setMessageHook(nullptr);
}

TEST_F(Window, StartsWithTheExampleInItsTables) {
  EXPECT_EQ(form->SpinEdit1->value(), 9);
  EXPECT_EQ(form->SpinEdit2->value(), 1);
  EXPECT_EQ(form->SpinEdit3->value(), 1);
  const QStringList linha9 = {"9", "1", "7", "0", "0", "r", "e"};
  EXPECT_EQ(linha(form->StringGrid1, 9, 7), linha9);
  EXPECT_EQ(cell(form->StringGrid1, 5, 2), "c");
  EXPECT_EQ(cell(form->StringGrid1, 6, 2), "i");
  EXPECT_EQ(cell(form->StringGrid2, 2, 1), "180");
  EXPECT_EQ(cell(form->StringGrid3, 3, 1), "4");
  EXPECT_TRUE(form->Panel1->isVisible());
  EXPECT_EQ(form->Edit1->text(), "");
}

TEST_F(Window, NamesEveryControlAndTimerAsTheLayoutDoes) {
  for (const char* name :
       {"Panel1",      "Panel2",      "Panel3",      "Panel4",      "Panel5",      "PaintBox1",
        "Image1",      "Image2",      "GroupBox2",   "SpinEdit1",   "SpinEdit2",   "SpinEdit3",
        "StringGrid1", "StringGrid2", "StringGrid3", "StringGrid4", "StringGrid5", "StringGrid6",
        "StringGrid7", "StringGrid8", "Edit1",       "Edit2",       "Edit3",       "Edit4",
        "Edit7",       "Edit8",       "Edit9",       "Button1",     "CheckBox1",   "CheckBox2",
        "BitBtn1",     "BitBtn2",     "Timer1"})
    EXPECT_NE(form->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(form->Button1->text(), "&Calcular");
  EXPECT_EQ(form->BitBtn2->text(), "&Retorna");
  EXPECT_EQ(form->BitBtn1->text(), "Fechar");
  EXPECT_EQ(form->CheckBox1->text(), "Núcleo central");
  EXPECT_EQ(form->CheckBox2->text(), "Linha neutra");
  EXPECT_EQ(form->Timer1->interval(), 500);
  EXPECT_EQ(form->StringGrid1->rowCount(), 21);
  EXPECT_EQ(form->StringGrid2->rowCount(), 30);
  EXPECT_EQ(form->StringGrid3->rowCount(), 21);
}

TEST_F(Window, ActivationWritesTheHeaderRows) {
  const QStringList h1 = {"Pontos", "x", "y", "ox", "oy", "tipo", "local"};
  EXPECT_EQ(linha(form->StringGrid1, 0, 7), h1);
  EXPECT_EQ(cell(form->StringGrid2, 0, 0), "Número");
  EXPECT_EQ(cell(form->StringGrid2, 2, 0), "ang");
  EXPECT_EQ(cell(form->StringGrid3, 1, 0), "N");
  EXPECT_EQ(cell(form->StringGrid3, 3, 0), "y");
}

// cellClicked takes (row, column), so this is row 3, column 1, the same cell as setCell(1, 3). The
// click must restore only grid 1's header and must leave both grid 2's header and the edited data
// cell as they were.
TEST_F(Window, ClickingAGridRewritesOnlyItsOwnHeader) {
  form->StringGrid1->setCell(0, 0, "?");
  form->StringGrid2->setCell(0, 0, "?");
  form->StringGrid1->setCell(1, 3, "8.5");
  emit form->StringGrid1->cellClicked(3, 1);
  EXPECT_EQ(cell(form->StringGrid1, 0, 0), "Pontos");
  EXPECT_EQ(cell(form->StringGrid2, 0, 0), "?");
  EXPECT_EQ(cell(form->StringGrid1, 1, 3), "8.5");
}

// Text that is not an integer reads as 0, and stepBy adds to the current value: -3 + 5 gives 2.
TEST_F(Window, SpinEditWithTextThatIsNotAnIntegerCountsAsZero) {
  form->SpinEdit2->setText("abc");
  EXPECT_EQ(form->SpinEdit2->value(), 0);
  form->SpinEdit2->setText("-3");
  EXPECT_EQ(form->SpinEdit2->value(), -3);
  form->SpinEdit2->stepBy(5);
  EXPECT_EQ(form->SpinEdit2->value(), 2);
}

// CheckBox2 is ticked first, so the neutral-line grid gets its intercepts; compare
// NeutralLineGridShowsZeroInterceptsWhileTheLineIsNotDrawn. A successful calculation hides the
// input panel and starts the blink timer.
TEST_F(Window, CalcularFillsEveryResultOfTheExample) {
  marca(form->CheckBox2);
  calcula();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
  EXPECT_FALSE(form->Panel1->isVisible());
  EXPECT_TRUE(form->Timer1->isActive());

  struct Campo {
    QLineEdit* edit;
    const char* texto;
  } campos[] = {{form->Edit1, "14.86"},  {form->Edit7, "35.21"},   {form->Edit8, "35.21"},
                {form->Edit9, "-18.00"}, {form->Edit2, "-100.00"}, {form->Edit3, "0.00"},
                {form->Edit4, "100.00"}};
  for (const Campo& c : campos)
    EXPECT_EQ(c.edit->text(), c.texto) << c.edit->objectName().toStdString();

  // Stresses of points 1 to 9, in order, at three decimals. Points 1 and 7 both show -4.888, yet
  // pontomin is expected to be 7.
  const QStringList tensoes = {"-4.888", "2.886",  "8.695",  "10.574", "4.765",
                               "2.886",  "-4.888", "18.177", "6.902"};
  EXPECT_EQ(cell(form->StringGrid8, 0, 0), "Ponto");
  EXPECT_EQ(cell(form->StringGrid8, 1, 0), "Tensão");
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(cell(form->StringGrid8, 0, k), QString::number(k));
    EXPECT_EQ(cell(form->StringGrid8, 1, k), tensoes[k - 1]) << k;
  }
  const QStringList g4 = {"Ponto", "Máxima", "8", "18.177"};
  const QStringList g5 = {"Ponto", "Mínima", "7", "-4.888"};
  // A two-by-two grid read column by column: column 0 holds "Ponto" and the label, column 1 the
  // point number and its stress. For example, i = 2 is cell (1, 0), which holds "8".
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cell(form->StringGrid4, i / 2, i % 2), g4[i]);
    EXPECT_EQ(cell(form->StringGrid5, i / 2, i % 2), g5[i]);
  }
  // Only the value column is coloured: blue for the maximum, red for the minimum.
  for (int r = 0; r <= 1; ++r) {
    EXPECT_EQ(form->StringGrid4->cellFontColor(1, r), QColor(0, 0, 255));
    EXPECT_EQ(form->StringGrid5->cellFontColor(1, r), QColor(255, 0, 0));
  }
  const QStringList g6[] = {{"Ponto", "z", "y", "ângulo"},
                            {"A", "3.425", "0.000", "-27.074"},
                            {"B", "0.000", "1.751", "-27.074"}};
  for (int r = 0; r < 3; ++r) EXPECT_EQ(linha(form->StringGrid6, r, 4), g6[r]) << r;
  EXPECT_EQ(form->pontomax, 8);
  EXPECT_EQ(form->pontomin, 7);
}

// With CheckBox2 unticked, the intercepts read 0.000 but the angle is still filled in.
TEST_F(Window, NeutralLineGridShowsZeroInterceptsWhileTheLineIsNotDrawn) {
  calcula();
  EXPECT_EQ(cell(form->StringGrid6, 1, 1), "0.000");
  EXPECT_EQ(cell(form->StringGrid6, 2, 2), "0.000");
  EXPECT_EQ(cell(form->StringGrid6, 3, 1), "-27.074");
}

TEST_F(Window, CoreGridListsTheExampleVerticesWhenTicked) {
  marca(form->CheckBox1);
  calcula();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
  const QStringList rows[] = {{"Ponto", "z", "y"},
                              {"1", "-1.185", "0.606"},
                              {"2", "0.579", "0.579"},
                              {"3", "0.606", "-1.185"}};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(linha(form->StringGrid7, r, 3), rows[r]) << r;
  // Row 4 is empty, so only three vertices were written.
  EXPECT_EQ(cell(form->StringGrid7, 0, 4), "");
}

// An open channel 6 by 6 with walls 1 thick, with no moments and no forces. Rows 1 to 8 are
// overwritten with its corners, and the core must come out with four vertices.
TEST_F(Window, CoreGridListsTheChannelWithOneRowForTheLineAcrossItsOpening) {
  const double canto[][2] = {{0, 0}, {6, 0}, {6, 6}, {5, 6}, {5, 1}, {1, 1}, {1, 6}, {0, 6}};
  form->SpinEdit1->setText("8");
  form->SpinEdit2->setText("0");
  form->SpinEdit3->setText("0");
  for (int r = 1; r <= 8; ++r) {
    const QStringList cells = {QString::number(r),
                               QString::number(canto[r - 1][0]),
                               QString::number(canto[r - 1][1]),
                               "0",
                               "0",
                               "r",
                               "e"};
    for (int c = 0; c < 7; ++c) form->StringGrid1->setCell(c, r, cells[c]);
  }
  marca(form->CheckBox1);
  calcula();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
  const QStringList rows[] = {{"Ponto", "z", "y"},
                              {"1", "-1.450", "0.000"},
                              {"2", "0.000", "1.694"},
                              {"3", "0.950", "0.000"},
                              {"4", "0.000", "-1.694"}};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(linha(form->StringGrid7, r, 3), rows[r]) << r;
  EXPECT_EQ(cell(form->StringGrid7, 0, 5), "");
}

// The core grid is empty until setChecked, with no click, fills it: the repaint follows the box's
// state however that state was changed.
TEST_F(Window, TickingACheckBoxFromCodeRepaintsAsAClickDoes) {
  calcula();
  EXPECT_EQ(cell(form->StringGrid7, 1, 1), "");
  form->CheckBox1->setChecked(true);
  EXPECT_EQ(cell(form->StringGrid7, 1, 1), "-1.185");
  form->CheckBox2->setChecked(true);
  EXPECT_EQ(cell(form->StringGrid6, 1, 1), "3.425");
}

// Retorna only shows the input panel again; the result fields, the point table and the running
// timer all stay.
TEST_F(Window, RetornaShowsTheInputPanelAndKeepsTheResults) {
  calcula();
  form->BitBtn2->click();
  EXPECT_TRUE(form->Panel1->isVisible());
  EXPECT_EQ(form->Edit1->text(), "14.86");
  EXPECT_EQ(cell(form->StringGrid4, 1, 1), "18.177");
  EXPECT_EQ(cell(form->StringGrid1, 1, 8), "7");
  EXPECT_TRUE(form->Timer1->isActive());
}

TEST_F(Window, FecharClosesTheWindow) {
  form->BitBtn1->click();
  EXPECT_FALSE(form->isVisible());
}

// Before this change Edit4 read "100.00" and Edit3 "0.00". With no forces, a repaint without
// Calcular gives Edit4 "0.00" and Edit3 "100.00", showing that drawing reads the current load
// tables.
TEST_F(Window, FewerForcesAfterACalculationShowOnTheNextDrawing) {
  calcula();
  form->SpinEdit3->setText("0");
  marca(form->CheckBox2);  // any repaint reads the load tables again
  EXPECT_EQ(form->Edit4->text(), "0.00");
  EXPECT_EQ(form->Edit3->text(), "100.00");
}

TEST_F(Window, PaintBeforeTheFirstCalculationDrawsNothingAndRaisesNothing) {
  // The paint is forced before any calculation has run.
  form->PaintBox1->repaintNow();
  marca(form->CheckBox1);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
  const QImage& screen = form->PaintBox1->screen();
  // The pixel still has the colour (0, 255, 255): nothing was drawn over it.
  EXPECT_EQ(screen.pixelColor(40, 320), QColor(0, 255, 255));
}

// The cases are a point slot past 50 in row 4, a count past 20, and an empty cell whose message
// text is not checked. After each refusal the input panel stays visible, and Edit1 keeps the
// result of the earlier good calculation.
TEST_F(Window, RefusedPointInputLeavesTheInputPanelAndTheResultFields) {
  const EntradaRecusada casos[] = {
      {"slot 51", [](SectionWindow& f) { f.StringGrid1->setCell(0, 4, "51"); },
       "Ponto 51 fora do intervalo de 1 a 50."},
      {"21 points", [](SectionWindow& f) { f.SpinEdit1->setText("21"); },
       "O número de pontos não pode passar de 20."},
      {"empty cell", [](SectionWindow& f) { f.StringGrid1->setCell(2, 5, ""); }, nullptr},
  };
  for (const EntradaRecusada& c : casos) {
    SCOPED_TRACE(c.nome);
    // SetUp is called again to reset the window for each case; the fixture's own SetUp and
    // TearDown run only once around the whole loop.
    SetUp();
    calcula();
    ASSERT_TRUE(boxes.isEmpty());
    // Retorna brings back the input panel, so the change is made where the user would make it.
    form->BitBtn2->click();
    c.muda(*form);
    calcula();
    ASSERT_EQ(boxes.size(), 1);
    if (c.mensagem) {
      EXPECT_EQ(boxes[0], QString::fromUtf8(c.mensagem));
    }
    EXPECT_TRUE(form->Panel1->isVisible());
    EXPECT_EQ(form->Edit1->text(), "14.86");
  }
}

// The load tables are checked after the section properties: Edit1 is filled, while Edit4 and the
// stress grid stay empty. The bounds differ: moment slots go up to 20, force slots up to 50, and
// both counts up to 20.
TEST_F(Window, RefusedLoadInputStopsTheDrawingWithItsMessage) {
  const EntradaRecusada casos[] = {
      {"moment slot 21", [](SectionWindow& f) { f.StringGrid2->setCell(0, 1, "21"); },
       "Momento 21 fora do intervalo de 1 a 20."},
      {"21 moments", [](SectionWindow& f) { f.SpinEdit2->setText("21"); },
       "O número de momentos não pode passar de 20."},
      {"force slot 51", [](SectionWindow& f) { f.StringGrid3->setCell(0, 1, "51"); },
       "Força 51 fora do intervalo de 1 a 50."},
      {"21 forces", [](SectionWindow& f) { f.SpinEdit3->setText("21"); },
       "O número de forças não pode passar de 20."},
  };
  for (const EntradaRecusada& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    // The change goes straight into the first window, with no earlier calculation.
    c.muda(*form);
    calcula();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QString::fromUtf8(c.mensagem));
    EXPECT_EQ(form->Edit1->text(), "14.86");  // the properties were computed
    EXPECT_EQ(form->Edit4->text(), "");       // the loads were not
    EXPECT_EQ(cell(form->StringGrid8, 1, 1), "");
  }
}

TEST_F(Window, EmptyPointTableShowsTheFloatingPointBox) {
  form->SpinEdit1->setText("0");
  calcula();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0], "Invalid floating point operation");  // 0 / 0 for the centroid
  EXPECT_TRUE(form->Panel1->isVisible());
}

TEST_F(Window, TimerBlinksTheExtremePointsOnTheScreenImage) {
  calcula();
  const QImage before = form->PaintBox1->screen().copy();
  // Timer1Timer is called directly instead of waiting out the 500 ms interval.
  form->Timer1Timer();
  const QImage on = form->PaintBox1->screen().copy();
  // Point 8 at (187, 299) has the largest stress, point 7 at (61, 299) the smallest.
  EXPECT_NE(on.pixel(187, 299), before.pixel(187, 299));
  EXPECT_NE(on.pixel(61, 299), before.pixel(61, 299));
  // The change reaches 4 pixels right of point 8's centre but not 9, which bounds the marker's
  // size along that row.
  EXPECT_NE(on.pixel(187 + 4, 299), before.pixel(187 + 4, 299));
  EXPECT_EQ(on.pixel(187 + 9, 299), before.pixel(187 + 9, 299));
  // A second tick restores the whole image, so each pair of ticks is one blink.
  form->Timer1Timer();
  EXPECT_EQ(form->PaintBox1->screen(), before);
}

}  // namespace
}  // namespace sectionlab

// Every caption of the framelab windows shows whole at the places of the
// stored layouts: radio items, check boxes, group and tab captions, labels and
// buttons, and the selection counts of the status bar. In the wider default
// face "Apoio móvel" showed as "Apoio móv", "Ângulo (graus)" as "Ângulo (gra"
// and the node window's two tabs did not fit their page control; the bar-load
// dialog's first option ran into the frame of its group, and the node
// window's load-case list showed "Carregamento 1" as "Carregamento".
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "ProgramFixture.h"
#include "framelab/windows/MainWindow.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using DialogTextFit = ProgramTest;

std::string where(const QWidget* w) {
  return (w->window()->objectName() + QLatin1Char('.') + w->objectName() + QLatin1String(" \"") +
          w->property("text").toString() + QLatin1Char('"'))
      .toStdString();
}

// The width a check box or radio item needs for its mark and its text.
int markedTextWidth(const QAbstractButton* b, QStyle::PixelMetric indicator) {
  const QStyle* style = b->style();
  return style->pixelMetric(indicator, nullptr, b) +
         style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b) +
         QFontMetrics(b->font()).horizontalAdvance(b->text());
}

// A caption fits its control, and the control lies inside its parent: an
// item of a group inside the group's frame, at the width the style itself
// gives the item (its mark, the gap and margins), as that is what it paints.
void expectWhole(const QWidget* w, int needed) {
  EXPECT_LE(needed, w->width()) << where(w);
  if (const QWidget* parent = w->parentWidget(); parent && !w->isWindow()) {
    int right = parent->width();
    if (const auto* group = qobject_cast<const QGroupBox*>(parent)) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxFrame, group);
      right = frame.right() -
              group->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, group) + 1;
      if (qobject_cast<const QAbstractButton*>(w)) needed = std::max(needed, w->sizeHint().width());
    }
    EXPECT_LE(w->x() + needed, right) << where(w) << " runs past its parent";
  }
}

// The chosen item of a drop-down list shows whole in its text area.
void expectComboTextWhole(const QComboBox* c) {
  QStyleOptionComboBox option;
  option.initFrom(c);
  option.editable = c->isEditable();
  option.currentText = c->currentText();
  const QRect field =
      c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
  for (int i = 0; i < c->count(); ++i)
    EXPECT_LE(QFontMetrics(c->font()).horizontalAdvance(c->itemText(i)), field.width())
        << where(c) << " item \"" << c->itemText(i).toStdString() << "\"";
}

void expectCaptionsWhole(QWidget* window) {
  // The place of every control, as the window lays them out when shown.
  QResizeEvent resized(window->size(), window->size());
  QApplication::sendEvent(window, &resized);
  for (const QRadioButton* r : window->findChildren<QRadioButton*>())
    expectWhole(r, markedTextWidth(r, QStyle::PM_ExclusiveIndicatorWidth));
  for (const QCheckBox* c : window->findChildren<QCheckBox*>())
    expectWhole(c, markedTextWidth(c, QStyle::PM_IndicatorWidth));
  for (const QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->text().isEmpty()) continue;
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    expectWhole(b, QFontMetrics(b->font()).horizontalAdvance(b->text()) + icon + 4);
  }
  for (const QGroupBox* g : window->findChildren<QGroupBox*>()) {
    const int needed = QFontMetrics(g->font()).horizontalAdvance(g->title());
    EXPECT_LE(needed, g->width()) << window->objectName().toStdString() << " group \""
                                  << g->title().toStdString() << "\"";
  }
  for (const QLabel* l : window->findChildren<QLabel*>()) {
    if (l->text().isEmpty() || l->text().contains(QLatin1Char('\n')) || l->wordWrap() ||
        !l->pixmap().isNull() || qobject_cast<const QStatusBar*>(l->parentWidget()))
      continue;
    expectWhole(l, QFontMetrics(l->font()).horizontalAdvance(l->text()));
  }
  for (const QComboBox* c : window->findChildren<QComboBox*>()) expectComboTextWhole(c);
  for (QTabWidget* t : window->findChildren<QTabWidget*>()) {
    // Every page counts, also one shown only with results.
    QList<bool> visible;
    for (int i = 0; i < t->count(); ++i) {
      visible << t->isTabVisible(i);
      t->setTabVisible(i, true);
    }
    int needed = 0;
    for (int i = 0; i < t->count(); ++i) needed += t->tabBar()->tabRect(i).width();
    for (int i = 0; i < t->count(); ++i) t->setTabVisible(i, visible[i]);
    EXPECT_LE(needed, t->width()) << window->objectName().toStdString() << " tabs of "
                                  << t->objectName().toStdString();
  }
}

TEST_F(DialogTextFit, everyCaptionOfEveryWindowShowsWhole) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName().startsWith(QLatin1Char('F'))) expectCaptionsWhole(w);
  }
}

TEST_F(DialogTextFit, theSelectionCountsShowWholeInTheirStatusPanels) {
  auto* panel0 = FBase->StatusBar1->findChild<QLabel*>(QStringLiteral("Panel0"));
  auto* panel1 = FBase->StatusBar1->findChild<QLabel*>(QStringLiteral("Panel1"));
  ASSERT_TRUE(panel0 && panel1);
  const QFontMetrics fm(panel0->font());
  // The frame of the panel takes a pixel on each side.
  EXPECT_LE(fm.horizontalAdvance(QStringLiteral("999 nó(s) selecionado(s)")) + 2, panel0->width());
  EXPECT_LE(fm.horizontalAdvance(QStringLiteral("999 barras(s) selecionada(s)")) + 2,
            panel1->width());
}

}  // namespace
}  // namespace framelab

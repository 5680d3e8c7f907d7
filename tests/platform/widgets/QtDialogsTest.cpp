// Qt's own dialogs as the programs show them. Before, their buttons and
// questions were in English ("Cancel", "Open", "already exists. Do you want to
// replace it?"), the file filter showed its pattern twice ("Arquivos Quenara
// (*.qnr) (*.qnr)"), and the file dialog remembered its folder between runs in
// Qt's settings file, so that a folder such as /proc made every later open
// hang. Qt speaks Brazilian Portuguese whatever the locale, and the dialog
// opens where it is asked to, reading and writing no settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "platform/widgets/Dialogs.h"

namespace {

// Runs the real file dialog and looks at it once it shows, then cancels it.
std::optional<QString> runAndLook(const plat::FileDialogRequest& request,
                                  const std::function<void(QFileDialog*)>& look) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        seen = true;
        look(d);
        d->reject();
      }
  });
  const std::optional<QString> chosen = plat::runFileDialog(nullptr, request);
  EXPECT_TRUE(seen);
  return chosen;
}

// Whether Qt's settings go nowhere; the dialogs run only then, so that a test
// never leaves remembered folders in the user's real settings.
bool settingsGoNowhere() {
  return QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
      .fileName()
      .startsWith(QStringLiteral("/dev/null/"));
}

QString acceptButtonText(QFileDialog* d) {
  for (QPushButton* b : d->findChildren<QPushButton*>())
    if (b->isDefault()) return b->text();
  return {};
}

}  // namespace

TEST(QtDialogs, SpeakBrazilianPortuguese) {
  plat::prepareQt();
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes |
                         QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Cancelar"));
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Sim"));
  EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Não"));
  const QString replace =
      QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
  EXPECT_TRUE(replace.contains(QStringLiteral("existe"))) << replace.toStdString();

  ASSERT_TRUE(settingsGoNowhere());
  QTemporaryDir dir;
  plat::FileDialogRequest open;
  open.filter = QStringLiteral("Arquivos Quenara (*.qnr)|*.qnr|Todos os arquivos (*.*)|*.*");
  open.directory = dir.path();
  runAndLook(open, [](QFileDialog* d) {
    EXPECT_EQ(acceptButtonText(d).remove('&'), QStringLiteral("Abrir"));
    EXPECT_EQ(d->nameFilters(),
              (QStringList{"Arquivos Quenara (*.qnr)", "Todos os arquivos (*.*)"}));
  });
  plat::FileDialogRequest save = open;
  save.save = true;
  runAndLook(save, [](QFileDialog* d) {
    EXPECT_EQ(acceptButtonText(d).remove('&'), QStringLiteral("Salvar"));
  });
}

TEST(QtDialogs, TheFileDialogOpensWhereItIsAskedAndRemembersNothing) {
  plat::prepareQt();
  // What Qt's file dialog would read back: a folder remembered from an
  // earlier run. With no settings file it reads nothing and keeps nothing.
  QTemporaryDir elsewhere;
  {
    QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    // Never touch the user's real settings, whatever happens here.
    ASSERT_TRUE(qt.fileName().startsWith(QStringLiteral("/dev/null/")))
        << qt.fileName().toStdString();
    qt.setValue(QStringLiteral("FileDialog/lastVisited"),
                QUrl::fromLocalFile(elsewhere.path()).toString());
    qt.sync();
    EXPECT_NE(qt.status(), QSettings::NoError);
  }
  EXPECT_FALSE(QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
                   .contains(QStringLiteral("FileDialog/lastVisited")));

  QTemporaryDir first, second;
  ASSERT_TRUE(QDir(first.path()).mkdir(QStringLiteral("inner")));
  const struct {
    QString directory;
    QString fileName;
    QString shown;
  } cases[] = {
      {first.path(), QString(), first.path()},
      {first.path(), QStringLiteral("*.kvx"), first.path()},
      {QString(), QString(), QDir::currentPath()},
      {first.path(), second.path() + QStringLiteral("/model.kvx"), second.path()},
      // A later dialog does not open where an earlier one was left.
      {second.path(), QStringLiteral("Sem título.kvx"), second.path()},
  };
  for (const auto& c : cases) {
    plat::FileDialogRequest request;
    request.save = true;
    request.directory = c.directory;
    request.fileName = c.fileName;
    runAndLook(request, [&](QFileDialog* d) {
      EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(c.shown).canonicalPath());
      // Wander off, as a user would, before cancelling.
      d->setDirectory(first.path() + QStringLiteral("/inner"));
    });
  }
  // Nothing was written where Qt keeps its settings by default.
  QFile settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/QtProject.conf"));
  if (settings.open(QIODevice::ReadOnly)) {
    EXPECT_FALSE(settings.readAll().contains("inner"));
  }
}

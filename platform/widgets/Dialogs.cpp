/*
 * Keeps the application title and two optional hooks in file-level globals, and builds Qt message
 * boxes and file dialogs from plain request values. messageBox and runFileDialog each ask their
 * hook first, so a hook that is set answers every request and no window opens. Otherwise the
 * request is turned into Qt's options and enums, and the answer is turned back into a MsgResult or
 * a path.
 */
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

namespace plat {
namespace {
QString g_title;
MessageHook g_messageHook;
FileDialogHook g_fileHook;
}  // namespace

void prepareQt() {
  static bool prepared = false;
  // Without an application object it returns before setting the flag, so a call made after the
  // application exists still does the work.
  if (prepared || !QCoreApplication::instance()) return;
  prepared = true;
  // No settings file can live under a path that is not a folder: Qt's own
  // settings then read as empty and their writes go nowhere.
  for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
  // The translator is parented to the application object, which owns it. When the catalogue cannot
  // be loaded, the translator is left uninstalled.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_pt_BR"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
}

void setAppTitle(const QString& title) {
  g_title = title;
}
QString appTitle() {
  return g_title;
}

void setMessageHook(MessageHook hook) {
  g_messageHook = std::move(hook);
}
void setFileDialogHook(FileDialogHook hook) {
  g_fileHook = std::move(hook);
}

MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon) {
  // The title is read at every call, so a setAppTitle takes effect on the next box.
  const MessageRequest request{appTitle(), text, buttons, icon};
  if (g_messageHook) return g_messageHook(request);

  QMessageBox box;
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setWindowTitle(request.title);
  box.setText(text);
  switch (icon) {
    case MsgIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Ok:
      return MsgResult::Ok;
    case QMessageBox::Yes:
      return MsgResult::Yes;
    case QMessageBox::No:
      return MsgResult::No;
    // Any other result, such as Cancel or a box closed without a button, counts as No for a Yes/No
    // box and as Cancel for the others.
    default:
      return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
  }
}

void showError(const QString& text) {
  messageBox(text, MsgButtons::Ok, MsgIcon::Error);
}

QStringList qtNameFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split('|');
  // Parts are read in pairs, and a trailing description with no pattern is dropped. Example:
  // "Desenho|dxf;.dwg" yields "*.dxf" and "*.dwg", giving "Desenho (*.dxf *.dwg)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p.startsWith('.')) p.remove(0, 1);
      if (!p.contains('*') && !p.contains('?')) p = QStringLiteral("*.") + p;
    }
    const QString shown = QStringLiteral("(%1)").arg(patterns.join(' '));
    out << (parts[i].trimmed().endsWith(shown) ? parts[i].trimmed()
                                               : QStringLiteral("%1 %2").arg(parts[i], shown));
  }
  return out;
}

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request) {
  if (g_fileHook) return g_fileHook(request);

  QFileDialog dialog(parent, request.title);
  dialog.setObjectName(request.objectName);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilters(qtNameFilters(request.filter));
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  const QString name = request.fileName;
  const QFileInfo info(name);
  // Example: fileName "/home/u/a.kvx" opens in "/home/u". A pattern such as "*.kvx" is not
  // absolute, so the request's directory is used, or else the current one.
  dialog.setDirectory(!name.isEmpty() && info.isAbsolute() ? info.absolutePath()
                      : !request.directory.isEmpty()       ? request.directory
                                                           : QDir::currentPath());
  // A pattern is never preselected as a name. Only the bare file name is selected, since the
  // folder was already set above.
  if (!name.isEmpty() && !name.contains('*')) dialog.selectFile(info.fileName());
  // A cancel and an accepted dialog with no selection both give nullopt; otherwise the first
  // selected path is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

}  // namespace plat

#include "platform/widgets/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace plat {
namespace {
QString g_title;
MessageHook g_messageHook;
FileDialogHook g_fileHook;
}  // namespace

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
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (!p.contains('*') && !p.contains('?')) p = QStringLiteral("*.") + p;
    }
    out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(' '));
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
  if (!name.isEmpty() && !name.contains('*')) {
    const QFileInfo info(name);
    if (info.isAbsolute()) dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

}  // namespace plat

#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace plat {

// The application title: caption of message boxes and of the error box.
void setAppTitle(const QString& title);
QString appTitle();

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
  QString title;
  QString text;
  MsgButtons buttons = MsgButtons::Ok;
  MsgIcon icon = MsgIcon::None;
};

// A modal QMessageBox (objectName "MessageBox") captioned with the title.
MsgResult messageBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                     MsgIcon icon = MsgIcon::None);
// The default error box that the handler guard shows.
void showError(const QString& text);

// Replaces the modal boxes, for tests and automation that answer them.
using MessageHook = std::function<MsgResult(const MessageRequest&)>;
void setMessageHook(MessageHook hook);

struct FileDialogRequest {
  bool save = false;
  QString objectName;  // as the window names its dialog ("OpenDialog1")
  QString title;
  QString filter;                // "Description|pattern|Description|pattern"
  QString defaultSuffix;         // without the dot
  QString fileName;              // initial name, possibly a pattern such as "*.kvx"
  bool confirmOverwrite = true;  // a save dialog asks before replacing a file
};

// Qt's own widget-based file dialog; nothing when cancelled.
std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request);

// The Qt name filters of a "Description|pattern|..." filter; a bare
// extension such as "kvx" is taken as "*.kvx".
QStringList qtNameFilters(const QString& filter);

using FileDialogHook = std::function<std::optional<QString>(const FileDialogRequest&)>;
void setFileDialogHook(FileDialogHook hook);

}  // namespace plat

#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace plat {

// Qt's own texts (the buttons of message boxes, the file dialogs) in
// Brazilian Portuguese whatever the user's locale, and no settings file read
// or written for the programs, which keep none: Qt's file dialog would
// otherwise remember its folders between runs, and a remembered folder such
// as /proc made every later "Abrir..." hang. Run at start-up once the
// application object exists; later runs do nothing more.
void prepareQt();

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
  QString filter;         // "Description|pattern|Description|pattern"
  QString defaultSuffix;  // without the dot
  QString fileName;       // initial name, possibly a pattern such as "*.kvx"
  // The folder shown first: the folder of an absolute fileName, else this
  // one, else the current directory.
  QString directory;
  bool confirmOverwrite = true;  // a save dialog asks before replacing a file
};

// Qt's own widget-based file dialog, opened where the request says and
// remembering nothing; nothing when cancelled.
std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request);

// The Qt name filters of a "Description|pattern|..." filter; a bare
// extension such as "kvx" or ".dxf" is taken as "*.kvx", "*.dxf". A
// description that already ends with its patterns in parentheses
// ("Arquivos Quenara (*.qnr)") shows them once.
QStringList qtNameFilters(const QString& filter);

using FileDialogHook = std::function<std::optional<QString>(const FileDialogRequest&)>;
void setFileDialogHook(FileDialogHook hook);

}  // namespace plat

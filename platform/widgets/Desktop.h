#pragma once

#include <QString>
#include <functional>

namespace plat {

// Hands a document to the desktop's viewer for its kind (the stand-in for a
// system help viewer). False when no viewer took it.
bool openDocument(const QString& path);

// Replaces the hand-off, for tests and automation.
using OpenDocumentHook = std::function<bool(const QString& path)>;
void setOpenDocumentHook(OpenDocumentHook hook);

}  // namespace plat

#pragma once

#include <QString>

class QUrl;

namespace ui {

// Opens a file, a folder or a web address with the desktop's program for it (through the current presenter).
// When nothing can open it, a warning says so: `failureText` (by default: what could not be opened), an empty
// line and the reason.
void openExternally(const QUrl& target, const QString& failureText = {},
                    const QString& caption = QStringLiteral("Tarvex"));

// Opens a file the program has just written (a PDF, a log); when nothing can open it, the warning says where
// the file was written.
void openWrittenFile(const QString& path, const QString& caption = QStringLiteral("Tarvex"));

} // namespace ui

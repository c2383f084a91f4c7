#pragma once

class QUrl;

namespace ui {

// Links shown to the user open only for web pages and mail addresses, never for files or programs.
bool isOpenableLink(const QUrl& url);

// Opens the link with the desktop's program when it may be opened (a warning says when nothing can open
// it); answers whether it was handed on.
bool openLink(const QUrl& url);

} // namespace ui

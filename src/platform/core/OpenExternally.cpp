/*
 * Hands a target to the current presenter and shows a warning if it reports a failure. Both entry
 * points meet in openExternally: openWrittenFile only supplies a text of its own that names the
 * saved path. Without such a text, cannotOpen says whether an address, a folder or a file was
 * meant.
 */
#include "platform/core/OpenExternally.h"

#include "platform/core/Meldungen.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ui {

namespace {

QString shown(const QUrl& target)
{
    return target.isLocalFile() ? QDir::toNativeSeparators(target.toLocalFile()) : target.toString();
}

QString cannotOpen(const QUrl& target)
{
    const QString what = !target.isLocalFile()                      ? QStringLiteral("Die Adresse")
                         : QFileInfo(target.toLocalFile()).isDir() ? QStringLiteral("Der Ordner")
                                                                    : QStringLiteral("Die Datei");
    return what + QStringLiteral("\r\n") + shown(target) + QStringLiteral("\r\nkann nicht geöffnet werden.");
}

} // namespace

void openExternally(const QUrl& target, const QString& failureText, const QString& caption)
{
    const QString text = failureText.isEmpty() ? cannotOpen(target) : failureText;
    // The presenter may report the failure later from the event loop, so text and caption are
    // captured by value.
    Presenter::current().openExternally(target, [text, caption](const QString& reason) {
        MeldungAnzeigen(text + QStringLiteral("\r\n\r\n") + reason, MeldungsArt::Warnung, Schaltflaeche::Ok, caption);
    });
}

void openWrittenFile(const QString& path, const QString& caption)
{
    const QUrl target = QUrl::fromLocalFile(path);
    openExternally(target,
                   QStringLiteral("Die Datei wurde unter\r\n") + shown(target)
                       + QStringLiteral("\r\ngespeichert, kann aber nicht geöffnet werden."),
                   caption);
}

} // namespace ui

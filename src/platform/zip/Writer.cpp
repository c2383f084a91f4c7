/*
 * Packs recorded files and byte arrays with libzip into an archive that is built in a work folder
 * beside the target and then renamed over it. The add methods merely record items; write() checks
 * them, opens the building file, registers the callbacks and hands the items to libzip as sources.
 * File contents are read and packed in zip_close(), so the sources and m_items must stay unchanged
 * until then. An update starts from the existing archive and compares names once before and once
 * after the items are added. Failing steps leave their text in m_errorText through fail().
 */
#include "platform/zip/Writer.h"

#include "platform/zip/EntryName.h"
#include "platform/zip/WorkFolder.h"
#include "platform/zip/ZipError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <zip.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace archive {

namespace {

// Drops an archive handle without writing its changes, so each early return in write() abandons
// the build. After a successful zip_close() the handle is already freed and must be released from
// its owner instead.
struct Discard
{
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, Discard>;

// libzip reports a fraction from 0 to 1; the cast cuts it to a whole percent, so 0.256 arrives as
// 25. The state pointer is the address of m_progress, which is registered only when set, since
// calling an empty std::function throws.
void onProgress(zip_t*, double fraction, void* callback)
{
    (*static_cast<ProgressCallback*>(callback))(static_cast<int>(fraction * 100.0));
}

int onCancel(zip_t*, void* callback)
{
    // Anything but 0 makes zip_close() give up with ZIP_ER_CANCELLED, from which write() sets
    // m_cancelled.
    return (*static_cast<CancelCallback*>(callback))() ? 1 : 0;
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The archive is built in a hidden work folder beside it; one that a write ended by force left behind goes with
// the next write into that folder.
const QString WorkPrefix = QStringLiteral(".zipwriter-");

// Gives steps done outside libzip the same texts as libzip's own failures. For codes that carry a
// system error, libzip takes the current errno, so call this directly after the failed step.
QString codeText(int code, const QString& archivePath)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = detail::errorText(&error, detail::Stage::WriteArchive, archivePath);
    zip_error_fini(&error);
    return text;
}

// The existing archive as the start of the new one: a second name for the same file where the file system
// allows, which libzip replaces without touching the file, else a copy.
bool startFrom(const QString& archivePath, const QString& building)
{
    // The copy needs a free destination name, because QFile::copy does not overwrite; the newly
    // made work folder provides one.
    return ::link(QFile::encodeName(archivePath).constData(), QFile::encodeName(building).constData()) == 0
           || QFile::copy(archivePath, building);
}

// The entry's source as the user knows it: the file with its folder, or the entry's name.
QString shownName(const Writer::Item& item)
{
    if (!item.shownPath.isEmpty())
        return native(item.shownPath);
    return item.filePath.isEmpty() ? item.entryName : native(item.filePath);
}

QString sameNameText(const QString& one, const QString& other)
{
    // Both names go into one arg() call, which replaces the markers in a single pass: a file name
    // that itself contains "%2" is left as it is.
    return QStringLiteral("Die Dateien %1 und %2 können nicht zusammen in ein Archiv geschrieben werden: Ihre Namen "
                          "unterscheiden sich nur in der Groß- und Kleinschreibung, und beim Auspacken würde die eine "
                          "die andere ersetzen.\r\n\r\nBitte benennen Sie eine der beiden Dateien um oder "
                          "entfernen Sie die nicht benötigte.")
        .arg(one, other);
}

} // namespace

QStringList defaultStoredSuffixes()
{
    return {QStringLiteral("GIF"), QStringLiteral("PNG"), QStringLiteral("Z"),   QStringLiteral("ZIP"),
            QStringLiteral("ZOO"), QStringLiteral("ARC"), QStringLiteral("LZH"), QStringLiteral("ARJ"),
            QStringLiteral("TAZ"), QStringLiteral("TGZ"), QStringLiteral("LHA"), QStringLiteral("RAR"),
            QStringLiteral("ACE"), QStringLiteral("CAB"), QStringLiteral("GZ"),  QStringLiteral("GZIP"),
            QStringLiteral("JAR")};
}

Writer::Writer(QString archivePath)
    : m_archivePath(std::move(archivePath))
{
}

void Writer::setStoredSuffixes(QStringList suffixes)
{
    // Replaces the whole default list rather than adding to it. Suffixes come without the dot, as
    // isStored() compares what follows the last one.
    m_storedSuffixes = std::move(suffixes);
}

void Writer::setPassword(QByteArray password)
{
    // Applied in write() to all items, whenever they were added; an empty password means no
    // encryption.
    m_password = std::move(password);
}

void Writer::setProgressCallback(ProgressCallback callback)
{
    m_progress = std::move(callback);
}

void Writer::setCancelCallback(CancelCallback callback)
{
    m_cancel = std::move(callback);
}

void Writer::addFile(const QString& filePath)
{
    addFile(filePath, QFileInfo(filePath).fileName());
}

void Writer::addFile(const QString& filePath, const QString& entryName)
{
    m_items.push_back({entryName, filePath, {}, {}});
}

void Writer::addCopy(const QString& copyPath, const QString& filePath)
{
    // The copy is what gets read, so it must last until write() returns; the original path
    // supplies the entry name and the text for messages.
    m_items.push_back({QFileInfo(filePath).fileName(), copyPath, {}, filePath});
}

void Writer::addData(const QString& entryName, const QByteArray& data)
{
    m_items.push_back({entryName, {}, data, {}});
}

bool Writer::fail(const QString& text)
{
    m_errorText = text;
    return false;
}

bool Writer::isStored(const QString& entryName) const
{
    // Looks at the last path part alone, so a dot in a folder name does not count: "a.zip/readme"
    // is deflated, while "x/data.tar.gz" has the suffix "gz" and is stored.
    const QString fileName = entryName.section(QLatin1Char('/'), -1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && m_storedSuffixes.contains(fileName.mid(dot + 1), Qt::CaseInsensitive);
}

// Everything that can be checked before libzip starts, so that the common mistakes get a text
// naming the file.
bool Writer::checkItems()
{
    if (m_items.empty())
        return fail(QStringLiteral("Es wurden keine Dateien zum Packen angegeben."));

    const QFileInfo target(m_archivePath);
    if (!target.absoluteDir().exists())
        return fail(QStringLiteral("Der Ordner %1 existiert nicht.").arg(native(target.absolutePath())));

    QHash<QString, const Item*> names; // by the name in lower case
    for (const Item& item : m_items) {
        // A name that safeRelativePath() would change is refused rather than stored under another
        // name than the caller asked for.
        const QString relative = safeRelativePath(item.entryName);
        if (relative.isEmpty() || relative != item.entryName)
            return fail(QStringLiteral("Der Name \"%1\" ist als Eintrag eines Archivs nicht zulässig.")
                            .arg(item.entryName));
        // A new key starts as a null pointer. The same spelling twice passes, and the later item
        // replaces the earlier one when added; "A.txt" followed by "a.txt" fails here.
        const Item*& same = names[item.entryName.toLower()];
        if (same && same->entryName != item.entryName)
            return fail(sameNameText(shownName(*same), shownName(item)));
        same = &item;
        if (item.filePath.isEmpty())
            continue;
        const QFileInfo source(item.filePath);
        if (!source.exists())
            return fail(QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(native(item.filePath)));
        // Opened just to find out whether it can be read; the file closes again at the end of the
        // round.
        QFile file(item.filePath);
        if (!source.isFile() || !file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(native(item.filePath)));
    }
    return true;
}

bool Writer::write(Mode mode)
{
    // Clears the outcome of an earlier write. The items are kept, so another write packs them
    // again together with those added since.
    m_errorText.clear();
    m_cancelled = false;
    if (!checkItems())
        return false;

    const QFileInfo target(m_archivePath);
    // Declared before the zip handle and therefore destroyed after it: libzip lets go of its files
    // before the folder is removed.
    const WorkFolder work(target.absolutePath(), WorkPrefix);
    if (!work.isValid())
        return fail(codeText(ZIP_ER_TMPOPEN, m_archivePath));
    const QString building = work.filePath(target.fileName());
    if (mode == Mode::Update && target.exists() && !startFrom(m_archivePath, building))
        return fail(codeText(ZIP_ER_READ, m_archivePath));

    const QByteArray path = QFile::encodeName(building);
    int openError = 0;
    // An update whose target does not exist yet finds no building file, and ZIP_CREATE then starts
    // an empty archive.
    ZipHandle za(zip_open(path.constData(), ZIP_CREATE | (mode == Mode::Create ? ZIP_TRUNCATE : 0), &openError));
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        const QString text = detail::errorText(&error, detail::Stage::OpenArchive, m_archivePath);
        zip_error_fini(&error);
        return fail(text);
    }
    // Must run before the items are added, or it would find the new entries among the existing
    // ones.
    if (mode == Mode::Update && !replaceOtherSpellings(za.get()))
        return false;
    // The precision 0.01 limits the reports to steps of about one percent.
    if (m_progress)
        zip_register_progress_callback_with_state(za.get(), 0.01, onProgress, nullptr, &m_progress);
    if (m_cancel)
        zip_register_cancel_callback_with_state(za.get(), onCancel, nullptr, &m_cancel);

    for (const Item& item : m_items) {
        zip_error_t error;
        zip_error_init(&error);
        // The buffer source borrows the bytes (the 0 means libzip does not free them), so
        // item.data has to outlive zip_close(). For files, 0 and -1 mean from the start to the
        // end.
        zip_source_t* source = item.filePath.isEmpty()
            ? zip_source_buffer_create(item.data.constData(), static_cast<zip_uint64_t>(item.data.size()), 0, &error)
            : zip_source_file_create(QFile::encodeName(item.filePath).constData(), 0, -1, &error);
        if (!source) {
            const QString text = detail::errorText(&error, detail::Stage::WriteArchive, m_archivePath);
            zip_error_fini(&error);
            return fail(text);
        }
        zip_error_fini(&error);

        const zip_int64_t index = zip_file_add(za.get(), item.entryName.toUtf8().constData(), source,
                                               ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        // zip_file_add() takes over the source only when it succeeds; after a failure it still
        // belongs to this code.
        if (index < 0) {
            zip_source_free(source);
            return fail(detail::errorText(zip_get_error(za.get()), detail::Stage::WriteArchive, m_archivePath));
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        const bool stored = isStored(item.entryName);
        // The password is passed as a C string, so it ends at its first zero byte.
        if (zip_set_file_compression(za.get(), entry, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : 9) < 0
            || (!m_password.isEmpty()
                && zip_file_set_encryption(za.get(), entry, ZIP_EM_TRAD_PKWARE, m_password.constData()) < 0))
            return fail(detail::errorText(zip_get_error(za.get()), detail::Stage::WriteArchive, m_archivePath));
    }

    // A new archive holds only the items, which checkItems has compared; an updated one keeps older entries too.
    if (mode == Mode::Update && !namesDistinct(za.get()))
        return false;
    // The packing happens here, and with it the callbacks. A failed close leaves the handle valid,
    // so the error, which belongs to it, can still be read before the handle is discarded.
    if (zip_close(za.get()) < 0) {
        const zip_error_t* error = zip_get_error(za.get());
        m_cancelled = zip_error_code_zip(error) == ZIP_ER_CANCELLED;
        return fail(detail::errorText(error, detail::Stage::WriteArchive, m_archivePath));
    }
    za.release();
    // The rename replaces the target in one step; if it fails, the old archive stays and the
    // finished build goes with the work folder.
    if (std::rename(path.constData(), QFile::encodeName(m_archivePath).constData()) != 0)
        return fail(codeText(ZIP_ER_RENAME, m_archivePath));
    return true;
}

// An entry added to an existing archive replaces the entry whose name differs from its own only in letter case,
// as it replaces one of the same name.
bool Writer::replaceOtherSpellings(zip_t* za)
{
    QHash<QString, zip_uint64_t> existing; // by the name in lower case
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        // ZIP_FL_ENC_GUESS delivers names as UTF-8 even where the archive holds them in an older
        // encoding. Of several entries equal in lower case, the last index is kept; a differing
        // spelling left over is caught by namesDistinct().
        if (const char* name = zip_get_name(za, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS))
            existing.insert(QString::fromUtf8(name).toLower(), static_cast<zip_uint64_t>(index));
    }
    for (const Item& item : m_items) {
        const auto found = existing.constFind(item.entryName.toLower());
        if (found == existing.constEnd())
            continue;
        const char* name = zip_get_name(za, found.value(), ZIP_FL_ENC_GUESS);
        // With "Brief.txt" in the archive, an item "brief.txt" deletes the old entry here, while
        // an item "Brief.txt" leaves it to ZIP_FL_OVERWRITE. Deleting only marks the entry, so the
        // collected indexes stay valid; a second item of that name then gets a null name and skips
        // it.
        if (name && QString::fromUtf8(name) != item.entryName && zip_delete(za, found.value()) < 0)
            return fail(detail::errorText(zip_get_error(za), detail::Stage::WriteArchive, m_archivePath));
    }
    return true;
}

// No two entries of the archive may have names that differ only in letter case: unpacked where letter case
// does not count, and by the restore, the one would stand for the other.
bool Writer::namesDistinct(zip_t* za)
{
    QHash<QString, QString> names; // by the name in lower case
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* entry = zip_get_name(za, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
        // Entries deleted by replaceOtherSpellings() still count until the archive is closed, but
        // have no name.
        if (!entry)
            continue;
        const QString name = QString::fromUtf8(entry);
        const QString same = names.value(name.toLower());
        // An empty value means the lower-case name is new. Exact duplicates in an existing archive
        // pass; just differing spellings fail, before zip_close() has written anything.
        if (!same.isEmpty() && same != name)
            return fail(sameNameText(same, name));
        names.insert(name.toLower(), name);
    }
    return true;
}

} // namespace archive

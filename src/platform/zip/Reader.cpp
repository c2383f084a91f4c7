#include "platform/zip/Reader.h"

#include "platform/zip/EntryName.h"
#include "platform/zip/ZipError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace archive {

namespace {

struct CloseFile
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

Method methodOf(zip_uint16_t method)
{
    switch (method) {
    case ZIP_CM_STORE:
        return Method::Stored;
    case ZIP_CM_DEFLATE:
        return Method::Deflated;
    default:
        return Method::Other;
    }
}

} // namespace

Reader::Reader(QString archivePath)
    : m_archivePath(std::move(archivePath))
{
}

Reader::~Reader()
{
    if (m_zip)
        zip_discard(m_zip);
}

void Reader::setOverwriteCallback(OverwriteCallback callback)
{
    m_overwrite = std::move(callback);
}

void Reader::setProgressCallback(ProgressCallback callback)
{
    m_progress = std::move(callback);
}

void Reader::setCancelCallback(CancelCallback callback)
{
    m_cancel = std::move(callback);
}

bool Reader::fail(const QString& text)
{
    m_errorText = text;
    return false;
}

bool Reader::open()
{
    m_errorText.clear();
    m_cancelled = false;
    m_entries.clear();
    m_indexes.clear();
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }

    int openError = 0;
    m_zip = zip_open(QFile::encodeName(m_archivePath).constData(), ZIP_RDONLY, &openError);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        const QString text = detail::errorText(&error, detail::Stage::OpenArchive, m_archivePath);
        zip_error_fini(&error);
        return fail(text);
    }

    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) < 0)
            return fail(detail::errorText(zip_get_error(m_zip), detail::Stage::OpenArchive, m_archivePath));
        m_entries.append({QString::fromUtf8(stat.name), static_cast<qint64>(stat.size),
                          static_cast<qint64>(stat.comp_size), methodOf(stat.comp_method),
                          stat.encryption_method != ZIP_EM_NONE, isLink(static_cast<zip_uint64_t>(index))});
        // Of two entries of one name the first counts.
        if (!m_indexes.contains(m_entries.constLast().name))
            m_indexes.insert(m_entries.constLast().name, m_entries.size() - 1);
    }
    return true;
}

std::optional<quint64> Reader::indexOf(const QString& entryName)
{
    const auto found = m_indexes.constFind(entryName);
    if (found != m_indexes.constEnd())
        return static_cast<quint64>(found.value());
    fail(QStringLiteral("Das Archiv %1 enthält keinen Eintrag %2.").arg(native(m_archivePath), entryName));
    return std::nullopt;
}

std::optional<QByteArray> Reader::read(const QString& entryName)
{
    if (!m_zip && !open())
        return std::nullopt;
    m_errorText.clear();
    m_cancelled = false;
    m_lastPercent = -1;

    const std::optional<quint64> index = indexOf(entryName);
    if (!index)
        return std::nullopt;
    const Entry& entry = m_entries.at(static_cast<qsizetype>(*index));
    if (implausible(entry))
        return std::nullopt;
    QByteArray data;
    data.reserve(entry.size);
    qint64 done = 0;
    const bool ok = copyEntry(
        *index,
        [&data](const char* bytes, qint64 size) {
            data.append(bytes, size);
            return true;
        },
        done, entry.size);
    if (!ok)
        return std::nullopt;
    return data;
}

bool Reader::extract(const QString& entryName, const QString& filePath)
{
    if (!m_zip && !open())
        return false;
    m_errorText.clear();
    m_cancelled = false;
    m_lastPercent = -1;

    const std::optional<quint64> index = indexOf(entryName);
    if (!index)
        return false;
    const Entry& entry = m_entries.at(static_cast<qsizetype>(*index));
    if (implausible(entry))
        return false;
    qint64 done = 0;
    return extractFile({*index, entryName, false, entry.size}, filePath, done, entry.size);
}

bool Reader::extractAll(const QString& targetFolder)
{
    if (!m_zip && !open())
        return false;
    m_errorText.clear();
    m_cancelled = false;
    m_lastPercent = -1;

    const QFileInfo target(targetFolder);
    if (!target.isDir())
        return fail(QStringLiteral("Der Ordner %1 existiert nicht.").arg(native(targetFolder)));
    const QString root = target.canonicalFilePath();

    QList<Planned> planned;
    if (!plan(root, planned))
        return false;

    qint64 total = 0;
    for (const Planned& item : planned)
        total += item.size;

    qint64 done = 0;
    for (const Planned& item : planned) {
        const QString path = root + QLatin1Char('/') + item.relativePath;
        const QString folder = item.isFolder ? path : QFileInfo(path).path();
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(native(folder)));
        if (item.isFolder)
            continue;
        if (QFileInfo::exists(path) && m_overwrite && !m_overwrite(item.relativePath)) {
            done += item.size;
            reportProgress(done, total);
            continue;
        }
        if (!extractFile(item, path, done, total))
            return false;
    }
    reportProgress(total, total);
    return true;
}

// Checks every entry before anything is written, so that a hostile archive writes nothing.
bool Reader::plan(const QString& root, QList<Planned>& planned)
{
    const QString refused = QStringLiteral("Das Archiv %1 wurde nicht entpackt: ").arg(native(m_archivePath));
    for (qsizetype index = 0; index < m_entries.size(); ++index) {
        const Entry& entry = m_entries.at(index);
        const QString relative = safeRelativePath(entry.name);
        if (relative.isEmpty())
            return fail(refused + QStringLiteral("Der Eintrag \"%1\" würde außerhalb des Zielordners geschrieben.")
                                      .arg(entry.name));
        if (entry.link)
            return fail(refused + QStringLiteral("Der Eintrag \"%1\" ist eine symbolische Verknüpfung.")
                                      .arg(entry.name));
        if (implausible(entry))
            return false;

        QString way = root;
        for (const QString& part : relative.split(QLatin1Char('/'))) {
            way += QLatin1Char('/') + part;
            const QFileInfo step(way);
            if (step.isSymLink())
                return fail(refused + QStringLiteral("%1 im Zielordner ist eine symbolische Verknüpfung.")
                                          .arg(native(way)));
            if (!step.exists())
                break;
        }

        const bool isFolder = entry.name.endsWith(QLatin1Char('/')) || entry.name.endsWith(QLatin1Char('\\'));
        planned.append({static_cast<quint64>(index), relative, isFolder, isFolder ? 0 : entry.size});
    }
    return true;
}

bool Reader::extractFile(const Planned& item, const QString& path, qint64& done, qint64 total)
{
    const QString writeError = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden. "
                                              "Bitte prüfen Sie den freien Speicherplatz und die Schreibrechte.")
                                   .arg(native(path));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(writeError);
    const bool copied = copyEntry(
        item.index,
        [&](const char* bytes, qint64 size) { return out.write(bytes, size) == size || fail(writeError); },
        done, total);
    if (!copied)
        return false;
    return out.commit() || fail(writeError);
}

bool Reader::copyEntry(quint64 index, const Sink& sink, qint64& done, qint64 total)
{
    const Entry& entry = m_entries.at(static_cast<qsizetype>(index));
    std::unique_ptr<zip_file_t, CloseFile> file(zip_fopen_index(m_zip, index, 0));
    if (!file)
        return fail(detail::errorText(zip_get_error(m_zip), detail::Stage::ReadEntry, m_archivePath, entry.name));

    const QString wrongSize =
        QStringLiteral("Das Archiv %1 ist beschädigt: Der Eintrag %2 ist nicht so groß, wie das Archiv angibt.")
            .arg(native(m_archivePath), entry.name);
    std::vector<char> buffer(64 * 1024);
    qint64 unpacked = 0;
    for (;;) {
        if (m_cancel && m_cancel()) {
            m_cancelled = true;
            return fail(detail::cancelledText());
        }
        // Never more than one byte beyond the declared size, so that a lying entry is caught at once.
        const qint64 wanted = std::min<qint64>(qint64(buffer.size()), entry.size - unpacked + 1);
        // libzip checks the CRC when it reaches the end, so read until it reports no more bytes.
        const zip_int64_t count = zip_fread(file.get(), buffer.data(), zip_uint64_t(wanted));
        if (count < 0)
            return fail(detail::errorText(zip_file_get_error(file.get()), detail::Stage::ReadEntry,
                                          m_archivePath, entry.name));
        if (count == 0)
            return unpacked == entry.size || fail(wrongSize);
        unpacked += count;
        if (unpacked > entry.size)
            return fail(wrongSize);
        if (!sink(buffer.data(), count))
            return false;
        done += count;
        reportProgress(done, total);
    }
}

void Reader::reportProgress(qint64 done, qint64 total)
{
    if (!m_progress)
        return;
    const int percent = total > 0 ? static_cast<int>(std::min<qint64>(done, total) * 100 / total) : 100;
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    m_progress(percent);
}

bool Reader::implausible(const Entry& entry)
{
    if (plausibleSize(entry))
        return false;
    fail(QStringLiteral("Das Archiv %1 wurde nicht entpackt: Der Eintrag \"%2\" gibt eine unglaubwürdige Größe an "
                        "(%3 Bytes aus %4 gepackten Bytes).")
             .arg(native(m_archivePath), entry.name)
             .arg(entry.size)
             .arg(entry.compressedSize));
    return true;
}

bool Reader::isLink(quint64 index) const
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(m_zip, index, 0, &system, &attributes) < 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

} // namespace archive

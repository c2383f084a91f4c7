#include "platform/db/DataSwap.h"

#include "platform/core/FileMove.h"
#include "platform/db/Error.h"
#include "platform/db/TableLocks.h"
#include "platform/core/RegularFile.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <optional>

namespace db {
namespace {

const QString JournalName = QStringLiteral("tarvex.db.swap");
constexpr char Header[] = "Tarvex-Datentausch 1";
constexpr qint64 MaxJournalBytes = 64 * 1024;

QString journalOf(const QString& datenPath)
{
    return QDir(datenPath).filePath(JournalName);
}

// The program folder: the folder that holds the data folder, as the data folder's path names it.
QString programFolderOf(const QString& datenPath)
{
    return QDir::cleanPath(datenPath + QStringLiteral("/.."));
}

// A name the journal may give: a file directly in its folder.
bool bareName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

struct Journal
{
    QString staging;
    QList<std::pair<QString, QString>> data;    // staged name, target name in the data folder
    QList<std::pair<QString, QString>> program; // in the program folder
};

// The journal as written by carryOut; nothing when it is not one.
std::optional<Journal> parse(const QByteArray& bytes)
{
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    static const QRegularExpression staging(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(DataSwap::StagingPrefix) + QStringLiteral("[A-Za-z0-9]{6}")));
    // Header, staging folder, the moves, and the empty rest after the last line end.
    if (lines.size() < 3 || lines.first() != QLatin1String(Header) || !lines.last().isEmpty())
        return std::nullopt;
    Journal journal;
    const QStringList head = lines.at(1).split(QLatin1Char('\t'));
    if (head.size() != 2 || head.at(0) != QLatin1String("Staging") || !staging.match(head.at(1)).hasMatch())
        return std::nullopt;
    journal.staging = head.at(1);
    for (qsizetype i = 2; i + 1 < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        if (fields.size() != 3 || !bareName(fields.at(1)) || !bareName(fields.at(2)))
            return std::nullopt;
        if (fields.at(0) == QLatin1String("D"))
            journal.data.append({fields.at(1), fields.at(2)});
        else if (fields.at(0) == QLatin1String("P"))
            journal.program.append({fields.at(1), fields.at(2)});
        else
            return std::nullopt;
    }
    return journal;
}

// Moves the staged files that are still there (a move that was made took its file out of the staging folder).
QString moveRest(const QString& stagingPath, const QString& folder, const QList<std::pair<QString, QString>>& moves,
                 bool iniFiles)
{
    for (const auto& [staged, name] : moves) {
        const QString source = QDir(stagingPath).filePath(staged);
        if (!QFileInfo::exists(source))
            continue;
        const QString target = QDir(folder).filePath(name);
        try {
            std::optional<ini::WriteLock> lock;
            if (iniFiles)
                lock.emplace(target);
            // A file that went meanwhile was moved by another who finishes the swap.
            if (!tarvex::moveFile(source, target) && QFileInfo::exists(source))
                return tarvex::moveFailure(target);
        } catch (const ini::IniError& e) {
            return e.message();
        }
    }
    return {};
}

} // namespace

const QString DataSwap::StagingPrefix = QStringLiteral(".Ruecksicherung-");

DataSwap::DataSwap(const QString& datenPath) : m_datenPath(datenPath), m_staging(datenPath, StagingPrefix) {}

void DataSwap::add(const QString& staged, Folder folder, const QString& target)
{
    m_moves.append({folder, staged, target});
}

QString DataSwap::carryOut()
{
    QByteArray text = QByteArray(Header) + "\nStaging\t" + QFileInfo(m_staging.path()).fileName().toUtf8() + '\n';
    for (const Move& move : std::as_const(m_moves))
        text += (move.folder == Folder::Data ? "D\t" : "P\t") + move.staged.toUtf8() + '\t' + move.target.toUtf8() + '\n';
    const QString journal = journalOf(m_datenPath);
    QSaveFile file(journal);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden. Bitte prüfen Sie die Schreibrechte und den "
                              "freien Speicherplatz.")
            .arg(QDir::toNativeSeparators(journal));
    tarvex::syncFolder(m_datenPath);
    return finishSwap(m_datenPath);
}

bool swapPending(const QString& datenPath)
{
    return QFileInfo::exists(journalOf(datenPath));
}

QString finishSwap(const QString& datenPath)
{
    const QString path = journalOf(datenPath);
    if (!QFileInfo::exists(path))
        return {};
    const tarvex::FileContent content = tarvex::readRegularFile(path, MaxJournalBytes);
    if (!content.ok())
        return unfinishedSwapText(datenPath, QStringLiteral("Die Datei %1 kann nicht gelesen werden. %2")
                                         .arg(QDir::toNativeSeparators(path), content.reason));
    const std::optional<Journal> journal = parse(content.data);
    if (!journal)
        return unfinishedSwapText(datenPath, QStringLiteral("Die Datei %1 ist beschädigt.").arg(QDir::toNativeSeparators(path)));

    const QString staging = QDir(datenPath).filePath(journal->staging);
    const QString program = programFolderOf(datenPath);
    QString reason = moveRest(staging, datenPath, journal->data, false);
    if (reason.isEmpty())
        reason = moveRest(staging, program, journal->program, true);
    if (!reason.isEmpty())
        return unfinishedSwapText(datenPath, reason);
    tarvex::syncFolder(datenPath);
    tarvex::syncFolder(program);
    if (!QFile::remove(path) && QFileInfo::exists(path))
        return unfinishedSwapText(datenPath, QStringLiteral("Die Datei %1 kann nicht entfernt werden.").arg(QDir::toNativeSeparators(path)));
    tarvex::syncFolder(datenPath);
    return {};
}

void finishPendingSwap(const QString& datenPath)
{
    if (!swapPending(datenPath))
        return;
    try {
        DatabaseFileLock(datenPath).acquireShared();
    } catch (const Error&) {
        // Said when the data are opened.
    }
}

QString unfinishedSwapText(const QString& datenPath, const QString& reason)
{
    return QStringLiteral("Eine Rücksicherung der Daten im Ordner %1 wurde unterbrochen und kann nicht abgeschlossen "
                          "werden:\r\n\r\n%2")
        .arg(QDir::toNativeSeparators(datenPath), reason);
}

void removeAbandonedStaging(const QString& datenPath)
{
    archive::WorkFolder::removeAbandoned(datenPath, DataSwap::StagingPrefix);
}

} // namespace db

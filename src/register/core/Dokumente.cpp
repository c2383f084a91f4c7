/*
 * Manages device documents as pairs of a table row and a stored file. The file name is derived
 * from the row's ID, so the file can be found again without a stored path, and the ID has to be
 * known before a file is copied. Copying reports failures as text, while the functions that change
 * rows work on whole ID lists with a single statement.
 */
#include "register/core/Dokumente.h"

#include "platform/core/RegularFile.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

QString dateinameOhneOrdner(const QString& quelle)
{
    return QFileInfo(quelle).fileName();
}

// Copying, searching and deleting all build on this stem. If it changed, files stored under the
// old name would no longer be found.
QString stamm(int id)
{
    return QStringLiteral("Dokument-%1").arg(id);
}

// Sets the SQL with "%1" as ":p0, :p1, ..." and binds the IDs to them.
void mitIds(db::Query& q, const QString& sql, const QList<int>& ids)
{
    // The IDs 7 and 9 turn "IN (%1)" into "IN (:p0, :p1)", with p0 = 7 and p1 = 9.
    QStringList platzhalter;
    for (int i = 0; i < ids.size(); ++i)
        platzhalter << QStringLiteral(":p%1").arg(i);
    // The SQL has to be set before the loop below, since the parameters it looks up by name come
    // from that text.
    q.SetSQL(sql.arg(platzhalter.join(QStringLiteral(", "))));
    for (int i = 0; i < ids.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetAsInteger(ids[i]);
}

} // namespace

QString DokumentenOrdner(const QString& programmverzeichnis)
{
    return QDir(programmverzeichnis).filePath(QStringLiteral("Dokumente"));
}

QString DokumentAnzeigename(const QString& quelle)
{
    // "bericht.2023.pdf" is listed as "bericht"; a name that starts with a dot gives an empty
    // text.
    return dateinameOhneOrdner(quelle).section(QLatin1Char('.'), 0, 0);
}

QString DokumentDateiname(int id, const QString& quelle)
{
    const QString name = dateinameOhneOrdner(quelle);
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // For ID 7, "bericht.2023.pdf" becomes "Dokument-7.pdf", while "bericht" and "bericht." both
    // become "Dokument-7".
    if (punkt < 0 || punkt == name.size() - 1)
        return stamm(id);
    return stamm(id) + name.mid(punkt);
}

QString DokumentdateiSuchen(const QString& ordner, int id)
{
    const QDir dir(ordner);
    // The dot in the second pattern keeps ID 1 from matching "Dokument-12.pdf". Hidden and system
    // files are included, as entryList would otherwise leave them out.
    const QStringList namen =
        dir.entryList({stamm(id), stamm(id) + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System,
                      QDir::Name);
    return namen.isEmpty() ? QString() : dir.filePath(namen.first());
}

QString DokumentSuchmuster(const QString& ordner, int id)
{
    return QDir(ordner).filePath(stamm(id) + QStringLiteral(".*"));
}

void DokumentdateiLoeschen(const QString& ordner, int id)
{
    const QString datei = DokumentdateiSuchen(ordner, id);
    if (!datei.isEmpty())
        QFile::remove(datei);
}

QString DokumentKopieren(const QString& quelle, const QString& ordner, int id)
{
    const QString ziel = QDir(ordner).filePath(DokumentDateiname(id, quelle));
    const auto fehler = [&](const QString& grund) {
        return QStringLiteral("Das Dokument \"%1\" konnte nicht als \"%2\" gespeichert werden.\r\n%3")
            .arg(QDir::toNativeSeparators(quelle), QDir::toNativeSeparators(ziel), grund);
    };
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(ordner))
        return fehler(QStringLiteral("Der Ordner für die Dokumente kann nicht angelegt werden."));
    // The name carries no folder of its own; this holds it to the documents folder whatever it says.
    if (QFileInfo(ziel).absolutePath() != QFileInfo(ordner).absoluteFilePath())
        return fehler(QStringLiteral("Der Dateiname ist nicht zulässig."));
    // exists() follows links and answers false for one whose target is gone, so links are tested
    // separately.
    if (QFileInfo::exists(ziel) || QFileInfo(ziel).isSymLink())
        return fehler(QStringLiteral("Eine Datei dieses Namens ist bereits vorhanden."));
    // A pipe is never waited for, a device never copied until the disk is full.
    QFile pruefung;
    // This QFile serves only the check; the copy runs on a second one, which also supplies the
    // error text.
    if (const tarvex::FileCheck geprueft = tarvex::openRegularFile(pruefung, quelle, -1); !geprueft.ok())
        return fehler(geprueft.reason);
    QFile datei(quelle);
    if (!datei.copy(ziel))
        return fehler(datei.errorString());
    return {};
}

void DokumenteLoeschen(db::Database& datenbank, const QList<int>& ids, const QString& ordner)
{
    // An empty list would produce "IN ()", which is not valid SQL.
    if (ids.isEmpty())
        return;
    db::Query q(datenbank);
    mitIds(q, QStringLiteral("DELETE FROM dokumente WHERE ID IN (%1)"), ids);
    // The rows go first: if the statement throws, no file has been touched yet.
    q.ExecSQL();
    for (int id : ids)
        DokumentdateiLoeschen(ordner, id);
}

void DokumenteZuordnen(db::Database& datenbank, const QList<int>& ids, int geraetId)
{
    if (ids.isEmpty())
        return;
    db::Query q(datenbank);
    mitIds(q, QStringLiteral("UPDATE dokumente SET ID_Geraet = :Geraet WHERE ID IN (%1)"), ids);
    // Set after mitIds, because the statement containing :Geraet is only assigned there.
    q.ParamByName(QStringLiteral("Geraet")).SetAsInteger(geraetId);
    q.ExecSQL();
}

QList<int> DokumenteDesGeraets(db::Database& datenbank, int geraetId)
{
    db::Query q(datenbank, QStringLiteral("SELECT ID FROM dokumente WHERE ID_Geraet = :Geraet ORDER BY ID"));
    q.ParamByName(QStringLiteral("Geraet")).SetAsInteger(geraetId);
    q.Open();
    QList<int> ids;
    for (q.First(); !q.Eof(); q.Next())
        ids << q.Fields(0).AsInteger();
    return ids;
}

QString DokumentNichtGefundenMeldung(const QString& pfad)
{
    return QStringLiteral("Das gewählte Dokument konnte nicht gefunden werden.\r\n\r\nDies kann folgende Ursachen haben:\r\n"
                          "- die Datei in ") +
           QDir::toNativeSeparators(pfad) + QStringLiteral(" wurde aus dem Dateisystem gelöscht.") + QStringLiteral("\r\n") +
           QStringLiteral("- Sie haben bei einem Rechnerwechsel bei der Datensicherung/-rücksicherung die Dokumente unter "
                          "Optionen nicht berücksichtigt. ");
}

QString DokumentNichtAnzeigbarMeldung(const QString& datei)
{
    return QStringLiteral("Das Dokument\r\n") + QDir::toNativeSeparators(datei)
        + QStringLiteral("\r\nist vorhanden, kann aber nicht angezeigt werden.");
}

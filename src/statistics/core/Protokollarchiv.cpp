/*
 * Copies database tables into SQLite files of their own and packs the import log's two files into
 * a zip. schemaVon finds the source table, AngehaengteDatei creates and attaches a target file,
 * and kopieren creates the table there and fills it inside a transaction. Object lifetimes carry
 * the order: the transaction ends first, then the files are detached, and only after
 * ImportprotokollDateienSchreiben has returned does ImportprotokollZippen add them to the archive.
 */
#include "statistics/core/Protokollarchiv.h"

#include "statistics/core/Exportfehler.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/zip/WorkFolder.h"
#include "platform/zip/Writer.h"

#include <QDir>
#include <QFile>

namespace {

const QString Tabelle = QStringLiteral("LOGIM");
const QString Pruefungen = QStringLiteral("AUPruefung");

// A new SQLite file attached to the connection for as long as the object lives.
class AngehaengteDatei
{
public:
    AngehaengteDatei(db::Database& datenbank, const QString& datei, const QString& schema)
        : m_datenbank(datenbank), m_schema(schema)
    {
        // The connection creates no files of its own; an empty file is an empty database.
        QFile neu(datei);
        // WriteOnly also empties a file that is already there, so an old database at this path is
        // not attached with its contents.
        if (!neu.open(QIODevice::WriteOnly))
            throw Exportfehler(QStringLiteral("Die Datei %1 konnte nicht angelegt werden: %2")
                                   .arg(QDir::toNativeSeparators(datei), neu.errorString()));
        neu.close();
        // The path is bound as a value, so quotes in it need no escaping. When the attach throws,
        // the destructor does not run and nothing is detached.
        db::Statement attach(datenbank.handle(), QStringLiteral("ATTACH ? AS ") + db::quoteIdentifier(schema));
        attach.bind(1, datei);
        attach.execute();
    }
    ~AngehaengteDatei()
    {
        // An exception leaving a destructor would end the program, so db::Error stops here.
        try {
            m_datenbank.ExecuteDirect(QStringLiteral("DETACH ") + db::quoteIdentifier(m_schema));
        } catch (const db::Error&) {
            // A failed detach leaves the file attached until the connection closes; nothing is lost.
        }
    }
    AngehaengteDatei(const AngehaengteDatei&) = delete;
    AngehaengteDatei& operator=(const AngehaengteDatei&) = delete;

private:
    db::Database& m_datenbank;
    QString m_schema;
};

QString spaltenliste(const QList<db::ColumnDef>& spalten)
{
    QStringList namen;
    for (const db::ColumnDef& s : spalten)
        namen << db::quoteIdentifier(s.name);
    return namen.join(QStringLiteral(", "));
}

// Creates the table with these columns in the attached file and copies its rows into it.
void kopieren(db::Database& datenbank, const QString& tabelle, const QString& schema, const QString& quelle,
              const QList<db::ColumnDef>& spalten)
{
    db::TableDef def;
    def.name = tabelle;
    def.columns = spalten;
    datenbank.ExecuteDirect(db::createTableSql(def, tabelle, schema));
    // The same list names the target and the source columns, so each value lands under its own
    // name. It follows "rowid, " in the statement and so must hold at least one column.
    const QString liste = spaltenliste(spalten);
    // The row id is copied explicitly; numbered afresh, the rows of the two log files could no
    // longer be paired reliably. The multi-argument arg replaces all places in one pass, so a "%1"
    // inside a column name stays untouched.
    datenbank.ExecuteDirect(QStringLiteral("INSERT INTO %1.%2 (rowid, %3) SELECT rowid, %3 FROM %4.%2")
                                .arg(db::quoteIdentifier(schema), db::quoteIdentifier(tabelle), liste,
                                     db::quoteIdentifier(quelle)));
}

QString schemaVon(db::Database& datenbank, const QString& tabelle)
{
    const QString schema = datenbank.SchemaOf(tabelle);
    if (schema.isEmpty())
        throw Exportfehler(QStringLiteral("Die Tabelle %1 ist nicht vorhanden.").arg(tabelle));
    return schema;
}

} // namespace

void ImportprotokollDateienSchreiben(db::Database& datenbank, const QString& datPfad, const QString& blbPfad)
{
    // The source is named by its schema because the attached files soon hold tables of the same
    // name.
    const QString quelle = schemaVon(datenbank, Tabelle);
    QList<db::ColumnDef> daten;
    QList<db::ColumnDef> blobs;
    for (const db::ColumnDef& s : datenbank.Columns(Tabelle))
        (s.type == db::FieldType::Blob ? blobs : daten) << s;

    const AngehaengteDatei dat(datenbank, datPfad, QStringLiteral("logim_dat"));
    const AngehaengteDatei blb(datenbank, blbPfad, QStringLiteral("logim_blb"));
    // Declared after both files, so it is destroyed before they detach; SQLite does not detach a
    // file that an open transaction is using. Both copies also see the same state of LOGIM.
    db::Transaction transaktion(datenbank);
    kopieren(datenbank, Tabelle, QStringLiteral("logim_dat"), quelle, daten);
    kopieren(datenbank, Tabelle, QStringLiteral("logim_blb"), quelle, blobs);
    transaktion.commit();
}

void PruefungstabelleSchreiben(db::Database& datenbank, const QString& pfad)
{
    const QString quelle = schemaVon(datenbank, Pruefungen);
    const AngehaengteDatei datei(datenbank, pfad, QStringLiteral("pruefung_dat"));
    db::Transaction transaktion(datenbank);
    kopieren(datenbank, Pruefungen, QStringLiteral("pruefung_dat"), quelle, datenbank.Columns(Pruefungen));
    transaktion.commit();
}

void ImportprotokollZippen(db::Database& datenbank, const QString& zipPfad, const archive::ProgressCallback& fortschritt)
{
    // Cleared by the next log archive when this one is ended by force.
    const archive::WorkFolder arbeitsordner(QDir::tempPath(), QStringLiteral("Tarvex-Protokoll-"));
    if (!arbeitsordner.isValid())
        throw Exportfehler(QStringLiteral("Es konnte kein temporärer Ordner angelegt werden."));
    const QString datPfad = arbeitsordner.filePath(QStringLiteral("logim.dat"));
    const QString blbPfad = arbeitsordner.filePath(QStringLiteral("logim.blb"));
    try {
        ImportprotokollDateienSchreiben(datenbank, datPfad, blbPfad);
    } catch (const db::Error& e) {
        throw Exportfehler(e.message());
    }

    archive::Writer zip(zipPfad);
    zip.setProgressCallback(fortschritt);
    zip.addFile(datPfad);
    zip.addFile(blbPfad);
    if (!zip.write(archive::Writer::Mode::Create))
        throw Exportfehler(zip.errorText());
}

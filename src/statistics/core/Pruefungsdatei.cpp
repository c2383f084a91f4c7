/*
 * Exports one year's AUPruefung rows as semicolon-separated text. PruefungsdateiSchreiben first
 * settles a Behandlung for every column from its position and name, writes the header, then builds
 * each row by applying that treatment field by field and hands it to schreiben in one piece. A
 * failed write ends the export with an exception; lines already written to ziel are not taken
 * back.
 */
#include "statistics/core/Pruefungsdatei.h"

#include "statistics/core/Ansitext.h"
#include "statistics/core/Exportfehler.h"

#include "platform/db/Table.h"
#include "records/core/AUPruefungFelder.h"

#include <QIODevice>

namespace {

enum class Behandlung { Unveraendert, Bereinigt, Leer, Maskiert };

QByteArray zeilenende()
{
    return QByteArrayLiteral("\r\n");
}

void schreiben(QIODevice& ziel, const QByteArray& bytes)
{
    // write returns -1 on an error and may take fewer bytes than given; both count as failure.
    if (ziel.write(bytes) != bytes.size())
        throw Exportfehler(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                              .arg(QString::fromLatin1(PruefungsdateiName), ziel.errorString()));
}

} // namespace

QString FahrzeugIdentNrMaskieren(const QString& nummer)
{
    // left with a negative length would return the whole text, so short numbers are handled here:
    // "AB" becomes "XX", an empty one stays empty.
    if (nummer.size() <= 3)
        return QString(nummer.size(), QLatin1Char('X'));
    return nummer.left(nummer.size() - 3) + QStringLiteral("XXX");
}

QString CsvTextBereinigen(const QString& text)
{
    QString bereinigt;
    bereinigt.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            bereinigt += QLatin1Char('/');
            // Takes the second character of a pair along: CR LF gives one "/", CR LF CR LF gives
            // "//".
            if (i + 1 < text.size() && (text.at(i + 1) == QLatin1Char('\r') || text.at(i + 1) == QLatin1Char('\n')))
                ++i;
        } else {
            bereinigt += c == QLatin1Char(';') ? QLatin1Char(',') : c;
        }
    }
    return bereinigt;
}

void PruefungsdateiSchreiben(db::Database& datenbank, int jahr, QIODevice& ziel)
{
    db::Table t(datenbank, QStringLiteral("AUPruefung"));
    t.SetFilter(QStringLiteral("PruefungJahr = :Jahr"), {{QStringLiteral("Jahr"), jahr}});
    t.SetFiltered(true);
    t.Open();

    QList<Behandlung> behandlung;
    QStringList namen;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const QString& name = t.Fields(i).FieldName();
        namen << name;
        // Column 0 is settled by position before any name is looked at. A column not named here
        // falls to Bereinigt and its text is written out, so a new personal column needs its own
        // branch.
        if (i == 0)
            behandlung << Behandlung::Unveraendert;
        else if (name == Feld::FahrzeugKennzeichen || name == Feld::Person)
            behandlung << Behandlung::Leer;
        else if (name == Feld::FahrzeugIdentNr)
            behandlung << Behandlung::Maskiert;
        else
            behandlung << Behandlung::Bereinigt;
    }
    schreiben(ziel, AlsWindows1252(namen.join(QLatin1Char(';'))) + zeilenende());

    for (t.First(); !t.Eof(); t.Next()) {
        QByteArray zeile;
        for (int i = 0; i < t.FieldCount(); ++i) {
            // The separator is added for an empty field too, so the values stay under their header
            // names.
            if (i > 0)
                zeile += ';';
            const QString text = t.Fields(i).AsString();
            switch (behandlung.at(i)) {
            case Behandlung::Unveraendert: zeile += AlsWindows1252(text); break;
            case Behandlung::Bereinigt: zeile += AlsWindows1252(CsvTextBereinigen(text)); break;
            case Behandlung::Leer: break;
            case Behandlung::Maskiert: zeile += AlsWindows1252(CsvTextBereinigen(FahrzeugIdentNrMaskieren(text))); break;
            }
        }
        schreiben(ziel, zeile + zeilenende());
    }
}

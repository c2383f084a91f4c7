/*
 * Builds the names and the bytes of the export files without touching the disk. The names share
 * the stem from v32, and KategorieDatei lays a Kategorieergebnis out as one line per month with
 * one column per row of the category.
 */
#include "statistics/core/Statistikdateien.h"

#include "statistics/core/AUKontrollnummer.h"
#include "statistics/core/Ansitext.h"
#include "statistics/core/Maengelstatistik.h"
#include "statistics/core/Statistikkategorien.h"

#include <array>

namespace {

constexpr std::array<const char*, 12> Monatskuerzel = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                                       "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

QString v32(const QString& aunr, const QString& jahr)
{
    return QStringLiteral("V32_") + aunr + QLatin1Char('_') + jahr;
}

void werteAnhaengen(QByteArray& datei, const QList<int>& werte)
{
    for (const int wert : werte)
        datei += QByteArray::number(wert) + ';';
}

} // namespace

QString VierstelligesJahr(int jahr)
{
    const QString ziffern = QString::number(jahr);
    // Tested before the limit of 100, since 9 would otherwise give "209"; 9 gives "2009", 12 gives
    // "2012".
    if (jahr < 10)
        return QStringLiteral("200") + ziffern;
    if (jahr < 100)
        return QStringLiteral("20") + ziffern;
    return ziffern;
}

QString KategorieDateiname(const QString& aunr, int jahr, int kategorie)
{
    const QString nummer =
        kategorie == KategorieZusammenfassung ? QStringLiteral("A") : QString::number(kategorie + 1);
    // The year goes in as it is: year 9 and category 0 give a name ending in "_9_1.csv", while the
    // .txt and .zip names carry 2009.
    return v32(aunr, QString::number(jahr)) + QLatin1Char('_') + nummer + QStringLiteral(".csv");
}

QString KennungDateiname(const QString& aunr, int jahr)
{
    return v32(aunr, VierstelligesJahr(jahr)) + QStringLiteral(".txt");
}

QString ArchivDateiname(const QString& aunr, int jahr)
{
    return v32(aunr, VierstelligesJahr(jahr)) + QStringLiteral(".zip");
}

QByteArray KategorieDatei(const AUKontrollnummer& nummer, const Kategorieergebnis& ergebnis)
{
    QByteArray datei = AlsWindows1252(nummer.Kopfzeile()) + ';';
    for (const QString& text : ergebnis.zeilentexte)
        datei += AlsWindows1252(text) + ';';
    for (int monat = 0; monat < ergebnis.werte.size(); ++monat) {
        // The line break comes before each month, so the file ends without one. at throws when
        // werte holds more than twelve months.
        datei += QByteArray("\r\n") + Monatskuerzel.at(size_t(monat)) + ';';
        werteAnhaengen(datei, ergebnis.werte.at(monat));
    }
    datei += "\r\nSumme;";
    werteAnhaengen(datei, ergebnis.Summen());
    return datei;
}

QByteArray KennungDatei(const AUKontrollnummer& nummer)
{
    return AlsWindows1252(nummer.Kennung()) + "\r\n";
}

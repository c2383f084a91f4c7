/*
 * Gathers what the sending needs from the database and the ini file into two plain structs. Texts
 * are looked up in Codes by type and short text, and a missing entry becomes an empty string
 * instead of an error. For the proxy, the key comes from the same ini file and reaches the reader
 * inside a decryption callback. The company record is read separately.
 */
#include "statistics/core/Versandeinstellungen.h"

#include "common/Codes.h"
#include "common/IniDateien.h"
#include "frame/core/DataFirma.h"
#include "frame/core/Passwort.h"
#include "frame/core/Updateserver.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"

#include <QDir>

namespace {

// Every TextKurz of the Codes rows of the Typ that is not empty, in ID order.
QStringList texteKurz(db::Database& datenbank, const QString& typ)
{
    db::Query q(datenbank, QStringLiteral("SELECT TextKurz FROM Codes WHERE Typ = :Typ ORDER BY ID"));
    q.ParamByName(QStringLiteral("Typ")).SetAsString(typ);
    q.Open();
    QStringList texte;
    for (q.First(); !q.Eof(); q.Next())
        if (!q.Fields(0).AsString().isEmpty())
            texte << q.Fields(0).AsString();
    return texte;
}

// WertTextLang of Codes by Typ and TextKurz, letter case ignored.
QString codeText(db::Database& datenbank, const QString& typ, const QString& textKurz)
{
    // Without a value the invalid QVariant turns into an empty string, so callers cannot tell a
    // missing row from an empty text.
    return Codetabelle(datenbank, QStringLiteral("Codes"))
        .Lesen(QStringLiteral("WertTextLang"), QStringLiteral("TextKurz"), typ, textKurz,
               Codetabelle::Vergleich::OhneGrossKlein)
        .value_or(QVariant())
        .toString();
}

} // namespace

Versandeinstellungen VersandeinstellungenLesen(db::Database& datenbank, const QString& programmverzeichnis)
{
    const QString sendmessage = QStringLiteral("SENDMESSAGE");
    const QString statistik = QStringLiteral("AUStatistikEMail");
    Versandeinstellungen e;
    // Both places are filled even when a code is missing, so the list has two elements and may
    // hold empty strings.
    e.endpunkte = {codeText(datenbank, sendmessage, QStringLiteral("URL1")),
                   codeText(datenbank, sendmessage, QStringLiteral("URL2"))};
    // Stays unset when the lookup gives nothing, which keeps "not configured" apart from 0; a
    // value that is no number becomes 0 through toInt.
    if (const std::optional<QVariant> zeitlimit =
            EinzigerCode(datenbank, QStringLiteral("WertZahlInt"), sendmessage, QStringLiteral("TEST-TIMEOUT")))
        e.zeitlimit = zeitlimit->toInt();
    e.innungspostfach = codeText(datenbank, statistik, QStringLiteral("zielemailadresse"));
    e.mailserver = codeText(datenbank, statistik, QStringLiteral("zielsmptserver"));
    e.supportpostfach = codeText(datenbank, QStringLiteral("AUSupportEMail"), QStringLiteral("zielemailadresse"));
    e.providerFehler = texteKurz(datenbank, QStringLiteral("ProviderFehler"));
    e.archivkennwort = codeText(datenbank, QStringLiteral("Export"), QStringLiteral("ArchivKennwort")).toUtf8();

    const ini::IniFile tarvexIni(QDir(programmverzeichnis).filePath(TarvexIniName.toString()));
    const QByteArray schluessel = Passwortschluessel(tarvexIni);
    // The lambda refers to the local key, so it must not be kept beyond this function.
    e.proxy = net::readProxySettings(tarvexIni, [&schluessel](const QString& verschluesselt) {
        return PasswortEntschluesseln(verschluesselt, schluessel);
    });
    return e;
}

Firmenangaben FirmenangabenLesen(db::Database& datenbank)
{
    Firmenangaben f;
    db::Query q(datenbank, QStringLiteral("SELECT Email, Name, Strasse, PLZ, Ort FROM Firma ORDER BY ID LIMIT 1"));
    q.Open();
    // Without a company record the address fields stay empty, and the control number is still
    // determined below.
    if (!q.IsEmpty()) {
        f.email = q.Fields(0).AsString();
        f.name = q.Fields(1).AsString();
        f.strasse = q.Fields(2).AsString();
        f.plz = q.Fields(3).AsString();
        f.ort = q.Fields(4).AsString();
    }
    f.nummer = AUKontrollnummer::AusFirma(datenbank);
    f.auNummer = AUNummerErmitteln(datenbank, true);
    return f;
}

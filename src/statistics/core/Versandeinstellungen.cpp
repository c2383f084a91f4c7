#include "statistics/core/Versandeinstellungen.h"

#include "common/Codes.h"
#include "frame/core/DataFirma.h"
#include "common/IniDateien.h"
#include "frame/core/Passwort.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"

#include <QDir>

namespace {

QVariantList spalte(db::Database& datenbank, const QString& sql, const QString& typ, const QString& textKurz = {})
{
    db::Query q(datenbank, sql);
    q.ParamByName(QStringLiteral("Typ")).SetAsString(typ);
    if (!textKurz.isEmpty())
        q.ParamByName(QStringLiteral("TextKurz")).SetAsString(textKurz);
    q.Open();
    QVariantList werte;
    for (q.First(); !q.Eof(); q.Next())
        werte << q.Fields(0).Value();
    return werte;
}

// WertTextLang of Codes by Typ and TextKurz, letter case ignored.
QString codeText(db::Database& datenbank, const QString& typ, const QString& textKurz)
{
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
    e.endpunkte = {codeText(datenbank, sendmessage, QStringLiteral("URL1")),
                   codeText(datenbank, sendmessage, QStringLiteral("URL2"))};
    const QVariantList zeitlimit =
        spalte(datenbank, QStringLiteral("SELECT WertZahlInt FROM Codes WHERE Typ = :Typ AND TextKurz = :TextKurz"),
               sendmessage, QStringLiteral("TEST-TIMEOUT"));
    if (zeitlimit.size() == 1)
        e.zeitlimit = zeitlimit.first().toInt();
    e.innungspostfach = codeText(datenbank, statistik, QStringLiteral("zielemailadresse"));
    e.mailserver = codeText(datenbank, statistik, QStringLiteral("zielsmptserver"));
    e.supportpostfach = codeText(datenbank, QStringLiteral("AUSupportEMail"), QStringLiteral("zielemailadresse"));
    for (const QVariant& text :
         spalte(datenbank, QStringLiteral("SELECT TextKurz FROM Codes WHERE Typ = :Typ ORDER BY ID"),
                QStringLiteral("ProviderFehler")))
        if (!text.toString().isEmpty())
            e.providerFehler << text.toString();
    e.archivkennwort = codeText(datenbank, QStringLiteral("Export"), QStringLiteral("ArchivKennwort")).toUtf8();

    const ini::IniFile tarvexIni(QDir(programmverzeichnis).filePath(TarvexIniName.toString()));
    const QByteArray schluessel = Passwortschluessel(tarvexIni);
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

#include "frame/upgrade/DatenbankStrukturBefunde.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace Strukturpruefung {
namespace {

const QString OttoAlt = QStringLiteral("Otto ohne Kat/U-Kat");

bool hatSpalte(const db::Table& t, const QString& name)
{
    return t.FindField(name) != nullptr;
}

bool hatIndexNamens(const QList<db::IndexDef>& indexe, const QString& name)
{
    for (const db::IndexDef& i : indexe)
        if (!i.primary && i.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool hatIndexAuf(const QList<db::IndexDef>& indexe, const QString& felder)
{
    for (const db::IndexDef& i : indexe)
        if (i.fields.join(QLatin1Char(';')).compare(felder, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// True when the query finds at least one row.
bool findet(db::Database& AUDaten, const QString& sql, const QVariantMap& parameter = {})
{
    db::Query q(AUDaten, sql);
    for (auto it = parameter.constBegin(); it != parameter.constEnd(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    return !q.IsEmpty();
}

bool sortierungVeraltet(db::Database& AUDaten)
{
    for (const db::IndexDef& i : AUDaten.Indexes(QStringLiteral("tarveximp")))
        if (!i.primary && i.name.compare(QLatin1String("Sortierung"), Qt::CaseInsensitive) == 0)
            return i.fields.join(QLatin1Char(';')).compare(QLatin1String("ImportDatum;ImportZeit"), Qt::CaseInsensitive) == 0;
    return true;
}

// The defect fields of AUPruefung, one of which a found visual defect must have marked.
const QStringList& MangelFelder()
{
    static const QStringList felder{
        QStringLiteral("MangelSichtBauteile"),           QStringLiteral("MangelSichtKontrolleuchte"),
        QStringLiteral("MangelSichtKommunikation"),      QStringLiteral("MangelFunktionLeerlaufdrehzahl"),
        QStringLiteral("MangelFunktionErLeerlauf"),      QStringLiteral("MangelFunktionLambda"),
        QStringLiteral("MangelFunktionCOErhLeerlauf"),   QStringLiteral("MangelFunktionCOLeerlauf"),
        QStringLiteral("MangelFunktionZuendzeitpunkt"),  QStringLiteral("MangelFunktionRegelkreis"),
        QStringLiteral("MangelFunktionAbregeldrehzahl"), QStringLiteral("MangelFunktion Beschleunigungs"),
        QStringLiteral("MangelFunktionTruebungswert"),   QStringLiteral("MangelFunktionOBD"),
        QStringLiteral("MangelFunktionSchliesswinkel"),  QStringLiteral("Mangel01"),
        QStringLiteral("Mangel02"),                      QStringLiteral("Mangel03"),
        QStringLiteral("Mangel04"),                      QStringLiteral("Mangel05"),
        QStringLiteral("Mangel06")};
    return felder;
}

QString keinMangelMarkiert()
{
    QStringList teile;
    for (const QString& f : MangelFelder())
        teile << QStringLiteral("COALESCE(%1, 0) <> 1").arg(db::quoteIdentifier(f));
    return teile.join(QStringLiteral(" AND "));
}

QString ergaenzung(const QString& tabelle, const QString& spalte, const QString& typ)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabelle, spalte, typ);
}

} // namespace

QString SichtpruefungFehltBedingung()
{
    return QStringLiteral("PruefungJahr >= 2010 AND COALESCE(MangelSicht, 0) = 0 AND PruefungBestanden = 1");
}

QString KeinMangelFehltBedingung()
{
    return QStringLiteral("PruefungJahr >= 2010 AND COALESCE(MangelSicht, 0) <> 0 AND %1 AND COALESCE(KeinMangel, 0) = 0")
        .arg(keinMangelMarkiert());
}

Tabellenbefunde TabellenPruefen(db::Database& AUDaten, const TabellenOeffner& oeffnen)
{
    Tabellenbefunde b;
    db::Table t(AUDaten, QStringLiteral("AUPruefung"));
    oeffnen(t);
    b.A1 = t.FieldByName(QStringLiteral("FahrzeugArt")).Size() != 40;
    t.Close();

    t.SetTableName(QStringLiteral("Personal"));
    oeffnen(t);
    b.A2 = !hatSpalte(t, QStringLiteral("ASU"));
    t.Close();

    t.SetTableName(QStringLiteral("AUPlaketten"));
    oeffnen(t);
    const QList<db::IndexDef> indexe = t.IndexDefs();
    b.A3 = !hatSpalte(t, QStringLiteral("Typ"));
    b.A4 = !hatIndexNamens(indexe, QStringLiteral("ixTyp2"));
    b.A5 = !hatIndexAuf(indexe, QStringLiteral("Typ;Datum"));
    b.A6 = !hatIndexAuf(indexe, QStringLiteral("PlakettenJahr;Datum"));
    b.A7 = !hatIndexAuf(indexe, QStringLiteral("Art;Datum"));
    return b;
}

Geraetebefunde GeraetePruefen(db::Database& AUDaten, const TabellenOeffner& oeffnen)
{
    Geraetebefunde b;
    db::Table t(AUDaten, QStringLiteral("Geraete"));
    oeffnen(t);
    b.B1 = !hatSpalte(t, QStringLiteral("id_art"));
    b.B2 = !hatSpalte(t, QStringLiteral("au_geraet"));
    return b;
}

Datenbefunde DatenPruefen(db::Database& AUDaten, bool ohneTypSpalte, QString& fehler)
{
    Datenbefunde b;
    // A failed test leaves its flag off; only the first failure is reported.
    // A fault of the file itself is no finding: it goes to the caller.
    const auto pruefe = [&fehler](bool& flag, const std::function<bool()>& test) {
        try {
            flag = test();
        } catch (const db::Error& e) {
            if (e.fileFault() != db::FileFault::None)
                throw;
            if (fehler.isEmpty())
                fehler = e.message();
        }
    };
    const auto ohneFehler = [](const std::function<bool()>& test) {
        try {
            return test();
        } catch (const db::Error& e) {
            if (e.fileFault() != db::FileFault::None)
                throw;
            return false;
        }
    };
    const auto fehltSpalte = [&AUDaten](const QString& tabelle, const QString& spalte) {
        for (const db::ColumnDef& c : AUDaten.Columns(tabelle))
            if (c.name.compare(spalte, Qt::CaseInsensitive) == 0)
                return false;
        return true;
    };

    if (!ohneTypSpalte)
        pruefe(b.C1, [&] {
            return findet(AUDaten,
                          QStringLiteral("SELECT 1 FROM AUPlaketten WHERE Typ = :Typ AND COALESCE(PlakettenJahr, 0) < 2010 LIMIT 1"),
                          {{QStringLiteral("Typ"), QStringLiteral("NS")}});
        });
    pruefe(b.C2, [&] {
        return findet(AUDaten, QStringLiteral("SELECT 1 FROM AUPruefung WHERE FahrzeugArt = :Art LIMIT 1"),
                      {{QStringLiteral("Art"), OttoAlt}});
    });
    b.C3 = ohneFehler([&] {
        return findet(AUDaten, QStringLiteral("SELECT 1 FROM tarveximp WHERE FahrzeugArt = :Art LIMIT 1"),
                      {{QStringLiteral("Art"), OttoAlt}});
    });
    pruefe(b.C4, [&] {
        return findet(AUDaten,
                      QStringLiteral("SELECT 1 FROM AUPruefung WHERE substr(FahrzeugArt, 1, 8) = :Krad "
                                     "AND PlaketteZugeteilt = 1 AND PlaketteJahr IS NULL LIMIT 1"),
                      {{QStringLiteral("Krad"), QStringLiteral("Kraftrad")}});
    });
    b.C5 = ohneFehler([&] { return sortierungVeraltet(AUDaten); });
    pruefe(b.C6, [&] {
        return findet(AUDaten, QStringLiteral("SELECT 1 FROM AUPruefung WHERE %1 LIMIT 1").arg(SichtpruefungFehltBedingung()));
    });
    pruefe(b.C7, [&] {
        return findet(AUDaten, QStringLiteral("SELECT 1 FROM AUPruefung WHERE %1 LIMIT 1").arg(KeinMangelFehltBedingung()));
    });
    pruefe(b.C8, [&] { return fehltSpalte(QStringLiteral("AUSiegelNummern"), QStringLiteral("koppeltyp")); });
    pruefe(b.C9, [&] { return fehltSpalte(QStringLiteral("AUPlaketten"), QStringLiteral("koppeltyp")); });
    pruefe(b.C10, [&] { return fehltSpalte(QStringLiteral("AUPlaketten"), QStringLiteral("Koppelverweis")); });
    return b;
}

Zusatzanweisungen ZusatzanweisungenSammeln(db::Database& AUDaten)
{
    Zusatzanweisungen liste;
    for (const QString& tabelle : {QStringLiteral("AUPruefung"), QStringLiteral("tarveximp")}) {
        db::Table t(AUDaten, tabelle);
        t.Open();
        if (!hatSpalte(t, QStringLiteral("SchluesselNrZu1")))
            liste << ergaenzung(tabelle, QStringLiteral("SchluesselNrZu1"), db::sqlTypeName(db::FieldType::String, 4));
        if (!hatSpalte(t, QStringLiteral("NichtPruefbarOBD")))
            liste << ergaenzung(tabelle, QStringLiteral("NichtPruefbarOBD"), db::sqlTypeName(db::FieldType::Integer, 0));
        if (!hatSpalte(t, QStringLiteral("EuroStufe")))
            liste << ergaenzung(tabelle, QStringLiteral("EuroStufe"), db::sqlTypeName(db::FieldType::Integer, 0));
    }
    return liste;
}

QStringList GrossschreibungAnweisungen()
{
    QStringList liste;
    for (const char* tabelle : {"AUPruefung", "tarveximp", "LOGIM"})
        liste << QStringLiteral("UPDATE %1 SET FahrzeugKennzeichen = upper(FahrzeugKennzeichen), "
                                "FahrzeugIdentNr = upper(FahrzeugIdentNr)")
                     .arg(QLatin1String(tabelle));
    return liste;
}

} // namespace Strukturpruefung

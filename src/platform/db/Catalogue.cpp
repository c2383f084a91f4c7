/*
 * Gives access to the table definitions that buildTables makes and adds what they do not say
 * themselves. Tabellen builds the list on first use and keeps it, and Tabelle searches it by name.
 * TabellenListe and DurchUmstellungErgaenzt repeat names from the definitions by hand, so a new
 * table or field may need an entry there too. The two InterneNummern layouts are made anew on each
 * call and are not part of the list.
 */
#include "platform/db/Catalogue.h"

#include <QMap>

namespace db {
namespace Catalogue {

// Defined in CatalogueTables.cpp.
QList<TableDef> buildTables();

const QList<TableDef>& Tabellen()
{
    // Built once and kept until the program ends, so the references and the pointers from Tabelle
    // stay valid.
    static const QList<TableDef> tables = buildTables();
    return tables;
}

QStringList TabellenListe()
{
    return {QStringLiteral("Abfragen"),        QStringLiteral("AUPlaketten"),         QStringLiteral("TARVEXIMP"),
            QStringLiteral("AUPruefung"),      QStringLiteral("audpzuvp"),            QStringLiteral("AURevision"),
            QStringLiteral("AURevisionAntworten"), QStringLiteral("AUSiegelNummern"), QStringLiteral("Codes"),
            QStringLiteral("codesfeinstaub"),  QStringLiteral("codesgeraete"),        QStringLiteral("CODESIM"),
            QStringLiteral("dokumente"),       QStringLiteral("Feinstaub"),           QStringLiteral("firma"),
            QStringLiteral("geraete"),         QStringLiteral("LOGIM"),               QStringLiteral("Monate"),
            QStringLiteral("Personal"),        QStringLiteral("emissionsklassen")};
}

const TableDef* Tabelle(const QString& name)
{
    // The reference in the loop matters: the address returned must be that of the list's element,
    // not of a copy.
    for (const TableDef& t : Tabellen())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool DurchUmstellungErgaenzt(const QString& table, const QString& field)
{
    // The keys are lower-case because the look-up lowers the table name; a key with a capital
    // would never be found.
    static const QMap<QString, QStringList> ergaenzt{
        {QStringLiteral("aupruefung"),
         {QStringLiteral("SchluesselNrZu1"), QStringLiteral("NichtPruefbarOBD"), QStringLiteral("EuroStufe")}},
        {QStringLiteral("tarveximp"),
         {QStringLiteral("SchluesselNrZu1"), QStringLiteral("NichtPruefbarOBD"), QStringLiteral("EuroStufe"),
          QStringLiteral("XMLPruefsumme")}},
        {QStringLiteral("personal"),
         {QStringLiteral("SchulungDieselBis75LetzteD"), QStringLiteral("SchulungDieselBis75NaechsteD"),
          QStringLiteral("SchulungDieselBis75GeplantD"), QStringLiteral("SchulungDieselBis75GeplantB"),
          QStringLiteral("SchulungDieselUeber28LetzteD"), QStringLiteral("SchulungDieselUeber28NaechsteD"),
          QStringLiteral("SchulungDieselUeber28GeplantD"), QStringLiteral("SchulungDieselUeber28GeplantB"),
          QStringLiteral("SchulungKradLetzteD"), QStringLiteral("SchulungKradNaechsteD"),
          QStringLiteral("SchulungKradGeplantD"), QStringLiteral("SchulungKradGeplantB"), QStringLiteral("ASU")}},
        {QStringLiteral("auplaketten"), {QStringLiteral("Typ"), QStringLiteral("koppeltyp"), QStringLiteral("Koppelverweis")}},
        {QStringLiteral("geraete"), {QStringLiteral("id_art"), QStringLiteral("au_geraet")}},
        {QStringLiteral("ausiegelnummern"), {QStringLiteral("koppeltyp")}},
    };
    // An unknown table yields an empty list and so false. "AUPruefung" with "eurostufe" is looked
    // up under "aupruefung" and gives true.
    return ergaenzt.value(table.toLower()).contains(field, Qt::CaseInsensitive);
}

TableDef InterneNummernEingabe()
{
    TableDef t;
    t.name = QStringLiteral("InterneNummern");
    t.columns = {{QStringLiteral("Hersteller"), FieldType::String, 10, {}},
                 {QStringLiteral("Anzeige"), FieldType::String, 30, {}},
                 {QStringLiteral("Nummer"), FieldType::LargeInt, 0, {}},
                 {QStringLiteral("ID"), FieldType::AutoInc, 0, {}}};
    IndexDef pk;
    pk.fields = {QStringLiteral("ID")};
    pk.primary = true;
    t.indexes = {pk};
    return t;
}

// Shares its table name with the entry layout, so one database can hold only one of the two at a
// time. It has no primary key, and ID is a plain Integer rather than AutoInc.
TableDef InterneNummernAuswahl(bool absteigend)
{
    TableDef t;
    t.name = QStringLiteral("InterneNummern");
    t.columns = {{QStringLiteral("Anzeige"), FieldType::String, 30, {}}, {QStringLiteral("ID"), FieldType::Integer, 0, {}}};
    IndexDef idx;
    idx.name = QStringLiteral("TIndex1");
    idx.fields = {QStringLiteral("Anzeige")};
    idx.caseInsensitive = true;
    idx.descending = absteigend;
    t.indexes = {idx};
    return t;
}

} // namespace Catalogue
} // namespace db

#include "platform/db/Catalogue.h"

namespace db {
namespace Catalogue {

// Defined in CatalogueTables.cpp.
QList<TableDef> buildTables();

const QList<TableDef>& Tabellen()
{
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
    for (const TableDef& t : Tabellen())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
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

#include "frame/Berichtsausgabe.h"

#include "platform/core/Meldungen.h"
#include "platform/db/DataSet.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TFo_Vorschau.h"

void BerichtAusgeben(report::Report& bericht, db::DataSet& daten, int ergebnis, const QString& programmverzeichnis,
                     OhneDaten ohneDaten)
{
    daten.Open();
    if (daten.IsEmpty()) {
        MeldungAnzeigen(QStringLiteral("Es sind keine Daten für den\r\nDruck vorhanden"),
                        ohneDaten == OhneDaten::Warnung ? MeldungsArt::Warnung : MeldungsArt::Information,
                        Schaltflaeche::Ok);
        return;
    }
    BerichtAusgeben(bericht, ergebnis, programmverzeichnis);
}

void BerichtAusgeben(report::Report& bericht, int ergebnis, const QString& programmverzeichnis)
{
    if (ergebnis == Druckergebnis::Drucken) {
        try {
            bericht.loadTemplate();
            report::printReport(bericht);
        } catch (const report::ReportError& e) {
            MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
        }
    } else if (ergebnis == Druckergebnis::Vorschau) {
        TFo_Vorschau::anzeigen(bericht, programmverzeichnis);
    }
}

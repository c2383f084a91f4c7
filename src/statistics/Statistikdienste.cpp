/*
 * Adapts the data module to the function members that the export and the sending dialogs call, so
 * that those need not know TDM. VersanddiensteErstellen builds on the other two functions: each
 * export gets a converted order and a fresh set of services. The closures keep dm by reference and
 * besitzer as a plain pointer, so both must live as long as the services are used.
 */
#include "statistics/Statistikdienste.h"

#include "statistics/Frm_Report_MaengelstatistikBegleitausdruck.h"

#include "frame/Data.h"
#include "frame/core/Einstellungen.h"

StatistikExportDienste StatistikExportDiensteErstellen(TDM& dm, QWidget* besitzer)
{
    StatistikExportDienste dienste;
    dienste.TabellenExklusivPruefen = [&dm](bool pruefen) { return dm.TabellenExklusivPruefen(pruefen); };
    dienste.SicherungspfadMeldung = [](const QString& pfad) { return TDM::SicherungspfadMeldung(pfad, false); };
    dienste.DatenbestandSichern = [&dm](const QString& pfad) {
        // pfad is const here, so the call gets its own copy; neither string is read afterwards.
        QString ordner = pfad;
        QString zipname;
        return dm.DatenbestandSichern(ordner, false, zipname, false);
    };
    dienste.CodeMemoLesen = [&dm](const QString& typ, const QString& textKurz) { return dm.CodeMemoLesen(typ, textKurz); };
    dienste.BegleitausdruckDrucken = [&dm, besitzer](int jahr, const QList<QList<int>>& summen) {
        // A new report for each printout, so no totals of an earlier year remain. Daten must be
        // complete before Drucken.
        TFo_Report_MaengelstatistikBegleitausdruck ausdruck;
        ausdruck.Daten.Jahr = jahr;
        ausdruck.Daten.AUNummer = dm.AUNummerErmitteln(true);
        ausdruck.Daten.SummenUebernehmen(summen);
        // Designer mode is looked up when printing, not when the services are made.
        ausdruck.Drucken(dm.Programm.Programmverzeichnis, Einstellungen().DesignerAktiv, besitzer);
    };
    return dienste;
}

StatistikExportAuftrag ExportauftragFuer(const Versandexport& export_, QWidget* besitzer)
{
    StatistikExportAuftrag auftrag;
    auftrag.Besitzer = besitzer;
    auftrag.UeberschreibenFragen = true;
    auftrag.Zielordner = export_.zielordner;
    auftrag.Jahr = export_.jahr;
    auftrag.Supportmodus = export_.supportmodus;
    // The pointer is passed on, so the export adds the file names to the caller's own list.
    auftrag.Dateiliste = export_.dateiliste;
    auftrag.ExklusivPruefenUndDatenZip = export_.exklusivPruefenUndDatenZip;
    auftrag.Begleitausdruck = export_.begleitausdruck;
    return auftrag;
}

Versanddienste VersanddiensteErstellen(TDM& dm, QWidget* besitzer, std::function<void()> anzeigen)
{
    Versanddienste dienste;
    dienste.TabellenExklusivPruefen = [&dm](bool pruefen) { return dm.TabellenExklusivPruefen(pruefen); };
    dienste.Exportieren = [&dm, besitzer](const Versandexport& export_) {
        return StatistikExportieren(dm.AUDaten, dm.Programm.Programmverzeichnis, ExportauftragFuer(export_, besitzer),
                                    StatistikExportDiensteErstellen(dm, besitzer));
    };
    dienste.Anzeigen = std::move(anzeigen);
    return dienste;
}

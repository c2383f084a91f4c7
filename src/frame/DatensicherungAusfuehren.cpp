#include "frame/DatensicherungAusfuehren.h"

#include "frame/Data.h"
#include "frame/TQorREMessageBox.h"
#include "frame/core/Datensicherung.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/core/Presenter.h"

#include <QWidget>

namespace {

void erfolgMelden(const QString& ordner, const QString& programmverzeichnis)
{
    if (!AufDemProgrammdatentraeger(ordner, programmverzeichnis)) {
        MeldungAnzeigen(QStringLiteral("Datensicherung erfolgreich."), MeldungsArt::Information, Schaltflaeche::Ok);
        return;
    }
    TQorREMessageBox box;
    box.setWindowTitle(QStringLiteral("Tarvex"));
    box.MeldungSetzen(QStringLiteral("<div style=\"font-size:9pt; white-space:pre\">Datensicherung erfolgreich.<br><br>"
                                     "<span style=\"color:red\">Wir empfehlen die Datensicherung nicht auf dem "
                                     "selben lokalen <br>Datenträger vorzunehmen auf dem Tarvex installiert ist. "
                                     "</span><br><br>Den Sicherungspfad können Sie unter 'Optionen' im <br>"
                                     "Register 'Datensicherung &amp; Internet'  einstellen. </div>"),
                      ui::Icon::Information);
    ui::Presenter::current().exec(box);
}

} // namespace

bool DatensicherungAusfuehren(TDM& dm, QWidget& Hauptfenster, QWidget& But_Sichern)
{
    But_Sichern.setEnabled(false);
    Hauptfenster.setEnabled(false);
    QString pfad;
    QString zipname;
    const bool ok = dm.DatenbestandSichern(pfad, Einstellungen().SicherungDokumente, zipname, true);
    Hauptfenster.setEnabled(true);
    if (ok) {
        erfolgMelden(pfad, dm.Programm.Programmverzeichnis);
        dm.IniSchreiben(TarvexIniName.toString(), QStringLiteral("Datensicherung"), QStringLiteral("Datum"),
                          Clock::heute().toString(QStringLiteral("dd.MM.yyyy")));
    }
    But_Sichern.setEnabled(true);
    EinstellungenLaden(dm.Programm.Programmverzeichnis);
    return ok;
}

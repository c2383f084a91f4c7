// Saves the purge tool's wizard pages and its error box as PNG files, for a look by eye:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/purge_screenshots /tmp/tarvex-screenshots
#include "tools/restore/screenshots/Fotograf.h"

#include "platform/db/TableLocks.h"
#include "platform/ui/Application.h"
#include "tools/purge/Frm_Assistent.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    Fotograf fotograf(argc, argv);
    const Galerieprogramm programm;
    const QString& daten = programm.daten;
    {
        db::Database datenbank;
        datenbank.Open(daten);
        datenbank.ExecuteDirect(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < 1500) INSERT INTO AUPruefung (PruefungDatum) "
                                               "SELECT date('2009-01-01', '+' || (i % 1000) || ' days') FROM n"));
    }

    TFo_Assistent assistent(programm.ordner.path());
    fotograf.foto(assistent, QStringLiteral("Delvaro-TFo_Assistent-Seite1"));
    assistent.cxButton1->click();
    fotograf.foto(assistent, QStringLiteral("Delvaro-TFo_Assistent-Seite2"));

    db::TableLocks anderesProgramm(daten, QStringLiteral("AUPruefung"));
    anderesProgramm.acquireUse(true);
    fotograf.naechste(QStringLiteral("Delvaro-Meldung-Fehler"), ui::Button::Ok);
    assistent.cxButton3->click();
    anderesProgramm.releaseUse(true);

    assistent.cxButton3->click();
    fotograf.foto(assistent, QStringLiteral("Delvaro-TFo_Assistent-Seite3"));

    TFo_Assistent keine(programm.ordner.path());
    keine.cxButton1->click();
    keine.cxButton4->click();
    fotograf.foto(keine, QStringLiteral("Delvaro-TFo_Assistent-Seite3-keine"));
    return 0;
}

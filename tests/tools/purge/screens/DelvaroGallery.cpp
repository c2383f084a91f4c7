// The purge tool's wizard pages and its error boxes: a table in use, the data being restored.
#include "screens/Gallery.h"

#include "platform/db/Database.h"
#include "platform/db/TableLocks.h"
#include "tools/purge/Frm_Assistent.h"

#include <QPushButton>

namespace {

const gallery::Shot assistent("Delvaro", "TFo_Assistent", [](gallery::Studio& studio) {
    const QString programm = studio.newProgramFolder();
    const QString daten = programm + QStringLiteral("Daten");
    {
        db::Database datenbank;
        datenbank.Open(daten);
        datenbank.ExecuteDirect(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < 1500) INSERT INTO AUPruefung (PruefungDatum) "
                                               "SELECT date('2009-01-01', '+' || (i % 1000) || ' days') FROM n"));
        // Dates other programs wrote in other forms stay.
        datenbank.ExecuteDirect(QStringLiteral("INSERT INTO AUPruefung (PruefungDatum) VALUES (' '), (20100101), "
                                               "('01.01.2012')"));
    }

    TFo_Assistent fenster(programm);
    studio.save(fenster, QStringLiteral("Seite1"));
    fenster.cxButton1->click();
    studio.save(fenster, QStringLiteral("Seite2"));

    {
        db::DatabaseFileLock ruecksicherung(daten);
        ruecksicherung.tryExclusive();
        studio.expect({QStringLiteral("Meldung"), QStringLiteral("Ruecksicherung"), ui::Button::Ok, {}});
        fenster.cxButton3->click();
    }

    db::TableLocks anderesProgramm(daten, QStringLiteral("AUPruefung"));
    anderesProgramm.acquireUse(true);
    studio.expect({QStringLiteral("Meldung"), QStringLiteral("Fehler"), ui::Button::Ok, {}});
    fenster.cxButton3->click();
    anderesProgramm.releaseUse(true);

    fenster.cxButton3->click();
    studio.save(fenster, QStringLiteral("Seite3"));

    TFo_Assistent keine(programm);
    keine.cxButton1->click();
    keine.cxButton4->click();
    studio.save(keine, QStringLiteral("Seite3-keine"));
});

} // namespace

/*
 * Brackets a backup: a waiting window stands while it runs, and a guard object notes the open data
 * sets when it is built and reopens them in its destructor, so it must exist before anything
 * closes them.
 */
#include "frame/backup/Sicherungsrahmen.h"

#include "platform/core/Meldungen.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Meldungsfenster.h"
#include "platform/ui/Window.h"

std::unique_ptr<QMessageBox> SicherungsWartefenster()
{
    auto warten = MeldungsfensterErzeugen(QStringLiteral("Die Daten werden gesichert.\r\n\r\nBitte warten..."),
                                          MeldungsArt::Information);
    warten->setEnabled(false);
    ui::showAndPaint(*warten);
    return warten;
}

OffeneDatenmengen::OffeneDatenmengen(db::Database& daten) : m_daten(daten)
{
    for (db::DataSet* ds : daten.DataSets())
        if (ds->Active())
            m_offen << ds;
}

OffeneDatenmengen::~OffeneDatenmengen()
{
    for (db::DataSet* ds : std::as_const(m_offen)) {
        // A data set freed in the meantime is recognised by its pointer alone, before ds is
        // dereferenced.
        if (!m_daten.DataSets().contains(ds) || ds->Active())
            continue;
        // An exception leaving a destructor would end the program, so each failure is shown here
        // and the loop goes on.
        try {
            ds->Open();
        } catch (const db::Error& e) {
            MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
        }
    }
}

/*
 * Builds a program folder, a backup folder and a data module for each backup test, and takes them
 * down again. SetUp fixes the clock and writes both ini files before the module is created; a test
 * can then call sichern, look at m_zipname and m_pfad, and read the archive back through archiv
 * and eintraege. The clock and the settings outlive a single test, so TearDown resets both once
 * the module is gone.
 */
#pragma once

#include "frame/Data.h"
#include "frame/DataTestProgramm.h"
#include "frame/backup/DatenbestandSichern.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/TestPresenter.h"
#include "platform/zip/Reader.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

// A program folder with its data module, a company with an AU control number and an empty backup folder.
class SicherungTest : public ::testing::Test
{
protected:
    DataTestProgramm programm;
    ui::TestPresenter presenter; // every box a test does not answer fails it
    QTemporaryDir ziel;
    std::unique_ptr<TDM> dm;

    static constexpr const char* Zipname = "Tarvex_08-1-23-4567-01_.zip";

    void SetUp() override
    {
        Clock::setzeFest(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        iniSchreiben("");
        programm.writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\nTimer=0\r\n");
        dm = std::make_unique<TDM>(programm.path());
        dm->DataModuleCreate();
        // Without a WHERE the UPDATE sets the parts in every existing company row and adds none.
        // Joined with hyphens they give the 08-1-23-4567-01 inside Zipname, so the two must change
        // together.
        db::Query q(dm->AUDaten, QStringLiteral("UPDATE \"Firma\" SET \"AUNummerBundesland\" = '08', "
                                                "\"AUNummerHandwerkskammer\" = '1', \"AUNummerKfzInnung\" = '23', "
                                                "\"AUNummerBetrieb\" = '4567', \"AUNummerKennziffer\" = '01'"));
        q.ExecSQL();
    }

    void TearDown() override
    {
        dm.reset();
        Clock::zuruecksetzen();
        Einstellungen() = GemeinsameEinstellungen();
    }

    // tarvex.Ini with the backup folder and further [Datensicherung] lines.
    void iniSchreiben(const QByteArray& weitere, const QString& pfad = {}) const
    {
        // The further lines follow Pfad directly and so belong to the same section. An empty pfad
        // selects ziel, so an empty backup path cannot be written this way.
        programm.writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nPfad="
                                                             + (pfad.isEmpty() ? ziel.path() : pfad).toUtf8()
                                                             + "\r\n" + weitere);
    }

    // Without an argument an empty path goes to the backup, not ziel. m_pfad takes pfad as it
    // stands after the call, and the fresh zipname keeps the name of an earlier run out of
    // m_zipname.
    bool sichern(bool MitDokumente = false, bool MitTest = true, QString pfad = {})
    {
        QString zipname;
        const bool ok = dm->DatenbestandSichern(pfad, MitDokumente, zipname, MitTest);
        m_zipname = zipname;
        m_pfad = pfad;
        return ok;
    }

    QString archiv(const QString& name = QLatin1String(Zipname)) const { return ziel.filePath(name); }

    // Entry name -> compression method.
    static QMap<QString, archive::Method> eintraege(const QString& pfad)
    {
        // An archive that does not open gives an empty map. Of two entries with the same name the
        // later one's method stays.
        archive::Reader r(pfad);
        QMap<QString, archive::Method> m;
        if (r.open()) {
            for (const archive::Entry& e : r.entries())
                m.insert(e.name, e.method);
        }
        return m;
    }

    QString m_zipname;
    QString m_pfad;
};

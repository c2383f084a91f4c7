/*
 * Gives each test a database of its own, built from the installation's SQL folder, and short ways
 * to put rows into it. The helpers insert by plain SQL, so a test can set up a stock state without
 * going through the program's booking code, and they answer the new row's ID. Empty optionals pass
 * through wert and are stored as NULL. A derived fixture with its own SetUp has to call this one
 * first, since the helpers need the open database.
 */
#pragma once

#include "support/QtDruck.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QVariant>

#include <optional>
#include <ostream>


// Fixes "today" for one test.
class FesterTag
{
public:
    explicit FesterTag(QDate tag) { Clock::setzeFest(QDateTime(tag, QTime(12, 0))); }
    ~FesterTag() { Clock::zuruecksetzen(); }
    // A copy's destructor would release the clock while the original still relies on it.
    FesterTag(const FesterTag&) = delete;
    FesterTag& operator=(const FesterTag&) = delete;
};

// A new data folder from the installation, opened.
class StockDaten : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The macro must expand to a string literal, as it is joined with "/sql" at compile time.
        // The folder has to exist before Open.
        db::createDataFolder(m_ordner.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        m_db.Open(m_ordner.datenPath());
    }

    // Tests may fill this by position, so the order of the fields matters.
    struct Zeile
    {
        QString typ{};
        QString art{};
        std::optional<int> anzahl{};
        std::optional<int> jahr = std::nullopt;
        std::optional<QString> koppeltyp = std::nullopt;
        std::optional<int> pruefung = std::nullopt;
        QDate datum = QDate(2024, 3, 1);
        std::optional<QString> grund = std::nullopt;
    };

    // A journal row as any writer would have stored it.
    int zeile(const Zeile& z)
    {
        db::Query q(m_db, "INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr, Koppeltyp, AUPruefungID, Datum, "
                          "ArtSonderabgang) VALUES (:typ, :art, :anzahl, :jahr, :koppeltyp, :pruefung, :datum, :grund)");
        q.ParamByName("typ").SetValue(z.typ);
        q.ParamByName("art").SetValue(z.art);
        q.ParamByName("anzahl").SetValue(wert(z.anzahl));
        q.ParamByName("jahr").SetValue(wert(z.jahr));
        q.ParamByName("koppeltyp").SetValue(wert(z.koppeltyp));
        q.ParamByName("pruefung").SetValue(wert(z.pruefung));
        q.ParamByName("datum").SetValue(z.datum);
        q.ParamByName("grund").SetValue(wert(z.grund));
        q.ExecSQL();
        return zahl("SELECT MAX(ID) FROM AUPlaketten");
    }

    // A numbered seal taken in; optionally special-issued or used.
    int siegelNummer(const QString& hersteller, int nummer, const QString& koppeltyp = {},
                     std::optional<int> sonderabgang = std::nullopt, std::optional<int> verwendet = std::nullopt,
                     const QString& art = "ZU")
    {
        // The intake ID is 1 in each row, whether or not the journal has such an entry.
        db::Query q(m_db, "INSERT INTO AUSiegelNummern (typ, hersteller, nummer, id_auplaketten_zugang, "
                          "id_auplaketten_abgang, id_abgang, Art, koppeltyp) "
                          "VALUES ('RS', :h, :n, 1, :sa, :ab, :art, :k)");
        q.ParamByName("h").SetValue(hersteller);
        q.ParamByName("n").SetValue(nummer);
        q.ParamByName("sa").SetValue(wert(sonderabgang));
        q.ParamByName("ab").SetValue(wert(verwendet));
        q.ParamByName("art").SetValue(art);
        // No coupling is stored as NULL, not as empty text.
        q.ParamByName("k").SetValue(koppeltyp.isEmpty() ? QVariant() : QVariant(koppeltyp));
        q.ExecSQL();
        return zahl("SELECT MAX(id) FROM AUSiegelNummern");
    }

    // The first column of the first row as a number (0 for NULL).
    int zahl(const QString& sql)
    {
        // Reads the row unchecked, so the query must yield one; MAX does even on an empty table.
        db::Query q(m_db, sql);
        q.Open();
        return q.Fields(0).AsInteger();
    }

    template <typename T>
    static QVariant wert(const std::optional<T>& w)
    {
        return w ? QVariant::fromValue(*w) : QVariant();
    }

    // Declared before the database so that it is destroyed after it.
    TempProgramDir m_ordner;
    db::Database m_db;
};

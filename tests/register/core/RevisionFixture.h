/*
 * Gives each audit test a database of its own and ways to fill it and read it back.
 * RevisionAnlegen stores an audit by plain SQL, the head first because its ID links the answer
 * rows, so a test can start from a chosen state without going through the screens. The fixture's
 * query helpers then read the tables, while message boxes land in the presenter and are fetched in
 * portions through gezeigt.
 */
#pragma once

#include "support/QtDruck.h"

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "platform/ui/TestPresenter.h"
#include "support/Datenbankhilfen.h"
#include "support/NeueMeldungen.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantList>


// An answer of a stored audit.
struct RevisionAntwort
{
    // Also yields the key and the question: "2.1" is stored with the ID "P2.1" and the text "Frage
    // 2.1".
    QString nummer;
    QVariant erfuellt; // null: not answered
    QVariant behoben = {};
    QDate nachpruefung = {};
    QString massnahme = {};
};

// An audit as the program stores it, its answers in the given order; answers its ID.
inline int RevisionAnlegen(db::Database& datenbank, const QDate& datum, bool abgeschlossen,
                           const QList<RevisionAntwort>& antworten)
{
    db::Query kopf(datenbank, QStringLiteral("INSERT INTO AURevision (Datum, Abgeschlossen) VALUES (:D, :A)"));
    kopf.ParamByName(QStringLiteral("D")).SetAsDate(datum);
    kopf.ParamByName(QStringLiteral("A")).SetAsBoolean(abgeschlossen);
    kopf.ExecSQL();
    // Takes the highest ID for the new one, so the row just inserted must have the highest.
    const int id = Abfragezeilen(datenbank, QStringLiteral("SELECT MAX(ID) FROM AURevision"))[0][0].toInt();
    for (const RevisionAntwort& a : antworten) {
        db::Query q(datenbank, QStringLiteral("INSERT INTO AURevisionAntworten (RevisionID, PruefpunktID, "
                                              "PruefpunktNummer, PruefpunktText, \"PruefpunktErfüllt\", MangelBehoben, "
                                              "NachpruefungDatum, PruefpunktMassnahme) VALUES (:R, :I, :N, :T, :E, :B, "
                                              ":D, :M)"));
        // The order must match namen below. An invalid date and an empty measure are stored as
        // NULL.
        const QVariantList werte{id, QStringLiteral("P") + a.nummer, a.nummer, QStringLiteral("Frage ") + a.nummer,
                                 a.erfuellt, a.behoben,
                                 a.nachpruefung.isValid() ? QVariant(a.nachpruefung) : QVariant(),
                                 a.massnahme.isEmpty() ? QVariant() : QVariant(a.massnahme)};
        const char* const namen[] = {"R", "I", "N", "T", "E", "B", "D", "M"};
        for (int i = 0; i < werte.size(); ++i)
            q.ParamByName(QLatin1String(namen[i])).SetValue(werte[i]);
        q.ExecSQL();
    }
    return id;
}

// A new data folder from the installation, opened; message boxes answered by the test presenter.
class RevisionFixture : public ::testing::Test
{
protected:
    // A constant for the tests; the constructor does not set the clock to it.
    static inline const QDate Heute{2024, 6, 15};

    RevisionFixture()
    {
        db::createDataFolder(ordner.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(ordner.datenPath());
    }

    // The texts of the boxes shown since the last call.
    QStringList gezeigt() { return NeueMeldungen(presenter, m_gelesen); }

    // Binds by position: with {5, "x"} the statement needs :p0 for 5 and :p1 for "x".
    int ausfuehren(const QString& sql, const QVariantList& werte = {})
    {
        db::Query q(datenbank, sql);
        for (int i = 0; i < werte.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(werte[i]);
        return q.ExecSQL();
    }

    QList<QVariantList> zeilen(const QString& sql) { return Abfragezeilen(datenbank, sql); }

    // COUNT gives one row even for an empty table, so [0][0] exists.
    int anzahl(const QString& tabelle) { return zeilen(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle)[0][0].toInt(); }

    ui::TestPresenter presenter;
    TempProgramDir ordner;
    // Declared after ordner and so destroyed before it, while the folder still exists.
    db::Database datenbank;

private:
    qsizetype m_gelesen = 0;
};

#pragma once

#include "support/QtDruck.h"

#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "platform/ui/TestPresenter.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantList>


// A new data folder from the installation, opened; message boxes answered by the test presenter.
class RevisionFixture : public ::testing::Test
{
protected:
    static inline const QDate Heute{2024, 6, 15};

    RevisionFixture()
    {
        db::createDataFolder(ordner.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(ordner.datenPath());
    }

    // The texts of the boxes shown since the last call.
    QStringList gezeigt()
    {
        QStringList texte;
        for (qsizetype i = m_gelesen; i < presenter.messages().size(); ++i)
            texte << presenter.messages()[i].text;
        m_gelesen = presenter.messages().size();
        return texte;
    }

    int ausfuehren(const QString& sql, const QVariantList& werte = {})
    {
        db::Query q(datenbank, sql);
        for (int i = 0; i < werte.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(werte[i]);
        return q.ExecSQL();
    }

    QList<QVariantList> zeilen(const QString& sql)
    {
        db::Query q(datenbank, sql);
        QList<QVariantList> ergebnis;
        for (q.Open(); !q.Eof(); q.Next()) {
            QVariantList zeile;
            for (int i = 0; i < q.FieldCount(); ++i)
                zeile << q.Fields(i).Value();
            ergebnis << zeile;
        }
        return ergebnis;
    }

    int anzahl(const QString& tabelle) { return zeilen(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle)[0][0].toInt(); }

    struct Antwort
    {
        QString nummer;
        QVariant erfuellt; // null: not answered
        QVariant behoben = {};
        QDate nachpruefung = {};
        QString massnahme = {};
    };

    // An audit as the program stores it; answers its ID.
    int revisionAnlegen(const QDate& datum, bool abgeschlossen, const QList<Antwort>& antworten)
    {
        ausfuehren(QStringLiteral("INSERT INTO AURevision (Datum, Abgeschlossen) VALUES (:p0, :p1)"), {datum, abgeschlossen});
        const int id = zeilen(QStringLiteral("SELECT MAX(ID) FROM AURevision"))[0][0].toInt();
        for (const Antwort& a : antworten)
            ausfuehren(QStringLiteral("INSERT INTO AURevisionAntworten (RevisionID, PruefpunktID, PruefpunktNummer, "
                                      "PruefpunktText, \"PruefpunktErfüllt\", MangelBehoben, NachpruefungDatum, "
                                      "PruefpunktMassnahme) VALUES (:p0, :p1, :p2, :p3, :p4, :p5, :p6, :p7)"),
                       {id, QStringLiteral("P") + a.nummer, a.nummer, QStringLiteral("Frage ") + a.nummer, a.erfuellt,
                        a.behoben, a.nachpruefung.isValid() ? QVariant(a.nachpruefung) : QVariant(), a.massnahme.isEmpty() ? QVariant() : QVariant(a.massnahme)});
        return id;
    }

    ui::TestPresenter presenter;
    TempProgramDir ordner;
    db::Database datenbank;

private:
    qsizetype m_gelesen = 0;
};

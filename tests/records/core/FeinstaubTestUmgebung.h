#pragma once

#include "records/core/Feinstaubplaketten.h"

#include "StockTestUmgebung.h"
#include "platform/ui/TestPresenter.h"
#include "records/core/Verklebesiegel.h"
#include "support/Datenbankhilfen.h"
#include "support/NeueMeldungen.h"

#include <QStringList>

// A data folder from the installation on 15.06.2024, the particulate-sticker rules over it, and what they
// asked of their window.
class FeinstaubDaten : public StockDaten
{
protected:
    static inline const QDate Heute{2024, 6, 15};

    FesterTag m_heute{Heute};
    ui::TestPresenter m_presenter; // every box a test does not answer fails it
    qsizetype m_gelesen = 0;

    // The texts of the boxes shown since the last call.
    QStringList gezeigt() { return NeueMeldungen(m_presenter, m_gelesen); }

    // The journal rows as "Typ|Art|Anzahl|AUPruefungID|Koppeltyp|Koppelverweis|Datum", in ID order.
    QStringList journal()
    {
        db::Query q(m_db, "SELECT Typ, Art, Anzahl, AUPruefungID, Koppeltyp, Koppelverweis, Datum FROM AUPlaketten "
                          "ORDER BY ID");
        q.Open();
        QStringList liste;
        for (; !q.Eof(); q.Next()) {
            QStringList felder;
            for (int i = 0; i < q.FieldCount(); ++i)
                felder << (q.Fields(i).IsNull() ? QStringLiteral("-") : q.Fields(i).AsString());
            liste << felder.join('|');
        }
        return liste;
    }

    // "id_abgang|Art" of a seal number.
    QString nummer(int id)
    {
        db::Query q(m_db, "SELECT id_abgang, Art FROM AUSiegelNummern WHERE id = :id");
        q.ParamByName("id").SetValue(id);
        q.Open();
        return QStringLiteral("%1|%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).IsNull() ? "-" : q.Fields(1).AsString());
    }

    // A stored issue as any earlier save left it.
    int vergabe(const QString& kennzeichen, QDate ausgabe, int farbe, bool geloescht = false, int land = 0)
    {
        db::Query q(m_db, "INSERT INTO Feinstaub (FahrzeugKennzeichen, FahrzeugIdentNr, Antriebsart, Fahrzeugart, Land, "
                          "AusgabeDatum, Feinstaubplakette, Geloescht) VALUES (:kz, :vin, 2, 1, :land, :datum, "
                          ":farbe, :geloescht)");
        q.ParamByName("kz").SetValue(kennzeichen);
        q.ParamByName("vin").SetValue(QStringLiteral("VIN") + kennzeichen);
        q.ParamByName("land").SetValue(land);
        q.ParamByName("datum").SetValue(ausgabe);
        q.ParamByName("farbe").SetValue(farbe);
        q.ParamByName("geloescht").SetValue(geloescht ? QVariant(true) : QVariant());
        q.ExecSQL();
        return zahl("SELECT MAX(ID) FROM Feinstaub");
    }
};

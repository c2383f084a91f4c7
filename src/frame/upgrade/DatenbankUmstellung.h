#pragma once

#include "frame/upgrade/DatenbankStrukturBefunde.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace db {
class Database;
}

// The changes that bring an older data folder to the program's structure, chosen by the findings of the
// check. Every change runs in one transaction: after a failure the database is as it was before.
class DatenbankUmstellung
{
public:
    using Statusanzeige = std::function<void(const QString&)>;

    DatenbankUmstellung(db::Database& AUDaten, const Tabellenbefunde& tabellen, const Geraetebefunde& geraete,
                        const Datenbefunde& daten, Zusatzanweisungen anweisungen);

    // Receives the texts of the status line.
    void setStatusanzeige(Statusanzeige anzeige) { m_status = std::move(anzeige); }
    // Called now and then while a statement runs, so that the windows keep painting.
    void setZeichnen(std::function<void()> zeichnen) { m_zeichnen = std::move(zeichnen); }

    // Runs TabellenAendern, GeraeteAendern, DatenKorrigieren and AnweisungenAusfuehren, then adds what the
    // table catalogue still finds missing, and commits it all together; false when one failed or the
    // transaction could not be committed (nothing is changed then).
    bool Ausfuehren();

    // Whether the defect statistics of 2010 were corrected (findings C6 or C7).
    bool MaengelstatistikKorrigiert() const { return m_daten.C6 || m_daten.C7; }

private:
    // The first two answer false after a failure that has its own status text; every other failure throws.
    bool TabellenAendern();
    bool GeraeteAendern();
    void DatenKorrigieren();
    void AnweisungenAusfuehren();

    // Runs the work as one unit inside the transaction: a failure undoes the unit's changes and throws.
    void einheit(const std::function<void()>& arbeit);
    // The same with an error that is ignored (unless the transaction itself was lost).
    void versuchen(const std::function<void()>& arbeit);
    // A unit that is tried once more after a repair of its table.
    bool mitReparatur(const QString& tabelle, const std::function<void()>& arbeit);
    bool scheitern(const QString& statustext);
    void status(const QString& text);
    void aendern(const QString& sql, const QVariantMap& parameter = {});
    void indexAnlegen(const QString& tabelle, const QString& name, const QStringList& felder, bool absteigend = false);
    void spalteErgaenzen(const QString& tabelle, const QString& spalte, const QString& typ);
    static int fortschritt(void* umstellung);

    db::Database& m_db;
    Tabellenbefunde m_tabellen;
    Geraetebefunde m_geraete;
    Datenbefunde m_daten;
    Zusatzanweisungen m_anweisungen;
    Statusanzeige m_status;
    std::function<void()> m_zeichnen;
    QElapsedTimer m_letztesZeichnen;
    bool m_fehlertextGezeigt = false;
};

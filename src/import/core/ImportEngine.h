#pragma once

#include "import/core/ImportOptionen.h"
#include "import/core/ImportZuordnung.h"
#include "import/core/Importspeicher.h"

#include <QString>

#include <deque>
#include <optional>

namespace db {
class Database;
}

namespace im {

class ImportFenster;

// What one call of PfadImportieren did.
struct ImportErgebnis
{
    int Wartend = 0;                // import records stored that wait in tarveximp (not handed over)
    std::optional<qint64> LetzteID; // the last of them
    // What the screen shows afterwards: [Import] ShowAfterDirImport or ShowAfterFileImport of the last path.
    QString Anzeige;
    bool Eingereiht = false; // an import was running: the path waits for it and is imported by it
};

// The import engine: turns the result files of a path (the import folder, a folder or file named on the
// command line, a file announced by the asanetwork receiver) into import records in tarveximp with their
// LOGIM rows, renames or deletes each file afterwards, and hands complete records over at once when
// automatic hand-over is on. Paths are imported one at a time in the order they arrive.
//
// Each file is stored in its own transaction and disposed of only afterwards: a run that stops in between
// leaves the file in place, and the next run recognises it by its checksum instead of storing it twice.
// Another workstation on the same folder is recognised the same way; a file it took before this one could
// dispose of it is skipped.
class ImportEngine
{
public:
    ImportEngine(db::Database& db, ImportFenster& fenster, ImportOptionen optionen, Protokoll protokoll = {});

    const ImportOptionen& Optionen() const { return m_optionen; }
    void OptionenSetzen(const ImportOptionen& optionen) { m_optionen = optionen; }

    // Imports the path and every path that arrives meanwhile. A call while an import runs only queues the
    // path (Eingereiht). A database error ends the import and is thrown; a file whose record was not
    // stored stays in place, a stored record whose hand-over failed waits in the store.
    ImportErgebnis PfadImportieren(const QString& Pfad, bool VonAsanetwork);

private:
    struct Auftrag
    {
        QString pfad;
        bool vonAsanetwork = false;
    };
    struct Suchlauf
    {
        bool vonAsanetwork = false;
        QChar quelle;
        QString anzeige;
        int nummer = 1;
        bool ersteDatei = true;
        bool abgebrochen = false; // a file that is still there could not be deleted or renamed
    };

    // One path; false when the import tool is to end.
    bool Durchsuchen(const Auftrag& auftrag, ImportErgebnis& ergebnis);
    void DateiAufnehmen(const QString& datei, Suchlauf& lauf, ImportErgebnis& ergebnis);
    void DateiImportieren(const QString& datei, Suchlauf& lauf, ImportErgebnis& ergebnis);
    // A file whose record waits in the store already: counted as waiting, then disposed of.
    void BereitsGespeichert(const QString& datei, qint64 id, Suchlauf& lauf, ImportErgebnis& ergebnis);
    void FehlerhafteDateiAblegen(const QString& datei, const QByteArray& inhalt, const Suchlauf& lauf);
    bool Entsorgen(const QString& datei, const Suchlauf& lauf);
    void Uebergeben(qint64 id);
    QString Dialogtext(const QString& textKurz);
    void protokollieren(const QString& text, bool neueZeile = true);

    db::Database& m_db;
    ImportFenster& m_fenster;
    ImportOptionen m_optionen;
    Protokoll m_protokoll;
    ImportZuordnung m_zuordnung;
    Importspeicher m_speicher;
    std::deque<Auftrag> m_warteschlange;
    bool m_laeuft = false;
};

} // namespace im

#pragma once

#include "import/core/AsaEmpfaenger.h"

#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace im {

// The workshop network service on this system: a spool folder "asanetwork/inbox" beside the program.
// A peer drops a result file there and then a descriptor "<name>.nachricht" (written as
// "<name>.nachricht.tmp" and renamed when complete): UTF-8 lines "Schluessel=Wert" with the keys Art,
// Status, Datentyp, Bezeichnung, Auftrag, Datum and Datei (the result file's bare name in the same folder).
// The service reports "connected" while the folder exists and "a message waits" while a descriptor does;
// fetching a message removes its descriptor. A descriptor whose Datei is not a plain file of the folder is
// dropped without touching anything it names. The spool keeps no archive: in both modes the waiting
// messages are delivered.
class AwnSpool : public QObject, public AwnDienst
{
    Q_OBJECT

public:
    // Nothing when the spool folder does not exist.
    static std::unique_ptr<AwnDienst> Oeffnen(const QString& programmverzeichnis, const AwnDienstParameter& parameter);

    static QString Spoolordner(const QString& programmverzeichnis);
    // How often the folder is looked at besides the file-system notifications.
    static constexpr int PruefIntervallMs = 1000;

    ~AwnSpool() override;

    std::optional<AwnNachricht> NachrichtHolen() override;
    void BenachrichtigungSetzen(std::function<void(int)> empfaenger) override;
    void Schliessen() override;
    QString Ablageordner() const override { return m_ordner; }

private:
    explicit AwnSpool(const QString& ordner);
    void pruefen();
    void melden(int art);
    QStringList beschreibungen() const;

    QString m_ordner;
    std::function<void(int)> m_empfaenger;
    QFileSystemWatcher* m_waechter = nullptr;
    QTimer* m_takt = nullptr;
    bool m_verbunden = false;
    bool m_angekuendigt = false; // a "message waits" report is on its way or not yet fetched
    bool m_geschlossen = false;
};

} // namespace im

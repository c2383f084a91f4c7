#pragma once

#include "frame/core/UpdateProgramm.h"
#include "frame/core/Updateserver.h"
#include "platform/net/Proxy.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace db {
class Database;
}

// What the online update works with, read on the main thread when its window opens.
struct VersionsupdateUmgebung
{
    QString Programmverzeichnis;
    QString InstallierteVersion;
    Updateadressen Adressen;
    net::ProxySettings Proxy;
    // The text of the Codes row "Dialog", "OnlineUpdateSize" when it is the only one of its name.
    std::optional<QString> Groessenmeldung;
    QByteArray Schluessel = UpdateSchluessel();
    std::function<bool(const QString& Datei)> Starten = UpdateProgrammStarten;
};

// The installed version, the server addresses and the time-out from Codes, the proxy from tarvex.Ini of
// the program folder.
VersionsupdateUmgebung VersionsupdateUmgebungLesen(db::Database& datenbank, const QString& Programmverzeichnis);

// What the update window shows.
struct VersionsupdateAnzeige
{
    enum class Hervorhebung { Keine, Fehler, Aktuell }; // plain, red bold, green bold

    QString InstallierteVersion;
    QString AktuelleVersion = QStringLiteral("wird ermittelt...");
    QString Status = QStringLiteral("Verbinde mit Updateserver...");
    Hervorhebung StatusArt = Hervorhebung::Keine;
    bool FensterAktiv = true;
    bool HilfeAktiv = true;
    bool InstallierenAktiv = false;
    bool Abbrechen = false; // the close button reads "Abbrechen" (a download runs)
    bool FortschrittSichtbar = false;
    int Fortschritt = 0; // percent
    bool ServicebereichSichtbar = false;
};

// The rules of the update window: the check of the version list and the download, each on a worker thread
// whose results come back to this object's thread, so that the window stays responsive and "Abbrechen"
// stops a download at once. Messages go through the presenter.
class Versionsupdate : public QObject
{
public:
    explicit Versionsupdate(VersionsupdateUmgebung umgebung, QObject* parent = nullptr);
    // Stops a running transfer and waits for its thread.
    ~Versionsupdate() override;

    const VersionsupdateAnzeige& Anzeige() const { return m_anzeige; }
    // Called after every change of the display.
    std::function<void()> Geaendert;
    // Called once the checked update program runs: the window closes and the program ends.
    std::function<void()> ProgrammBeenden;

    // Fetches the version list (once, when the window has opened).
    void Pruefen();
    // Fetches, checks and starts the update program of the newest version.
    void Installieren();
    // The close button: while a download runs it stops the download and answers false (the window stays);
    // otherwise true (the window closes).
    bool Schliessen();

private:
    template<typename Arbeit, typename Ergebnis>
    void imHintergrund(Arbeit arbeit, Ergebnis ergebnis);
    void listeErhalten(const std::optional<Listenabruf>& abruf);
    void downloadBeendet(const Updateergebnis& ergebnis);
    void fehlerzustand();
    void status(const QString& text, VersionsupdateAnzeige::Hervorhebung art = VersionsupdateAnzeige::Hervorhebung::Keine);
    net::HttpOptions optionen();
    void melden();

    VersionsupdateUmgebung m_umgebung;
    VersionsupdateAnzeige m_anzeige;
    int m_server = 0;
    QString m_neuesteVersion;
    qint64 m_groesse = 0;
    bool m_gestoppt = false; // the progress no longer moves
    bool m_abgebrochen = false; // the user stopped the download
    std::atomic<bool> m_abbrechen{false};
    std::thread m_thread;
};

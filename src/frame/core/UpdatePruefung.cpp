/*
 * Checks in the background whether a newer version is listed, records the outcome and words the
 * reminder for the user. A worker thread loads and evaluates the version list, then queues the
 * result to the owning object's thread. Worker and owner share one state object per run, whose
 * mutex guards the target pointer and the finished mark. An atomic flag asks the transfer to stop.
 * The owner's destructor stops a run before the object disappears.
 */
#include "frame/core/UpdatePruefung.h"

#include "frame/core/Datumsfunktionen.h"
#include "common/IniDateien.h"
#include "common/Programmkontext.h"
#include "frame/core/Versionsliste.h"
#include "platform/ini/IniFile.h"
#include "platform/net/Http.h"
#include "platform/net/ReplyText.h"

#include <QDir>

#include <condition_variable>
#include <mutex>

namespace {

// The version list is a few lines; a reply beyond this is no version list.
constexpr qint64 groessteVersionsliste = 1024 * 1024;

} // namespace

bool UpdatePruefungFaellig(int Tage, const QString& LetztePruefung, const QDate& heute)
{
    if (Tage <= 0)
        return false;
    const std::optional<QDate> letzte = TextZuDatum(LetztePruefung);
    // The sign of the distance is ignored, so a last check dated in the future also becomes due.
    // With Tage at 7, a check on the 1st makes the 8th due.
    return !letzte || std::abs(letzte->daysTo(heute)) >= Tage;
}

void UpdatePruefungVermerken(const QString& Programmverzeichnis, const QString& NeuesteVersion, const QDate& heute)
{
    ini::IniFile ini(QDir(Programmverzeichnis).filePath(TarvexIniName.toString()));
    ini.writeString(u"OnlineUpdate", u"lastversion", NeuesteVersion);
    ini.writeString(u"OnlineUpdate", u"lastcheck", heute.toString(QStringLiteral("dd.MM.yyyy")));
}

QString NeuesteVersionErmitteln(const Updateadressen& Adressen, const std::atomic<bool>* Abbrechen)
{
    net::HttpOptions optionen;
    optionen.abort = Abbrechen;
    optionen.maxBytes = groessteVersionsliste;
    // A limit of 0 leaves the HTTP client's own time-out in force.
    if (Adressen.Zeitlimit > 0)
        optionen.timeout = std::chrono::seconds(Adressen.Zeitlimit);
    const Listenabruf abruf =
        VersionslisteLaden(Adressen, [&optionen](const QString& adresse) { return net::httpGet(adresse, optionen); });
    if (abruf.Ausgang != Listenausgang::Text)
        return {};
    return VersionslisteAuswerten(net::replyText(abruf.Text)).Version;
}

// Held through shared_ptr by both the owner and the thread, so a detached thread can still lock
// and signal after the owner has let go.
struct TDM_Transfer::Lauf
{
    std::atomic<bool> abbrechen{false};
    std::mutex sperre;
    std::condition_variable beendet;
    bool fertig = false;       // under sperre
    QObject* ziel = nullptr;   // under sperre; null once the result is no longer wanted
};

TDM_Transfer::TDM_Transfer(QObject* parent)
    : QObject(parent)
{
}

TDM_Transfer::~TDM_Transfer()
{
    Beenden();
}

bool TDM_Transfer::Laeuft() const
{
    if (!m_lauf)
        return false;
    const std::lock_guard lock(m_lauf->sperre);
    return !m_lauf->fertig;
}

// Assigning to a std::thread that is still joinable ends the program, so the finished thread is
// joined before a new run replaces it.
void TDM_Transfer::aufraeumen()
{
    if (m_thread.joinable())
        m_thread.join();
    m_lauf.reset();
}

bool TDM_Transfer::UpdatePruefungAusfuehren(const Updateadressen& Adressen, Fertig fertig)
{
    if (Laeuft())
        return false;
    aufraeumen();
    auto lauf = std::make_shared<Lauf>();
    lauf->ziel = this;
    m_lauf = lauf;
    m_thread = std::thread([lauf, Adressen, fertig = std::move(fertig)] {
        // Stays unset when the check throws, which differs from an empty version: empty text is
        // reported to the callback, an unset value is not.
        std::optional<QString> version;
        try {
            version = NeuesteVersionErmitteln(Adressen, &lauf->abbrechen);
        } catch (const std::exception&) {
            // Stopped, or a failure of the thread's own: the check leaves no result.
        }
        // The lock is held while the call is posted, so Beenden cannot clear the target, nor the
        // destructor finish, between the test and its use.
        const std::lock_guard lock(lauf->sperre);
        if (version && lauf->ziel) {
            QMetaObject::invokeMethod(
                lauf->ziel,
                [lauf, fertig, neueste = *version] {
                    // Beenden may have run after the call was queued, so the flag is tested again
                    // on arrival.
                    if (!lauf->abbrechen)
                        fertig(neueste);
                },
                Qt::QueuedConnection);
        }
        lauf->fertig = true;
        lauf->beendet.notify_all();
    });
    return true;
}

bool TDM_Transfer::Beenden(std::chrono::milliseconds Frist)
{
    if (!m_lauf)
        return true;
    m_lauf->abbrechen = true;
    bool fertig;
    {
        std::unique_lock lock(m_lauf->sperre);
        // Cleared under the lock, so a thread finishing from now on posts nothing. The wait
        // releases the lock, which lets the thread set fertig; if it is already set, the wait
        // returns at once.
        m_lauf->ziel = nullptr;
        fertig = m_lauf->beendet.wait_for(lock, Frist, [this] { return m_lauf->fertig; });
    }
    // After the signal the thread has only to unlock and return, so the join is short.
    if (fertig)
        aufraeumen();
    else {
        // Destroying or reassigning a joinable thread would end the program. Detached, it keeps
        // its own reference to the run.
        m_thread.detach();
        m_lauf.reset();
    }
    return fertig;
}

QString UpdateHinweisErmitteln(Programmkontext& Programm, int Tage, const QString& LetztePruefung,
                               const std::function<void(int Tage, const QString& LetztePruefung)>& Starten)
{
    if (!Programm.UpdatePruefungGestartet) {
        // Set even when Tage is 0 or less, so a later call does not start a check but goes on to
        // compare versions.
        Programm.UpdatePruefungGestartet = true;
        if (Tage > 0 && Starten)
            Starten(Tage, LetztePruefung);
        return {};
    }
    if (!Programm.NeuesteVersion.isEmpty() && VersionVergleichen(Programm.NeuesteVersion, Programm.InstallierteVersion) > 0)
        return QStringLiteral("Eine neuere Version von Tarvex steht zur Verfügung.\r\n"
                              "Unter Optionen Update können Sie ein Onlineupdate durchführen.");
    return {};
}

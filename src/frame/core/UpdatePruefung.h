#pragma once

#include "frame/core/Updateserver.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// The background update check: whether one is due, the check on a thread of its own, and the record of
// its result in tarvex.Ini.

// A check is due when Tage is above 0 and at least that many days lie between the last check and today;
// a last-check text that gives no date counts as due.
bool UpdatePruefungFaellig(int Tage, const QString& LetztePruefung, const QDate& heute);

// Writes the result of a check into tarvex.Ini of the program folder: [OnlineUpdate] lastversion (empty
// when no version was found) and lastcheck (today as dd.mm.yyyy), so that the next check waits its days.
void UpdatePruefungVermerken(const QString& Programmverzeichnis, const QString& NeuesteVersion, const QDate& heute);

// Runs one check at a time on a thread of its own. The thread touches nothing but its copy of the
// addresses and its own HTTP client (without proxy); its result reaches this object's thread as a queued
// call. Stopping asks the transfer to end and waits a bounded time, so that a slow server never holds up
// the program's end.
class TDM_Transfer : public QObject
{
public:
    // Receives the newest listed version, empty when no server gave one.
    using Fertig = std::function<void(const QString& NeuesteVersion)>;

    // What the program's end waits for a running check at most.
    static constexpr std::chrono::milliseconds Abschlussfrist{1500};

    explicit TDM_Transfer(QObject* parent = nullptr);
    ~TDM_Transfer() override;

    // Starts a check with addresses read on the calling thread; Fertig runs later on this object's thread,
    // unless the check is stopped first. False (and nothing started) while a check runs.
    bool UpdatePruefungAusfuehren(const Updateadressen& Adressen, Fertig fertig);
    bool Laeuft() const;
    // Stops a running check: its result is dropped. Answers whether its thread ended within the time; a
    // thread that did not is left to end by itself (it holds nothing of this object).
    bool Beenden(std::chrono::milliseconds Frist = Abschlussfrist);

private:
    struct Lauf;
    void aufraeumen();

    std::shared_ptr<Lauf> m_lauf;
    std::thread m_thread;
};

// The newest version of the list on the update servers; empty when none answered with one. Runs on the
// calling thread; Abbrechen stops it (then it throws net::NetError).
QString NeuesteVersionErmitteln(const Updateadressen& Adressen, const std::atomic<bool>* Abbrechen);

struct Programmkontext;

// The update step of the start page. Its first call of a run (Programm.UpdatePruefungGestartet not yet
// set) sets the flag and, when Tage is above 0, calls Starten(Tage, LetztePruefung); it reminds of
// nothing. A later call answers the reminder when Programm.NeuesteVersion is newer than
// Programm.InstallierteVersion; otherwise an empty text.
QString UpdateHinweisErmitteln(Programmkontext& Programm, int Tage, const QString& LetztePruefung,
                               const std::function<void(int Tage, const QString& LetztePruefung)>& Starten);

#pragma once

#include <QMetaObject>

#include <functional>

class QTimer;

// Merges the stock screen's recomputations: kinds noted within 300 ms of each other are computed once, when
// the timer runs out. The kinds wait in `Tag` as bits (Bestandsart); a run clears them before it computes.
class Bestandszeitgeber
{
public:
    static constexpr int Intervall = 300;

    // Uses the screen's timer (single shot, 300 ms); `anzeigen` recomputes the kinds it is given.
    Bestandszeitgeber(QTimer& timer, std::function<void(int arten)> anzeigen);
    ~Bestandszeitgeber();
    Bestandszeitgeber(const Bestandszeitgeber&) = delete;
    Bestandszeitgeber& operator=(const Bestandszeitgeber&) = delete;

    int Tag() const { return m_tag; }
    // Notes the kinds and starts the timer again.
    void vormerken(int arten);
    // Timer run out: stop, take the noted kinds and recompute them.
    void Timer1Timer();
    // The kinds at once (after a booking), dropping what waited.
    void sofort(int arten);

private:
    QTimer& m_timer;
    std::function<void(int)> m_anzeigen;
    int m_tag = 0;
    QMetaObject::Connection m_verbindung;
};

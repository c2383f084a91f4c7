#pragma once

#include <QProcess>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

struct xcb_connection_t;

// A display of its own (Xvfb) for a program that a test starts as a process: the test sees the program's
// top-level windows and closes them as the user would with the window's close box. Unavailable where Xvfb
// is missing.
class Bildschirm
{
public:
    Bildschirm();
    ~Bildschirm();
    Bildschirm(const Bildschirm&) = delete;
    Bildschirm& operator=(const Bildschirm&) = delete;

    bool bereit() const { return m_verbindung != nullptr; }
    // The environment that puts a program on this display (and a home folder of the test's).
    QProcessEnvironment umgebung(const QString& home) const;

    enum class Art { Hauptfenster, Dialog };
    // The topmost shown window of that kind that appears within the time, or nothing.
    std::optional<std::uint32_t> warten(Art art, int millisekunden) const;
    // Asks the window to close, as its close box does.
    void schliessen(std::uint32_t fenster) const;

    // What a started program showed while it was driven through one box and then its main window.
    struct Ablauf
    {
        bool hinweis = false;        // a box came first
        bool hauptfenster = false;   // then the main window
        bool zweiterHinweis = false; // another box stood beside the main window
        bool beendet = false;        // it ended by itself after its main window was closed
    };
    // Closes the first box, then the main window, answers what the end asks with the close box and waits
    // for the end (killing the program when it does not end).
    Ablauf hinweisUndHauptfenster(QProcess& programm) const;
    // Starts the program on this display with the home folder given (made when missing), drives it as
    // hinweisUndHauptfenster does and expects one box, then the main window, and a normal end with code 0.
    // `imProzess` runs in the started process before the program (limits of its own).
    void einHinweisUndNormalesEnde(const QString& programm, const QString& home,
                                   const std::function<void()>& imProzess = {}) const;

    // Presses and releases the key (an X keysym, e.g. 0xff0d for Return) in the window, as the keyboard
    // does: Return answers a box or a dialog with its default button.
    void taste(std::uint32_t fenster, std::uint32_t keysym) const;

private:
    std::optional<std::uint32_t> suchen(Art art) const;
    std::uint32_t atom(const char* name) const;

    QProcess m_server;
    QString m_anzeige;
    xcb_connection_t* m_verbindung = nullptr;
};

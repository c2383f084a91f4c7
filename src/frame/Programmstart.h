#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

class QWidget;
class TDM;
struct Programmkontext;

// The main program's title: the product word and one blank. Message boxes of the application carry it.
inline constexpr QStringView AnwendungsTitel = u"Tarvex ";
// The message a later start of the main program hands to the running one.
inline constexpr QStringView InstanzNachricht = u"TARVEXQOR";

// The exit code of a program that could not work with its data (missing, damaged, not writable).
inline constexpr int DatenFehlerExitcode = 1;
// The exit code of a start that ended on an error before its main window could work.
inline constexpr int StartFehlerExitcode = 2;

// Asks the application to end (ProgrammEndet) with the exit code: the message loop ends at once, or does not
// start.
void AnwendungBeenden(Programmkontext& Programm, int Exitcode = 0);

// The program cannot go on with its data: shows why (the message names the file, what is wrong and what to
// do) with the note that the program ends, and ends it with DatenFehlerExitcode. Only the first such message
// is shown; the program is ending from then on.
void DatenUnbrauchbar(Programmkontext& Programm, const QString& Meldung);

// Starts the restore tool beside the program and, when it started, ends the program at once, so that the
// tool finds every table closed. A failed start does nothing.
void RuecksicherungStarten(Programmkontext& Programm);

// What a later start asks of the running program: its main window (until there is one, every window it
// shows) restored and in front.
void InstanzNachrichtEmpfangen();

// The start of the main program in its fixed order: single-instance check behind the splash screen, data
// module, main window, message loop. A later start hands over to the running program and ends without
// touching the data folder or the ini files.
class Programmstart
{
public:
    // Creates the main window on the data module.
    using HauptfensterErzeugen = std::function<std::unique_ptr<QWidget>(TDM& dm)>;

    explicit Programmstart(const QString& programmverzeichnis);

    // Runs the start and then the message loop; answers the exit code.
    int Ausfuehren(const HauptfensterErzeugen& hauptfenster);

private:
    QString m_programmverzeichnis;
};

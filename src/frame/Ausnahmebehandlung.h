#pragma once

#include <QApplication>

#include <exception>

// The text of an exception as the user reads it.
QString AusnahmeText(std::exception_ptr ausnahme);

// Shows an exception in the application's error box (through the presenter); the program goes on. The
// database layer's silent abort shows nothing; a fault of the database's files (damaged, not writable, disk
// full) ends the program after its one message (DatenUnbrauchbar).
void AusnahmeAnzeigen(std::exception_ptr ausnahme);

// The main program's application: every exception that leaves an event handler ends up in
// AusnahmeAnzeigen instead of ending the program.
class TarvexAnwendung : public QApplication
{
public:
    TarvexAnwendung(int& argc, char** argv);

    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

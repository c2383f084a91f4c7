#pragma once

#include <QString>

namespace im {

// What the import engine needs from the import tool's window. The import record screen implements it;
// tests answer it without a display.
class ImportFenster
{
public:
    virtual ~ImportFenster() = default;

    // The main window's status line; the engine shows its progress there and restores the text afterwards.
    virtual QString Statustext() const = 0;
    // Shows the text and lets the window repaint.
    virtual void StatustextSetzen(const QString& Text) = 0;
    // Handles pending window messages between files; a path handed over meanwhile waits its turn.
    virtual void NachrichtenVerarbeiten() = 0;
    // Restores the application and brings the main window to the front.
    virtual void InDenVordergrund() = 0;
    // A record is open for editing on the import record screen (the exit marker then does not end the tool).
    virtual bool DatensatzInBearbeitung() const = 0;
    // A warning box owned by the main window, captioned "Tarvex - Importmodul".
    virtual void Warnung(const QString& Text) = 0;
    // Ends the import tool (the exit marker "exit.aui" was found).
    virtual void ProgrammBeenden() = 0;
};

} // namespace im

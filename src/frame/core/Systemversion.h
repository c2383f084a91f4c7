#pragma once

#include <QString>

// The running system's version: its name as the distribution gives it (the kernel's name and release when it
// gives none) and the kernel release's numbers.
struct Versionsinfo
{
    QString Betriebssystem;
    int Hauptversion = 0;
    int Nebenversion = 0;
    int Build = 0;
};

Versionsinfo VersionsinfoLesen();

// The system's major version number is above 5.
bool IstVistaOderNeuer();

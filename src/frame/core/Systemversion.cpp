/*
 * Reads the system's name and splits its kernel release into numbers, on which the version test
 * relies.
 */
#include "frame/core/Systemversion.h"

#include <QRegularExpression>
#include <QSysInfo>

Versionsinfo VersionsinfoLesen()
{
    Versionsinfo info;
    info.Betriebssystem = QSysInfo::prettyProductName();
    // "6.8.0-45-generic" gives 6, 8 and 0; a missing part is captured as empty text and becomes 0.
    static const QRegularExpression nummern(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch treffer = nummern.match(QSysInfo::kernelVersion());
    info.Hauptversion = treffer.captured(1).toInt();
    info.Nebenversion = treffer.captured(2).toInt();
    info.Build = treffer.captured(3).toInt();
    return info;
}

bool IstVistaOderNeuer()
{
    return VersionsinfoLesen().Hauptversion > 5;
}

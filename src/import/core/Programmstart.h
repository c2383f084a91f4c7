#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace im {

// The name under which the running import tool receives the paths of a second start (and ends its wait
// for each one only after the path was imported).
inline constexpr QStringView UebergabeNachricht = u"TFo_TarvexImport#+1";
// The application's title (the main window's caption is "Tarvex-Importmodul ").
inline constexpr QStringView Anwendungstitel = u"Tarvex Importmodul ";

// The switch of the debug log: exactly "-L" or "-l".
bool IstProtokollSchalter(const QString& argument);
// Whether the command line switches the debug log on.
bool ProtokollSchalter(const QStringList& argumente);
// The paths of a command line in their order: every argument but empty ones and the switch.
QStringList UebergabePfade(const QStringList& argumente);

} // namespace im

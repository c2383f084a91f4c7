/*
 * Separates the log switch from the paths on the command line; both functions use the same test,
 * so an argument counted as the switch is never returned as a path.
 */
#include "import/core/Programmstart.h"

#include <algorithm>

namespace im {

bool IstProtokollSchalter(const QString& argument)
{
    return argument == u"-L" || argument == u"-l";
}

bool ProtokollSchalter(const QStringList& argumente)
{
    return std::any_of(argumente.begin(), argumente.end(), IstProtokollSchalter);
}

QStringList UebergabePfade(const QStringList& argumente)
{
    QStringList pfade;
    for (const QString& argument : argumente)
        if (!argument.isEmpty() && !IstProtokollSchalter(argument))
            pfade << argument;
    return pfade;
}

} // namespace im

/*
 * Builds the overwrite question around the file name and turns the answer into a bool; an answer
 * other than Ja counts as no.
 */
#include "platform/ui/AskOverwrite.h"

#include "platform/core/Meldungen.h"

namespace ui {

bool askOverwrite(const QString& Datei, int Art)
{
    return MeldungAnzeigen(QStringLiteral("Es existiert schon eine Datei mit dem Namen\r\n") + Datei
                               + QStringLiteral("\r\nSoll diese Datei überschrieben werden?"),
                           Art, Schaltflaeche::JaNein)
        == Button::Ja;
}

} // namespace ui

/*
 * Turns the numbers for kind and buttons into a ui::Message and shows it through the current
 * presenter. MeldungErstellen picks the buttons from the bits and takes the icon from
 * MeldungsSymbol. The presenter's answer goes back unchanged.
 */
#include "platform/core/Meldungen.h"

namespace {

bool hat(int set, int bits)
{
    return (set & bits) == bits;
}

ui::Message MeldungErstellen(const QString& Text, int Art, int Schaltflaechen, const QString& Titel)
{
    ui::Message m;
    m.caption = Titel;
    m.text = Text;
    m.icon = MeldungsSymbol(Art);
    using ui::Button;
    // Ja and Nein need both bits: 11 (1 + 2 + 8) gives Ja, Nein and Abbrechen, whereas 9 lacks
    // Nein, fails the test for Ok with Abbrechen (12) too and ends as Ok alone.
    if (hat(Schaltflaechen, Schaltflaeche::JaNein)) {
        m.buttons = {Button::Ja, Button::Nein};
        if (hat(Schaltflaechen, Schaltflaeche::Abbrechen)) {
            m.buttons.append(Button::Abbrechen);
            m.escapeButton = Button::Abbrechen;
        }
        m.defaultButton = Button::Ja;
    } else if (hat(Schaltflaechen, Schaltflaeche::Ok | Schaltflaeche::Abbrechen)) {
        m.buttons = {Button::Ok, Button::Abbrechen};
        m.escapeButton = Button::Abbrechen;
    } else {
        m.buttons = {Button::Ok};
        m.escapeButton = Button::Ok;
    }
    return m;
}

} // namespace

ui::Icon MeldungsSymbol(int Art)
{
    switch (Art) {
    case MeldungsArt::Warnung: return ui::Icon::Warning;
    case MeldungsArt::Fehler: return ui::Icon::Error;
    case MeldungsArt::Information: return ui::Icon::Information;
    case MeldungsArt::Frage: return ui::Icon::Question;
    default: return ui::Icon::None;
    }
}

ui::Button MeldungAnzeigen(const QString& Text, int Art, int Schaltflaechen, const QString& Titel)
{
    return ui::Presenter::current().message(MeldungErstellen(Text, Art, Schaltflaechen, Titel));
}

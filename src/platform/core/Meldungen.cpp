#include "platform/ui/Meldungen.h"

#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/Window.h"

#include <QShowEvent>

namespace {

ui::Icon symbol(int art)
{
    switch (art) {
    case MeldungsArt::Warnung: return ui::Icon::Warning;
    case MeldungsArt::Fehler: return ui::Icon::Error;
    case MeldungsArt::Information: return ui::Icon::Information;
    case MeldungsArt::Frage: return ui::Icon::Question;
    default: return ui::Icon::None;
    }
}

bool hat(int set, int bits)
{
    return (set & bits) == bits;
}

// A message window that centres itself on the main window once its size is known.
class Meldungsfenster final : public ui::MessageBoxWindow
{
public:
    using MessageBoxWindow::MessageBoxWindow;

protected:
    void showEvent(QShowEvent* event) override
    {
        MessageBoxWindow::showEvent(event);
        ui::centreOnMainWindow(*this);
    }
};

ui::Message MeldungErstellen(const QString& Text, int Art, int Schaltflaechen, const QString& Titel)
{
    ui::Message m;
    m.caption = Titel;
    m.text = Text;
    m.icon = symbol(Art);
    using ui::Button;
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

ui::Button MeldungAnzeigen(const QString& Text, int Art, int Schaltflaechen, const QString& Titel)
{
    return ui::Presenter::current().message(MeldungErstellen(Text, Art, Schaltflaechen, Titel));
}

std::unique_ptr<QMessageBox> MeldungsfensterErzeugen(const QString& Text, int Typ, int Knoepfe)
{
    ui::Message m;
    m.caption = QStringLiteral("Tarvex");
    m.text = Text;
    m.icon = symbol(Typ);
    const std::pair<int, ui::Button> order[] = {{Schaltflaeche::Ja, ui::Button::Ja},
                                                {Schaltflaeche::Nein, ui::Button::Nein},
                                                {Schaltflaeche::Ok, ui::Button::Ok},
                                                {Schaltflaeche::Abbrechen, ui::Button::Abbrechen}};
    for (const auto& [bit, button] : order) {
        if (Knoepfe & bit)
            m.buttons.append(button);
    }
    if (!m.buttons.isEmpty())
        m.defaultButton = m.buttons.first();
    auto fenster = std::make_unique<Meldungsfenster>(m);
    fenster->setModal(false);
    fenster->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    return fenster;
}

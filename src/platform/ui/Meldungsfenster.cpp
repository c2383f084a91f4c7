#include "platform/ui/Meldungsfenster.h"

#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/Window.h"

#include <QShowEvent>

namespace {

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

} // namespace

std::unique_ptr<QMessageBox> MeldungsfensterErzeugen(const QString& Text, int Typ, int Knoepfe)
{
    ui::Message m;
    m.caption = QStringLiteral("Tarvex");
    m.text = Text;
    m.icon = MeldungsSymbol(Typ);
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

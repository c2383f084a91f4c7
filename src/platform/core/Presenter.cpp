/*
 * Keeps one pointer to the presenter in use and answers with a substitute that ends the program
 * when none is set.
 */
#include "platform/core/Presenter.h"

#include <QUrl>
#include <QtGlobal>

namespace ui {

namespace {

Presenter* installed = nullptr;

class Fehlend final : public Presenter
{
public:
    Button message(const Message& message) override
    {
        qFatal("No presenter installed for the message: %s", qPrintable(message.text));
    }
    int exec(QDialog&) override { qFatal("No presenter installed for a dialog"); }
    void openExternally(const QUrl& target, std::function<void(const QString&)>) override
    {
        qFatal("No presenter installed to open %s", qPrintable(target.toString()));
    }
};

} // namespace

Presenter& Presenter::current()
{
    static Fehlend fehlend;
    return installed ? *installed : fehlend;
}

// Ownership stays with the caller, who must set another or nullptr before destroying the installed
// one.
void Presenter::setCurrent(Presenter* presenter)
{
    installed = presenter;
}

} // namespace ui

#include "platform/core/Presenter.h"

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
    void openFile(const QString& path) override { qFatal("No presenter installed to open %s", qPrintable(path)); }
};

} // namespace

Presenter& Presenter::current()
{
    static Fehlend fehlend;
    return installed ? *installed : fehlend;
}

void Presenter::setCurrent(Presenter* presenter)
{
    installed = presenter;
}

} // namespace ui

/*
 * Gives a QApplication its locale, translated Qt texts, font, screen fitting and presenter in one
 * call.
 */
#include "platform/ui/Application.h"

#include "platform/ui/ScreenFitting.h"
#include "platform/ui/WidgetPresenter.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

void setupApplication(QApplication& app)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);

    // The application owns the translator and keeps it alive. When no qtbase catalogue loads, it
    // is deleted at once and startup goes on.
    auto* translator = new QTranslator(&app);
    if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;

    setupFont();
    fitWindowsToScreen();

    // Static, because setCurrent gets only the address and the object has to outlive this call.
    static WidgetPresenter fenster;
    Presenter::setCurrent(&fenster);
}

void setupFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(QApplication::font().pointSizeF());
    QApplication::setFont(font);
}

} // namespace ui

#include "frame/Ausnahmebehandlung.h"
#include "platform/db/Error.h"
#include "platform/ini/IniError.h"
#include "platform/ui/TestPresenter.h"

#include <gtest/gtest.h>

namespace {

TEST(Ausnahmebehandlung, ShowsTheTextInTheErrorBox)
{
    const struct
    {
        std::exception_ptr ausnahme;
        QString text;
    } faelle[] = {
        {std::make_exception_ptr(db::Error(QStringLiteral("Die Tabelle „Firma“ ist gesperrt."))),
         QStringLiteral("Die Tabelle „Firma“ ist gesperrt.")},
        {std::make_exception_ptr(ini::IniError(QStringLiteral("tarvex.Ini kann nicht geschrieben werden."))),
         QStringLiteral("tarvex.Ini kann nicht geschrieben werden.")},
        {std::make_exception_ptr(std::runtime_error("Fehler")), QStringLiteral("Fehler")},
        {std::make_exception_ptr(42), QStringLiteral("Unbekannter Fehler")},
    };
    for (const auto& f : faelle) {
        ui::TestPresenter presenter;
        presenter.answer(ui::Button::Ok);
        AusnahmeAnzeigen(f.ausnahme);
        ASSERT_EQ(presenter.messages().size(), 1);
        const ui::Message& m = presenter.messages().first();
        EXPECT_EQ(m.text, f.text);
        EXPECT_EQ(m.caption, QStringLiteral("Tarvex "));
        EXPECT_EQ(m.icon, ui::Icon::Error);
        EXPECT_EQ(m.buttons, QList<ui::Button>{ui::Button::Ok});
    }
}

TEST(Ausnahmebehandlung, SilentAbortShowsNothing)
{
    ui::TestPresenter presenter;
    AusnahmeAnzeigen(std::make_exception_ptr(db::Abort()));
    EXPECT_TRUE(presenter.messages().isEmpty());
}

} // namespace

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QPushButton>

TEST(Application, ProgramsRunInGermanWithLiberationSans)
{
    QLocale::setDefault(QLocale::c());
    ui::setupApplication(*qApp);

    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(QLocale().territory(), QLocale::Germany);
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    QDialogButtonBox qtEigene(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(qtEigene.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(qtEigene.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
}

#include "platform/ui/TestPresenter.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

namespace {

TEST(VerzeichnisAuswaehlen, MissingFolderIsNotPreselectedAndIsEmptiedWhenCancelled)
{
    ui::TestPresenter presenter;
    QString start;
    presenter.onDialog([&start](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sicherungspfad auswählen"));
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(dialog.testOption(QFileDialog::ShowDirsOnly));
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        start = dialog.directory().absolutePath();
        dialog.reject();
    });

    QString pfad = QStringLiteral("/gibt/es/nicht");
    EXPECT_FALSE(VerzeichnisAuswaehlen(QStringLiteral("Sicherungspfad auswählen"), QStringLiteral("Desktop"), pfad));
    EXPECT_TRUE(pfad.isEmpty());
    EXPECT_NE(start, QStringLiteral("/gibt/es/nicht"));
    EXPECT_TRUE(QDir(start).exists());
}

TEST(VerzeichnisAuswaehlen, ExistingFolderIsPreselectedAndChosenWithoutTrailingSeparator)
{
    QTemporaryDir temp;
    const QString ordner = temp.path() + QStringLiteral("/Sicherung");
    QDir().mkpath(ordner + QStringLiteral("/2026"));

    struct Fall
    {
        QString vorher;
        QString gewaehlt; // empty: accept the preselection
        QString erwartet;
    };
    const Fall faelle[] = {
        {ordner + QLatin1Char('/'), {}, ordner},
        {ordner, ordner + QStringLiteral("/2026/"), ordner + QStringLiteral("/2026")},
        {{}, QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const Fall& f : faelle) {
        ui::TestPresenter presenter;
        presenter.onDialog([&f](QDialog& d) {
            auto& dialog = dynamic_cast<QFileDialog&>(d);
            if (!f.vorher.isEmpty()) {
                EXPECT_EQ(QDir::cleanPath(dialog.directory().absolutePath()), QDir::cleanPath(f.vorher));
            }
            if (!f.gewaehlt.isEmpty())
                dialog.setDirectory(f.gewaehlt);
            static_cast<QDialog&>(dialog).accept();
        });
        QString pfad = f.vorher;
        EXPECT_TRUE(VerzeichnisAuswaehlen(QStringLiteral("Exportpfad auswählen"), QString(), pfad));
        EXPECT_EQ(pfad, f.erwartet);
    }
}

} // namespace

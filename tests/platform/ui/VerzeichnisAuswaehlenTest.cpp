/*
 * Checks the folder selection by driving its QFileDialog through a TestPresenter handler, without
 * a user. The path argument goes in as the preselection and comes out as the result: the chosen
 * folder without a trailing separator, or empty after a cancel. The last test makes sure that what
 * Qt remembers about the dialog lands in the test's own home folder.
 */
#include "platform/ui/TestPresenter.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

namespace {

TEST(VerzeichnisAuswaehlen, MissingFolderIsNotPreselectedAndIsEmptiedWhenCancelled)
{
    ui::TestPresenter presenter;
    QString start;
    presenter.onDialog([&start](QDialog& d) {
        // A cast to a reference throws if the dialog shown is not a QFileDialog, so the checks
        // below cannot run on a wrong type.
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
    // The dialog must open in some folder that exists, whichever it is, instead of the missing
    // one.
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
    // The separator is removed from the preselection and from a new choice alike. The root folder
    // is the exception: "/" without its separator would be an empty path, which means cancelled.
    const Fall faelle[] = {
        {ordner + QLatin1Char('/'), {}, ordner},
        {ordner, ordner + QStringLiteral("/2026/"), ordner + QStringLiteral("/2026")},
        {{}, QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const Fall& f : faelle) {
        // A new presenter per case, because its handler refers to the f of this round.
        ui::TestPresenter presenter;
        presenter.onDialog([&f](QDialog& d) {
            auto& dialog = dynamic_cast<QFileDialog&>(d);
            if (!f.vorher.isEmpty()) {
                EXPECT_EQ(QDir::cleanPath(dialog.directory().absolutePath()), QDir::cleanPath(f.vorher));
            }
            // With no entry selected, accepting takes the folder the dialog currently shows.
            if (!f.gewaehlt.isEmpty())
                dialog.setDirectory(f.gewaehlt);
            // QFileDialog declares accept() protected; the call through the public QDialog slot
            // still reaches its override.
            static_cast<QDialog&>(dialog).accept();
        });
        QString pfad = f.vorher;
        EXPECT_TRUE(VerzeichnisAuswaehlen(QStringLiteral("Exportpfad auswählen"), QString(), pfad));
        EXPECT_EQ(pfad, f.erwartet);
    }
}

TEST(VerzeichnisAuswaehlen, HistoryOfTheDialogStaysOutOfTheRealHomeFolder)
{
    ui::TestPresenter presenter;
    presenter.onDialog([](QDialog& d) { d.accept(); });
    QString pfad = QDir::tempPath();
    EXPECT_TRUE(VerzeichnisAuswaehlen(QStringLiteral("Exportpfad auswählen"), QString(), pfad));

    // The test main gives every test program a home folder of its own.
    const QString heim = QDir::homePath() + QLatin1Char('/');
    // The user database names the real home folder whatever HOME says, while QDir::homePath()
    // follows HOME. Comparing the two shows that the test runs with a replaced home.
    const passwd* benutzer = getpwuid(getuid());
    ASSERT_NE(benutzer, nullptr);
    EXPECT_NE(QDir(heim).canonicalPath(), QDir(QFile::decodeName(benutzer->pw_dir)).canonicalPath());
    // Qt keeps the history of its own file dialog in the user settings of QtProject, so accepting
    // the dialog above must have created this file.
    const QString verlauf = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    EXPECT_TRUE(QFileInfo::exists(verlauf)) << verlauf.toStdString();
    EXPECT_TRUE(verlauf.startsWith(heim)) << verlauf.toStdString();
    for (const auto ort : {QStandardPaths::ConfigLocation, QStandardPaths::GenericDataLocation,
                           QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation})
        EXPECT_TRUE(QStandardPaths::writableLocation(ort).startsWith(heim)) << QStandardPaths::writableLocation(ort).toStdString();
}

} // namespace

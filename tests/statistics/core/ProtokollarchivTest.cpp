#include "StatistikFixture.h"

#include "platform/zip/Reader.h"
#include "statistics/core/Protokollarchiv.h"
#include "support/EigenerTempOrdner.h"
#include "support/GehaltenerArbeitsordner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using ProtokollarchivTest = StatistikFixture;

// The import log archive writes its two files in the temporary folder first: what a run ended by force left there
// goes with the next run, and a folder of the user's of a similar name stays.
TEST_F(ProtokollarchivTest, TheNextArchiveClearsTheTemporaryFolderOfAKilledOne)
{
    const QTemporaryDir ziel;
    const EigenerTempOrdner temp;
    const QString eigener = QStringLiteral("Tarvex-Protokoll-Januar");
    QDir(temp.path()).mkpath(eigener);
    {
        QFile datei(temp.filePath(eigener + QStringLiteral("/Rechnung.pdf")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("vom Benutzer");
    }
    GehaltenerArbeitsordner getoetet(temp.path(), QStringLiteral("Tarvex-Protokoll-"));
    ASSERT_FALSE(getoetet.name().isEmpty());
    getoetet.toeten();

    const QString archiv = ziel.filePath(QStringLiteral("logim.zip"));
    ImportprotokollZippen(datenbank, archiv, {});

    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{eigener});
    archive::Reader reader(archiv);
    ASSERT_TRUE(reader.open());
    ASSERT_EQ(reader.entries().size(), 2);
    EXPECT_EQ(reader.entries()[0].name, QStringLiteral("logim.dat"));
    EXPECT_EQ(reader.entries()[1].name, QStringLiteral("logim.blb"));
}

} // namespace

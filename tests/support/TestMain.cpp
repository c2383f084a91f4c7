// Every test executable runs inside a QApplication on the offscreen platform, in German, with a home folder
// of its own: what Qt and the file dialogs keep per user (settings, history, caches) never reaches the real
// home folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir heim;
    if (!heim.isValid()) {
        std::fprintf(stderr, "Kein temporärer Heimordner für die Tests: %s\n", qPrintable(heim.errorString()));
        return 1;
    }
    const std::pair<const char*, const char*> ordner[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_STATE_HOME", ".local/state"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_RUNTIME_DIR", "laufzeit"},
    };
    for (const auto& [variable, unterordner] : ordner) {
        const QString pfad = QDir(heim.path()).filePath(QLatin1String(unterordner));
        QDir().mkpath(pfad);
        qputenv(variable, QFile::encodeName(QDir::cleanPath(pfad)));
    }
    // Qt accepts a runtime folder only when no one else may enter it.
    QFile::setPermissions(QDir(heim.path()).filePath(QStringLiteral("laufzeit")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    return RUN_ALL_TESTS();
}

#pragma once

// The running test program once more, in a process of its own on a screen of Qt's offscreen platform with
// the size and density given. With the base density equal to it Qt scales nothing: the text is drawn at that
// density and the windows size themselves by it. With a base density of 96 Qt scales as it does on a desktop
// set to that density: the program sees a screen of fewer pixels at 96 dpi. The offscreen platform frames a
// window with 2 pixels a side.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

struct Bildschirmlauf
{
    int exitCode = -1;
    QString ausgabe;
};

// Runs the tests that the filter selects; fails the calling test when the run does not end in time.
inline Bildschirmlauf AufBildschirmLaufen(QSize groesse, int dpi, const QString& filter, int basisDpi = 0)
{
    Bildschirmlauf ergebnis;
    const QJsonObject bildschirm{{"name", "Werkstatt"}, {"x", 0}, {"y", 0}, {"width", groesse.width()},
                                 {"height", groesse.height()}, {"logicalDpi", dpi},
                                 {"logicalBaseDpi", basisDpi > 0 ? basisDpi : dpi}, {"dpr", 1}};
    const QTemporaryDir ordner;
    EXPECT_TRUE(ordner.isValid());
    const QString konfiguration = ordner.filePath(QStringLiteral("bildschirm.json"));
    QFile datei(konfiguration);
    EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{bildschirm}}}).toJson());
    datei.close();

    QProcess lauf;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + konfiguration);
    lauf.setProcessEnvironment(umgebung);
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    EXPECT_TRUE(lauf.waitForFinished(240000)) << "the run on " << groesse.width() << " x " << groesse.height()
                                              << " did not end";
    ergebnis.exitCode = lauf.exitCode();
    ergebnis.ausgabe = QString::fromUtf8(lauf.readAll());
    return ergebnis;
}

// Opening files, folders and addresses with the desktop's program: what the real presenter reports when
// xdg-open is missing or fails, and the warning the programs show then.
#include "platform/core/OpenExternally.h"
#include "platform/ui/TestPresenter.h"
#include "platform/ui/WidgetPresenter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <csignal>

namespace {

// PATH begins with a folder of the test's own while it lives; without the rest, it holds that folder alone.
class EigenerPfad
{
public:
    EigenerPfad(const QString& ordner, bool mitDemRest)
        : m_vorher(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(ordner) + (mitDemRest ? ':' + m_vorher : QByteArray()));
    }
    ~EigenerPfad() { qputenv("PATH", m_vorher); }
    EigenerPfad(const EigenerPfad&) = delete;
    EigenerPfad& operator=(const EigenerPfad&) = delete;

private:
    QByteArray m_vorher;
};

bool beendet(const QString& pidDatei)
{
    QFile f(pidDatei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const pid_t pid = f.readAll().trimmed().toInt();
    return pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH;
}

} // namespace

TEST(OpenExternally, WithoutXdgOpenTheFailureIsReportedAtOnce)
{
    QTemporaryDir leer;
    ASSERT_TRUE(leer.isValid());
    const EigenerPfad pfad(leer.path(), false);
    QStringList gruende;
    ui::WidgetPresenter().openExternally(QUrl(QStringLiteral("https://example.de/service")),
                                         [&gruende](const QString& grund) { gruende << grund; });
    EXPECT_EQ(gruende, QStringList{QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das Dateien, "
                                                  "Ordner und Internetadressen öffnet (xdg-open fehlt).")});
}

// A stand-in for xdg-open ends as it is told; its errors become the reason, its success reports nothing.
TEST(OpenExternally, XdgOpenThatFailsGivesTheReasonFromItsExitCode)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QDir d(ordner.path());
    QFile skript(d.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.write(QStringLiteral("#!/bin/sh\necho $$ > '%1/pid.tmp' && mv '%1/pid.tmp' '%1/pid'\n"
                                "printf '%s' \"$1\" > '%1/argument'\nexit $(cat '%1/code')\n")
                     .arg(ordner.path())
                     .toUtf8());
    skript.close();
    skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile pdf(d.filePath(QStringLiteral("Mängelstatistik.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    const EigenerPfad pfad(ordner.path(), true);

    const struct
    {
        QUrl ziel;
        int code;
        QString argument;
        QString grund; // empty: opened
    } faelle[] = {
        {QUrl::fromLocalFile(pdf.fileName()), 3, pdf.fileName(),
         QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das Dateien dieser Art anzeigt.")},
        {QUrl::fromLocalFile(pdf.fileName()), 0, pdf.fileName(), QString()},
        {QUrl::fromLocalFile(ordner.path()), 3, ordner.path(),
         QStringLiteral("Auf diesem Rechner ist kein Dateimanager eingerichtet.")},
        {QUrl(QStringLiteral("https://example.de/service?aunr=01 2")), 3,
         QStringLiteral("https://example.de/service?aunr=01%202"),
         QStringLiteral("Auf diesem Rechner ist kein Internetbrowser eingerichtet.")},
        {QUrl(QStringLiteral("mailto:service@example.de")), 3, QStringLiteral("mailto:service@example.de"),
         QStringLiteral("Auf diesem Rechner ist kein E-Mail-Programm eingerichtet.")},
        {QUrl::fromLocalFile(pdf.fileName()), 4, pdf.fileName(),
         QStringLiteral("Das Programm zum Öffnen meldete einen Fehler.")},
    };
    QStringList gruende;
    QStringList erwartet;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ziel.toString().toStdString() + " " + std::to_string(f.code));
        for (const char* alt : {"pid", "argument"})
            QFile::remove(d.filePath(QLatin1String(alt)));
        QFile code(d.filePath(QStringLiteral("code")));
        ASSERT_TRUE(code.open(QIODevice::WriteOnly | QIODevice::Truncate));
        code.write(QByteArray::number(f.code));
        code.close();

        const qsizetype vorher = gruende.size();
        ui::WidgetPresenter().openExternally(f.ziel, [&gruende](const QString& grund) { gruende << grund; });
        if (f.grund.isEmpty()) {
            // Opened: the stand-in got its argument and has ended; a failure would come before the next case's.
            ASSERT_TRUE(QTest::qWaitFor([&] { return beendet(d.filePath(QStringLiteral("pid"))); }, 30000));
        } else {
            erwartet << f.grund;
            ASSERT_TRUE(QTest::qWaitFor([&] { return gruende.size() > vorher; }, 30000));
        }
        QFile argument(d.filePath(QStringLiteral("argument")));
        ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(argument.readAll()), f.argument);
    }
    EXPECT_EQ(gruende, erwartet);
}

// The warning names what could not be opened and why; opening that works shows nothing.
TEST(OpenExternally, TheWarningSaysWhatCouldNotBeOpenedAndWhy)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("Protokoll.txt"));
    QFile(datei).open(QIODevice::WriteOnly);

    ui::TestPresenter presenter;
    ui::openExternally(QUrl::fromLocalFile(datei));
    ui::openWrittenFile(datei);
    EXPECT_TRUE(presenter.messages().isEmpty());
    EXPECT_EQ(presenter.openedFiles(), (QStringList{datei, datei}));

    const QString grund = QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet.");
    presenter.refuseOpening(grund);
    const struct
    {
        std::function<void()> oeffnen;
        QString text;
        QString titel;
    } faelle[] = {
        {[&] { ui::openExternally(QUrl::fromLocalFile(datei)); },
         QStringLiteral("Die Datei\r\n") + datei + QStringLiteral("\r\nkann nicht geöffnet werden."), QStringLiteral("Tarvex")},
        {[&] { ui::openExternally(QUrl::fromLocalFile(ordner.path())); },
         QStringLiteral("Der Ordner\r\n") + ordner.path() + QStringLiteral("\r\nkann nicht geöffnet werden."),
         QStringLiteral("Tarvex")},
        {[&] { ui::openExternally(QUrl(QStringLiteral("https://example.de/a?b=1")), {}, QStringLiteral("Tarvex - Importmodul")); },
         QStringLiteral("Die Adresse\r\nhttps://example.de/a?b=1\r\nkann nicht geöffnet werden."),
         QStringLiteral("Tarvex - Importmodul")},
        {[&] { ui::openExternally(QUrl::fromLocalFile(datei), QStringLiteral("Eigener Text.")); },
         QStringLiteral("Eigener Text."), QStringLiteral("Tarvex")},
        {[&] { ui::openWrittenFile(datei); },
         QStringLiteral("Die Datei wurde unter\r\n") + datei + QStringLiteral("\r\ngespeichert, kann aber nicht geöffnet werden."),
         QStringLiteral("Tarvex")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        presenter.answer(ui::Button::Ok);
        f.oeffnen();
        ASSERT_FALSE(presenter.messages().isEmpty());
        const ui::Message& m = presenter.messages().back();
        EXPECT_EQ(m.text, f.text + QStringLiteral("\r\n\r\n") + grund);
        EXPECT_EQ(m.caption, f.titel);
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        EXPECT_EQ(m.buttons, QList<ui::Button>{ui::Button::Ok});
    }
}

#pragma once

#include "RegisterDaten.h"
#include "support/QtDruck.h"
#include "register/Masken.h"

#include "frame/HauptfensterTestUmgebung.h"

#include <QAbstractButton>
#include <QDir>
#include <QUrl>

// The main window with what the frame and the register bring, the report templates of the installation and
// the register's data of RegisterDaten.h; today is 10.03.2026.
class RegisterTest : public HauptfensterTest
{
protected:
    void vorbereiten() override
    {
        const QDir vorlagen(QStringLiteral(TARVEX_INSTALL_DIR "/Reports"));
        for (const QString& datei : vorlagen.entryList({QStringLiteral("*.rtm")}, QDir::Files))
            programm.writeFile(QStringLiteral("Reports/") + datei, lesen(vorlagen.filePath(datei)));
    }

    void SetUp() override
    {
        HauptfensterTest::SetUp();
        registers::MaskenRegistrieren(*fenster, *dm);
        RegisterdatenEinfuegen(dm->AUDaten);
    }

    static QByteArray lesen(const QString& pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    // A file the user picks, in the program folder's "Quelle".
    QString quelldatei(const QString& name, const QByteArray& inhalt = "Inhalt")
    {
        programm.writeFile(QStringLiteral("Quelle/") + name, inhalt);
        return programm.filePath(QStringLiteral("Quelle/") + name);
    }

    QStringList dokumentdateien() const
    {
        return QDir(programm.filePath(QStringLiteral("Dokumente"))).entryList(QDir::Files, QDir::Name);
    }

    QVariant wert(const QString& sql)
    {
        db::Query q(dm->AUDaten, sql);
        q.Open();
        return q.Eof() ? QVariant() : q.Fields(0).Value();
    }

    template <typename T>
    T* element(const char* name) const
    {
        T* gefunden = fenster->findChild<T*>(QLatin1String(name));
        EXPECT_NE(gefunden, nullptr) << name;
        return gefunden;
    }

    // The background colour of an editor.
    static QString farbeVon(const QWidget* editor) { return editor->palette().color(QPalette::Base).name(); }
};

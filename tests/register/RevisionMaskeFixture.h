#pragma once

#include "register/Frm_Abweichungen.h"
#include "register/Frm_InterneAURevision.h"
#include "register/Masken.h"

#include "frame/HauptfensterTestUmgebung.h"
#include "register/core/RevisionFixture.h"
#include "support/Datenbankhilfen.h"

#include <QDir>
#include <QProcess>

// The main window with the register's screens on a fresh data folder whose "Reports" holds the
// installation's audit templates; "today" is 10.03.2026.
class RevisionMaskeTest : public HauptfensterTest
{
protected:
    static inline const QDate Heute{2026, 3, 10};

    void vorbereiten() override
    {
        QDir(programm.path()).mkpath(QStringLiteral("Reports"));
        for (const char* vorlage : {"Revision.rtm", "Abweichung.rtm"})
            QFile::copy(QStringLiteral(TARVEX_INSTALL_DIR "/Reports/") + QLatin1String(vorlage),
                        programm.filePath(QStringLiteral("Reports/") + QLatin1String(vorlage)));
    }

    void SetUp() override
    {
        HauptfensterTest::SetUp();
        registers::MaskenRegistrieren(*fenster, *dm);
    }

    TFo_InterneAURevision* revision() const
    {
        return qobject_cast<TFo_InterneAURevision*>(fenster->AktuelleMaske.data());
    }
    TFo_Abweichungen* abweichungen() const { return qobject_cast<TFo_Abweichungen*>(fenster->AktuelleMaske.data()); }

    // The texts of the boxes shown since the last call.
    QStringList gezeigt() { return NeueMeldungen(presenter, m_gelesen); }

    QList<QVariantList> zeilen(const QString& sql) { return Abfragezeilen(dm->AUDaten, sql); }
    int anzahl(const QString& tabelle) { return zeilen(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle)[0][0].toInt(); }

    // The text of a PDF file line by line as laid out, pages joined, white space collapsed.
    static QString pdfText(const QString& pdf)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        pdftotext.waitForFinished(30000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    }

private:
    qsizetype m_gelesen = 0;
};

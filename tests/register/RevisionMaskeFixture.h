#pragma once

#include "register/Frm_Abweichungen.h"
#include "register/Frm_InterneAURevision.h"
#include "register/Masken.h"

#include "frame/HauptfensterTestUmgebung.h"
#include "register/core/RevisionFixture.h"
#include "support/Berichtsvorlagen.h"
#include "support/Datenbankhilfen.h"


// The main window with the register's screens on a fresh data folder whose "Reports" holds the
// installation's audit templates; "today" is 10.03.2026.
class RevisionMaskeTest : public HauptfensterTest
{
protected:
    static inline const QDate Heute{2026, 3, 10};

    void vorbereiten() override
    {
        BerichtsvorlagenKopieren(programm.path(), {"Revision.rtm", "Abweichung.rtm"});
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

    static QString pdfText(const QString& pdf) { return PdfText(pdf); }

private:
    qsizetype m_gelesen = 0;
};

#pragma once

#include "records/Dlg_ListeKennzeichen.h"
#include "records/Frm_Pruefnachweisblatt.h"
#include "records/Masken.h"

#include "frame/HauptfensterTestUmgebung.h"
#include "support/Datenbankhilfen.h"
#include "platform/db/Query.h"

#include <QAbstractItemView>

// The main window with the records' screens, one responsible person trained for every vehicle type, and the
// record sheet one click away.
class PruefnachweisTest : public HauptfensterTest
{
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        records::MaskenRegistrieren(*fenster, *dm);
        dm->Programm.GeschultesPersonalVorhanden = true;
        // Responsible person and AU officer: the start page's pass finds trained staff as well.
        ausfuehren(QStringLiteral("INSERT INTO Personal (Name, Vorname, FunktionAUVP, FunktionAUB, SchulungNaechsteDatum, "
                                  "SchulungDieselBis75NaechsteD, SchulungDieselUeber28NaechsteD, SchulungKradNaechsteD) "
                                  "VALUES ('Berg', 'Anna', 1, 1, '2027-01-01', '2027-01-01', '2027-01-01', '2027-01-01')"));
    }

    static QDate heute() { return QDate(2026, 3, 10); }

    TFo_Pruefnachweisblatt* oeffnen()
    {
        klicken("AU_Daten");
        return maske();
    }

    TFo_Pruefnachweisblatt* maske() const
    {
        return qobject_cast<TFo_Pruefnachweisblatt*>(fenster->AktuelleMaske.data());
    }

    int ausfuehren(const QString& sql, const QVariantMap& parameter = {})
    {
        db::Query q(dm->AUDaten, sql);
        for (auto it = parameter.begin(); it != parameter.end(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        return q.ExecSQL();
    }

    QList<QVariantList> zeilen(const QString& sql) { return Abfragezeilen(dm->AUDaten, sql); }

    // An earlier inspection record written as another program would.
    int pruefungAnlegen(const QVariantMap& werte)
    {
        const QStringList spalten = werte.keys();
        QStringList namen;
        for (const QString& s : spalten)
            namen << QLatin1Char('"') + s + QLatin1Char('"');
        QVariantMap parameter;
        QStringList marken;
        for (int i = 0; i < spalten.size(); ++i) {
            marken << QStringLiteral(":p%1").arg(i);
            parameter.insert(QStringLiteral("p%1").arg(i), werte.value(spalten[i]));
        }
        ausfuehren(QStringLiteral("INSERT INTO AUPruefung (%1) VALUES (%2)")
                       .arg(namen.join(QStringLiteral(", ")), marken.join(QStringLiteral(", "))),
                   parameter);
        return zeilen(QStringLiteral("SELECT MAX(ID) FROM AUPruefung"))[0][0].toInt();
    }

    // Opens the box's list and clicks the entry.
    void auswaehlen(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->showPopup();
        QAbstractItemView* liste = box->view();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(index, 0)).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(box->currentText(), text);
        // The offscreen platform leaves the closed list the active window; on a desktop the main window is.
        QApplication::setActiveWindow(fenster.get());
    }

    // The application's next idle moment: what the sheet recorded for it has run.
    static void leerlauf()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

};

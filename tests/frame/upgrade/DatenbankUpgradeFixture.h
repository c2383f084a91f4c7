#pragma once

#include "support/QtDruck.h"

#include "frame/upgrade/DatenbankStrukturBefunde.h"
#include "frame/upgrade/DatenbankUpgradeUmgebung.h"
#include "platform/core/Clock.h"

#include "platform/db/Catalogue.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/TestPresenter.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <optional>
#include <ostream>


// A program folder with a data folder made from the installation, brought into an older shape by a fixture
// script, and the connection and services the data module lends the structure check.
class DatenbankUpgradeTest : public ::testing::Test
{
protected:
    void SetUp() override { neu(); }
    void TearDown() override { Clock::zuruecksetzen(); }

    // Starts again with a new program folder (for the next case of a table).
    void neu()
    {
        AUDaten.Close();
        Clock::setzeFest(QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
        m_dir.reset();
        m_dir.emplace();
        tabelleInBenutzung = false;
        pfadErreichbar = true;
        geprueftePfade.clear();
        db::createDataFolder(dir().datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        QDir().mkpath(sicherungsordner());
    }

    const TempProgramDir& dir() const { return *m_dir; }

    // Runs a fixture file of tests/fixtures/upgrade (when given) and then further SQL on the data folder,
    // and opens the connection.
    void datenordner(const QString& datei, const QString& sql = {})
    {
        AUDaten.Open(dir().datenPath());
        if (!datei.isEmpty()) {
            QFile f(QStringLiteral(TARVEX_FIXTURES_DIR "/upgrade/") + datei);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
            AUDaten.ExecuteDirect(QString::fromUtf8(f.readAll()));
        }
        if (!sql.isEmpty())
            AUDaten.ExecuteDirect(sql);
        // A fresh connection reads the changed structure.
        AUDaten.Open(dir().datenPath());
    }

    DatenbankUpgradeUmgebung umgebung()
    {
        return {AUDaten, dir().path(), [](db::Table& t) { t.Open(); },
                [this] {
                    for (db::DataSet* ds : AUDaten.DataSets())
                        ds->Close();
                    return tabelleInBenutzung;
                },
                [this](const QString& pfad) {
                    geprueftePfade << pfad;
                    return pfadErreichbar;
                },
                [this](const QString& typ, const QString& textKurz) {
                    db::Query q(AUDaten, QStringLiteral("SELECT WertTextMemo FROM Codes WHERE Typ = :Typ AND TextKurz = :Kurz"));
                    q.ParamByName(QStringLiteral("Typ")).SetValue(typ);
                    q.ParamByName(QStringLiteral("Kurz")).SetValue(textKurz);
                    q.Open();
                    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
                }};
    }

    QString sicherungsordner() const { return dir().filePath(QStringLiteral("Sicherung")); }

    QStringList archive() const
    {
        return QDir(sicherungsordner()).entryList({QStringLiteral("*.Zip")}, QDir::Files, QDir::Name);
    }

    // The names of the findings that are set.
    static QStringList gesetzt(const Tabellenbefunde& a, const Geraetebefunde& b, const Datenbefunde& c)
    {
        const std::pair<const char*, bool> alle[] = {
            {"A1", a.A1}, {"A2", a.A2}, {"A3", a.A3}, {"A4", a.A4}, {"A5", a.A5}, {"A6", a.A6}, {"A7", a.A7},
            {"B1", b.B1}, {"B2", b.B2}, {"C1", c.C1}, {"C2", c.C2}, {"C3", c.C3}, {"C4", c.C4}, {"C5", c.C5},
            {"C6", c.C6}, {"C7", c.C7}, {"C8", c.C8}, {"C9", c.C9}, {"C10", c.C10}};
        QStringList namen;
        for (const auto& [name, an] : alle)
            if (an)
                namen << QLatin1String(name);
        return namen;
    }

    // The findings of a check of the data folder as it is now, and the statements it would add.
    QStringList befunde(Zusatzanweisungen* anweisungen = nullptr)
    {
        const auto oeffnen = [](db::Table& t) { t.Open(); };
        const Tabellenbefunde a = Strukturpruefung::TabellenPruefen(AUDaten, oeffnen);
        QString fehler;
        const QStringList namen = gesetzt(a, Strukturpruefung::GeraetePruefen(AUDaten, oeffnen),
                                          Strukturpruefung::DatenPruefen(AUDaten, a.A3, fehler));
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        if (anweisungen)
            *anweisungen = Strukturpruefung::ZusatzanweisungenSammeln(AUDaten);
        return namen;
    }

    // How the tables of the data folder differ from the catalogue (columns with type, width and default,
    // the primary key, indexes with their fields and order); empty when they agree.
    QStringList abweichungenVomKatalog()
    {
        QStringList abweichungen;
        for (const db::TableDef& t : db::Catalogue::Tabellen()) {
            if (t.inCodes)
                continue;
            QMap<QString, QString> ist;
            QMap<QString, QString> soll;
            for (const db::ColumnDef& c : AUDaten.Columns(t.name))
                ist.insert(QStringLiteral("Feld ") + c.name.toLower(), spalte(c));
            for (const db::ColumnDef& c : t.columns)
                soll.insert(QStringLiteral("Feld ") + c.name.toLower(), spalte(c));
            for (const db::IndexDef& i : AUDaten.Indexes(t.name))
                ist.insert(QStringLiteral("Index ") + i.name.toLower(), index(i));
            for (const db::IndexDef& i : t.indexes)
                soll.insert(QStringLiteral("Index ") + (i.primary ? QString() : i.name.toLower()), index(i));
            for (auto it = soll.constBegin(); it != soll.constEnd(); ++it)
                if (ist.value(it.key()) != it.value())
                    abweichungen << t.name + QLatin1Char(' ') + it.key() + QStringLiteral(": ") + ist.value(it.key())
                                        + QStringLiteral(" statt ") + it.value();
            for (auto it = ist.constBegin(); it != ist.constEnd(); ++it)
                if (!soll.contains(it.key()))
                    abweichungen << t.name + QLatin1Char(' ') + it.key() + QStringLiteral(" zu viel");
        }
        return abweichungen;
    }

    // The first column of the query's rows, joined with "|"; NULL reads as "-".
    QString werte(const QString& sql)
    {
        db::Query q(AUDaten, sql);
        q.Open();
        QStringList liste;
        for (q.First(); !q.Eof(); q.Next())
            liste << (q.Fields(0).IsNull() ? QStringLiteral("-") : q.Fields(0).AsString());
        return liste.join(QLatin1Char('|'));
    }

    // Structure and rows of every table of the data folder, to compare before and after.
    QString abbild()
    {
        QStringList teile;
        db::Query tabellen(AUDaten, QStringLiteral("SELECT name, sql FROM main.sqlite_master ORDER BY name"));
        tabellen.Open();
        QStringList namen;
        for (tabellen.First(); !tabellen.Eof(); tabellen.Next()) {
            teile << tabellen.Fields(1).AsString();
            if (tabellen.Fields(1).AsString().startsWith(QLatin1String("CREATE TABLE")))
                namen << tabellen.Fields(0).AsString();
        }
        for (const QString& name : namen) {
            db::Query zeilen(AUDaten, QStringLiteral("SELECT * FROM main.%1 ORDER BY rowid").arg(db::quoteIdentifier(name)));
            zeilen.Open();
            for (zeilen.First(); !zeilen.Eof(); zeilen.Next()) {
                QStringList felder;
                for (int i = 0; i < zeilen.FieldCount(); ++i)
                    felder << zeilen.Fields(i).AsString();
                teile << name + QLatin1Char(':') + felder.join(QLatin1Char(','));
            }
        }
        return teile.join(QLatin1Char('\n'));
    }

    // Answers the upgrade dialog: "Weiter", the folder dialog with the backup folder and the backup's
    // success message; then "Weiter" again when the changes succeeded, otherwise "Abbrechen". The status
    // line after the changes goes to status.
    void upgradeBeantworten(ui::TestPresenter& presenter, QString& status)
    {
        presenter.onDialog([&status](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("But_Weiter"))->click();
            status = d.findChild<QLabel*>(QStringLiteral("PanelAktionText"))->text();
            auto* weiter = d.findChild<QPushButton*>(QStringLiteral("But_Weiter"));
            (weiter->isEnabled() ? weiter : d.findChild<QPushButton*>(QStringLiteral("But_Abbruch")))->click();
        });
        ordnerWaehlen(presenter, sicherungsordner());
        presenter.answer(ui::Button::Ok);
    }

    static void ordnerWaehlen(ui::TestPresenter& presenter, const QString& ordner)
    {
        presenter.onDialog([ordner](QDialog& d) {
            auto& dialog = dynamic_cast<QFileDialog&>(d);
            dialog.setDirectory(ordner);
            static_cast<QDialog&>(dialog).accept();
        });
    }

    db::Database AUDaten;
    bool tabelleInBenutzung = false;
    bool pfadErreichbar = true;
    QStringList geprueftePfade;

private:
    std::optional<TempProgramDir> m_dir;

    static QString spalte(const db::ColumnDef& c)
    {
        return db::sqlTypeName(c.type, c.size) + (c.type == db::FieldType::AutoInc ? QStringLiteral(" AUTOINCREMENT") : QString())
            + (c.defaultValue.isValid() ? QStringLiteral(" DEFAULT ") + c.defaultValue.toString() : QString());
    }

    static QString index(const db::IndexDef& i)
    {
        return i.fields.join(QLatin1Char(';')).toLower() + (i.descending ? QStringLiteral(" absteigend") : QString())
            + (i.caseInsensitive ? QStringLiteral(" ohne Gross/Klein") : QString());
    }
};

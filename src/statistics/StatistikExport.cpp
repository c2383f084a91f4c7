#include "statistics/StatistikExport.h"

#include "statistics/AUKontrollnummer.h"
#include "statistics/Exportfehler.h"
#include "statistics/Maengelstatistik.h"
#include "statistics/Protokollarchiv.h"
#include "statistics/Pruefungsdatei.h"
#include "statistics/Statistikdateien.h"
#include "statistics/Statistikkategorien.h"
#include "statistics/TDialog_StatistikExport.h"

#include "frame/core/Einstellungen.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Meldungen.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QWidget>

namespace {

// The run was cancelled: by the user, or because a check failed and told the user why.
struct Abbruch
{
};

const QString Abbruchtext = QStringLiteral("Operation abgebrochen");

class Sanduhr
{
public:
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { ende(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
    void ende()
    {
        if (m_aktiv)
            QGuiApplication::restoreOverrideCursor();
        m_aktiv = false;
    }

private:
    bool m_aktiv = true;
};

class Gesperrt
{
public:
    explicit Gesperrt(QWidget* fenster)
        : m_fenster(fenster)
    {
        if (m_fenster)
            m_fenster->setEnabled(false);
    }
    ~Gesperrt()
    {
        if (m_fenster)
            m_fenster->setEnabled(true);
    }
    Gesperrt(const Gesperrt&) = delete;
    Gesperrt& operator=(const Gesperrt&) = delete;

private:
    QPointer<QWidget> m_fenster;
};

// [Datensicherung] TestFileOpen of tarvex.Ini; without the file the test is off.
bool exklusivTestAn(const QString& programmverzeichnis)
{
    const QString datei = QDir(programmverzeichnis).filePath(TarvexIniName.toString());
    if (!QFileInfo::exists(datei))
        return false;
    return ini::IniFile(datei).readString(u"Datensicherung", u"TestFileOpen", QStringLiteral("Y"))
           == QLatin1String("Y");
}

void dateiSchreiben(const QString& pfad, const std::function<void(QIODevice&)>& inhalt)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw Exportfehler(QStringLiteral("Die Datei %1 konnte nicht angelegt werden: %2")
                               .arg(QDir::toNativeSeparators(pfad), datei.errorString()));
    inhalt(datei);
    if (!datei.commit())
        throw Exportfehler(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                               .arg(QDir::toNativeSeparators(pfad), datei.errorString()));
}

void dateiSchreiben(const QString& pfad, const QByteArray& bytes)
{
    dateiSchreiben(pfad, [&bytes](QIODevice& datei) { datei.write(bytes); });
}

void exklusivPruefen(const StatistikExportDienste& dienste, bool testen)
{
    if (!dienste.TabellenExklusivPruefen(testen))
        return;
    MeldungAnzeigen(QStringLiteral("Tarvex kann nicht exklusiv auf die Daten zugreifen.\r\n\r\n"
                                   "Bitte beenden Sie ein evtl. vorhandenes Importmodul\r\n"
                                   "bzw. im Netzwerk laufende Tarvex Programme und\r\n"
                                   "starten Sie den Versand der Statistik erneut."),
                    MeldungsArt::Fehler, Schaltflaeche::Ok);
    throw Abbruch();
}

} // namespace

bool StatistikExportieren(db::Database& datenbank, const QString& Programmverzeichnis,
                          const StatistikExportAuftrag& auftrag, const StatistikExportDienste& dienste)
{
    std::unique_ptr<QMessageBox> warten;
    if (auftrag.Zielordner.isEmpty()) {
        warten = MeldungsfensterErzeugen(QStringLiteral("Die Daten werden exportiert.\r\n\r\nBitte warten..."),
                                         MeldungsArt::Information);
        warten->setEnabled(false);
    }
    Sanduhr sanduhr;
    auto festhalten = [&auftrag](const QString& name) {
        if (auftrag.Dateiliste)
            *auftrag.Dateiliste << name;
    };

    QString grund;
    try {
        const bool testen = exklusivTestAn(Programmverzeichnis);
        if (auftrag.ExklusivPruefenUndDatenZip)
            exklusivPruefen(dienste, testen);

        int jahr = auftrag.Jahr;
        if (jahr == 0) {
            const std::optional<int> gewaehlt = TDialog_StatistikExport::JahrErfragen(auftrag.Besitzer);
            if (!gewaehlt)
                return false;
            jahr = *gewaehlt;
        }

        QString ordner = auftrag.Zielordner;
        if (ordner.isEmpty()) {
            if (!VerzeichnisAuswaehlen(QStringLiteral("Exportpfad auswählen"), QStringLiteral("Desktop"), ordner))
                return false;
            ui::showAndPaint(*warten);
        }
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');

        const AUKontrollnummer nummer = AUKontrollnummer::AusFirma(datenbank);
        const QString aunr = nummer.OhneTrenner();
        // The number becomes part of the file names; a separator would lead out of the folder.
        if (aunr.contains(QLatin1Char('/')))
            throw Exportfehler(QStringLiteral("Die AU-Kontrollnummer darf das Zeichen \"/\" nicht enthalten."));

        QList<QList<int>> summen;
        if (!auftrag.Supportmodus || auftrag.Begleitausdruck) {
            Maengelstatistik statistik(datenbank);
            statistik.Statistikjahr = jahr;
            for (int kategorie = 0; kategorie < StatistikkategorieAnzahl; ++kategorie) {
                const QString name = KategorieDateiname(aunr, jahr, kategorie);
                const Kategorieergebnis ergebnis = statistik.KategorieBerechnen(kategorie);
                dateiSchreiben(ordner + name, KategorieDatei(nummer, ergebnis));
                summen << ergebnis.Summen();
                festhalten(name);
            }
        }

        if (auftrag.ExklusivPruefenUndDatenZip)
            exklusivPruefen(dienste, testen);

        const QString kennung = KennungDateiname(aunr, jahr);
        dateiSchreiben(ordner + kennung, KennungDatei(nummer));
        festhalten(kennung);

        if (!dienste.SicherungspfadMeldung(ordner))
            throw Abbruch();

        const QString zip = ordner + ArchivDateiname(aunr, jahr);
        if (auftrag.UeberschreibenFragen && QFileInfo::exists(zip)) {
            const ui::Button antwort =
                MeldungAnzeigen(QStringLiteral("Es existiert schon eine Datei mit dem Namen\r\n")
                                    + QDir::toNativeSeparators(zip)
                                    + QStringLiteral("\r\nSoll diese Datei überschrieben werden?"),
                                MeldungsArt::Frage, Schaltflaeche::JaNein);
            if (antwort != ui::Button::Ja)
                throw Abbruch();
            if (!QFile::remove(zip))
                throw Exportfehler(QStringLiteral("Die Datei %1 konnte nicht gelöscht werden.")
                                       .arg(QDir::toNativeSeparators(zip)));
        }

        const int pruefungsjahr = VierstelligesJahr(jahr).toInt();
        dateiSchreiben(ordner + QString::fromLatin1(PruefungsdateiName),
                       [&datenbank, pruefungsjahr](QIODevice& datei) {
                           PruefungsdateiSchreiben(datenbank, pruefungsjahr, datei);
                       });
        festhalten(QString::fromLatin1(PruefungsdateiName));

        bool protokollGezippt = false;
        if (auftrag.ExklusivPruefenUndDatenZip) {
            if (auftrag.Supportmodus) {
                if (!dienste.DatenbestandSichern(ordner))
                    throw Abbruch();
            } else {
                const Gesperrt gesperrt(auftrag.Besitzer);
                ImportprotokollZippen(datenbank, zip);
                protokollGezippt = true;
            }
        }

        const QString hinweis =
            protokollGezippt ? dienste.CodeMemoLesen(QStringLiteral("Export"), QStringLiteral("MIT_IMP")) : QString();
        warten.reset();
        if ((auftrag.Zielordner.isEmpty() && !hinweis.isEmpty()) || auftrag.Begleitausdruck) {
            if (!hinweis.isEmpty())
                MeldungAnzeigen(hinweis, MeldungsArt::Information, Schaltflaeche::Ok);
            dienste.BegleitausdruckDrucken(jahr, summen);
        }
        return true;
    } catch (const Abbruch&) {
        grund = Abbruchtext;
    } catch (const Exportfehler& e) {
        grund = e.meldung();
    } catch (const db::Error& e) {
        grund = e.message();
    } catch (const std::exception& e) {
        grund = QString::fromLocal8Bit(e.what());
    }
    warten.reset();
    sanduhr.ende();
    MeldungAnzeigen(QStringLiteral("Der Export wurde nicht ordnungsgemäss durchgeführt.\r\nGrund: \r\n") + grund,
                    MeldungsArt::Fehler, Schaltflaeche::Ok);
    return false;
}

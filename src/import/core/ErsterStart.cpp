/*
 * Runs the questions of a first start in a fixed order and ends in the import even when dialogs
 * are cancelled. Each step checks the settings, asks through the callbacks of the environment and
 * hands a confirmed answer to one shared writer. The answers on sources and folder are loaded back
 * before the next condition is checked. The writer tries the ini file first and falls back to
 * keeping answers in memory.
 */
#include "import/core/ErsterStart.h"

#include "import/core/Data.h"
#include "platform/core/Meldungen.h"
#include "platform/ini/IniError.h"

#include <QDir>

#include <utility>

namespace im {
namespace {

using Werte = QList<ini::IniFile::Value>;

QString jaNein(bool ja)
{
    return ja ? QStringLiteral("Y") : QStringLiteral("N");
}

// Writes each answer as it is given; what the file does not take is kept for this run.
class Antworten
{
public:
    explicit Antworten(const ErsterStartUmgebung& u) : m_u(u), m_gemeldet(u.dateiGemeldet) {}

    void schreiben(const Werte& werte)
    {
        try {
            ini::IniFile(m_u.ini).writeValues(werte);
        } catch (const ini::IniError&) {
            // The list grows over all failed writes and is handed over whole each time, so a later
            // failure does not drop earlier answers.
            m_behalten += werte;
            m_u.antwortenBehalten(m_behalten);
            if (!std::exchange(m_gemeldet, true))
                MeldungAnzeigen(AntwortenNichtGespeichertText(m_u.ini), MeldungsArt::Warnung, Schaltflaeche::Ok,
                                Meldungstitel.toString());
        }
    }

private:
    const ErsterStartUmgebung& m_u;
    Werte m_behalten;
    bool m_gemeldet;
};

ini::IniFile::Value wert(QStringView abschnitt, QStringView schluessel, const QString& inhalt)
{
    return {abschnitt.toString(), schluessel.toString(), inhalt};
}

} // namespace

void ErsterStartAblauf(const ErsterStartUmgebung& u)
{
    using namespace ImportIni;
    Antworten antworten(u);
    bool bestaetigt = false;
    ImportEinstellungen e = u.einstellungen();
    if (e.UseDirImport.isEmpty() || e.UseASA.isEmpty()) {
        const std::optional<Importquellen> quellen = u.ersterStart();
        // Each dialog shown overwrites the flag, so the last one decides: sources confirmed but
        // folder cancelled gives false, and a date confirmed after that gives true again.
        bestaetigt = quellen.has_value();
        if (quellen) {
            antworten.schreiben({wert(DirImport, UseDirImport, jaNein(quellen->verzeichnis)),
                                 wert(Asa, UseASA, jaNein(quellen->asa))});
            // Without the reload e would still hold the old empty values, and the folder and
            // receiver steps below could be skipped.
            u.optionenLaden();
            e = u.einstellungen();
        }
    }
    if (e.UseDirImport == u"Y" && e.Dir.isEmpty()) {
        const std::optional<QString> verzeichnis = u.fehlendesVerzeichnis();
        bestaetigt = verzeichnis.has_value();
        if (verzeichnis) {
            antworten.schreiben({wert(DirImport, Dir, *verzeichnis)});
            u.optionenLaden();
            e = u.einstellungen();
        }
    }
    const bool asa = e.UseASA == u"Y";
    if (asa) {
        u.empfaengerStoppen();
        if (e.LastDate.isEmpty()) {
            const std::optional<std::optional<QDate>> datum = u.asaDatum();
            bestaetigt = datum.has_value();
            if (datum) {
                // The outer optional is empty for a cancelled dialog, the inner one for a field
                // left empty, which is written as an empty LastDate.
                const QString text = *datum ? (*datum)->toString(QStringLiteral("dd.MM.yyyy")) : QString();
                antworten.schreiben({wert(Asa, LastDate, text)});
                if (*datum)
                    u.empfaengerAbDatum(**datum);
            }
        }
    }
    // Still false when no dialog was needed, so a start with complete settings skips the handover
    // question.
    if (bestaetigt) {
        if (const std::optional<bool> uebergabe = u.automatischeUebergabe()) {
            antworten.schreiben({wert(Import, CompleteToTarvex, *uebergabe ? QStringLiteral("1") : QStringLiteral("0"))});
            u.installationAbgeschlossen();
        }
    }
    // Runs after a cancelled date dialog too, since the receiver was stopped above.
    if (asa)
        u.empfaengerStarten();
    u.importieren();
}

QString AntwortenNichtGespeichertText(const QString& ini)
{
    return QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht geschrieben werden.\r\n\r\n"
                          "Ihre Angaben gelten für diesen Programmlauf, können aber nicht gespeichert werden: "
                          "Beim nächsten Start fragt das Importmodul erneut, bis die Datei beschreibbar ist.")
        .arg(QDir::toNativeSeparators(ini));
}

} // namespace im

#include "tools/restore/core/Ruecksicherung.h"

#include "tools/restore/core/Datentausch.h"
#include "tools/restore/core/Exklusivnutzung.h"
#include "common/IniDateien.h"
#include "platform/ini/IniFile.h"
#include "platform/zip/Reader.h"
#include "platform/zip/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {

// Staging folders are hidden in the target folder, so that renaming out of them never crosses a disk; one that a
// restore ended by force left behind goes with the next restore.
const QString StagingAnfang = QStringLiteral(".Ruecksicherung-");

qint64 freierPlatzAufDemDatentraeger(const QString& ordner)
{
    const QStorageInfo datentraeger(ordner);
    return datentraeger.isValid() ? datentraeger.bytesAvailable() : -1;
}

bool beschreibbar(const QString& ordner)
{
    QTemporaryFile probe(QDir(ordner).filePath(StagingAnfang + QStringLiteral("XXXXXX")));
    return probe.open();
}

} // namespace

bool HinweiseBestaetigt(const QString& Eingabe)
{
    return Eingabe == QLatin1String("OK");
}

QString Sicherungsordner(const QString& Programmordner)
{
    const QString ordner =
        ini::IniFile(QDir(Programmordner).filePath(TarvexIniName.toString())).readString(u"Datensicherung", u"Pfad");
    return !ordner.isEmpty() && QFileInfo(ordner).isDir() ? ordner : QDir::homePath();
}

Ruecksicherung::Ruecksicherung(QString Programmordner)
    : m_programmordner(std::move(Programmordner))
    , m_freierPlatz(freierPlatzAufDemDatentraeger)
{
}

Ruecksicherung::~Ruecksicherung() = default;

QString Ruecksicherung::Datenordner() const
{
    return QDir(m_programmordner).filePath(QStringLiteral("Daten"));
}

QString Ruecksicherung::Dokumenteordner() const
{
    return QDir(m_programmordner).filePath(QStringLiteral("Dokumente"));
}

bool Ruecksicherung::fehler(const QString& text)
{
    m_fehlertext = text;
    return false;
}

bool Ruecksicherung::ArchivOeffnen(const QString& Archivdatei)
{
    m_fehlertext.clear();
    m_archiv = Archivdatei;
    m_art = ArchivartErmitteln(Archivdatei);
    m_reader = std::make_unique<archive::Reader>(Archivdatei);
    return m_reader->open() || fehler(m_reader->errorText());
}

Ruecksicherung::Ergebnis Ruecksicherung::Ausfuehren()
{
    m_fehlertext.clear();
    if (!QFileInfo(Datenordner()).isDir())
        return Ergebnis::DatenordnerFehlt;
    Exklusivnutzung nutzung;
    switch (nutzung.Belegen(Datenordner())) {
    case Exklusivnutzung::Belegung::Gehalten:
        break;
    case Exklusivnutzung::Belegung::InBenutzung:
        return Ergebnis::DateienGeoeffnet;
    case Exklusivnutzung::Belegung::RuecksicherungLaeuft:
        return Ergebnis::RuecksicherungLaeuft;
    }
    return zuruecksichern() ? Ergebnis::Erfolgreich : Ergebnis::Fehlgeschlagen;
}

bool Ruecksicherung::zuruecksichern()
{
    const QString ziel = m_art == Archivart::Daten ? Datenordner() : Dokumenteordner();
    Archivplan plan;
    const QString grund = ArchivPruefen(m_archiv, m_reader->entries(), m_art, ziel, plan);
    if (!grund.isEmpty())
        return fehler(grund);
    if (!QDir().mkpath(ziel))
        return fehler(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ziel)));
    if (!platzPruefen(ziel, plan.Groesse))
        return false;
    const archive::WorkFolder staging(ziel, StagingAnfang);
    if (!staging.isValid())
        return fehler(QStringLiteral("Im Ordner %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(ziel)));
    return auspacken(plan, staging.path()) && einsetzen(plan, staging.path());
}

bool Ruecksicherung::platzPruefen(const QString& ordner, qint64 groesse)
{
    const qint64 frei = m_freierPlatz(ordner);
    if (frei >= 0 && frei < groesse) {
        constexpr qint64 MB = 1024 * 1024;
        return fehler(QStringLiteral("Auf dem Datenträger des Ordners %1 ist nicht genügend Speicherplatz frei: "
                                     "Die Rücksicherung braucht %2 MB, frei sind %3 MB.")
                          .arg(QDir::toNativeSeparators(ordner))
                          .arg((groesse + MB - 1) / MB)
                          .arg(frei / MB));
    }
    return true;
}

bool Ruecksicherung::auspacken(const Archivplan& plan, const QString& staging)
{
    qint64 fertig = 0;
    const auto melden = [this, &plan](qint64 bytes) {
        if (m_fortschritt)
            m_fortschritt(plan.Groesse > 0 ? int(bytes * 100 / plan.Groesse) : 100);
    };
    for (const archive::Entry& e : plan.Eintraege) {
        m_reader->setProgressCallback([&](int prozent) { melden(fertig + e.size * prozent / 100); });
        const QString name = m_art == Archivart::Daten ? Zielname(e.name) : e.name;
        if (!m_reader->extract(e.name, QDir(staging).filePath(name)))
            return fehler(m_reader->errorText());
        fertig += e.size;
    }
    m_reader->setProgressCallback({});
    melden(plan.Groesse);
    return true;
}

bool Ruecksicherung::einsetzen(const Archivplan& plan, const QString& staging)
{
    const QDir gestaged(staging);
    QString grund;
    if (m_art == Archivart::Dokumente) {
        QStringList dateien;
        for (const archive::Entry& e : plan.Eintraege)
            dateien << gestaged.filePath(e.name);
        grund = DateienEinsetzen(dateien, Dokumenteordner());
        return grund.isEmpty() || fehler(grund);
    }

    const QString datenbank = gestaged.filePath(QStringLiteral("tarvex.db"));
    QStringList inDaten;
    QStringList inProgramm;
    for (const archive::Entry& e : plan.Eintraege) {
        const QString name = Zielname(e.name);
        if (name != QLatin1String("tarvex.db"))
            (IniDatei(name) ? inProgramm : inDaten) << gestaged.filePath(name);
    }
    if (!inProgramm.isEmpty() && !beschreibbar(m_programmordner))
        return fehler(QStringLiteral("Im Programmordner %1 kann nicht geschrieben werden.")
                          .arg(QDir::toNativeSeparators(m_programmordner)));
    grund = DatenbankPruefen(datenbank);
    // The database first: until it is in place nothing has changed, and the files that belong to it follow
    // at once.
    if (grund.isEmpty())
        grund = DatenbankEinsetzen(datenbank, Datenordner());
    if (grund.isEmpty())
        grund = DateienEinsetzen(inDaten, Datenordner());
    if (grund.isEmpty())
        grund = DateienEinsetzen(inProgramm, m_programmordner);
    return grund.isEmpty() || fehler(grund);
}

/*
 * Runs the receiving side of a workshop service connection. A start click builds the parameters,
 * opens the service through an injected function and registers a callback; from then on
 * notifications arrive in Benachrichtigung, and a waiting message leads to NachrichtAbholen, which
 * hands the file on or deletes it. The window, log and import are reached only through the
 * functions in m_umgebung, and each is tested before its call. m_start and m_stop tell which
 * button is enabled.
 */
#include "import/core/AsaEmpfaenger.h"

#include "platform/db/Query.h"

#include <QFile>
#include <QFileInfo>

namespace im {
namespace {

const QString Trennlinie(200, QLatin1Char('-'));

} // namespace

QString AwnZugangsschluessel(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT WertTextLang FROM CODESIM WHERE Typ = 'ASA' AND TextKurz = 'Zugangsschluessel'"));
    // A missing row gives a null string instead of an error, so the service is then opened without
    // a key.
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

AsaEmpfaenger::AsaEmpfaenger(AsaUmgebung umgebung)
    : m_umgebung(std::move(umgebung))
{
}

AsaEmpfaenger::~AsaEmpfaenger()
{
    // The stop path still calls the log and connection functions of m_umgebung, so whatever they
    // capture must outlive this object.
    if (m_stop)
        btnStopImportClick();
}

void AsaEmpfaenger::log(const QString& zeile)
{
    if (m_umgebung.protokollieren)
        m_umgebung.protokollieren(zeile);
}

void AsaEmpfaenger::btnStartImportClick()
{
    DienstStarten();
}

void AsaEmpfaenger::btnStopImportClick()
{
    DienstBeenden();
    m_start = true;
    m_stop = false;
    if (m_umgebung.verbindungAnzeigen)
        m_umgebung.verbindungAnzeigen(false);
}

void AsaEmpfaenger::DienstStarten()
{
    AwnDienstParameter p;
    p.hersteller = QStringLiteral("_Jyx_*****");
    p.anwendung = QStringLiteral("TARVEX1");
    p.zugangsschluessel = m_umgebung.zugangsschluessel;
    p.beschreibung = QStringLiteral("result import for Tarvex");
    p.modus = alleSeit ? QLatin1Char('2') : QLatin1Char('1');
    if (alleSeit)
        p.seit = seit.startOfDay();
    // An unset opener counts like a failed one. m_start and m_stop then keep their values, so the
    // start button stays usable for another try.
    m_dienst = m_umgebung.dienstOeffnen ? m_umgebung.dienstOeffnen(p) : nullptr;
    if (!m_dienst) {
        log(QStringLiteral("Service konnte nicht erzeugt werden"));
        return;
    }
    m_dienst->BenachrichtigungSetzen([this](int art) { Benachrichtigung(art); });
    log(QStringLiteral("Service erzeugt"));
    m_start = false;
    m_stop = true;
}

void AsaEmpfaenger::DienstBeenden()
{
    if (!m_dienst)
        return;
    m_dienst->Schliessen();
    // The callback captures this, so it is taken out before the service is released.
    m_dienst->BenachrichtigungSetzen({});
    m_dienst.reset();
    log(QStringLiteral("service closed"));
    log(QString());
}

void AsaEmpfaenger::Benachrichtigung(int art)
{
    switch (art) {
    case AwnMeldung::Verbunden:
        log(QStringLiteral("Service verbunden"));
        if (m_umgebung.verbindungAnzeigen)
            m_umgebung.verbindungAnzeigen(true);
        // A service that reports Getrennt stays open and can report Verbunden again without a new
        // start click, so the buttons are set here as well as in DienstStarten.
        m_stop = true;
        m_start = false;
        break;
    case AwnMeldung::Getrennt:
        log(QStringLiteral("Service getrennt"));
        if (m_umgebung.verbindungAnzeigen)
            m_umgebung.verbindungAnzeigen(false);
        m_stop = false;
        m_start = true;
        break;
    case AwnMeldung::NachrichtWartet:
        NachrichtAbholen();
        break;
    default:
        break;
    }
}

bool AsaEmpfaenger::inAblage(const QString& pfad) const
{
    // Both sides are compared with links resolved, and only the direct parent counts: for a folder
    // /d/inbox, /d/inbox/a.xml passes while /d/inbox/sub/a.xml does not. The folder path is empty
    // when the folder does not exist, which is refused first.
    const QString ablage = QFileInfo(m_dienst->Ablageordner()).canonicalFilePath();
    const QFileInfo datei(pfad);
    if (ablage.isEmpty() || datei.isSymLink() || !datei.isFile())
        return false;
    return datei.canonicalPath() == ablage;
}

void AsaEmpfaenger::NachrichtAbholen()
{
    if (!m_dienst)
        return;
    const std::optional<AwnNachricht> m = m_dienst->NachrichtHolen();
    if (!m || m->art != QLatin1Char('F'))
        return;
    // Only a file the service received into its own folder is handed over or deleted.
    const bool eigeneDatei = inAblage(m->datei);
    bool uebergeben = false;
    if (m->status == QLatin1Char('3')) {
        log(QStringLiteral("Ergebnisdaten empfangen für ") + m->bezeichnung + QStringLiteral(", Auftrag ") + m->auftrag
            + QStringLiteral(", vom ") + m->datum);
        log(m->datei);
        if (m->datentyp.contains(QLatin1String("AWNTXEM")) || m->datentyp.contains(QLatin1String("AWNTXEB"))) {
            log(Trennlinie);
            log(QStringLiteral("Emissionstest (") + m->datentyp + QLatin1Char(')'));
            // After the handover the file belongs to the import, which runs later, so it must not
            // be deleted below. In the other cases, including a status other than '3' or an unset
            // function, a file in the service's folder is removed.
            if (eigeneDatei && m_umgebung.uebergeben) {
                m_umgebung.uebergeben(m->datei);
                uebergeben = true;
            }
            log(Trennlinie);
        } else {
            log(QStringLiteral("Andere Ergebnisse, wurden ignoriert (") + m->datentyp + QLatin1Char(')'));
        }
    }
    if (!uebergeben && eigeneDatei)
        QFile::remove(m->datei);
}

} // namespace im

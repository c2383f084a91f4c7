/*
 * Carries the options screen's values between tarvex.Ini and its controls, and holds the checks
 * that go with them. OptionswerteLesen combines the shared settings with keys it reads itself;
 * OptionswerteSchreiben puts both back in one write and expects ProxyPasswortPruefen to have
 * accepted the password beforehand. The checks on backup folder, seals and vehicle types only give
 * a verdict, some with a message, and change no setting. Verbindungstest runs VerbindungTesten on
 * a worker thread and hands the result back through the event queue of its own thread.
 */
#include "frame/core/Optionen.h"

#include "common/Codes.h"
#include "frame/core/Datensicherung.h"
#include "frame/core/Passwort.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/net/Http.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString jn(bool wert)
{
    return wert ? QStringLiteral("J") : QStringLiteral("N");
}

// The nearest folder of the path that exists: a backup folder is made only by the backup.
QString vorhandenerOrdner(const QString& pfad)
{
    // With /mnt/usb present but /mnt/usb/backup/neu not, the loop climbs two steps and gives
    // /mnt/usb. The tests for "/" and for an empty path end the loop where there is no parent left
    // to climb to.
    QString ordner = QDir::cleanPath(pfad);
    while (!QFileInfo(ordner).isDir() && ordner != QLatin1String("/") && !ordner.isEmpty())
        ordner = QFileInfo(ordner).path();
    return ordner;
}

// The file is readable by its owner only, also while it is written: a missing file is made so first.
void nurFuerDenBesitzer(const QString& datei)
{
    const QByteArray pfad = QFile::encodeName(datei);
    // Without O_TRUNC the content of an existing file is kept. The mode 0600 counts only when open
    // creates the file, so the chmod below is needed to narrow one that already exists.
    const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    ::chmod(pfad.constData(), 0600);
}

} // namespace

int UpdatePruefAuswahlIndex(int Tage)
{
    for (std::size_t i = 0; i < UpdatePruefAuswahlTage.size(); ++i) {
        if (UpdatePruefAuswahlTage[i] == Tage)
            return int(i);
    }
    // Index 0 doubles as the fallback: 14 days has no item and shows as "niemals".
    return 0;
}

Optionswerte OptionswerteLesen(const GemeinsameEinstellungen& Einstellungen, const ini::IniFile& tarvexIni)
{
    Optionswerte w;
    w.Einstellungen = Einstellungen;
    // Overrides the copied shared value with the days of a real item, so that saving writes 0, 7
    // or 30: a stored 14 becomes 0, a missing key gives 30.
    w.Einstellungen.UpdatePruefTage = UpdatePruefAuswahlTage[std::size_t(
        UpdatePruefAuswahlIndex(tarvexIni.readInteger(u"OnlineUpdate", u"checkdays", 30)))];
    // Only a stored 1 switches this on, whereas useproxy below accepts any number but 0.
    w.SicherungBeiProgrammEnde = tarvexIni.readInteger(u"Datensicherung", u"SicherungBeiProgrammEnde", 0) == 1;
    w.ProxyVerwenden = tarvexIni.readInteger(u"Proxy", u"useproxy", 0) != 0;
    w.ProxyAdresse = tarvexIni.readString(u"Proxy", u"proxy");
    w.ProxyPort = tarvexIni.readInteger(u"Proxy", u"proxy_port", 80);
    w.ProxyBenutzer = tarvexIni.readString(u"Proxy", u"username");
    // The key is derived from the same ini file, and OptionswerteSchreiben must use the same one
    // or the password can't be read back.
    w.ProxyPasswort = PasswortEntschluesseln(tarvexIni.readString(u"Proxy", u"passwordCrypt"), Passwortschluessel(tarvexIni));
    w.ProxyAuthentifizierung = tarvexIni.readString(u"Proxy", u"AuthScheme", QStringLiteral("Basic"));
    return w;
}

void OptionswerteSchreiben(const Optionswerte& w, ini::IniFile& tarvexIni)
{
    const GemeinsameEinstellungen& e = w.Einstellungen;
    const auto zahl = [](int wert) { return QString::number(wert); };
    const QString sicherung = QStringLiteral("Datensicherung");
    const QString wiedervorlage = QStringLiteral("Wiedervorlage");
    const QString typen = QStringLiteral("Fahrzeugtypen");
    const QString siegel = QStringLiteral("KFZSiegel");
    const QString proxy = QStringLiteral("Proxy");
    // An empty result for a password that isn't empty means it can't be scrambled. It would be
    // stored as an empty passwordCrypt, which is why ProxyPasswortPruefen has to come before the
    // save.
    const QString passwort = PasswortVerschluesseln(w.ProxyPasswort, Passwortschluessel(tarvexIni));
    const QList<ini::IniFile::Value> werte{
        {sicherung, QStringLiteral("Pfad"), e.SicherungPfad},
        {sicherung, QStringLiteral("Tage"), zahl(e.SicherungTage)},
        {wiedervorlage, QStringLiteral("WarnungPlakettenbestand"), zahl(e.WarnungPlakettenbestand)},
        {wiedervorlage, QStringLiteral("WarnungSiegelbestand"), zahl(e.WarnungSiegelbestand)},
        {sicherung, QStringLiteral("SicherungsdateiMitDatum"), jn(e.SicherungMitDatum)},
        {sicherung, QStringLiteral("Dokumente"), jn(e.SicherungDokumente)},
        {typen, QStringLiteral("Krad"), jn(e.FahrzeugtypKrad)},
        {typen, QStringLiteral("Otto"), jn(e.FahrzeugtypOtto)},
        {typen, QStringLiteral("DieselBis35"), jn(e.FahrzeugtypDieselBis35)},
        {typen, QStringLiteral("DieselUeber35"), jn(e.FahrzeugtypDieselUeber35)},
        {siegel, QStringLiteral("Verwalten"), jn(e.KfzSiegelVerwalten)},
        {siegel, QStringLiteral("NummernVerwalten"), jn(e.KfzSiegelNummernVerwalten)},
        {siegel, QStringLiteral("NummernReihenfolge"), e.KfzSiegelNummernReihenfolge},
        {siegel, QStringLiteral("NummernLaengeZahlen"), zahl(e.KfzSiegelNummernLaenge)},
        {wiedervorlage, QStringLiteral("WarnungLandessiegelbestand"), zahl(e.WarnungLandessiegelbestand)},
        {wiedervorlage, QStringLiteral("WarnungFeinstaubplakettenGruen"), zahl(e.WarnungFeinstaubplakettenGruen)},
        {wiedervorlage, QStringLiteral("WarnungFeinstaubplakettenGelb"), zahl(e.WarnungFeinstaubplakettenGelb)},
        {wiedervorlage, QStringLiteral("WarnungFeinstaubplakettenRot"), zahl(e.WarnungFeinstaubplakettenRot)},
        {QStringLiteral("Feinstaubplaketten"), QStringLiteral("Verwalten"), jn(e.FeinstaubplakettenVerwalten)},
        {siegel, QStringLiteral("VerwaltenFuerAU"), jn(e.KfzSiegelFuerAU)},
        {QStringLiteral("Prüfplaketten"), QStringLiteral("Verwalten"), jn(e.PruefplakettenVerwalten)},
        {proxy, QStringLiteral("useproxy"), zahl(w.ProxyVerwenden ? 1 : 0)},
        {proxy, QStringLiteral("proxy"), w.ProxyAdresse},
        {proxy, QStringLiteral("proxy_port"), zahl(w.ProxyPort)},
        {proxy, QStringLiteral("username"), w.ProxyBenutzer},
        {proxy, QStringLiteral("passwordCrypt"), passwort},
        {proxy, QStringLiteral("AuthScheme"), w.ProxyAuthentifizierung},
        {QStringLiteral("OnlineUpdate"), QStringLiteral("checkdays"), zahl(e.UpdatePruefTage)},
        {sicherung, QStringLiteral("SicherungBeiProgrammEnde"), zahl(w.SicherungBeiProgrammEnde ? 1 : 0)},
    };
    // Must come before writeValues, so that a new file already has its narrow rights when the
    // password goes in. Without a password the rights of the file are left as they are.
    if (!passwort.isEmpty())
        nurFuerDenBesitzer(tarvexIni.fileName());
    tarvexIni.writeValues(werte);
}

// An empty or relative path counts as suitable, since neither names a place that could be compared
// with the program's folder. The path is cleaned before the root test, so "/mnt/.." is recognised
// as "/".
Sicherungsziel SicherungszielPruefen(const QString& Pfad, const QString& Programmverzeichnis)
{
    if (Pfad.trimmed().isEmpty())
        return Sicherungsziel::Geeignet;
    const QString ordner = QDir::cleanPath(Pfad.trimmed());
    if (ordner == QLatin1String("/"))
        return Sicherungsziel::Wurzelverzeichnis;
    if (!QDir::isAbsolutePath(ordner))
        return Sicherungsziel::Geeignet;
    // The folder may not exist yet, so its nearest existing parent stands for the file system it
    // would be created on.
    return AufDemProgrammdatentraeger(vorhandenerOrdner(ordner), Programmverzeichnis) ? Sicherungsziel::Programmdatentraeger
                                                                                       : Sicherungsziel::Geeignet;
}

std::optional<QString> ProxyPasswortPruefen(const QString& Passwort, const ini::IniFile& tarvexIni)
{
    const QByteArray schluessel = Passwortschluessel(tarvexIni);
    // Scrambles the password as a trial and discards the result; an empty result means refusal. A
    // password that is empty or only blanks is accepted without the trial. The message gives the
    // key's size as the greatest length.
    if (Passwort.trimmed().isEmpty() || !PasswortVerschluesseln(Passwort, schluessel).isEmpty())
        return std::nullopt;
    return QStringLiteral("Das Passwort für den Proxyserver kann so nicht gespeichert werden.\r\nEs darf höchstens "
                          "%1 Zeichen lang sein und nur Zeichen des westeuropäischen Zeichensatzes enthalten.")
        .arg(schluessel.size());
}

// Judges the flag passed in and not the shared settings, so the caller decides whether the
// screen's unsaved state counts.
bool KfzSiegelAbschaltenPruefen(bool FeinstaubplakettenVerwalten)
{
    if (!FeinstaubplakettenVerwalten)
        return true;
    MeldungAnzeigen(QStringLiteral("Bei Verwaltung der Feinstaubplaketten müssen\r\nauch die Kfz-Klebesiegel verwaltet werden."),
                    MeldungsArt::Warnung, Schaltflaeche::Ok);
    return false;
}

// Each group stands for two or three keys. Codes translates each key into the text that inspection
// records carry in FahrzeugArt, and the first record found with such a text refuses the change and
// ends the search.
bool FahrzeugtypAbschaltenPruefen(db::Database& AUDaten, Fahrzeugtypgruppe Gruppe)
{
    QStringList schluessel;
    switch (Gruppe) {
    case Fahrzeugtypgruppe::Krad:
        schluessel = {QStringLiteral("KRAD_OHNE_KAT"), QStringLiteral("KRAD_MIT_G_KAT")};
        break;
    case Fahrzeugtypgruppe::Otto:
        schluessel = {QStringLiteral("OTTO_OHNE_KAT"), QStringLiteral("OTTO_MIT_G_KAT"), QStringLiteral("OTTO_MIT_OBD")};
        break;
    case Fahrzeugtypgruppe::DieselBis35:
        schluessel = {QStringLiteral("DIESEL_BIS_35"), QStringLiteral("DIESEL_BIS_35_MIT_OBD")};
        break;
    case Fahrzeugtypgruppe::DieselUeber35:
        schluessel = {QStringLiteral("DIESEL_UEBER_35"), QStringLiteral("DIESEL_UEBER_35_MIT_OBD")};
        break;
    }
    const Codetabelle codes(AUDaten, QStringLiteral("Codes"));
    // One row is enough, as only its existence matters. IS NOT, unlike <>, also holds when wahr
    // gives NULL, so such a record counts as not deleted. Records with an ID of 0 or below don't
    // block the change.
    db::Query pruefung(AUDaten, QStringLiteral("SELECT \"ID\" FROM \"AUPruefung\" WHERE \"FahrzeugArt\" = :Text "
                                               "AND wahr(\"PruefungGeloescht\") IS NOT 1 AND \"ID\" > 0 LIMIT 1"));
    for (const QString& s : schluessel) {
        const QString text = codes.Lesen(QStringLiteral("WertTextLang"), QStringLiteral("TextKurz"),
                                         QStringLiteral("FahrzeugArt"), s, Codetabelle::Vergleich::OhneGrossKlein)
                                 .value_or(QVariant())
                                 .toString();
        // A key without a text in Codes has nothing to search for and doesn't block the change.
        if (text.isEmpty())
            continue;
        // The one query serves all keys in turn, so it is closed before the next text is set and
        // then opened again.
        pruefung.Close();
        pruefung.ParamByName(QStringLiteral("Text")).SetAsString(text);
        pruefung.Open();
        if (!pruefung.IsEmpty()) {
            MeldungAnzeigen(QStringLiteral("Dieser Fahrzeugtyp kann nicht deaktiviert werden, \r\nda Prüfnachweise zu "
                                           "diesem Typ existieren."),
                            MeldungsArt::Warnung, Schaltflaeche::Ok);
            return false;
        }
    }
    return true;
}

std::optional<Proxyserver> ProxyAusUmgebungLesen(const QProcessEnvironment& Umgebung)
{
    QString text;
    // The first variable that isn't blank decides alone: if its value has no port, the later ones
    // are not tried.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"}) {
        text = Umgebung.value(QLatin1String(name)).trimmed();
        if (!text.isEmpty())
            break;
    }
    if (const qsizetype schema = text.indexOf(QLatin1String("://")); schema >= 0)
        text = text.mid(schema + 3);
    text = text.section(u'/', 0, 0);
    // The last "@" ends the login, so a password may contain one itself. Without any "@"
    // lastIndexOf gives -1 and the text stays whole.
    text = text.mid(text.lastIndexOf(u'@') + 1);
    const qsizetype doppelpunkt = text.indexOf(u':');
    if (doppelpunkt < 0)
        return std::nullopt;
    bool zahl = false;
    const int port = text.mid(doppelpunkt + 1, 100).toInt(&zahl);
    return Proxyserver{text.left(doppelpunkt), zahl ? port : 80};
}

bool VerbindungTesten(const Updateadressen& Adressen, const net::ProxySettings& Proxy, const std::atomic<bool>* Abbrechen)
{
    net::HttpOptions optionen;
    optionen.proxy = Proxy;
    optionen.abort = Abbrechen;
    // A limit of 0 or less keeps the default timeout of HttpOptions.
    if (Adressen.Zeitlimit > 0)
        optionen.timeout = std::chrono::seconds(Adressen.Zeitlimit);
    try {
        return VersionslisteLaden(Adressen, [&optionen](const QString& url) { return net::httpGet(url, optionen); })
                   .Ausgang
               == Listenausgang::Text;
    } catch (const net::NetError&) {
        return false; // stopped
    }
}

Verbindungstest::Verbindungstest(QObject* parent)
    : QObject(parent)
{
}

Verbindungstest::~Verbindungstest()
{
    // The flag is set before the join, which would otherwise wait for the test to run its full
    // course. The join is needed because destroying a joinable std::thread ends the program. A
    // result still queued is discarded by Qt together with the object, so fertig is not called
    // afterwards.
    if (m_abbrechen)
        *m_abbrechen = true;
    if (m_thread.joinable())
        m_thread.join();
}

// Call it on the object's own thread, which also needs a running event loop: m_laeuft is a plain
// bool that only that thread touches, and the result arrives as a queued call.
bool Verbindungstest::Starten(const Updateadressen& Adressen, const net::ProxySettings& Proxy, Fertig fertig)
{
    if (m_laeuft)
        return false;
    // A finished test leaves its thread joinable, and assigning over a joinable std::thread ends
    // the program. The wait is short, since m_laeuft is cleared only by the call that the thread
    // posts as its last step.
    if (m_thread.joinable())
        m_thread.join();
    m_laeuft = true;
    // Each test gets a new flag, and the thread shares ownership of it. Addresses and proxy are
    // captured as copies, so the caller's objects may go away while the test runs.
    m_abbrechen = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([this, abbrechen = m_abbrechen, Adressen, Proxy, fertig = std::move(fertig)] {
        const bool erfolgreich = VerbindungTesten(Adressen, Proxy, abbrechen.get());
        QMetaObject::invokeMethod(
            this,
            [this, fertig, erfolgreich] {
                // Cleared before the callback, so that fertig can start the next test itself.
                m_laeuft = false;
                fertig(erfolgreich);
            },
            Qt::QueuedConnection);
    });
    return true;
}

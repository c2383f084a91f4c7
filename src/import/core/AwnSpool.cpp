/*
 * Turns a folder into a message service. The folder watcher and a timer both lead to pruefen,
 * which compares the folder with the last reported state and posts changes through melden; the
 * receiver answers a waiting message with NachrichtHolen, which consumes one descriptor and checks
 * again for the next. m_verbunden and m_angekuendigt keep the same state from being reported
 * twice. It needs a running Qt event loop.
 */
#include "import/core/AwnSpool.h"

#include "platform/core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMap>
#include <QTimer>

namespace im {
namespace {

const QString Endung = QStringLiteral(".nachricht");

QChar erstesZeichen(const QString& text)
{
    // A null character matches none of the receiver's codes, so a message without the key is
    // ignored there.
    return text.isEmpty() ? QChar() : text.front();
}

} // namespace

QString AwnSpool::Spoolordner(const QString& programmverzeichnis)
{
    return QDir(programmverzeichnis).filePath(QStringLiteral("asanetwork/inbox"));
}

std::unique_ptr<AwnDienst> AwnSpool::Oeffnen(const QString& programmverzeichnis, const AwnDienstParameter&)
{
    const QString ordner = Spoolordner(programmverzeichnis);
    if (!QFileInfo(ordner).isDir())
        return nullptr;
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<AwnDienst>(new AwnSpool(QFileInfo(ordner).absoluteFilePath()));
}

AwnSpool::AwnSpool(const QString& ordner)
    : m_ordner(ordner)
    , m_waechter(new QFileSystemWatcher(this))
    , m_takt(new QTimer(this))
{
    m_waechter->addPath(m_ordner);
    connect(m_waechter, &QFileSystemWatcher::directoryChanged, this, &AwnSpool::pruefen);
    connect(m_takt, &QTimer::timeout, this, &AwnSpool::pruefen);
    // The watcher drops a folder that is removed, so only the timer notices when it comes back.
    m_takt->start(PruefIntervallMs);
}

AwnSpool::~AwnSpool() = default;

void AwnSpool::BenachrichtigungSetzen(std::function<void(int)> empfaenger)
{
    m_empfaenger = std::move(empfaenger);
    // Forgetting the reported state makes the next check announce the connection and any waiting
    // message to the new receiver again.
    m_verbunden = false;
    m_angekuendigt = false;
    if (m_empfaenger)
        QTimer::singleShot(0, this, &AwnSpool::pruefen);
}

void AwnSpool::Schliessen()
{
    m_geschlossen = true;
    m_takt->stop();
    m_waechter->disconnect(this);
}

// Reports are posted, never delivered from within the caller's own call.
void AwnSpool::melden(int art)
{
    // The state is tested again on delivery, because the service may have been closed or the
    // receiver removed since posting. With this as context, a pending report is dropped when the
    // object is destroyed.
    QTimer::singleShot(0, this, [this, art] {
        if (m_empfaenger && !m_geschlossen)
            m_empfaenger(art);
    });
}

void AwnSpool::pruefen()
{
    if (m_geschlossen || !m_empfaenger)
        return;
    const bool da = QFileInfo(m_ordner).isDir();
    if (da != m_verbunden) {
        m_verbunden = da;
        if (da && !m_waechter->directories().contains(m_ordner))
            m_waechter->addPath(m_ordner);
        melden(da ? AwnMeldung::Verbunden : AwnMeldung::Getrennt);
    }
    if (da && !m_angekuendigt && !beschreibungen().isEmpty()) {
        m_angekuendigt = true;
        melden(AwnMeldung::NachrichtWartet);
    }
}

QStringList AwnSpool::beschreibungen() const
{
    // QDir::Time lists the newest first, so Reversed delivers the oldest message first. The
    // pattern does not match names still ending in .tmp.
    return QDir(m_ordner).entryList({QStringLiteral("*") + Endung}, QDir::Files, QDir::Time | QDir::Reversed);
}

std::optional<AwnNachricht> AwnSpool::NachrichtHolen()
{
    // Cleared before the check below, which could otherwise not announce the next descriptor.
    m_angekuendigt = false;
    const QStringList namen = beschreibungen();
    if (namen.isEmpty())
        return std::nullopt;
    const QString pfad = QDir(m_ordner).filePath(namen.front());
    QMap<QString, QString> werte;
    // A descriptor that is no regular file of a descriptor's size is an empty message.
    const tarvex::FileContent datei = tarvex::readRegularFile(pfad, 64 * 1024);
    for (const QByteArray& zeile : datei.data.split('\n')) {
        const QString text = QString::fromUtf8(zeile).trimmed();
        const qsizetype gleich = text.indexOf(QLatin1Char('='));
        // Only the first equals sign separates: "Datei = a=b.xml" gives the key "datei" and the
        // value "a=b.xml". Lines without a key are skipped, and a repeated key keeps its last
        // value.
        if (gleich > 0)
            werte.insert(text.left(gleich).trimmed().toLower(), text.mid(gleich + 1).trimmed());
    }
    // Removed before the check, which would otherwise announce this same descriptor again.
    QFile::remove(pfad);
    pruefen();

    AwnNachricht m;
    m.art = erstesZeichen(werte.value(QStringLiteral("art")));
    m.status = erstesZeichen(werte.value(QStringLiteral("status")));
    m.datentyp = werte.value(QStringLiteral("datentyp"));
    m.bezeichnung = werte.value(QStringLiteral("bezeichnung"));
    m.auftrag = werte.value(QStringLiteral("auftrag"));
    m.datum = werte.value(QStringLiteral("datum"));
    // Only a bare name of a file in the spool folder; a peer cannot name a path elsewhere.
    const QString name = werte.value(QStringLiteral("datei"));
    // With a refused name m.datei stays empty, and the receiver then neither hands over nor
    // deletes anything.
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != u"."
        && name != u"..")
        m.datei = QDir(m_ordner).filePath(name);
    return m;
}

} // namespace im

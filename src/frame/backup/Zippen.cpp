/*
 * Collects the files of a backup and writes them into one zip archive. Both zip methods clear the
 * failure flag, settle the target path through zielSetzen and hand a list of full paths to zippen,
 * which puts temporary copies in place of database files and the dated settings file before the
 * writer runs. The consent to overwrite and the backup date are set beforehand: zippen takes the
 * consent back as it starts, while the date stays for later runs. A cancelled folder choice gives
 * false without a message; an error shows one first.
 */
#include "frame/backup/Zippen.h"

#include "common/Dateiutilities.h"
#include "common/IniDateien.h"
#include "frame/core/Datensicherung.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/zip/WorkFolder.h"
#include "platform/zip/Writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const QString SchnappschussOrdner = QStringLiteral("Tarvex-Sicherung-");

} // namespace

TFo_Zippen::TFo_Zippen(QString Programmverzeichnis, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , ProgressBar1(new QProgressBar(this))
    , m_programmverzeichnis(std::move(Programmverzeichnis))
{
    setObjectName(QStringLiteral("Fo_Zippen"));
    setWindowTitle(QStringLiteral("*"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
}

bool TFo_Zippen::DateienZippen(const QString& Quellordner, const QString& Zielordner, const QStringList& Dateiliste,
                               bool MitIniDateien, const QStringList& Endungen, const QString& Zipname)
{
    // zippen answers with the negation of this flag, so a failure left over from an earlier run
    // would make this one fail too.
    m_fehler = false;
    if (!zielSetzen(Zielordner, Zipname))
        return false;

    QStringList namen;
    DateienNachEndungAuflisten(Quellordner, namen, Endungen);
    QStringList dateien;
    const QDir quelle(Quellordner);
    for (const QString& name : std::as_const(namen)) {
        if (!Dateiliste.isEmpty() && !Dateiliste.contains(name, Qt::CaseInsensitive))
            continue;
        // suffix() is the part after the last point, so a file named a.b.INI is skipped as well.
        if (QFileInfo(name).suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0)
            continue;
        const QString datei = quelle.filePath(name);
        // A restored file must be writable again.
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        dateien << datei;
    }
    QString grund;
    // Runs before zippen, so too many ini files end the backup before the archive is touched.
    if (MitIniDateien && !IniDateienDerSicherung(m_programmverzeichnis, dateien, grund)) {
        fehler(grund);
        return false;
    }
    return zippen(dateien);
}

bool TFo_Zippen::DateilisteZippen(const QString& Quellordner, const QString& Zielordner, const QStringList& Dateiliste,
                                  const QString& Zipname)
{
    m_fehler = false;
    if (!zielSetzen(Zielordner, Zipname))
        return false;
    QStringList dateien;
    for (const QString& name : Dateiliste)
        dateien << QDir(Quellordner).filePath(name);
    return zippen(dateien);
}

bool TFo_Zippen::ZielDateiWaehlen(const QString& Zipname)
{
    // m_archiv changes only after a folder is chosen and any overwriting is agreed to; a cancelled
    // choice leaves the previous path in place.
    QString ordner;
    if (!VerzeichnisAuswaehlen(QStringLiteral("Sicherungspfad auswählen"), QStringLiteral("Desktop"), ordner))
        return false;
    ordner = MitSchraegstrich(ordner);
    if (QFileInfo::exists(ordner + Zipname)) {
        if (MeldungAnzeigen(QStringLiteral("In dem von Ihnen gewählten Verzeichnis\r\ngibt es schon eine Datei \"")
                                + Zipname + QStringLiteral("\"\r\n\r\nSoll diese Datei überschrieben werden?"),
                            MeldungsArt::Warnung, Schaltflaeche::JaNein)
            != ui::Button::Ja)
            return false;
        ArchivErsetzen();
    }
    m_archiv = ordner + Zipname;
    return true;
}

bool TFo_Zippen::zielSetzen(const QString& Zielordner, const QString& Zipname)
{
    // A given folder is used without a question, so an archive already there is added to unless
    // ArchivErsetzen was called before.
    if (Zielordner.isEmpty())
        return ZielDateiWaehlen(Zipname);
    m_archiv = MitSchraegstrich(Zielordner) + Zipname;
    return true;
}

bool TFo_Zippen::zippen(const QStringList& dateien)
{
    // Reads the consent and clears it in one step, so a run that fails further down cannot pass it
    // on to the next archive.
    const bool ersetzen = std::exchange(m_ersetzen, false);
    // Declared before the writer and therefore destroyed after it, so the folder object outlives
    // every use of the copies.
    const archive::WorkFolder schnappschuesse(QDir::tempPath(), SchnappschussOrdner);
    archive::Writer archiv(m_archiv);
    try {
        for (const QString& datei : dateien) {
            const QString name = QFileInfo(datei).fileName();
            // Only the program folder's ini files reach an archive (DateienZippen drops those of Quellordner).
            const bool datiert = m_sicherungsdatum.isValid() && name == TarvexIniName;
            // A default QDate is invalid, so without SicherungsdatumVermerken the settings file
            // goes in unchanged like any plain file.
            if (!datiert && !IstDatenbankdatei(datei)) {
                archiv.addFile(datei);
                continue;
            }
            // Tested only when a copy is needed: a backup of plain files succeeds even if the
            // temporary folder could not be made.
            if (!schnappschuesse.isValid())
                throw db::Error(QStringLiteral("Der temporäre Ordner für die Sicherung kann nicht angelegt werden."));
            const QString kopie = schnappschuesse.filePath(name);
            if (datiert)
                EinstellungenMitSicherungsdatum(datei, kopie, m_sicherungsdatum);
            else
                DatenbankSchnappschuss(datei, kopie);
            archiv.addCopy(kopie, datei);
        }
    } catch (const db::Error& e) {
        // An error while copying ends the run before archiv.write is called.
        fehler(e.message());
        return false;
    }
    ProgressBar1->setValue(0);
    archiv.setProgressCallback([this](int prozent) {
        ProgressBar1->setValue(prozent);
        // Keeps the waiting window painted; the user's input waits until the archive is written.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!archiv.write(ersetzen ? archive::Writer::Mode::Create : archive::Writer::Mode::Update))
        fehler(archiv.errorText());
    return !m_fehler;
}

void TFo_Zippen::fehler(const QString& text)
{
    m_fehler = true;
    MeldungAnzeigen(text, MeldungsArt::Fehler, Schaltflaeche::Ok);
}

/*
 * Shows facts about the installation, the import and the stock in a dialog, and offers links for
 * folders, service and support. The constructor builds and connects the controls, then FormCreate
 * fills them; it runs again after the assistant, since that may change the numbers. The assistant
 * is a function set from outside and shared by all instances of the dialog. The links are labels
 * whose clicks run a method of the dialog, not a browser.
 */
#include "frame/Dialog_Systeminfo.h"

#include "common/IniDateien.h"
#include "frame/Data.h"
#include "frame/Programmstart.h"
#include "frame/core/Systeminfo.h"
#include "platform/core/Meldungen.h"
#include "platform/core/OpenExternally.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Links.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace {

// The static inside the function is created at the first call, so it can be set before any dialog
// exists. It is empty until then, and callers must test it before running it.
std::function<void()>& umstellungsassistent()
{
    static std::function<void()> assistent;
    return assistent;
}

QLabel* label(const char* name, QWidget* parent, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A label that acts as a link: its text underlined, a click runs the handler.
template<typename Handler>
QLabel* link(const char* name, QWidget* parent, Handler handler)
{
    // QLabel only emits linkActivated here, as opening external links is off by default. With the
    // parent as context, the connection ends when the parent is destroyed, so a handler that
    // captures the dialog is not called after that.
    QLabel* l = label(name, parent);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(l, &QLabel::linkActivated, parent, handler);
    return l;
}

void linkText(QLabel* l, const QString& text)
{
    // An empty text leaves no link to click. Other text is escaped because the label is rich text:
    // a folder A&B is written as A&amp;B. The target # only makes the text a link; the handlers
    // take no argument and do not see it.
    l->setText(text.isEmpty() ? QString() : QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
}

// Opens a folder in the desktop's file manager.
void ordnerOeffnen(const QString& ordner)
{
    // Tested first, so that a folder removed meanwhile gives a clear message instead of a failed
    // call to the desktop.
    if (QFileInfo(ordner).isDir())
        ui::openExternally(QUrl::fromLocalFile(ordner));
    else
        MeldungAnzeigen(QStringLiteral("Der Ordner\r\n") + QDir::toNativeSeparators(ordner)
                            + QStringLiteral("\r\nist nicht vorhanden."),
                        MeldungsArt::Warnung, Schaltflaeche::Ok);
}

} // namespace

void ServicebereichOeffnen(db::Database& datenbank)
{
    ui::openLink(ServicebereichAdresse(datenbank));
}

void TDlg_Systeminfo::UmstellungsassistentSetzen(std::function<void()> Assistent)
{
    // Replaces the earlier function. A dialog that is already open enables or disables its button
    // only at its next FormCreate.
    umstellungsassistent() = std::move(Assistent);
}

TDlg_Systeminfo::TDlg_Systeminfo(TDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Dlg_Systeminfo"));
    setWindowTitle(QStringLiteral("Tarvex - Systeminfo"));

    Label3 = label("Label3", this, QStringLiteral("3.2"));
    La_verzeichnis = link("La_verzeichnis", this, [this] { La_verzeichnisPropertiesStartClick(); });
    La_Pruefprotokolle = label("La_Pruefprotokolle", this);
    La_ProtokolleInArbeit = label("La_ProtokolleInArbeit", this);
    La_Uebergebene = label("La_Uebergebene", this);
    Label15 = label("Label15", this);
    La_Importverzeichnis = link("La_Importverzeichnis", this, [this] { La_ImportverzeichnisPropertiesStartClick(); });
    La_Fehlbuchungen = label("La_Fehlbuchungen", this);
    Label9 = label("Label9", this);
    But_Umstellungsassistent = new QPushButton(QStringLiteral("Umstellungsassistent"), this);
    But_Umstellungsassistent->setObjectName(QStringLiteral("But_Umstellungsassistent"));
    // Buttons in a QDialog are autoDefault unless told otherwise, and would take over the Enter
    // key when focused; it is to stay with But_Weiter.
    But_Umstellungsassistent->setAutoDefault(false);
    connect(But_Umstellungsassistent, &QPushButton::clicked, this, &TDlg_Systeminfo::But_UmstellungsassistentClick);
    cxHyperLinkEdit1 = link("cxHyperLinkEdit1", this, [this] { cxHyperLinkEdit1PropertiesStartClick(); });
    cxHyperLinkEdit2 = link("cxHyperLinkEdit2", this, [this] { cxHyperLinkEdit2PropertiesStartClick(); });
    cxHyperLinkEdit3 = link("cxHyperLinkEdit3", this, [this] { cxHyperLinkEdit3PropertiesStartClick(); });
    linkText(cxHyperLinkEdit1, QStringLiteral("Tarvex Servicebereich im Internet"));
    linkText(cxHyperLinkEdit2, QStringLiteral("Datensicherung für Support"));
    linkText(cxHyperLinkEdit3, QStringLiteral("Tarvex Netzwerk-Arbeitsplatz einrichten"));
    But_Weiter = new QPushButton(QStringLiteral("Schließen"), this);
    But_Weiter->setObjectName(QStringLiteral("But_Weiter"));
    But_Weiter->setDefault(true);
    connect(But_Weiter, &QPushButton::clicked, this, &TDlg_Systeminfo::But_WeiterClick);

    QFont fett = font();
    fett.setBold(true);
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(16, 16, 16, 12);
    raster->setHorizontalSpacing(16);
    raster->setVerticalSpacing(6);
    // The next free grid row. Both lambdas below advance it, so the order of the calls is the
    // order on the screen.
    int zeile = 0;
    const auto ueberschrift = [&](const QString& text) {
        QLabel* l = new QLabel(text, this);
        l->setFont(fett);
        // A heading other than the first gets an empty row above it: the first stands in row 0
        // with its values in rows 1 to 3, then row 4 is the gap and row 5 the second heading.
        if (zeile > 0)
            raster->setRowMinimumHeight(zeile++, 8);
        raster->addWidget(l, zeile++, 0, 1, 3);
    };
    const auto wert = [&](const QString& text, QWidget* feld) {
        raster->addWidget(new QLabel(text, this), zeile, 0);
        raster->addWidget(feld, zeile++, 1);
    };
    ueberschrift(QStringLiteral("Tarvex"));
    wert(QStringLiteral("Version:"), Label3);
    wert(QStringLiteral("Installationsverzeichnis:"), La_verzeichnis);
    wert(QStringLiteral("Anzahl Prüfprotokolle:"), La_Pruefprotokolle);
    ueberschrift(QStringLiteral("Tarvex Importmodul"));
    wert(QStringLiteral("Prüfprotokolle in Bearbeitung"), La_ProtokolleInArbeit);
    wert(QStringLiteral("Übergebene Prüfprotokolle"), La_Uebergebene);
    wert(QStringLiteral("Importquelle:"), Label15);
    wert(QStringLiteral("Importverzeichnis:"), La_Importverzeichnis);
    raster->setRowMinimumHeight(zeile++, 8);
    // zeile is not advanced here, so the button shares its row with the value added next, the
    // wrong bookings it deals with.
    raster->addWidget(But_Umstellungsassistent, zeile, 2);
    wert(QStringLiteral("Fehlbuchungen - Plaketten statt Siegel:"), La_Fehlbuchungen);
    wert(QStringLiteral("AU-Kontrollnummer:"), Label9);
    raster->setRowMinimumHeight(zeile++, 12);
    for (QLabel* l : {cxHyperLinkEdit1, cxHyperLinkEdit2, cxHyperLinkEdit3})
        raster->addWidget(l, zeile++, 0, 1, 3);
    raster->setRowMinimumHeight(zeile++, 8);
    raster->addWidget(But_Weiter, zeile, 2);
    raster->setColumnStretch(1, 1);
    // The dialog keeps to the size its contents need, so it also adapts when FormCreate sets
    // longer texts.
    raster->setSizeConstraint(QLayout::SetFixedSize);

    // Comes last, because it writes into the labels created above.
    FormCreate();
}

void TDlg_Systeminfo::FormCreate()
{
    const QString programm = m_dm.Programm.Programmverzeichnis;
    ini::IniFile importIni(QDir(programm).filePath(ImportIniName.toString()));
    // Must precede the reading in the next line, which works on the same IniFile object and so
    // sees what this call has set.
    ImportIniVorbelegen(importIni);
    const Importquelle quelle = ImportquelleLesen(importIni);
    const Systeminfozahlen zahlen = SysteminfozahlenErmitteln(m_dm.AUDaten);

    linkText(La_verzeichnis, QDir::toNativeSeparators(programm));
    La_Pruefprotokolle->setText(QString::number(zahlen.Pruefprotokolle));
    La_ProtokolleInArbeit->setText(QString::number(zahlen.ProtokolleInArbeit));
    La_Uebergebene->setText(QString::number(zahlen.Uebergebene));
    Label15->setText(quelle.Text);
    // Without an import folder the label stays empty and cannot be clicked.
    linkText(La_Importverzeichnis, quelle.Verzeichnis);
    La_Fehlbuchungen->setText(QString::number(zahlen.Fehlbuchungen));
    Label9->setText(m_dm.AUNummerErmitteln(true));
    // Needs both a wrong booking and an assistant: 3 bookings without an assistant, or an
    // assistant with 0 bookings, leave the button disabled.
    But_Umstellungsassistent->setEnabled(zahlen.Fehlbuchungen > 0 && umstellungsassistent());
}

void TDlg_Systeminfo::La_verzeichnisPropertiesStartClick()
{
    ordnerOeffnen(m_dm.Programm.Programmverzeichnis);
}

void TDlg_Systeminfo::La_ImportverzeichnisPropertiesStartClick()
{
    // Read anew at the click instead of taken from the label, so that a folder changed since the
    // dialog was filled is the one opened.
    const QString ordner =
        ImportquelleLesen(ini::IniFile(QDir(m_dm.Programm.Programmverzeichnis).filePath(ImportIniName.toString())))
            .Verzeichnis;
    if (!ordner.isEmpty())
        ordnerOeffnen(ordner);
}

void TDlg_Systeminfo::But_UmstellungsassistentClick()
{
    if (!umstellungsassistent())
        return;
    // The first pair of parentheses fetches the stored function, the second runs it.
    umstellungsassistent()();
    // Fetches the numbers again; if no wrong booking is left, this also disables the button.
    FormCreate();
}

void TDlg_Systeminfo::cxHyperLinkEdit1PropertiesStartClick()
{
    ServicebereichOeffnen(m_dm.AUDaten);
}

void TDlg_Systeminfo::cxHyperLinkEdit2PropertiesStartClick()
{
    // Can be null, so both uses test it. The main window is locked during the backup, so that no
    // data is changed there meanwhile.
    QWidget* haupt = ui::mainWindow();
    if (haupt)
        haupt->setEnabled(false);
    QString pfad;
    QString zipname;
    // The second argument is false, where the backup of the main window passes its setting for
    // documents: the support backup leaves them out whatever the settings say.
    const bool erfolg = m_dm.DatenbestandSichern(pfad, false, zipname, false);
    if (haupt)
        haupt->setEnabled(true);
    if (erfolg)
        MeldungAnzeigen(QStringLiteral("Datensicherung für Support erfolgreich gespeichert nach:\r\n") +
                            QDir::toNativeSeparators(pfad + zipname),
                        MeldungsArt::Information, Schaltflaeche::Ok);
}

void TDlg_Systeminfo::cxHyperLinkEdit3PropertiesStartClick()
{
    const QString setup = QDir(m_dm.Programm.Programmverzeichnis).filePath(QStringLiteral("SetupClient"));
    // The setup is started detached, so that it goes on running when this program ends below; the
    // program folder becomes its working directory.
    if (!QFileInfo(setup).isFile())
        MeldungAnzeigen(QStringLiteral("Die Datei „SetupClient.exe“ existiert nicht im Programmverzeichnis. Bitte laden "
                                       "und \r\ninstallieren Sie das Update aus dem Servicebereich, damit "
                                       "„SetupClient.exe“ wieder neu \r\ninstalliert wird."),
                        MeldungsArt::Information, Schaltflaeche::Ok);
    else if (!QProcess::startDetached(setup, {}, m_dm.Programm.Programmverzeichnis))
        MeldungAnzeigen(QStringLiteral("Die Datei „SetupClient“ konnte nicht gestartet werden."), MeldungsArt::Fehler,
                        Schaltflaeche::Ok);
    accept();
    AnwendungBeenden(m_dm.Programm);
}

void TDlg_Systeminfo::But_WeiterClick()
{
    accept();
}

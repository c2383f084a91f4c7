/*
 * Guides the user through restoring a backup archive over the program's data. The button for going
 * on stays disabled until the confirmation is typed; its handler then asks for an archive, lets
 * Ruecksicherung open and run it, and turns the outcome into messages. After a data restore the
 * user can go on to the documents, which runs the same handler once more with the other file
 * filter preselected. While a restore runs, m_laeuft keeps the window open, because progress
 * reports process events in the middle of the work.
 */
#include "tools/restore/Frm_Main.h"

#include "tools/restore/core/Ruecksicherung.h"
#include "platform/core/Meldungen.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QValidator>

namespace {

const QString Titel = QStringLiteral("Rücksicherung");

constexpr int Randbreite = 10;
constexpr int Bildbreite = 116;
constexpr int Knopfleistenhoehe = 41;
constexpr int Textbreite = 420;

// Letters become capitals as they are typed.
class Grossbuchstaben final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // The line edit takes over the changed text, so "ok" turns into "OK". Nothing is refused
        // here; whether the word is right is tested in cxTextEdit1PropertiesChange.
        input = input.toUpper();
        return Acceptable;
    }
};

QFrame* linie(QWidget* parent)
{
    auto* l = new QFrame(parent);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QLabel* absatz(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // The height of a wrapped label depends on its width; a fixed width gives the fixed-size
    // dialog a definite height to plan with.
    label->setFixedWidth(Textbreite);
    return label;
}

// The picture at the left: an archive box with the arrow back into the program.
QPixmap bild()
{
    QPixmap pixmap(Bildbreite, 320);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verlauf(0, 0, 0, pixmap.height());
    verlauf.setColorAt(0, QColor(0x14, 0x55, 0x3a));
    verlauf.setColorAt(1, QColor(0x6c, 0xb8, 0x8c));
    painter.fillRect(pixmap.rect(), verlauf);

    const QColor weiss(Qt::white);
    painter.setPen(QPen(weiss, 3));
    // Box and curve are outlines through which the gradient shows; a brush is set just for the
    // arrow head further down.
    painter.setBrush(Qt::NoBrush);
    const QRectF kasten(28, 120, 60, 46);
    painter.drawRoundedRect(kasten, 4, 4);
    painter.drawLine(QPointF(kasten.left(), kasten.top() + 14), QPointF(kasten.right(), kasten.top() + 14));
    painter.drawLine(QPointF(kasten.center().x() - 10, kasten.top() + 26), QPointF(kasten.center().x() + 10, kasten.top() + 26));

    // The arrow leaves the box upwards and turns back to the left.
    QPainterPath bogen;
    // With the box centre at x 58 and its top at y 120, the curve starts at (72, 114), is pulled
    // up towards y 70 and ends at (34, 88).
    bogen.moveTo(kasten.center().x() + 14, kasten.top() - 6);
    bogen.cubicTo(kasten.center().x() + 14, 70, kasten.center().x() - 20, 70, kasten.center().x() - 24, 88);
    painter.drawPath(bogen);
    const QPointF spitze(kasten.center().x() - 26, 96);
    painter.setBrush(weiss);
    // The corners are (32, 96), (24, 84) and (40, 86): the head points down and covers the end of
    // the curve.
    painter.drawPolygon(QPolygonF{spitze, spitze + QPointF(-8, -12), spitze + QPointF(8, -10)});

    QFont schrift = QApplication::font();
    schrift.setBold(true);
    schrift.setPointSize(13);
    painter.setFont(schrift);
    painter.drawText(QRectF(0, 200, pixmap.width(), 30), Qt::AlignCenter, QStringLiteral("Tarvex"));
    return pixmap;
}

} // namespace

// The file dialog preselects a filter by its text, so its list and the preselection have to use
// these same constants.
const QString TFo_Main::DatenFilter = QStringLiteral("Tarvex Sicherungsdateien (tarvex*.zip)");
const QString TFo_Main::DokumenteFilter = QStringLiteral("Tarvex Dokumente-Sicherungsdateien (TarvexDokumente*.zip)");

TFo_Main::TFo_Main(QString Programmordner, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , Image1(new QLabel(this))
    , cxTextEdit1(new QLineEdit(this))
    , Button1(new QPushButton(QStringLiteral("Abbruch"), this))
    , But_Datei(new QPushButton(QStringLiteral("Weiter"), this))
    , ProgressBar1(new QProgressBar(this))
    , m_programmordner(std::move(Programmordner))
{
    setObjectName(QStringLiteral("Fo_Main"));
    setWindowTitle(QStringLiteral("Tarvex - Datenrücksicherung"));
    Image1->setObjectName(QStringLiteral("Image1"));
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    Button1->setObjectName(QStringLiteral("Button1"));
    But_Datei->setObjectName(QStringLiteral("But_Datei"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));

    Image1->setPixmap(bild());
    Image1->setScaledContents(true);
    Image1->setFixedWidth(Bildbreite);
    // The picture is stretched to the height of its row; the minimum of 1 also lets it shrink
    // below the pixmap's 320 pixels.
    Image1->setMinimumHeight(1);

    auto* info = new QLabel(QStringLiteral("Info"), this);
    QFont fett = info->font();
    fett.setBold(true);
    info->setFont(fett);

    cxTextEdit1->setValidator(new Grossbuchstaben(cxTextEdit1));
    // Four wide letters in the current font plus 12 pixels for the frame, so the field follows the
    // font size.
    cxTextEdit1->setFixedWidth(cxTextEdit1->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
    auto* bestaetigung = new QHBoxLayout;
    auto* frage = new QLabel(QStringLiteral("Ich habe die Hinweise gelesen und bestätige dies durch Eingabe von 'OK':"), this);
    frage->setWordWrap(true);
    bestaetigung->addWidget(frage, 1);
    bestaetigung->addWidget(cxTextEdit1, 0, Qt::AlignBottom);

    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(Randbreite, 0, 0, 0);
    mitte->addWidget(info);
    mitte->addWidget(linie(this));
    for (const QString& text :
         {QStringLiteral("Mit diesem Programm können Sie Ihre gesicherten Daten wieder in Ihre aktuelle "
                         "Programmversion zurücksichern."),
          QStringLiteral("Bitte beachten Sie, dass Ihre aktuellen Daten aus Tarvex und dem Tarvex Importmodul "
                         "dabei unwiderruflich überschrieben werden."),
          QStringLiteral("Falls Sie keine zusätzliche Datensicherung der aktuellen Daten auf einen externen "
                         "Datenträger (z.B. USB Stick) erstellt haben, drücken Sie bitte 'Abbrechen' und führen Sie "
                         "dies zuerst aus."),
          QStringLiteral("Haben Sie die zusätzliche Datensicherung erstellt drücken Sie auf 'Weiter' und wählen "
                         "Sie die Sicherungsdatei."),
          QStringLiteral("Sollte sich Ihre Datensicherung über mehrere Disketten erstrecken, so legen Sie bitte die "
                         "letzte Diskette zuerst ein.")}) {
        mitte->addSpacing(6);
        mitte->addWidget(absatz(text, this));
    }
    mitte->addSpacing(12);
    mitte->addLayout(bestaetigung);
    mitte->addStretch(1);

    auto* oben = new QHBoxLayout;
    oben->setSpacing(0);
    oben->addWidget(Image1);
    oben->addLayout(mitte, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(But_Datei);
    auto* unten = new QWidget(this);
    unten->setFixedHeight(Knopfleistenhoehe);
    auto* untenLayout = new QVBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);
    untenLayout->addWidget(linie(unten));
    untenLayout->addLayout(knoepfe, 1);

    ProgressBar1->setRange(0, 100);
    // A hidden widget takes no room in the layout, so the dialog grows by the bar while it is
    // shown and shrinks again afterwards.
    ProgressBar1->hide();

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(Randbreite, Randbreite, Randbreite, Randbreite);
    haupt->addLayout(oben, 1);
    haupt->addWidget(unten);
    haupt->addWidget(ProgressBar1);
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    // Enter stands for this button and does nothing while it is disabled. The cancel button gives
    // up auto-default below, so that it does not take Enter over when it has the focus.
    But_Datei->setDefault(true);
    But_Datei->setEnabled(false);
    Button1->setAutoDefault(false);
    cxTextEdit1->setFocus();

    connect(cxTextEdit1, &QLineEdit::textChanged, this, &TFo_Main::cxTextEdit1PropertiesChange);
    connect(Button1, &QPushButton::clicked, this, &TFo_Main::Button1Click);
    connect(But_Datei, &QPushButton::clicked, this, &TFo_Main::But_DateiClick);

    ui::setMainWindow(this);
    // Sizing comes before centring, which needs the final size.
    adjustSize();
    ui::centreOnScreen(*this);
}

void TFo_Main::cxTextEdit1PropertiesChange()
{
    // Evaluated at each change of the text, so altering an accepted word disables the button
    // again.
    But_Datei->setEnabled(HinweiseBestaetigt(cxTextEdit1->text()));
}

void TFo_Main::Button1Click()
{
    close();
}

QString TFo_Main::archivWaehlen(const QString& Filter)
{
    QFileDialog OpenDialog1(this);
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    // Set ahead of the other properties, as Qt requires for this option. Qt's own dialog is an
    // ordinary widget, which the sizing and centring below rely on.
    OpenDialog1.setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1.setViewMode(QFileDialog::List); // whole names; the archives differ only at their end
    OpenDialog1.setNameFilters({DatenFilter, DokumenteFilter});
    OpenDialog1.selectNameFilter(Filter);
    // The first choice starts in the backup folder, later ones where the last archive was picked,
    // even if restoring that archive failed.
    OpenDialog1.setDirectory(m_letzterOrdner.isEmpty() ? Sicherungsordner(m_programmordner) : m_letzterOrdner);
    OpenDialog1.adjustSize();
    ui::centreOnMainWindow(OpenDialog1);
    // Cancelling answers an empty string, which the caller takes as "no archive", and leaves the
    // remembered folder unchanged.
    if (ui::Presenter::current().exec(OpenDialog1) != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return {};
    const QString archiv = OpenDialog1.selectedFiles().constFirst();
    m_letzterOrdner = QFileInfo(archiv).absolutePath();
    return archiv;
}

void TFo_Main::knoepfeFreigeben()
{
    Button1->setEnabled(true);
    But_Datei->setEnabled(true);
}

void TFo_Main::ZipMaster1TotalProgress(int Prozent)
{
    // At 99 the bar is still visible, at 100 it disappears without waiting for the end of the
    // restore.
    ProgressBar1->setVisible(Prozent < 100);
    ProgressBar1->setValue(Prozent);
    // Keeps the window painted; the user's input waits until the restore is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFo_Main::But_DateiClick()
{
    // Both buttons go off for the whole run. Each way out either enables them again, closes the
    // window or, after a data restore, starts the next round.
    But_Datei->setEnabled(false);
    Button1->setEnabled(false);
    // Reads and clears the flag in one step, so the documents filter holds for a single round; if
    // that round fails, the next click offers the data archives again.
    const bool vomProgramm = std::exchange(m_vomProgrammGestartet, false);
    const QString archiv = archivWaehlen(vomProgramm ? DokumenteFilter : DatenFilter);
    if (archiv.isEmpty()) {
        // In the follow-up round the data are already restored, so cancelling ends the dialog; in
        // a round the user started, it returns to the window.
        if (vomProgramm)
            close();
        else
            knoepfeFreigeben();
        return;
    }

    Ruecksicherung ruecksicherung(m_programmordner);
    ruecksicherung.FortschrittMelden([this](int prozent) { ZipMaster1TotalProgress(prozent); });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the archive is opened, because a close request could be handled while a progress
    // report processes events.
    m_laeuft = true;
    // An archive that cannot be opened is treated like a failed run, so both end in the branch
    // that shows Fehlertext.
    const Ruecksicherung::Ergebnis ergebnis = ruecksicherung.ArchivOeffnen(archiv)
        ? ruecksicherung.Ausfuehren()
        : Ruecksicherung::Ergebnis::Fehlgeschlagen;
    m_laeuft = false;
    // A run that stops at 40 percent, say, would otherwise leave the bar standing.
    ProgressBar1->hide();
    QGuiApplication::restoreOverrideCursor();

    switch (ergebnis) {
    case Ruecksicherung::Ergebnis::Erfolgreich:
        // The kind is asked of the Ruecksicherung object and not derived from the preselected
        // filter, since the user can switch filters in the file dialog.
        zurueckgesichert(ruecksicherung.Art() == Archivart::Dokumente);
        return;
    case Ruecksicherung::Ergebnis::DatenordnerFehlt:
        // The slash is added before the conversion, so the folder is shown with a closing
        // separator in the style of the platform.
        MeldungAnzeigen(QStringLiteral("Die Rücksicherung konnte nicht durchgeführt werden.\r\n\r\nVerzeichnis: \r\n\"")
                            + QDir::toNativeSeparators(ruecksicherung.Datenordner() + QLatin1Char('/'))
                            + QStringLiteral("\"\r\nnicht gefunden."),
                        MeldungsArt::Fehler, Schaltflaeche::Ok, Titel);
        break;
    case Ruecksicherung::Ergebnis::DateienGeoeffnet:
        MeldungAnzeigen(QStringLiteral("Die Rücksicherung konnte nicht durchgeführt \r\nwerden, da Dateien geöffnet sind."),
                        MeldungsArt::Fehler, Schaltflaeche::Ok, Titel);
        break;
    case Ruecksicherung::Ergebnis::RuecksicherungLaeuft:
        MeldungAnzeigen(QStringLiteral("Die Rücksicherung konnte nicht durchgeführt werden, da die Daten gerade "
                                       "von einer anderen Rücksicherung zurückgesichert werden.\r\n\r\n"
                                       "Bitte warten Sie, bis diese beendet ist."),
                        MeldungsArt::Fehler, Schaltflaeche::Ok, Titel);
        break;
    case Ruecksicherung::Ergebnis::Fehlgeschlagen:
        // Two messages in a row: first the specific reason, then the general statement that the
        // restore failed.
        MeldungAnzeigen(ruecksicherung.Fehlertext(), MeldungsArt::Fehler, Schaltflaeche::Ok, Titel);
        MeldungAnzeigen(QStringLiteral("Die Rücksicherung wurde nicht\r\nerfolgreich durchgeführt"), MeldungsArt::Fehler,
                        Schaltflaeche::Ok, Titel);
        break;
    }
    // Reached after failures alone, as success has returned above; the user can then try another
    // archive.
    knoepfeFreigeben();
}

void TFo_Main::zurueckgesichert(bool Dokumente)
{
    // The documents are the last step, so there is nothing further to offer and the window closes.
    if (Dokumente) {
        MeldungAnzeigen(QStringLiteral("Rücksicherung\r\nerfolgreich durchgeführt"), MeldungsArt::Information,
                        Schaltflaeche::Ok, Titel);
        close();
        return;
    }
    if (MeldungAnzeigen(QStringLiteral("Rücksicherung Tarvex Daten erfolgreich durchgeführt.\r\n\r\nWenn Sie Dokumente in "
                                       "Prüfgeräte/Ausrüstung hinterlegt haben und\r\ndiese mitgesichert haben, so "
                                       "können Sie diese nun getrennt zurücksichern.\r\n\r\nMöchten Sie die Dokumente "
                                       "zurücksichern?"),
                        MeldungsArt::Frage, Schaltflaeche::JaNein, Titel)
        != ui::Button::Ja) {
        // Any answer other than Ja ends here; the restored data are not affected.
        close();
        return;
    }
    // Has to be set before the call, because the handler reads it at its start to choose the
    // filter and to decide what cancelling means.
    m_vomProgrammGestartet = true;
    // Called directly, since click() has no effect on the button while it is disabled. The first
    // round's handler has not returned yet, so its Ruecksicherung object still exists during the
    // second round.
    But_DateiClick();
}

void TFo_Main::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window, and with it the object the progress callback points to,
    // in place until the restore is done.
    if (m_laeuft)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFo_Main::reject()
{
    // Escape calls reject() without passing through closeEvent first, so the same condition has to
    // stand here as well.
    if (!m_laeuft)
        QDialog::reject();
}

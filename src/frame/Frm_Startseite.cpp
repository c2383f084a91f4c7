/*
 * Fills the start page's reminder list in numbered steps and draws the banner above it. FormShow
 * resets the step counter and starts a single-shot timer; each tick passes the counter, the data
 * and the page itself to WiedervorlageSchrittAusfuehren, and the page takes the lines through
 * Leeren, BlockTrennen and Hinzufuegen. The timer is started again only after a step has returned,
 * until the counter passes WiedervorlageLetzterSchritt or an exception puts it there.
 */
#include "frame/Frm_Startseite.h"

#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/DataAnwendungsereignisse.h"
#include "frame/Data_Transfer.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/db/Error.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The banner over the reminder list: 760 pixels wide, narrower in a narrower window.
QPixmap bild(int breite)
{
    QPixmap pixmap(std::min(breite, 760), 90);
    QPainter maler(&pixmap);
    // The gradient spans the pixmap's real width, so a narrow banner still runs through to the
    // second colour.
    QLinearGradient verlauf(0, 0, pixmap.width(), 0);
    verlauf.setColorAt(0, QColor(0, 51, 102));
    verlauf.setColorAt(1, QColor(102, 153, 204));
    maler.fillRect(pixmap.rect(), verlauf);
    maler.setPen(Qt::white);
    QFont schrift(QStringLiteral("Liberation Sans"), 28, QFont::Bold);
    maler.setFont(schrift);
    maler.drawText(pixmap.rect().adjusted(24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tarvex"));
    // The painter keeps its own copy of the font, so the changed size and weight count only after
    // the second setFont.
    schrift.setPointSize(12);
    schrift.setBold(false);
    maler.setFont(schrift);
    maler.drawText(pixmap.rect().adjusted(0, 0, -24, 0), Qt::AlignVCenter | Qt::AlignRight,
                   QStringLiteral("Abgasuntersuchung"));
    return pixmap;
}

} // namespace

TFo_Startseite::TFo_Startseite(TDM& dm, QWidget* parent)
    : QWidget(parent)
    , Panel1(new QLabel(QStringLiteral("  Wiedervorlageliste"), this))
    , PanelDesigner(new QLabel(QStringLiteral("Achtung!!! Designer ist aktiv"), this))
    , cxImage1(new QLabel(this))
    , Memo(new QPlainTextEdit(this))
    , Timer1(new QTimer(this))
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Fo_Startseite"));
    setProperty("HelpContext", HauptfensterHilfekontext);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setMargin(4);
    QFont fett = Panel1->font();
    fett.setBold(true);
    Panel1->setFont(fett);
    PanelDesigner->setObjectName(QStringLiteral("PanelDesigner"));
    PanelDesigner->setAlignment(Qt::AlignCenter);
    PanelDesigner->setMargin(4);
    PanelDesigner->setFont(fett);
    PanelDesigner->setStyleSheet(QStringLiteral("background-color: black; color: white;"));
    PanelDesigner->hide();
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setPixmap(bild(760));
    cxImage1->setAlignment(Qt::AlignCenter);
    // The banner follows the window's width (resizeEvent): it does not hold the window wider than the screen.
    cxImage1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    // The scroll bar shows exactly when the lines do not fit, also for a reminder that comes after the pass.
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFo_Startseite::Timer1Timer);
    m_dm.Programm.UpdatePruefungGestartet = false;
    // The divisors are read once per page, not once per pass; an exception other than db::Error
    // leaves the constructor.
    try {
        m_teiler = HaltbarTeilerLesen(m_dm.AUDaten);
    } catch (const db::Error&) {
        // A database that cannot be read: the pass reports it; without divisors nothing is due shortly.
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(PanelDesigner);
    layout->addWidget(cxImage1);
    layout->addWidget(Memo, 1);
}

void TFo_Startseite::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Compares with the capped width, so growing from 800 to 1000 pixels draws nothing new: both
    // give 760.
    if (cxImage1->pixmap().width() != std::min(width(), 760))
        cxImage1->setPixmap(bild(width()));
}

void TFo_Startseite::FormShow()
{
    // Also restarts a pass that is still under way: the counter returns to 0 and start() begins
    // the interval anew.
    m_tag = 0;
    Timer1->start();
}

void TFo_Startseite::Timer1Timer()
{
    Timer1->stop();
    try {
        // Settings and date are fetched for each step, so a pass that crosses midnight goes on
        // with the new date.
        WiedervorlageSchrittAusfuehren(m_tag, {m_dm.AUDaten, m_dm.Programm, Einstellungen(), m_teiler, Clock::heute()}, *this);
    } catch (...) {
        // Set before the error is shown, so that Tag() already reports the pass as ended
        // meanwhile; the return keeps the timer stopped.
        m_tag = WiedervorlageLetzterSchritt + 1;
        AusnahmeAnzeigen(std::current_exception());
        return;
    }
    // After the last step the counter is one above WiedervorlageLetzterSchritt, and the list,
    // which followed nothing but appended lines, is put back to its beginning.
    if (++m_tag > WiedervorlageLetzterSchritt) {
        Memo->moveCursor(QTextCursor::Start);
        return;
    }
    Timer1->start();
}

void TFo_Startseite::Leeren()
{
    Memo->clear();
}

void TFo_Startseite::Hinzufuegen(const QString& Eintrag)
{
    // replace() changes the string in place, hence the copy of the const entry.
    Memo->appendPlainText(QString(Eintrag).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TFo_Startseite::BlockTrennen()
{
    // Adds a blank line only after a line with text: none at the top of an empty list, and no
    // second one when called twice in a row.
    const QTextBlock letzte = Memo->document()->lastBlock();
    if (!Memo->document()->isEmpty() && !letzte.text().trimmed().isEmpty())
        Memo->appendPlainText(QString());
}

void TFo_Startseite::UpdateHinweisAnzeigen()
{
    const GemeinsameEinstellungen& einstellungen = Einstellungen();
    const QString hinweis = UpdateHinweisErmitteln(m_dm.Programm, einstellungen.UpdatePruefTage,
                                                   einstellungen.UpdateLetztePruefung, UpdatePruefungStarten);
    // Returns before BlockTrennen, or a missing hint would leave a stray blank line.
    if (hinweis.isEmpty())
        return;
    BlockTrennen();
    Hinzufuegen(hinweis);
}

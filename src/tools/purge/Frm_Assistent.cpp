/*
 * Runs a three-page wizard that asks twice and then deletes old inspection records. On the first
 * page a yes leads to the second and a no closes the window. On the second page a yes deletes and
 * shows the count, while a no goes to the result page without touching the data. The database is
 * opened when the deletion starts, and an error leaves the second page up.
 */
#include "tools/purge/Frm_Assistent.h"

#include "tools/purge/core/AltePruefnachweise.h"
#include "platform/db/Error.h"
#include "platform/core/Meldungen.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

namespace {

// The day named in this text is typed out, whereas the deletion uses Stichtag; the two have to be
// changed together.
const QString Seite1 = QStringLiteral("Sie sind verpflichtet die Prüfbescheinigungen und \n"
                                      "Prüfnachweise drei Jahre zu archivieren.\n"
                                      "\n"
                                      "Mit diesem Programm können Sie alle Prüfnachweise, die \n"
                                      "nicht mehr der Archivierungspflicht unterliegen aus dem \n"
                                      "Programm unwiderruflich löschen. \n"
                                      "\n"
                                      "Möchten Sie alle Prüfnachweise vor dem 01.01.2012 löschen?");
const QString Seite2 = QStringLiteral("\n\n\n\n"
                                      "Haben Sie eine zusätzliche Datensicherung ausgeführt und \n"
                                      "den  Datenträger an einem sicheren Ort aufbewahrt?");
// Empty lines take the place of vertical alignment and push the result sentence down in the text
// area.
const QString Ergebnisanfang = QStringLiteral("\n\n\n");

constexpr int Textbreite = 440;
constexpr int Texthoehe = 190;

// A text area that cannot be edited and still reads like normal text.
QTextEdit* memo(const QString& text, QWidget* seite)
{
    auto* m = new QTextEdit(seite);
    m->setPlainText(text);
    m->setEnabled(false);
    QPalette farben = m->palette();
    // A disabled widget is drawn with the Disabled colour group, so the Active colours are copied
    // there; otherwise the text would look greyed out.
    farben.setColor(QPalette::Disabled, QPalette::Text, farben.color(QPalette::Active, QPalette::Text));
    farben.setColor(QPalette::Disabled, QPalette::Base, farben.color(QPalette::Active, QPalette::Base));
    m->setPalette(farben);
    m->setFixedSize(Textbreite, Texthoehe);
    return m;
}

// Builds one page with the text above a right-aligned row of buttons. Text and buttons exist
// before the page does, so they are handed to it here, and Qt then deletes them together with it.
QWidget* seite(QStackedWidget* seiten, const char* name, QTextEdit* text, QList<QPushButton*> knoepfe)
{
    auto* s = new QWidget(seiten);
    s->setObjectName(QString::fromLatin1(name));
    text->setParent(s);
    auto* leiste = new QHBoxLayout;
    leiste->addStretch(1);
    for (QPushButton* knopf : knoepfe) {
        knopf->setParent(s);
        leiste->addWidget(knopf);
    }
    auto* layout = new QVBoxLayout(s);
    layout->addWidget(text);
    layout->addLayout(leiste);
    seiten->addWidget(s);
    return s;
}

QPushButton* knopf(const char* name, const QString& text)
{
    auto* k = new QPushButton(text);
    k->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, so Enter would press the focused one; switched
    // off, Enter cannot confirm a deletion by accident.
    k->setAutoDefault(false);
    return k;
}

QString fehlertext(std::exception_ptr ausnahme)
{
    // Rethrowing is the way to tell the types behind the pointer apart. db::Error is tried first
    // because it has its own message; what() of the others is read in the local 8-bit encoding.
    try {
        std::rethrow_exception(ausnahme);
    } catch (const db::Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

} // namespace

TFo_Assistent::TFo_Assistent(const QString& Programmordner, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , cxPageControl1(new QStackedWidget(this))
    , cxMemo1(memo(Seite1, this))
    , cxMemo2(memo(Seite2, this))
    , cxMemo3(memo(QString(), this))
    , cxButton1(knopf("cxButton1", QStringLiteral("Ja")))
    , cxButton2(knopf("cxButton2", QStringLiteral("Nein")))
    , cxButton3(knopf("cxButton3", QStringLiteral("Ja")))
    , cxButton4(knopf("cxButton4", QStringLiteral("Nein")))
    , cxButton7(knopf("cxButton7", QStringLiteral("Schliessen")))
    , m_datenordner(QDir(Programmordner).filePath(QStringLiteral("Daten")))
{
    setObjectName(QStringLiteral("Fo_Assistent"));
    setWindowTitle(QStringLiteral("Tarvex - alte Prüfnachweise löschen"));
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    cxMemo2->setObjectName(QStringLiteral("cxMemo2"));
    cxMemo3->setObjectName(QStringLiteral("cxMemo3"));

    // A stack without tabs: only the wizard's buttons change the page.
    cxTabSheet1 = seite(cxPageControl1, "cxTabSheet1", cxMemo1, {cxButton1, cxButton2});
    cxTabSheet2 = seite(cxPageControl1, "cxTabSheet2", cxMemo2, {cxButton3, cxButton4});
    cxTabSheet3 = seite(cxPageControl1, "cxTabSheet3", cxMemo3, {cxButton7});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxPageControl1);
    // The dialog takes the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cxButton1, &QPushButton::clicked, this, &TFo_Assistent::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFo_Assistent::cxButton2Click);
    connect(cxButton3, &QPushButton::clicked, this, &TFo_Assistent::cxButton3Click);
    connect(cxButton4, &QPushButton::clicked, this, &TFo_Assistent::cxButton4Click);
    connect(cxButton7, &QPushButton::clicked, this, &TFo_Assistent::cxButton7Click);

    cxPageControl1->setCurrentWidget(cxTabSheet1);
    ui::setMainWindow(this);
    // The size has to be final before the window is centred, as the position depends on it.
    adjustSize();
    ui::centreOnScreen(*this);
}

void TFo_Assistent::cxButton1Click()
{
    cxPageControl1->setCurrentWidget(cxTabSheet2);
}

void TFo_Assistent::cxButton2Click()
{
    close();
}

void TFo_Assistent::cxButton3Click()
{
    int anzahl = 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // After a failed attempt the connection may already be open, and pressing the button again
        // then goes straight to the deletion.
        if (!AUDaten.Connected())
            AUDaten.Open(m_datenordner);
        anzahl = AltePruefnachweiseLoeschen(AUDaten);
    } catch (...) {
        // This path returns early, so it has to undo the wait cursor itself, and does so before
        // the message waits for the user.
        QGuiApplication::restoreOverrideCursor();
        MeldungAnzeigen(fehlertext(std::current_exception()), MeldungsArt::Fehler, Schaltflaeche::Ok,
                        QStringLiteral("Delvaro"));
        return;
    }
    ergebnisZeigen(LoeschErgebnis(anzahl));
    // Compacting blocks the event loop, so the result page is painted at once instead of after it.
    repaint();
    AUPruefungKomprimieren(AUDaten);
    QGuiApplication::restoreOverrideCursor();
}

void TFo_Assistent::cxButton4Click()
{
    // A count of 0 selects the sentence that nothing was deleted.
    ergebnisZeigen(LoeschErgebnis(0));
}

void TFo_Assistent::cxButton7Click()
{
    close();
}

void TFo_Assistent::ergebnisZeigen(const QString& Satz)
{
    cxMemo3->setPlainText(Ergebnisanfang + Satz);
    // The alignment applies to blocks that already exist, so the text has to be in place first;
    // merging leaves the other block properties alone.
    QTextCursor alles(cxMemo3->document());
    alles.select(QTextCursor::Document);
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    alles.mergeBlockFormat(mitte);
    cxPageControl1->setCurrentWidget(cxTabSheet3);
}

/*
 * Puts a window around the receiver that it owns: mode, date and the two buttons act on the
 * receiver, and the receiver's callbacks come back as log lines and button states. The constructor
 * wraps the callbacks it was given, so the window and the original listener both hear of each
 * event. Mode and date are copied into the receiver when they change and again right before a
 * start. The window need not be visible for this.
 */
#include "import/Frm_Asa.h"

#include "platform/core/Clock.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace im {

TFo_Asa::TFo_Asa(AsaUmgebung umgebung, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , rgpImportMode(new QGroupBox(QStringLiteral("Import "), this))
    , rbNeue(new QRadioButton(QStringLiteral("Neue Prüfergebnisse seit dem letzten Import"), rgpImportMode))
    , rbAlle(new QRadioButton(QStringLiteral("Alle Prüfergebnisse seit"), rgpImportMode))
    , dtpImportSince(new QDateEdit(Clock::heute(), rgpImportMode))
    , btnStartImport(new QPushButton(QStringLiteral("Start Import"), this))
    , btnStopImport(new QPushButton(QStringLiteral("Stop Import"), this))
    , lbxActionLog(new QListWidget(this))
{
    setObjectName(QStringLiteral("Fo_Asa"));
    setWindowTitle(QStringLiteral("ASA - Net"));
    rgpImportMode->setObjectName(QStringLiteral("rgpImportMode"));
    rbNeue->setObjectName(QStringLiteral("rbNeue"));
    rbAlle->setObjectName(QStringLiteral("rbAlle"));
    dtpImportSince->setObjectName(QStringLiteral("dtpImportSince"));
    btnStartImport->setObjectName(QStringLiteral("btnStartImport"));
    btnStopImport->setObjectName(QStringLiteral("btnStopImport"));
    lbxActionLog->setObjectName(QStringLiteral("lbxActionLog"));
    dtpImportSince->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtpImportSince->setCalendarPopup(true);
    // The signals aren't connected yet, so the date field has to be disabled by hand to match the
    // chosen mode.
    rbNeue->setChecked(true);
    dtpImportSince->setEnabled(false);

    auto* modus = new QGridLayout(rgpImportMode);
    modus->addWidget(rbNeue, 0, 0, 1, 2);
    modus->addWidget(rbAlle, 1, 0);
    modus->addWidget(dtpImportSince, 1, 1);
    modus->setColumnStretch(2, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnStartImport);
    knoepfe->addWidget(btnStopImport);
    knoepfe->addStretch(1);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(rgpImportMode);
    haupt->addLayout(knoepfe);
    haupt->addWidget(new QLabel(QStringLiteral("Action log (double click to clear):"), this));
    haupt->addWidget(lbxActionLog, 1);
    resize(520, 420);

    // The old callback is copied before it is replaced, and the new one holds that copy. The line
    // goes to the window's log first and then to the original listener, if there is one.
    auto protokoll = umgebung.protokollieren;
    umgebung.protokollieren = [this, protokoll](const QString& zeile) {
        AktionProtokollieren(zeile);
        if (protokoll)
            protokoll(zeile);
    };
    // Chained in the same way; the buttons are refreshed before the original listener is told of
    // the new connection state.
    auto anzeige = umgebung.verbindungAnzeigen;
    umgebung.verbindungAnzeigen = [this, anzeige](bool verbunden) {
        knoepfeZeigen();
        if (anzeige)
            anzeige(verbunden);
    };
    // The wrapped callbacks must be in place by now, since the environment is moved into the
    // receiver here.
    m_empfaenger = std::make_unique<AsaEmpfaenger>(std::move(umgebung));
    knoepfeZeigen();

    // Both radio buttons share one parent and exclude each other, so a change of mode also toggles
    // rbNeue and one connection is enough. Connected after the receiver exists, because
    // modusUebernehmen uses it without a null check.
    connect(rbNeue, &QRadioButton::toggled, this, [this] { modusUebernehmen(); });
    connect(dtpImportSince, &QDateEdit::dateChanged, this, [this] { modusUebernehmen(); });
    connect(btnStartImport, &QPushButton::clicked, this, &TFo_Asa::btnStartImportClick);
    connect(btnStopImport, &QPushButton::clicked, this, &TFo_Asa::btnStopImportClick);
    connect(lbxActionLog, &QListWidget::itemDoubleClicked, lbxActionLog, &QListWidget::clear);
}

TFo_Asa::~TFo_Asa()
{
    // Ends the receiver while the log and the buttons still exist, as its callbacks write to them.
    // reset() clears the pointer before it deletes, so a callback from the receiver's destructor
    // finds null in knoepfeZeigen.
    m_empfaenger.reset();
}

void TFo_Asa::modusUebernehmen()
{
    dtpImportSince->setEnabled(rbAlle->isChecked());
    m_empfaenger->alleSeit = rbAlle->isChecked();
    m_empfaenger->seit = dtpImportSince->date();
}

void TFo_Asa::knoepfeZeigen()
{
    // The connection callback may arrive while the receiver is being built or torn down, when
    // there is nothing to ask.
    if (!m_empfaenger)
        return;
    btnStartImport->setEnabled(m_empfaenger->startAktiviert());
    btnStopImport->setEnabled(m_empfaenger->stopAktiviert());
}

void TFo_Asa::btnStartImportClick()
{
    // The constructor doesn't copy mode and date into the receiver. Without this call a start with
    // untouched controls would run without the day shown in the window.
    modusUebernehmen();
    m_empfaenger->btnStartImportClick();
    knoepfeZeigen();
}

void TFo_Asa::btnStopImportClick()
{
    m_empfaenger->btnStopImportClick();
    knoepfeZeigen();
}

void TFo_Asa::AbDatum(const QDate& datum)
{
    // Setting the date first means that the receiver already gets the new day when the mode
    // switches. The explicit call at the end covers the case that neither control changed and so
    // no signal came.
    dtpImportSince->setDate(datum);
    rbAlle->setChecked(true);
    modusUebernehmen();
}

void TFo_Asa::AktionProtokollieren(const QString& text)
{
    lbxActionLog->addItem(text);
    // Rows count from 0: after the third line is added, row 2 becomes current, which also keeps
    // the newest line in view.
    lbxActionLog->setCurrentRow(lbxActionLog->count() - 1);
}

} // namespace im

/*
 * Builds the main window, the receiver and the record screen and wires them with lambdas, so that
 * none of the three has to be handed the whole set. Paths from the receiver go to the main window,
 * while the record screen reaches both others through its Maskendienste. The order matters: the
 * lambdas refer to the main window and the receiver, so both exist before the screen is built.
 */
#include "import/Importmodul.h"

#include "import/Frm_Asa.h"
#include "import/Frm_MainContainer.h"
#include "import/Frm_Pruefnachweisblatt.h"
#include "import/core/AwnSpool.h"
#include "import/core/Data.h"

#include "platform/db/Error.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace im {

Importmodul::Importmodul(TDM& dm, const QStringList& argumente)
    : m_haupt(std::make_unique<TFo_TarvexImport>(dm))
{
    TFo_TarvexImport& haupt = *m_haupt;

    AsaUmgebung asa;
    const QString programm = dm.Programm.Programmverzeichnis;
    asa.dienstOeffnen = [programm](const AwnDienstParameter& p) { return AwnSpool::Oeffnen(programm, p); };
    try {
        asa.zugangsschluessel = AwnZugangsschluessel(dm.AUDaten);
    } catch (const db::Error&) {
        // Without the database the service cannot be opened either; the receiver says so when started.
    }
    // The zero timer lets the receiver's call return first; the hand-over runs from the event
    // loop. With the main window as context, a pending call is dropped once that window is
    // destroyed.
    asa.uebergeben = [&haupt](const QString& pfad) {
        QTimer::singleShot(0, &haupt, [&haupt, pfad] { haupt.UebergabeEmpfangen(pfad, true); });
    };
    asa.verbindungAnzeigen = [&haupt](bool verbunden) {
        haupt.ImageAktiv->setVisible(verbunden);
        haupt.ImageInaktiv->setVisible(!verbunden);
    };
    m_asa = std::make_unique<TFo_Asa>(std::move(asa));
    if (dm.Programm.ProtokollAktiv)
        m_asa->show();
    haupt.EmpfaengerSetzen(m_asa.get());

    TFo_Asa& empfaenger = *m_asa;
    Maskendienste d;
    d.statustext = [&haupt] { return haupt.LabelStatusbar->text(); };
    // Repaints at once, so the text shows even while a running import keeps the event loop
    // waiting.
    d.statustextSetzen = [&haupt](const QString& text) {
        haupt.LabelStatusbar->setText(text);
        haupt.LabelStatusbar->repaint();
    };
    d.statuszeileSetzen = [&haupt](const QString& name) { haupt.StatuszeileSetzen(name); };
    d.inDenVordergrund = [&haupt] { haupt.InDenVordergrund(); };
    d.programmBeenden = [&haupt] { haupt.ProgrammBeenden(); };
    // Captures this because m_blatt is read at each call: it stays null until the screen's
    // constructor has returned.
    d.aktuelleMaske = [this, &haupt] { return haupt.AktuelleMaske == m_blatt; };
    d.werkzeugleisteSperren = [&haupt](bool gesperrt) { haupt.WerkzeugleisteSperren(gesperrt); };
    d.importSchaltflaecheZeigen = [&haupt](bool sichtbar) {
        haupt.Schaltflaeche(QStringLiteral("But_Import"))->setVisible(sichtbar);
    };
    d.asaAnzeigen = [&haupt](bool sichtbar) { haupt.PanelImages->setVisible(sichtbar); };
    d.tabelleBeschriften = [&haupt](const QString& text) { haupt.Schaltflaeche(QStringLiteral("But_Tabelle"))->setText(text); };
    d.hauptfensterSperren = [&haupt](bool gesperrt) { haupt.setEnabled(!gesperrt); };
    d.empfaengerStoppen = [&empfaenger] { empfaenger.btnStopImportClick(); };
    d.empfaengerStarten = [&empfaenger] { empfaenger.btnStartImportClick(); };
    d.empfaengerAbDatum = [&empfaenger](const QDate& datum) { empfaenger.AbDatum(datum); };
    m_blatt = new TFo_Pruefnachweisblatt(dm, haupt.Siegel, argumente, std::move(d));
    haupt.PruefnachweisblattSetzen(m_blatt);
}

Importmodul::~Importmodul()
{
    // The receiver closes its service and reports to the main window: it goes first.
    m_asa.reset();
    // The record screen goes with the main window that owns it, so m_blatt is not deleted here.
    m_haupt.reset();
}

} // namespace im

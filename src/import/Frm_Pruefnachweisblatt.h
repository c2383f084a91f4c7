#pragma once

#include "import/Frm_BasisAU.h"
#include "import/core/ImportFenster.h"
#include "import/core/Importnachweisblatt.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace im {

class TDM;
class TFo_Fortschritt;

// What the import record screen needs from the main window and the receiver, given to it by the program.
struct Maskendienste
{
    std::function<QString()> statustext;
    std::function<void(const QString&)> statustextSetzen;
    std::function<void(const QString& schluessel)> statuszeileSetzen; // "Maske"
    std::function<void()> inDenVordergrund;
    std::function<void()> programmBeenden;
    std::function<bool()> aktuelleMaske;
    std::function<void(bool gesperrt)> werkzeugleisteSperren;
    std::function<void(bool sichtbar)> importSchaltflaecheZeigen;
    std::function<void(bool sichtbar)> asaAnzeigen;
    std::function<void(const QString& text)> tabelleBeschriften; // the caption of But_Tabelle
    std::function<void(bool gesperrt)> hauptfensterSperren;
    std::function<void()> empfaengerStoppen;
    std::function<void()> empfaengerStarten;
    std::function<void(const QDate&)> empfaengerAbDatum;
};

// The import record screen: the list of the import records waiting in tarveximp with its view filter,
// and the form on which one is completed and handed over. It runs every import: the first start, the
// folder polling, the paths of the command line and of later starts, the files of the receiver.
class TFo_Pruefnachweisblatt : public TFo_BasisAU, public ImportFenster
{
    Q_OBJECT

public:
    TFo_Pruefnachweisblatt(TDM& dm, const SiegelOptionen& siegel, const QStringList& argumente, Maskendienste dienste,
                           QWidget* parent = nullptr);
    ~TFo_Pruefnachweisblatt() override;

    Importnachweisblatt& blatt() { return *m_blatt; }

    // Imports a path and shows the result.
    void ImportAusfuehren(const QString& Pfad, bool VonAsanetwork);
    // Reads tarvexim.Ini again.
    void OptionenLaden();
    // The first start's questions and the first import, at once (the screen's start timer does it
    // otherwise at its first tick after the first show).
    void ErsterStart();

    void Zurueck() override;
    void Vorwaerts() override;
    void Neu() override;
    void Loeschen() override;
    void Aendern() override;
    void Speichern() override;
    void Abbrechen() override;
    void Importieren() override;
    bool KannLoeschen() override;
    bool KannAbbrechen() override;
    bool KannDrucken() override;
    bool KannOptionen() override;
    bool KannImportieren() override;
    bool FormCloseQuery() override;
    void BearbeitbarSetzen(bool Bearbeitbar) override;

    // ImportFenster
    QString Statustext() const override;
    void StatustextSetzen(const QString& Text) override;
    void NachrichtenVerarbeiten() override;
    void InDenVordergrund() override;
    bool DatensatzInBearbeitung() const override;
    void Warnung(const QString& Text) override;
    void ProgrammBeenden() override;

    // Shows the record of the data set in the form's controls.
    void AnzeigeAktualisieren();

    QTimer Timer2; // folder polling

    // Form page.
    QGroupBox* GB_Fahrzeugdaten;
    QLineEdit* cxDBTextEdit2;
    QLineEdit* DBEditFahrzeugIdentNr;
    QLabel* La_PZ;
    QComboBox* PE_Fahrzeugart;
    QLineEdit* cxDBDateEdit1;
    QLabel* LabelSchluesselNrZu1;
    QLineEdit* EditSchluesselNrZu1;
    QLineEdit* DBEdit5;
    QLineEdit* DBEdit8;
    QWidget* PanelEZ;
    QCheckBox* CB_Vor2006;
    QCheckBox* CB_Ab2006;
    QCheckBox* CB_NP_OBDFahrzeug;
    QGroupBox* GB_Ergebnis;
    QCheckBox* CK_Bestanden;
    QCheckBox* CK_NichtBestanden;
    QCheckBox* CK_NachReperaturBestanden;
    QLabel* Label10;
    QWidget* Panel8;
    QCheckBox* CB_Ja;
    QCheckBox* CB_Nein;
    QLabel* Label12;
    QComboBox* EditSiegeljahr;
    QLabel* LA_Siegeljahr;
    QSpinBox* dxDBSpinEdit1;
    QLabel* LabelJahr;
    QComboBox* ComboPersonal;
    QPlainTextEdit* dxDBMemo1;
    QGroupBox* GB_Maengel;
    QGroupBox* GB_FunktionspruefungOhneOBD;
    QGroupBox* GB_FunktionspruefungOBD;
    QGroupBox* GB_FunktionspruefungAbgas;
    QGroupBox* GB_Sichtpruefung;

    // List page.
    QLineEdit* E_Kennzeichen;
    QLineEdit* E_IdentNr;
    QComboBox* CB_Jahr;
    QComboBox* cxComboBox1;
    QComboBox* CB_Fahrzeugtyp;
    QPushButton* But_FilterZuruecksetzen;

protected:
    void DSDataChange(db::Field* field) override;
    void dxPageControl1Change() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formularAufbauen();
    void listeAufbauen();
    QCheckBox* mangelBox(const QString& feld, const QString& text, QGroupBox* gruppe);
    void datenquelleAbgleichen();
    bool editorUebernehmen();
    bool textUebernehmen(QLineEdit* editor);
    void ergebnisAnzeigen(Ergebnisanzeige anzeige);
    void filterAnwenden();
    void jahreFuellen();
    void Timer1Timer();
    void fokusSetzen();
    QList<qint64> ausgewaehlteIDs();
    QString feldText(const QString& feld) const;
    // Runs a user action of the form and shows the record again; a failure is shown.
    void handeln(const std::function<void()>& aktion);

    TDM& m_dm;
    QStringList m_argumente;
    Maskendienste m_dienste;
    db::DataSource DS_Liste;
    std::unique_ptr<Importnachweisblatt> m_blatt;
    QList<QCheckBox*> m_mangelBoxen;
    QCheckBox* m_zweiteKontrollleuchte = nullptr;
    QPointer<QWidget> m_fokus;
    std::unique_ptr<TFo_Fortschritt> m_fortschritt;
    int m_timerTag = 0;
    bool m_ersterStartGelaufen = false;
    bool m_zeigt = false;
    bool m_datumAbgelehnt = false; // the date editor holds text that is no date
    bool m_filterLaden = false;
};

} // namespace im

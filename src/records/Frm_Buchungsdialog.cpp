/*
 * Builds one booking dialog from the description its Buchungsvorgang supplies, creating the year,
 * colour and number controls only where that description asks for them. Inputs reach the Vorgang
 * through direct calls or through the row bound to DS_Buchung; zustandAktualisieren then reads
 * back what may be saved, edited and shown, so the booking rules stay out of the widgets. The
 * number panels and DS_Buchung refer to data owned by the Vorgang and must let go before that data
 * is renewed or destroyed. Saving closes the dialog only when the Vorgang reports success.
 */
#include "records/Frm_Buchungsdialog.h"

#include "frame/Ausnahmebehandlung.h"
#include "platform/core/Meldungen.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/ScreenFitting.h"
#include "platform/ui/SpinBox.h"
#include "records/Bestandsbilder.h"
#include "records/Nummernauswahlfeld.h"
#include "records/Nummerneingabefeld.h"
#include "records/core/Buchungsvorgang.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

namespace {

// The year of stickers and seals: what is typed is read by the member's rule (stickers: 9 is 2009); a year
// outside the member's range is refused.
class Jahresfeld : public ui::SpinBox
{
public:
    Jahresfeld(QWidget* parent, Buchungsdialog regeln) : ui::SpinBox(parent), m_regeln(regeln) {}

protected:
    qint64 read(qint64 typed) const override
    {
        // Numbers outside 0 to 9999 are passed on unread: the narrowing to int stays exact, and
        // the range check sees what was typed.
        return typed >= 0 && typed <= 9999 ? JahrLesen(m_regeln, int(typed)) : typed;
    }

private:
    Buchungsdialog m_regeln;
};

// The checks' messages: a beep where the check asks for one, then the box captioned "Tarvex".
bool zeigen(const Pruefmeldung& meldung)
{
    // Passed to the Vorgang as its way of talking to the user, so the checks themselves need no
    // widgets.
    if (meldung.piepen)
        QApplication::beep();
    switch (meldung.art) {
    case Pruefmeldung::Art::Frage:
        // The one path that can return true: the user answered the question with "Ja".
        return MeldungAnzeigen(meldung.text, MeldungsArt::Frage, Schaltflaeche::JaNein) == ui::Button::Ja;
    case Pruefmeldung::Art::Fehler:
        MeldungAnzeigen(meldung.text, MeldungsArt::Fehler, Schaltflaeche::Ok);
        break;
    case Pruefmeldung::Art::Warnung:
        MeldungAnzeigen(meldung.text, MeldungsArt::Warnung, Schaltflaeche::Ok);
        break;
    }
    // Errors and warnings end here as false, the same result as a question answered with "Nein".
    return false;
}

QString jahrText(const BuchungsfensterArt& art)
{
    // Every picture kind other than the evidence seal gets the sticker caption; the constructor
    // asks for it only if the member has a year.
    return art.bild == Buchungsbild::NachweisSiegel ? QStringLiteral("Siegeljahr:") : QStringLiteral("Plakettenjahr:");
}

} // namespace

// Plaketten is kept as a reference, not copied, so the caller's list must outlive the dialog.
TFo_Buchungsdialog::TFo_Buchungsdialog(db::Database& AUDaten, Buchungsfenster Fenster,
                                       const GemeinsameEinstellungen& Einstellungen, const QList<QPixmap>& Plaketten,
                                       QWidget* parent)
    : QDialog(parent)
    , Image1(new QLabel(this))
    , E_Anzahl(new ui::DbSpinEdit(this))
    , E_Datum(new ui::DbDateEdit(this))
    , CB_Grund(new QComboBox(this))
    , M_Erlaeuterung(new ui::DbMemo(this))
    , But_Speichern(new QPushButton(QStringLiteral("Speichern"), this))
    , But_Abbrechen(new QPushButton(QStringLiteral("Abbrechen"), this))
    , m_vorgang(std::make_unique<Buchungsvorgang>(AUDaten, Fenster, Einstellungen, zeigen))
    , m_plaketten(Plaketten)
{
    const BuchungsfensterArt& art = m_vorgang->Art();
    setObjectName(art.klasse);
    setWindowTitle(art.titel());
    setProperty("HelpContext", art.hilfekontext);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(87, 104);
    Image1->setAlignment(Qt::AlignCenter);
    E_Anzahl->setObjectName(QStringLiteral("E_Anzahl"));
    E_Datum->setObjectName(QStringLiteral("E_Datum"));
    CB_Grund->setObjectName(QStringLiteral("CB_Grund"));
    M_Erlaeuterung->setObjectName(QStringLiteral("M_Erlaeuterung"));
    But_Speichern->setObjectName(QStringLiteral("But_Speichern"));
    But_Abbrechen->setObjectName(QStringLiteral("But_Abbrechen"));
    But_Speichern->setDefault(true);
    // Otherwise the button would become the default while focused, and Enter would cancel instead
    // of saving.
    But_Abbrechen->setAutoDefault(false);
    ui::makeCancelButton(*But_Abbrechen);

    DS_Buchung.setObjectName(QStringLiteral("DS_Buchung"));
    // The row belongs to m_vorgang; the destructor detaches it again.
    DS_Buchung.SetDataSet(&m_vorgang->Zeile());
    E_Anzahl->setRange(0, 32767);
    E_Anzahl->link().bind(&DS_Buchung, QStringLiteral("Anzahl"));
    // "Speichern" of the special issues follows the count while it is typed.
    E_Anzahl->link().setImmediatePost(true);
    E_Anzahl->setFixedWidth(90);
    E_Datum->link().bind(&DS_Buchung, QStringLiteral("Datum"));
    E_Datum->setFixedWidth(120);
    M_Erlaeuterung->link().bind(&DS_Buchung, QStringLiteral("Erlaeuterung"));
    M_Erlaeuterung->setFixedHeight(64);
    for (const Buchungsgrund& grund : m_vorgang->Gruende())
        CB_Grund->addItem(grund.text);
    // A reason missing from the list gives index -1 and an empty box. The signal is connected
    // further down, so this preselection does not call GrundWaehlen.
    CB_Grund->setCurrentIndex(CB_Grund->findText(m_vorgang->Grund()));

    auto* felder = new QFormLayout;
    felder->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // Without a year SE_Jahr stays null; the dereferenced year and range below rely on this
    // condition.
    if (art.hatJahr()) {
        SE_Jahr = new Jahresfeld(this, art.regeln);
        SE_Jahr->setObjectName(QStringLiteral("SE_Jahr"));
        // The range comes before the value because a spin box clamps: with Qt's default range of 0
        // to 99, the year 2012 would become 99.
        SE_Jahr->setRange(art.buchung().jahre->von, art.buchung().jahre->bis);
        SE_Jahr->setValue(*m_vorgang->Jahr());
        SE_Jahr->setFixedWidth(90);
        felder->addRow(jahrText(art), SE_Jahr);
        // Connected after the start value is set, so only later changes reach the Vorgang. The
        // picture is refreshed here, not the whole state.
        connect(SE_Jahr, &QSpinBox::valueChanged, this, [this](int jahr) {
            m_vorgang->JahrSetzen(jahr);
            bildZeigen();
        });
    }
    if (art.hatFarbe()) {
        CB_Farbe = new QComboBox(this);
        CB_Farbe->setObjectName(QStringLiteral("CB_Farbe"));
        CB_Farbe->addItems(FarbAuswahlListe());
        // Adding items selects the first one by itself; -1 undoes that, so the user has to choose
        // a colour.
        CB_Farbe->setCurrentIndex(-1);
        CB_Farbe->setMinimumWidth(90);
        CK_Eingedruckt = new QCheckBox(TextEingedruckteSiegel, this);
        CK_Eingedruckt->setObjectName(QStringLiteral("CK_Eingedruckt"));
        felder->addRow(QStringLiteral("Farbe:"), CB_Farbe);
        felder->addRow(QString(), CK_Eingedruckt);
        // Colour and printed-in state both go through nummernAendern, since either can renew the
        // number lists that a panel is bound to.
        connect(CB_Farbe, &QComboBox::currentTextChanged, this,
                [this](const QString& farbe) { nummernAendern([this, farbe] { m_vorgang->FarbeWaehlen(farbe); }); });
        connect(CK_Eingedruckt, &QCheckBox::toggled, this,
                [this](bool an) { nummernAendern([this, an] { m_vorgang->EingedrucktSetzen(an); }); });
    }
    auto* anzahl = new QHBoxLayout;
    anzahl->addWidget(E_Anzahl);
    anzahl->addWidget(new QLabel(QStringLiteral("Stück"), this));
    felder->addRow(QStringLiteral("Anzahl:"), anzahl);
    felder->addRow(art.datumText(), E_Datum);
    felder->addRow(art.grundText(), CB_Grund);
    felder->addRow(QStringLiteral("Erläuterung:"), M_Erlaeuterung);
    CB_Grund->setMinimumWidth(200);
    M_Erlaeuterung->setMinimumWidth(260);

    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addStretch(1);
    // The picture, the fields beside it, and the numbers beside the fields.
    auto* oben = new QGridLayout;
    // The picture spans three rows: the fields sit in row 0, and rows 1 and 2 are kept for the gap
    // and the numbers if these move below.
    oben->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    oben->setColumnMinimumWidth(1, 8);
    oben->addLayout(links, 0, 2);
    // Given to the number panel so that a change of the numbers updates the buttons and fields of
    // the dialog.
    const auto geaendert = [this] { zustandAktualisieren(); };
    // At most one panel is created. m_nummern points to whichever it is, for layout and
    // visibility, and stays null for members without numbers.
    if (art.nummern == Siegelnummern::Eingabe) {
        Panel_Nummerneingabe = new Nummerneingabefeld(*m_vorgang, geaendert, this);
        Panel_Nummerneingabe->setMinimumSize(260, 300);
        m_nummern = Panel_Nummerneingabe;
    } else if (art.nummern == Siegelnummern::Auswahl) {
        Panel_Nummernauswahl = new Nummernauswahlfeld(*m_vorgang, geaendert, this);
        Panel_Nummernauswahl->setMinimumHeight(300);
        m_nummern = Panel_Nummernauswahl;
    }
    if (m_nummern) {
        oben->setColumnMinimumWidth(3, 12);
        oben->addWidget(m_nummern, 0, 4);
        oben->setColumnStretch(4, 1);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Speichern);
    knoepfe->addWidget(But_Abbrechen);
    auto* layout = new QVBoxLayout(this);
    // The dialog keeps the size its controls need: it shrinks when a number panel hides.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(oben);
    layout->addLayout(knoepfe);
    // Where the screen is too narrow for the numbers beside the fields, they go below them.
    if (m_nummern) {
        // Style and layout have to be applied first, or the size hint would be measured with
        // provisional fonts and sizes.
        ensurePolished();
        layout->activate();
        if (layout->totalSizeHint().width() > ui::roomOnScreen(*this).width()) {
            oben->removeWidget(m_nummern);
            // An empty grid column keeps its minimum width and stretch, so both are withdrawn; row
            // 1 becomes the gap and the numbers go under the fields.
            oben->setColumnMinimumWidth(3, 0);
            oben->setColumnStretch(4, 0);
            oben->setRowMinimumHeight(1, 12);
            oben->addWidget(m_nummern, 2, 2);
        }
    }

    // The Vorgang must know the new reason before the state is read back from it.
    connect(CB_Grund, &QComboBox::currentTextChanged, this, [this](const QString& grund) {
        m_vorgang->GrundWaehlen(grund);
        zustandAktualisieren();
    });
    // Covers the bound editors: count, date and explanation change the row, and the row's change
    // arrives here.
    connect(&DS_Buchung, &db::DataSource::dataChanged, this, [this] { zustandAktualisieren(); });
    connect(But_Speichern, &QPushButton::clicked, this, &TFo_Buchungsdialog::But_SpeichernClick);
    connect(But_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the enabled controls, the visible panel and the picture for the prefilled booking
    // before the dialog is first shown.
    zustandAktualisieren();
}

TFo_Buchungsdialog::~TFo_Buchungsdialog()
{
    // Members are destroyed before the base class deletes the child widgets, and m_vorgang goes
    // before DS_Buchung. Without detaching, sources and grids would still point at data that is
    // gone.
    DS_Buchung.SetDataSet(nullptr);
    if (Panel_Nummerneingabe)
        Panel_Nummerneingabe->DS_Nummern.SetDataSet(nullptr);
    if (Panel_Nummernauswahl)
        Panel_Nummernauswahl->loesen();
    // Destroyed here on purpose, once nothing in the dialog refers to its data.
    m_vorgang.reset();
}

void TFo_Buchungsdialog::nummernAendern(const std::function<void()>& aenderung)
{
    if (Panel_Nummernauswahl)
        Panel_Nummernauswahl->loesen();
    aenderung();
    // Binds the panel to the lists as they are after the change; the state follows last because
    // saving and the panel's visibility may depend on them.
    if (Panel_Nummernauswahl)
        Panel_Nummernauswahl->binden();
    zustandAktualisieren();
}

void TFo_Buchungsdialog::zustandAktualisieren()
{
    But_Speichern->setEnabled(m_vorgang->SpeichernFrei());
    E_Anzahl->setEnabled(!m_vorgang->AnzahlGesperrt());
    M_Erlaeuterung->setEnabled(m_vorgang->ErlaeuterungAktiv());
    // isVisibleTo is used because isVisible is false for every child while the dialog is not yet
    // shown. The comparison avoids a new layout on each keystroke.
    if (m_nummern && m_nummern->isVisibleTo(this) != m_vorgang->NummernSichtbar()) {
        m_nummern->setVisible(m_vorgang->NummernSichtbar());
        // Recomputes at once, so the fixed size follows the panel that has just appeared or gone.
        layout()->activate();
    }
    bildZeigen();
}

void TFo_Buchungsdialog::bildZeigen()
{
    switch (m_vorgang->Art().bild) {
    case Buchungsbild::Pruefplakette:
        // With six pictures, numbers 0 to 5 show one; a number of 6 or no number empties the
        // label, so no earlier sticker stays visible.
        if (const auto nummer = m_vorgang->Bildnummer(); nummer && *nummer < m_plaketten.size())
            Image1->setPixmap(m_plaketten[*nummer]);
        else
            Image1->clear();
        break;
    case Buchungsbild::NachweisSiegel:
        Image1->setPixmap(NachweissiegelBild(m_vorgang->Jahrtext()));
        break;
    case Buchungsbild::KfzSiegel:
        Image1->setPixmap(KfzSiegelBild());
        break;
    case Buchungsbild::Feinstaubplakette:
        // This picture also depends on whether the numbers are visible, so it has to be redrawn
        // after that changes, as zustandAktualisieren does.
        Image1->setPixmap(FeinstaubplakettenBild(m_vorgang->Farbtyp(), m_vorgang->NummernSichtbar()));
        break;
    }
}

void TFo_Buchungsdialog::But_SpeichernClick()
{
    try {
        // On false the dialog stays open with its inputs, so the user can correct them and save
        // again.
        if (m_vorgang->Speichern())
            accept();
    } catch (...) {
        // Qt does not support exceptions passing through its event loop, so they are caught in the
        // slot; the dialog stays open.
        AusnahmeAnzeigen(std::current_exception());
    }
}

/*
 * Builds the personnel form in its constructor and keeps the editors in step with the current
 * record. Nearly all editors are bound through DS to Q_Personal, a table that belongs to the rule
 * object Regeln; the training part gets one row of editors per entry of Schulungsarten. Changes of
 * state, data or page arrive in the DS... and dxPageControl1Change handlers, which call
 * FreigabenSetzen and FarbenSetzen to renew enabled states and colours. Both return early until
 * Q_Personal is open, so FormCreate calls them again after opening the tables. Saving and deleting
 * are decided by Regeln.
 */
#include "register/Frm_Personaldaten.h"

#include "register/Bericht_AUSchulungsplan.h"
#include "register/Formfelder.h"
#include "register/Frm_Drucken_Schulungsplan.h"

#include "common/Programmkontext.h"
#include "platform/core/Presenter.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Cell text for the yes/no columns of the list: true gives "ja", false leaves the cell empty
// rather than showing a "nein".
QString jaOderNichts(const db::Field& feld)
{
    return feld.AsBoolean() ? QStringLiteral("ja") : QString();
}

// The names of the editors of a kind end in these.
const std::array<const char*, 4> Artnamen{"Otto", "Diesel75", "Diesel28", "Krad"};

} // namespace

// Q_Personal is a reference into Regeln and DS_Anrede points at Q_Anrede, so the class must go on
// declaring Regeln and Q_Anrede ahead of them: members are set up in order of declaration, not in
// the order of this list.
TFo_Personaldaten::TFo_Personaldaten(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent)
    : TFo_BasisAU(parent)
    , Regeln(AUDaten)
    , Q_Personal(Regeln.Q_Personal)
    , Q_Anrede(AUDaten, QStringLiteral("SELECT TextKurz FROM Codes WHERE Typ = 'PersonalAnrede' ORDER BY TextKurz"))
    , DS_Anrede(&Q_Anrede)
    , m_programm(Programm)
{
    setObjectName(QStringLiteral("Fo_Personaldaten"));
    setHilfekontext(120);
    Panel2->setText(QStringLiteral("Personaldaten / Schulungsdaten"));
    Panel1->setText(QStringLiteral("Schulungsplan"));

    GB_Personaldaten = new QGroupBox(QStringLiteral("Personaldaten"), Panel_Hintergrund);
    GB_Personaldaten->setObjectName(QStringLiteral("GB_Personaldaten"));
    CB_Anrede = gebunden<ui::DbLookupComboBox>(GB_Personaldaten, QStringLiteral("CB_Anrede"), DS, QStringLiteral("Anrede"));
    // Key and shown column are both TextKurz, so the record holds the form of address as text and
    // not as an ID of the Codes table.
    CB_Anrede->setListSource(&DS_Anrede, QStringLiteral("TextKurz"), QStringLiteral("TextKurz"));
    DBEdit1 = gebunden<ui::DbEdit>(GB_Personaldaten, QStringLiteral("DBEdit1"), DS, QStringLiteral("Vorname"));
    DBEdit2 = gebunden<ui::DbEdit>(GB_Personaldaten, QStringLiteral("DBEdit2"), DS, QStringLiteral("Name"));
    // Captions go through fromUtf8 and may hold umlauts; object and field names are read as
    // Latin-1 and should stay plain ASCII.
    const auto funktion = [this](const char* name, const char* text, const char* feld) {
        return Kontrollkaestchen(GB_Personaldaten, QLatin1String(name), QString::fromUtf8(text), DS, QLatin1String(feld));
    };
    CK_AUBeauftragter = funktion("CK_AUBeauftragter", "AU-Beauftragter", "FunktionAUB");
    CK_Fachkraft = funktion("CK_Fachkraft", "Fachkraft", "FunktionAUFK");
    CK_VerantwortlichePerson = funktion("CK_VerantwortlichePerson", "Verantwortliche Person", "FunktionAUVP");
    auto* personLayout = new QGridLayout(GB_Personaldaten);
    personLayout->addWidget(new QLabel(QStringLiteral("Anrede:"), GB_Personaldaten), 0, 0);
    personLayout->addWidget(CB_Anrede, 0, 1);
    personLayout->addWidget(new QLabel(QStringLiteral("Vorname:"), GB_Personaldaten), 1, 0);
    personLayout->addWidget(DBEdit1, 1, 1, 1, 2);
    personLayout->addWidget(new QLabel(QStringLiteral("Name:"), GB_Personaldaten), 2, 0);
    personLayout->addWidget(DBEdit2, 2, 1, 1, 2);
    auto* funktionen = new QHBoxLayout;
    funktionen->addWidget(CK_AUBeauftragter);
    funktionen->addSpacing(16);
    funktionen->addWidget(CK_Fachkraft);
    funktionen->addWidget(new QLabel(QStringLiteral("oder"), GB_Personaldaten));
    funktionen->addWidget(CK_VerantwortlichePerson);
    funktionen->addStretch(1);
    personLayout->addWidget(new QLabel(QStringLiteral("Funktion:"), GB_Personaldaten), 3, 0);
    personLayout->addLayout(funktionen, 3, 1, 1, 2);
    personLayout->setColumnStretch(2, 1);

    GB_Schulungsdaten = new QGroupBox(QStringLiteral("Schulungsdaten"), Panel_Hintergrund);
    GB_Schulungsdaten->setObjectName(QStringLiteral("GB_Schulungsdaten"));
    auto* schulungLayout = new QGridLayout(GB_Schulungsdaten);
    const QStringList spalten{QStringLiteral("letzte Schulung"), QStringLiteral("geplante Wiederholungsschulung"),
                              QStringLiteral("vorgeschriebene Wiederholungsschulung"),
                              QStringLiteral("Termin für geplante Wiederholungsschulung bestätigt")};
    // Column 0 is left free for the names of the training kinds, so caption s sits in column s + 1
    // and the four captions fill columns 1 to 4 with equal stretch.
    for (int s = 0; s < spalten.size(); ++s) {
        auto* kopf = new QLabel(spalten[s], GB_Schulungsdaten);
        kopf->setWordWrap(true);
        kopf->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        schulungLayout->addWidget(kopf, 0, s + 1);
        schulungLayout->setColumnStretch(s + 1, 1);
    }
    for (std::size_t i = 0; i < Schulungsarten.size(); ++i) {
        const Schulungsart& art = Schulungsarten[i];
        // Artnamen runs parallel to Schulungsarten by index: entry 0 yields names such as
        // DE_LetzteOtto. A further training kind needs its ending at the same position there,
        // otherwise this reads past the end of the array.
        const QString endung = QLatin1String(Artnamen[i]);
        // The values must follow the order of the struct's members. The first is the address of
        // the array element itself, not of something local to the loop, so it stays usable after
        // the constructor has ended.
        TFarbberechnung f{&art,
                          gebunden<ui::DbDateEdit>(GB_Schulungsdaten, QStringLiteral("DE_Letzte") + endung, DS, art.letzte),
                          gebunden<ui::DbDateEdit>(GB_Schulungsdaten, QStringLiteral("DE_Geplant") + endung, DS, art.geplant),
                          gebunden<ui::DbEdit>(GB_Schulungsdaten, QStringLiteral("ED_Vorgeschrieben") + endung, DS, art.naechste),
                          Kontrollkaestchen(GB_Schulungsdaten, QStringLiteral("CK_Bestaetigt") + endung, QString(), DS,
                                            art.bestaetigt)};
        // Both dates are passed to their fields at once, so that whatever hangs on them is renewed
        // through DSDataChange without waiting for the focus to move on.
        f.letzte->link().setImmediatePost(true);
        f.geplant->link().setImmediatePost(true);
        // The prescribed date is for display only: it takes no typing and no focus, and serves as
        // the surface that FarbenSetzen colours.
        f.vorgeschrieben->setAlwaysReadOnly(true);
        f.vorgeschrieben->setFocusPolicy(Qt::NoFocus);
        f.vorgeschrieben->setAutoFillBackground(true);
        // Row 0 holds the captions, so kind 0 goes to row 1.
        const int zeile = int(i) + 1;
        schulungLayout->addWidget(new QLabel(art.zeile, GB_Schulungsdaten), zeile, 0);
        schulungLayout->addWidget(f.letzte, zeile, 1);
        schulungLayout->addWidget(f.geplant, zeile, 2);
        schulungLayout->addWidget(f.vorgeschrieben, zeile, 3);
        schulungLayout->addWidget(f.bestaetigt, zeile, 4, Qt::AlignHCenter);
        // Reacts to each change of the text, before the date has reached the field.
        // FreigabenSetzen therefore reads the editor's text and not the record, and the
        // confirmation box follows the typing.
        connect(f.geplant, &QLineEdit::textChanged, this, [this] { FreigabenSetzen(); });
        Farbberechnungen.append(f);
    }

    auto* layout = new QVBoxLayout(Panel_Hintergrund);
    layout->addWidget(GB_Personaldaten);
    layout->addWidget(GB_Schulungsdaten);
    layout->addStretch(1);

    QList<ui::DbGridColumn> liste{
        {QStringLiteral("Name"), QStringLiteral("GanzerName"), {}, true, Qt::AlignLeft | Qt::AlignVCenter, true, {},
         QStringLiteral("Name;Vorname")},
        {QStringLiteral("Fachkraft"), QStringLiteral("FunktionAUFK"), jaOderNichts},
        {QStringLiteral("Beauftragter"), QStringLiteral("FunktionAUB"), jaOderNichts},
        {QStringLiteral("Verantwortliche Person"), QStringLiteral("FunktionAUVP"), jaOderNichts},
    };
    // The bands count columns from the left, so their widths have to match the list above: 4 for
    // the personal data and 3 for each kind. With four kinds that makes 4 + 4 * 3 = 16 columns; a
    // column added to a group needs its band widened too.
    QList<ui::DbGridBand> baender{{QStringLiteral("Personaldaten"), 4}};
    for (const Schulungsart& art : Schulungsarten) {
        liste << ui::DbGridColumn{QStringLiteral("vorgeschriebene Wiederholungsschulung"), art.naechste}
              << ui::DbGridColumn{QStringLiteral("geplante Wiederholungsschulung"), art.geplant}
              << ui::DbGridColumn{QStringLiteral("Termin bestätigt"), art.jaNein};
        baender << ui::DbGridBand{art.band, 3};
    }
    dxDBGrid1->setColumns(liste);
    dxDBGrid1->setBands(baender);
    dxDBGrid1->fitColumnsToCaptions();
    dxDBGrid1->setSortMark(0, Qt::AscendingOrder);
    // Last: the data source reports to the editors and handlers built above.
    DS.SetDataSet(&Q_Personal);
}

// The base form comes first, then the tables are opened. The two closing calls are needed because
// the same calls made before opening had returned without effect.
void TFo_Personaldaten::FormCreate()
{
    TFo_BasisAU::FormCreate();
    Regeln.Oeffnen();
    Q_Anrede.Open();
    FreigabenSetzen();
    FarbenSetzen();
}

void TFo_Personaldaten::Loeschen()
{
    Regeln.Loeschen();
}

// AutoEdit is switched off only when Regeln reports success; after a refused save it keeps its
// setting, so the user can go on correcting the record.
void TFo_Personaldaten::Speichern()
{
    if (Regeln.Speichern())
        DS.SetAutoEdit(false);
}

bool TFo_Personaldaten::KannLoeschen()
{
    return Regeln.KannLoeschen();
}

// A result of 0 means the dialog was cancelled, and nothing is built. Other results are handed on
// to Ausgeben, so the value carries the chosen kind of output and must not be reduced to yes or
// no. The radio button picks the report layout, the dialog also supplies the year.
void TFo_Personaldaten::Drucken()
{
    TFo_Drucken_Schulungsplan dialog(this);
    const int ergebnis = ui::Presenter::current().exec(dialog);
    if (ergebnis == 0)
        return;
    TReport_AUSchulungsplan bericht(Q_Personal.database(), m_programm.Programmverzeichnis,
                                    dialog.RB_Schulungsplan->isChecked() ? QStringLiteral("Schulungsplan.rtm")
                                                                         : QStringLiteral("personaldaten.rtm"),
                                    dialog.Jahr());
    bericht.Ausgeben(ergebnis);
}

void TFo_Personaldaten::DSStateChange()
{
    TFo_BasisAU::DSStateChange();
    // The state can change while the form is hidden, when moving the focus would be pointless; the
    // enabled states are renewed in either case.
    if (Bearbeitet() && isVisible())
        CB_Anrede->setFocus();
    FreigabenSetzen();
}

// Both refreshes run whichever field has changed, since the rules they ask may depend on several
// fields of the record.
void TFo_Personaldaten::DSDataChange(db::Field* field)
{
    TFo_BasisAU::DSDataChange(field);
    FreigabenSetzen();
    FarbenSetzen();
}

// FarbenSetzen does nothing while the list is showing, so colours that fell behind there are
// caught up when the page changes.
void TFo_Personaldaten::dxPageControl1Change()
{
    TFo_BasisAU::dxPageControl1Change();
    FarbenSetzen();
}

// Needs an open table, because Regeln.Farbe judges the current record; the editors are not looked
// at here.
void TFo_Personaldaten::FarbenSetzen()
{
    if (ListeAktiv() || !Q_Personal.Active())
        return;
    for (const TFarbberechnung& f : std::as_const(Farbberechnungen)) {
        FristfarbeZeigen(*f.vorgeschrieben, Regeln.Farbe(*f.art));
    }
}

void TFo_Personaldaten::FreigabenSetzen()
{
    if (!Q_Personal.Active())
        return;
    CK_AUBeauftragter->setEnabled(Regeln.AUBeauftragterFreigegeben());
    // A text of blanks only counts as no planned date: "  " passes false to the rule, a typed date
    // passes true, even one that is still incomplete.
    for (const TFarbberechnung& f : std::as_const(Farbberechnungen))
        f.bestaetigt->setEnabled(Regeln.BestaetigungFreigegeben(!f.geplant->text().trimmed().isEmpty()));
}

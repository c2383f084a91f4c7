/*
 * Edits the company's record in the table Firma: the address and the five parts of the AU control
 * number, each field bound to one column. FormCreate() opens the table and creates a blank record
 * if there is none, so there is something to edit. After that the base class drives the editing,
 * and posting passes through T_FirmaBeforePost(), which can refuse it. m_tag is 1 only while the
 * blank record is being created and switches that check off.
 */
#include "frame/Frm_Betriebsarten.h"

#include "common/Programmkontext.h"
#include "frame/Programmstart.h"
#include "frame/core/FirmaPruefung.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"
#include "platform/ui/UpperCaseValidator.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Called from the member initialisers. The base class is complete by then, so its panel and data
// source can be used, though no data set is attached yet.
ui::DbEdit* editor(TFo_BasisAU& maske, const char* name, const char* feld)
{
    auto* edit = new ui::DbEdit(maske.Panel_Hintergrund);
    edit->setObjectName(QLatin1String(name));
    edit->link().bind(&maske.DS, QLatin1String(feld));
    return edit;
}

} // namespace

TFo_Betriebsarten::TFo_Betriebsarten(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent)
    : TFo_BasisAU(parent)
    , T_Firma(AUDaten, QStringLiteral("Firma"))
    , DBEdit1(editor(*this, "DBEdit1", "Name"))
    , DBEdit2(editor(*this, "DBEdit2", "Strasse"))
    , DBEdit3(editor(*this, "DBEdit3", "PLZ"))
    , DBEdit4(editor(*this, "DBEdit4", "Ort"))
    , DBEdit5(editor(*this, "DBEdit5", "Telefon"))
    , DBEdit6(editor(*this, "DBEdit6", "Fax"))
    , DBEdit7(editor(*this, "DBEdit7", "Email"))
    , DBEdit8(editor(*this, "DBEdit8", "AUNummerBundesland"))
    , DBEdit9(editor(*this, "DBEdit9", "AUNummerHandwerkskammer"))
    , DBEdit10(editor(*this, "DBEdit10", "AUNummerKfzInnung"))
    , DBEdit11(editor(*this, "DBEdit11", "AUNummerBetrieb"))
    , DBEdit12(editor(*this, "DBEdit12", "AUNummerKennziffer"))
    , m_programm(Programm)
{
    setObjectName(QStringLiteral("Fo_Betriebsarten"));
    setHilfekontext(160);
    Panel2->setText(QStringLiteral("Betriebsdaten"));
    Panel1->setText(QStringLiteral("Betriebsdaten"));
    // Set before the table is opened, so the post in FormCreate() already passes through it.
    T_Firma.BeforePost = [this](db::DataSet&) { T_FirmaBeforePost(); };
    DS.SetDataSet(&T_Firma);

    auto* anschrift = new QGroupBox(QStringLiteral("Firmenanschrift"), Panel_Hintergrund);
    auto* anschriftLayout = new QFormLayout(anschrift);
    auto* ort = new QHBoxLayout;
    // Postcode and town share the row 1 to 4: of 500 pixels the postcode gets about 100.
    ort->addWidget(DBEdit3, 1);
    ort->addWidget(DBEdit4, 4);
    anschriftLayout->addRow(QStringLiteral("Firma:"), DBEdit1);
    anschriftLayout->addRow(QStringLiteral("Straße:"), DBEdit2);
    anschriftLayout->addRow(QStringLiteral("PLZ - Ort:"), ort);
    anschriftLayout->addRow(QStringLiteral("Telefon:"), DBEdit5);
    anschriftLayout->addRow(QStringLiteral("Fax:"), DBEdit6);
    anschriftLayout->addRow(QStringLiteral("E-Mail:"), DBEdit7);

    auto* kontrollnummer = new QGroupBox(QStringLiteral("Kontroll-Nummer"), Panel_Hintergrund);
    auto* teile = new QHBoxLayout;
    const QList<ui::DbEdit*> nummer{DBEdit8, DBEdit9, DBEdit10, DBEdit11, DBEdit12};
    for (int i = 0; i < nummer.size(); ++i) {
        // A dash goes before every part but the first, so five fields get four dashes.
        if (i > 0)
            teile->addWidget(new QLabel(QStringLiteral("-"), kontrollnummer));
        teile->addWidget(nummer[i]);
    }
    teile->addStretch(1);
    auto* kontrollLayout = new QFormLayout(kontrollnummer);
    kontrollLayout->addRow(QStringLiteral("AU-Kontrollnummer:"), teile);

    auto* layout = new QVBoxLayout(Panel_Hintergrund);
    layout->addWidget(anschrift);
    layout->addWidget(kontrollnummer);
    layout->addStretch(1);

    // Only the first part of the number gets this validator; the field owns it.
    DBEdit8->setValidator(new ui::UpperCaseValidator(DBEdit8));

    // Both key combinations lead to the same method, which itself checks whether the call is
    // allowed.
    for (const QKeySequence& taste : {QKeySequence(Qt::CTRL | Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
        auto* kurzwahl = new QShortcut(taste, this);
        connect(kurzwahl, &QShortcut::activated, this, [this] { RuecksicherungStarten(); });
    }
}

void TFo_Betriebsarten::FormCreate()
{
    TFo_BasisAU::FormCreate();
    T_Firma.Open();
    if (T_Firma.IsEmpty()) {
        // Marks the blank record as the program's own, as its empty fields are not to be checked.
        // The guard resets the mark even if Append() or Post() throws; otherwise later input would
        // go unchecked.
        m_tag = 1;
        const auto zuruecksetzen = qScopeGuard([this] { m_tag = 0; });
        T_Firma.Append();
        T_Firma.Post();
    }
    // Room for the widest usual letter in every position: a maximum length of 3 gives the width of
    // "WWW" plus 12 pixels.
    for (ui::DbEdit* teil : {DBEdit8, DBEdit9, DBEdit10, DBEdit11, DBEdit12})
        teil->setFixedWidth(teil->fontMetrics().horizontalAdvance(QString(teil->maxLength(), u'W')) + 12);
}

void TFo_Betriebsarten::Aendern()
{
    // Reads the stored data again before editing starts. On a closed table the refresh is left
    // out, and the base call then does nothing either.
    if (T_Firma.Active())
        T_Firma.Refresh();
    TFo_BasisAU::Aendern();
}

void TFo_Betriebsarten::DSStateChange()
{
    TFo_BasisAU::DSStateChange();
    // The visibility test matters because FormCreate() can pass through insert state before the
    // screen is shown.
    if (Bearbeitet() && isVisible())
        DBEdit1->setFocus();
}

void TFo_Betriebsarten::T_FirmaBeforePost()
{
    if (m_tag == 1)
        return;
    // The check gets plain texts by column name, so it needs no access to the table.
    QHash<QString, QString> felder;
    for (int i = 0; i < T_Firma.FieldCount(); ++i)
        felder.insert(T_Firma.Fields(i).FieldName(), T_Firma.Fields(i).AsString());
    switch (FirmaPruefen(felder)) {
    case FirmaFehler::Keiner:
        return;
    case FirmaFehler::Sonderzeichen:
        MeldungAnzeigen(SonderzeichenMeldung, MeldungsArt::Warnung, Schaltflaeche::Ok);
        break;
    case FirmaFehler::Pflichtfeld:
        QApplication::beep();
        MeldungAnzeigen(PflichtfelderMeldung, MeldungsArt::Warnung, Schaltflaeche::Ok);
        break;
    }
    // The exception is what stops the post. The user has already been told why, and the record
    // stays in edit state with its input.
    throw db::Abort();
}

void TFo_Betriebsarten::RuecksicherungStarten()
{
    // Starts only while the form is locked, so a restore cannot begin in the middle of an edit.
    // The leading :: picks the free function rather than this method.
    if (!Panel_Hintergrund->isEnabled())
        ::RuecksicherungStarten(m_programm);
}

#include "frame/Frm_Betriebsarten.h"

#include "frame/Programmstart.h"
#include "frame/core/DataVariablen.h"
#include "frame/core/FirmaPruefung.h"
#include "platform/db/Error.h"
#include "platform/ui/Meldungen.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProcess>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QLineEdit* editor(QWidget* parent, const char* name, const char* feld)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setProperty("DataField", QLatin1String(feld));
    return edit;
}

} // namespace

TFo_Betriebsarten::TFo_Betriebsarten(db::Database& AUDaten, QWidget* parent)
    : TFo_BasisAU(parent)
    , T_Firma(AUDaten, QStringLiteral("Firma"))
    , DBEdit1(editor(Panel_Hintergrund, "DBEdit1", "Name"))
    , DBEdit2(editor(Panel_Hintergrund, "DBEdit2", "Strasse"))
    , DBEdit3(editor(Panel_Hintergrund, "DBEdit3", "PLZ"))
    , DBEdit4(editor(Panel_Hintergrund, "DBEdit4", "Ort"))
    , DBEdit5(editor(Panel_Hintergrund, "DBEdit5", "Telefon"))
    , DBEdit6(editor(Panel_Hintergrund, "DBEdit6", "Fax"))
    , DBEdit7(editor(Panel_Hintergrund, "DBEdit7", "Email"))
    , DBEdit8(editor(Panel_Hintergrund, "DBEdit8", "AUNummerBundesland"))
    , DBEdit9(editor(Panel_Hintergrund, "DBEdit9", "AUNummerHandwerkskammer"))
    , DBEdit10(editor(Panel_Hintergrund, "DBEdit10", "AUNummerKfzInnung"))
    , DBEdit11(editor(Panel_Hintergrund, "DBEdit11", "AUNummerBetrieb"))
    , DBEdit12(editor(Panel_Hintergrund, "DBEdit12", "AUNummerKennziffer"))
    , m_editoren{DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6,
                 DBEdit7, DBEdit8, DBEdit9, DBEdit10, DBEdit11, DBEdit12}
{
    setObjectName(QStringLiteral("Fo_Betriebsarten"));
    setHilfekontext(160);
    Panel2->setText(QStringLiteral("Betriebsdaten"));
    Panel1->setText(QStringLiteral("Betriebsdaten"));
    T_Firma.BeforePost = [this](db::DataSet&) { T_FirmaBeforePost(); };
    DS.SetDataSet(&T_Firma);
    connect(&DS, &db::DataSource::updateData, this, [this] { eingabenUebernehmen(); });

    auto* anschrift = new QGroupBox(QStringLiteral("Firmenanschrift"), Panel_Hintergrund);
    auto* anschriftLayout = new QFormLayout(anschrift);
    auto* ort = new QHBoxLayout;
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
    const QList<QLineEdit*> nummer{DBEdit8, DBEdit9, DBEdit10, DBEdit11, DBEdit12};
    for (int i = 0; i < nummer.size(); ++i) {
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

    // The parts of the control number become part of file names: only letters and digits get in.
    DBEdit8->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), DBEdit8));
    connect(DBEdit8, &QLineEdit::textEdited, DBEdit8, [this](const QString& text) {
        const int cursor = DBEdit8->cursorPosition();
        DBEdit8->setText(text.toUpper());
        DBEdit8->setCursorPosition(cursor);
    });
    for (QLineEdit* teil : {DBEdit9, DBEdit10, DBEdit11, DBEdit12})
        teil->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), teil));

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
        m_tag = 1;
        const auto zuruecksetzen = qScopeGuard([this] { m_tag = 0; });
        T_Firma.Append();
        T_Firma.Post();
    }
    for (QLineEdit* editor : m_editoren)
        editor->setMaxLength(T_Firma.FieldByName(editor->property("DataField").toString()).Size());
    for (QLineEdit* teil : {DBEdit8, DBEdit9, DBEdit10, DBEdit11, DBEdit12})
        teil->setFixedWidth(teil->fontMetrics().horizontalAdvance(QString(teil->maxLength(), u'W')) + 12);
}

void TFo_Betriebsarten::Aendern()
{
    if (T_Firma.Active())
        T_Firma.Refresh();
    TFo_BasisAU::Aendern();
}

void TFo_Betriebsarten::DSStateChange()
{
    TFo_BasisAU::DSStateChange();
    if (Bearbeitet() && isVisible())
        DBEdit1->setFocus();
}

void TFo_Betriebsarten::DSDataChange(db::Field* field)
{
    TFo_BasisAU::DSDataChange(field);
    for (QLineEdit* editor : m_editoren) {
        if (!field || editor->property("DataField").toString() == field->FieldName())
            anzeigen(editor);
    }
}

void TFo_Betriebsarten::anzeigen(QLineEdit* editor)
{
    db::Field* feld = T_Firma.Active() ? T_Firma.FindField(editor->property("DataField").toString()) : nullptr;
    editor->setText(feld ? feld->AsString() : QString());
}

void TFo_Betriebsarten::eingabenUebernehmen()
{
    for (QLineEdit* editor : m_editoren) {
        db::Field& feld = T_Firma.FieldByName(editor->property("DataField").toString());
        if (editor->text() != feld.AsString())
            feld.SetValue(editor->text().isEmpty() ? QVariant() : QVariant(editor->text()));
    }
}

void TFo_Betriebsarten::T_FirmaBeforePost()
{
    if (m_tag == 1)
        return;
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
    throw db::Abort();
}

void TFo_Betriebsarten::RuecksicherungStarten()
{
    if (Panel_Hintergrund->isEnabled())
        return;
    if (QProcess::startDetached(Programmverzeichnis + QStringLiteral("Ruecksicherung"), {}, Programmverzeichnis))
        AnwendungBeenden();
}

/*
 * Builds the dialog in which the user picks a year and vehicle groups before the statistics are
 * printed or exported. Which groups are offered is read from the ini file once, in the
 * constructor; after that the check boxes hold the choice and m_gruppen ties each one to its
 * group. The caller runs the dialog, tells the outcomes apart by the result code, and reads Jahr()
 * and Gruppen() while the dialog still exists.
 */
#include "statistics/Frm_Drucken_Maengelstatistik.h"

#include "platform/ui/Jahresfeld.h"
#include "statistics/core/Statistikversand.h"

#include "common/IniDateien.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/InputRefusal.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFo_Drucken_Maengelstatistik::TFo_Drucken_Maengelstatistik(const QString& programmverzeichnis, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFo_Drucken_Maengelstatistik"));
    setWindowTitle(QStringLiteral("Tarvex"));

    Label1 = new QLabel(QStringLiteral("Ausdruck Mängelstatistik\r\n\r\nHinweis: Die Abgabe der Mängelstatistik an "
                                       "die\r\nInnung sollte, soweit möglich, elektronisch\r\nerfolgen "
                                       "(Schaltfläche 'Senden')."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("für das Prüfungsjahr: "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    dxSpinEdit2 = new ui::Jahresfeld(this);
    dxSpinEdit2->setObjectName(QStringLiteral("dxSpinEdit2"));
    dxSpinEdit2->setValue(Statistikversand::Vorschlagsjahr());
    Label2->setBuddy(dxSpinEdit2);

    const ini::IniFile tarvexIni(QDir(programmverzeichnis).filePath(TarvexIniName.toString()));
    // Makes one group box and registers it in m_gruppen. Ticked and visible come from the same
    // flag, so a group that is not shown cannot turn up in Gruppen(). The signal is clicked, which
    // setChecked() does not emit; CK_Click therefore does not run here, where But_Drucken does not
    // exist yet.
    auto kasten = [this, &tarvexIni](const char* name, const QString& text, Statistikgruppe gruppe) {
        auto* k = new QCheckBox(text, this);
        k->setObjectName(QLatin1String(name));
        const bool sichtbar = GruppeSichtbar(tarvexIni, gruppe);
        k->setChecked(sichtbar);
        k->setVisible(sichtbar);
        connect(k, &QCheckBox::clicked, this, &TFo_Drucken_Maengelstatistik::CK_Click);
        // The order of these entries is both the order of the boxes on screen and the order of the
        // groups returned by Gruppen().
        m_gruppen.append({k, gruppe});
        return k;
    };
    CK_Otto = kasten("CK_Otto", QStringLiteral("Statistik Otto"), Statistikgruppe::Otto);
    CK_DieselBis35 = kasten("CK_DieselBis35", QStringLiteral("Statistik Diesel bis 3,5 t. zul.ges.Gew."),
                            Statistikgruppe::DieselBis35);
    CK_DieselUeber35 = kasten("CK_DieselUeber35", QStringLiteral("Statistik Diesel über 3,5 t. zul.ges.Gew."),
                              Statistikgruppe::DieselUeber35);
    CK_Krad = kasten("CK_Krad", QStringLiteral("Statistik Krafträder"), Statistikgruppe::Krad);
    CK_Gesamt = kasten("CK_Gesamt", QStringLiteral("Statistik Fahrzeuge gesamt"), Statistikgruppe::Gesamt);

    But_Drucken = new QPushButton(QStringLiteral("Drucken"), this);
    But_Drucken->setObjectName(QStringLiteral("But_Drucken"));
    But_Drucken->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("PDF-Export"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // The buttons end the dialog with their own codes instead of accept() and reject(), because
    // the caller has to tell printing from export.
    connect(But_Drucken, &QPushButton::clicked, this, [this] { done(Drucken); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(PdfExport); });
    ui::makeCancelButton(*BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(Abbruch); });

    auto* jahr = new QHBoxLayout;
    jahr->addWidget(Label2);
    jahr->addWidget(dxSpinEdit2);
    jahr->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Drucken);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addSpacing(6);
    layout->addLayout(jahr);
    layout->addSpacing(6);
    for (const auto& [k, gruppe] : m_gruppen)
        layout->addWidget(k);
    layout->addSpacing(10);
    layout->addLayout(knoepfe);
    // Sets the initial state of But_Drucken; with no group visible it starts disabled.
    CK_Click();
}

int TFo_Drucken_Maengelstatistik::Jahr() const
{
    return dxSpinEdit2->value();
}

// Collects the ticked groups in the order of m_gruppen, not in the order of clicking: ticking Krad
// first and Otto second still gives Otto, Krad. The list is empty when nothing is ticked.
QList<Statistikgruppe> TFo_Drucken_Maengelstatistik::Gruppen() const
{
    QList<Statistikgruppe> gruppen;
    for (const auto& [k, gruppe] : m_gruppen)
        if (k->isChecked())
            gruppen << gruppe;
    return gruppen;
}

void TFo_Drucken_Maengelstatistik::CK_Click()
{
    // Only But_Drucken follows the choice. BitBtn1 stays enabled, so a caller can receive
    // PdfExport together with an empty group list.
    But_Drucken->setEnabled(!Gruppen().isEmpty());
}

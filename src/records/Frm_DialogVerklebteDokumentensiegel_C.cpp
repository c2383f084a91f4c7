/*
 * Asks a yes/no question and, on "Ja", books one seal issue. The issue is prefilled in m_abgang
 * when the dialog is constructed and passed on unchanged by this code. "Nein" rejects the dialog
 * without booking.
 */
#include "records/Frm_DialogVerklebteDokumentensiegel_C.h"

#include "platform/ui/DbFieldLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFo_DialogVerklebteDokumentensiegel_C::TFo_DialogVerklebteDokumentensiegel_C(db::Database& AUDaten, QWidget* parent)
    : QDialog(parent)
    , Label1(new QLabel(QStringLiteral("Wurde ein Kfz-Klebesiegel auf die Prüfbescheinigung verklebt?"), this))
    , But_Ja(new QPushButton(QStringLiteral("Ja"), this))
    , But_Nein(new QPushButton(QStringLiteral("Nein"), this))
    , m_db(AUDaten)
    , m_layout(new QVBoxLayout(this))
    , m_abgang(SiegelabgangVorbelegen())
{
    setObjectName(QStringLiteral("Fo_DialogVerklebteDokumentensiegel_C"));
    setWindowTitle(QStringLiteral("Kfz-Klebesiegel"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Word wrap would let the label shrink and break the question; the measured text width plus 8
    // pixels keeps it on one line.
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(Label1->text()) + 8);
    But_Ja->setObjectName(QStringLiteral("But_Ja"));
    But_Ja->setDefault(true);
    But_Nein->setObjectName(QStringLiteral("But_Nein"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Ja);
    knoepfe->addWidget(But_Nein);
    knoepfe->addStretch(1);
    m_layout->addWidget(Label1);
    m_layout->addLayout(knoepfe);

    connect(But_Ja, &QPushButton::clicked, this, [this] {
        // Accepted therefore means that the booking went through; after an error, which is shown,
        // the question stays open and can be answered again.
        if (ui::runShowingErrors([this] { SiegelabgangBuchen(); }))
            accept();
    });
    connect(But_Nein, &QPushButton::clicked, this, &QDialog::reject);
}

// Joins the database and the prefilled issue for the free function of the same name, which the
// member hides unless it is called with the global prefix.
void TFo_DialogVerklebteDokumentensiegel_C::SiegelabgangBuchen()
{
    ::SiegelabgangBuchen(m_db, m_abgang);
}

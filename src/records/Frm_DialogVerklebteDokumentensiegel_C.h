#pragma once

#include "records/core/Verklebesiegel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace db {
class Database;
}

// Books the vehicle adhesive seal glued on the certificate when seals are counted: "Ja" books it with the
// booking data set by the caller and closes with OK, "Nein" closes with Cancel.
class TFo_DialogVerklebteDokumentensiegel_C : public QDialog
{
    Q_OBJECT

public:
    explicit TFo_DialogVerklebteDokumentensiegel_C(db::Database& AUDaten, QWidget* parent = nullptr);

    // The booking data: the using record, the kind of movement, the day of use (today at first).
    Siegelabgang& Buchungsdaten() { return m_abgang; }
    void SiegelabgangBuchen();

    QLabel* Label1;
    QPushButton* But_Ja;
    QPushButton* But_Nein;

protected:
    db::Database& m_db;
    QVBoxLayout* m_layout;

private:
    Siegelabgang m_abgang;
};

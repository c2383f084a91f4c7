#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace db {
class Database;
}

// The print dialog of the audit printout: the current audit or one picked by its date. Its result tells
// the caller the choice: 1 print, 2 preview, 0 cancel (also Escape).
class TFo_Drucken_Revision : public QDialog
{
    Q_OBJECT

public:
    explicit TFo_Drucken_Revision(db::Database& AUDaten, QWidget* parent = nullptr);

    // The audit chosen: the newest one for "aktuelle Revision", otherwise the one picked (0: none).
    int GewaehlteRevision() const;

    QLabel* Label1;
    QRadioButton* RB_Aktuell;
    QRadioButton* RB_RevisionVom;
    QComboBox* CB_Revision;
    QPushButton* But_Drucken;
    QPushButton* But_Vorschau;
    QPushButton* But_Abbrechen;

private:
    int m_neueste = 0;
};

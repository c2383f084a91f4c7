#pragma once

#include "records/Frm_DialogVerklebteDokumentensiegel_C.h"

#include "platform/db/DataSource.h"
#include "platform/ui/DbGrid.h"

#include <optional>

// Lets the user choose the numbered vehicle adhesive seal glued with a particulate sticker: exactly one of
// the free numbers, "Ok" (or a double click) closes with OK and the number's `id`, "Abbrechen" with Cancel.
// It books nothing itself; it can be closed through these two buttons only.
class TFo_DialogVerklebteDokumentensiegel_D : public TFo_DialogVerklebteDokumentensiegel_C
{
    Q_OBJECT

public:
    TFo_DialogVerklebteDokumentensiegel_D(db::Database& AUDaten, NummernReihenfolge Reihenfolge, int Laenge,
                                          QWidget* parent = nullptr);

    // Fills the list with the free numbers for a particulate type ("F2", "F3", "F4").
    void SiegelnummernLaden(const QString& Koppeltyp);
    // The `id` of the number chosen with "Ok".
    std::optional<int> GewaehlteId() const { return m_gewaehlt; }

    QLabel* Label2;
    ui::DbGrid* cxGrid1;
    QPushButton* But_Ok;
    QPushButton* But_Abbrechen;

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void But_OkClick();

    Siegelnummernliste m_liste;
    db::DataSource m_quelle;
    std::optional<int> m_gewaehlt;
    bool m_schliessenErlaubt = false;
    bool m_fokussiert = false;
};

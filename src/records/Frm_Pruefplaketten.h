#pragma once

#include "frame/Frm_BasisAU.h"
#include "platform/db/Table.h"
#include "records/core/Bestandsanzeige.h"
#include "records/core/Bestandszeitgeber.h"

#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPushButton>

#include <array>
#include <functional>

class TFra_PlakettenFilter;

// The stock screen: on its form page the target stock of every managed kind (four years of inspection
// stickers and of evidence seals, vehicle adhesive seals, particulate stickers by colour), on its list page
// the intakes and special issues with the view filter. It books nothing itself; after a booking the main
// window calls NachBuchung.
class TFo_Pruefplaketten : public TFo_BasisAU
{
    Q_OBJECT

public:
    // Plaketten: the data module's six sticker pictures.
    TFo_Pruefplaketten(db::Database& AUDaten, const GemeinsameEinstellungen& Einstellungen,
                       const QList<QPixmap>& Plaketten, QWidget* parent = nullptr);
    ~TFo_Pruefplaketten() override;

    void FormCreate() override;
    bool KannVorwaerts() override;
    bool KannZurueck() override;
    bool KannDrucken() override;
    bool KannTabelle() override;
    void Drucken() override;
    void NachBuchung() override;
    void BearbeitbarSetzen(bool Bearbeitbar) override;

    // The stock proofs this screen prints; "Drucken" stays disabled until they are given.
    void DruckenSetzen(std::function<void()> Druck);

    // Recomputes the stocks of the kinds in `Arten` (Bestandsart bits).
    void BestaendeAnzeigen(int Arten);
    // The value into the label; a negative one on red, otherwise on the colour of the label's parent.
    static void BestandZeigen(int Wert, QLabel& Label);
    void GruppenSichtbarkeitSetzen();

    struct Jahresgruppe
    {
        QGroupBox* gruppe = nullptr;
        std::array<QLabel*, BestandsFenster::Jahre> bilder{};
        std::array<QLabel*, BestandsFenster::Jahre> jahre{};
        std::array<QLabel*, BestandsFenster::Jahre> bestaende{};
        QPushButton* zurueck = nullptr;
        QPushButton* vor = nullptr;
    };
    Jahresgruppe GB_Pruefplaketten;
    Jahresgruppe GB_NachweisSiegel;
    QWidget* Panel_Weitere;
    QGroupBox* GB_KfzSiegel;
    QLabel* La_KfzSiegel;
    QGroupBox* GB_KfzSiegelEingedruckt;
    QLabel* La_KfzSiegelEingedruckt;
    QGroupBox* GB_Feinstaubplaketten;
    QLabel* La_Rot;
    QLabel* La_Gelb;
    QLabel* La_Gruen;

    db::Table T_AUPlaketten;
    db::DataSource DS_AUPlaketten;
    TFra_PlakettenFilter* Fra_PlakettenFilter;

protected:
    void dxPageControl1Change() override;

private:
    Jahresgruppe jahresgruppe(const char* name, const QString& titel, const char* knopfName);
    void dxDBGrid1ColumnClick(int spalte);
    void jahreZeigen(Jahresgruppe& gruppe, const Jahresbestaende& stand, bool plaketten);

    db::Database& m_db;
    GruppenSichtbarkeit m_gruppen;
    const QList<QPixmap>& m_plaketten;
    Bestandsanzeige m_anzeige;
    Bestandszeitgeber m_zeitgeber;
    std::function<void()> m_druck;
};

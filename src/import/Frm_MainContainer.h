#pragma once

#include "import/core/ImportOptionen.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolBar;

namespace db {
class DataSet;
}

namespace im {

class TDM;
class TFo_Asa;
class TFo_BasisAU;
class TFo_Pruefnachweisblatt;

// The import tool's main window: docks the import record screen, or the options while they are open, with
// its toolbar; shows the status line and the connection of the asanetwork receiver; receives the paths that
// later starts and the receiver hand over.
class TFo_TarvexImport : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFo_TarvexImport(TDM& dm, QWidget* parent = nullptr);
    ~TFo_TarvexImport() override;

    // The screens and the receiver of the start order; the window docks the import record screen when it
    // is first shown.
    void PruefnachweisblattSetzen(TFo_Pruefnachweisblatt* maske);
    void EmpfaengerSetzen(TFo_Asa* empfaenger);
    // Runs once, when the window is first shown (the start closes its splash screen there).
    std::function<void()> BeimErstenZeigen;

    void MaskeAnzeigen(TFo_BasisAU* maske, const QString& Toolbar);
    void SchaltflaechenAktualisieren(db::DataSet* DataSet);
    void StatuszeileSetzen(const QString& Name);
    // A path handed over by a later start (empty: only to the front) or by the receiver.
    void UebergabeEmpfangen(const QString& Pfad, bool VonAsanetwork);
    void InDenVordergrund();
    // During a folder import every enabled button but Hilfe is off; afterwards they come back.
    void WerkzeugleisteSperren(bool gesperrt);
    // The exit marker was found: the tool ends.
    void ProgrammBeenden();

    void But_SchliessenClick();
    void But_OptionenClick();
    void But_ReorgClick();
    void But_TabelleClick();

    QAction* Schaltflaeche(const QString& Name) const { return m_schaltflaechen.value(Name); }
    QToolBar* SichtbareToolbar() const;
    TFo_Pruefnachweisblatt* Pruefnachweisblatt() const;
    TFo_Asa* Empfaenger() const;

    QPointer<TFo_BasisAU> AktuelleMaske;
    // The settings of tarvex.Ini read when the window was created.
    SiegelOptionen Siegel;

    QLabel* LabelStatusbar;
    QWidget* PanelImages;
    QLabel* ImageAktiv;
    QLabel* ImageInaktiv;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    void toolbarErzeugen(const QString& Name, const QString& Schaltflaechen);
    void toolbarZeigen(const QString& Name);
    void maskeVerbinden(TFo_BasisAU& maske);
    bool ausloesen(const QString& Name);
    bool tasteVerarbeiten(int taste, Qt::KeyboardModifiers modifikatoren);
    void aufMaske(const std::function<void(TFo_BasisAU&)>& operation);
    void asaSchalten();

    TDM& m_dm;
    // The docked screens, in a scroll area: the window keeps its size, a screen that needs more room scrolls.
    QScrollArea* m_bereich;
    QStackedWidget* m_masken;
    QPointer<TFo_Pruefnachweisblatt> m_blatt;
    QPointer<TFo_Asa> m_empfaenger;
    QHash<QString, QAction*> m_schaltflaechen;
    QHash<QString, QToolBar*> m_toolbars;
    QList<QAction*> m_gesperrt;
    bool m_gezeigt = false;
};

} // namespace im

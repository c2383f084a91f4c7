#pragma once

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QToolBar>
#include <QVariantMap>

#include <functional>

namespace db {
class DataSet;
}
class TFo_BasisAU;
class TFo_Startseite;

// The main program's main window: the start page and, one at a time, a docked work screen with its own
// toolbar (exactly one toolbar is visible; the keyboard shortcuts of the buttons act on the visible one
// only). Screens call back to refresh the buttons, set the status line and return to the start page.
class TFo_Tarvex : public QMainWindow
{
    Q_OBJECT

public:
    using MaskenFabrik = std::function<TFo_BasisAU*()>;

    explicit TFo_Tarvex(QWidget* parent = nullptr);
    ~TFo_Tarvex() override;

    // The screens that exist: the program registers a factory per screen class; the navigation button of a
    // screen that is not registered stays disabled.
    void MaskeRegistrieren(const QString& Klasse, MaskenFabrik Fabrik);
    // Docks the screen (a new one of Klasse when Erzeugen) and shows the toolbar named Toolbar.
    void MaskeAnzeigen(const QString& Klasse, const QString& Toolbar, bool Erzeugen);
    void StartseiteAnzeigen();
    // Sets the toolbar buttons from the docked screen's state queries (DataSet may be null).
    void SchaltflaechenAktualisieren(db::DataSet* DataSet);
    // The same at the next pass of the event loop, for whatever data set the docked screen has then.
    void SchaltflaechenSpaeterAktualisieren();
    void StatuszeileSetzen(const QString& Schluessel);
    // Switches the docked screen between form view and list view.
    void But_TabelleClick();
    void TabelleHinweisSetzen(const QString& Hinweis);

    // The values the report templates read from the pipeline "GlobaleVariablen".
    QVariantMap GlobaleVariablen() const;

    // The data backup of "Sichern" and of the offer when the program closes; the button stays disabled and
    // nothing is offered while it is not set.
    void DatensicherungSetzen(std::function<void()> Sicherung);

    QAction* Schaltflaeche(const QString& Name) const;
    // The toolbar shown now.
    QToolBar* SichtbareToolbar() const;
    QString Statuszeile() const;

    QPointer<TFo_BasisAU> AktuelleMaske;
    // While set, SchaltflaechenAktualisieren does nothing.
    bool SchaltflaechenGesperrt = false;

    TFo_Startseite* Startseite;
    QStackedWidget* PC_Main;
    QWidget* MaskenSeite;
    QLabel* StatusBar1;
    QMenu* PopupZugaenge;
    QMenu* PopupAbgaenge;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    void schaltflaechenErzeugen();
    void toolbarsErzeugen();
    void verbinden();
    void toolbarZeigen(const QString& Name);
    void navigationAktualisieren();
    // Clicks the button when it is enabled and on the visible toolbar; true when it ran.
    bool ausloesen(const QString& Name);
    bool tasteVerarbeiten(int taste, Qt::KeyboardModifiers modifikatoren);
    void SicherungAnbieten();

    QHash<QString, QAction*> m_schaltflaechen;
    QHash<QString, QToolBar*> m_toolbars;
    QHash<QString, MaskenFabrik> m_masken;
    std::function<void()> m_sicherung;
};

// The main window of the running program; null before it exists and after it is freed.
inline TFo_Tarvex* Fo_Tarvex = nullptr;
// The first line of Daten/version.dat, kept by the status line of the start page.
inline QString InstallierteVersion;

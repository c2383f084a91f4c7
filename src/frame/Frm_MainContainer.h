#pragma once

#include "platform/report/Pipeline.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QToolBar>
#include <QVariantMap>

#include <functional>

namespace db {
class DataSet;
}
class TDM;
class TFo_BasisAU;
class TFo_Startseite;

// The main program's main window: the start page and, one at a time, a docked work screen with its own
// toolbar (exactly one toolbar is visible; the keyboard shortcuts of the buttons act on the visible one
// only). The docked screen's signals refresh the buttons, switch its view and bring back the start page.
//
// The window knows no subsystem's screens: each subsystem registers its screens, their toolbars, the
// buttons of its own and the start page's navigation rows in its function MaskenRegistrieren (see
// frame/Masken.h); the program calls those functions once the window exists.
class TFo_Tarvex : public QMainWindow
{
    Q_OBJECT

public:
    using MaskenFabrik = std::function<TFo_BasisAU*()>;

    // A button of the start page that opens a work screen: the screen's class, the toolbar shown with it,
    // the key of its status-line text (Codes, Typ STATUSZEILE), and whether the window is disabled while
    // the screen is created (a slow one).
    struct Navigation
    {
        QString Schaltflaeche;
        QString Klasse;
        QString Toolbar;
        QString Statusschluessel;
        bool Sperren = false;
    };

    explicit TFo_Tarvex(TDM& dm, QWidget* parent = nullptr);
    ~TFo_Tarvex() override;

    // The screens that exist: a factory per screen class; the navigation button of a screen without one
    // stays disabled.
    void MaskeRegistrieren(const QString& Klasse, MaskenFabrik Fabrik);
    void NavigationRegistrieren(const Navigation& Zeile);
    // A toolbar of registered buttons in groups: names separated by blanks, groups by "|"; But_Hilfe stands
    // at the right end.
    void ToolbarRegistrieren(const QString& Name, const QString& Schaltflaechen);
    // A button for the toolbars; the subsystem connects its handler and enables it. The window has its own
    // from the start: those of the start page and those that act on the docked screen.
    QAction* SchaltflaecheRegistrieren(const QString& Name, const QString& Text, const QString& Hinweis,
                                       const QKeySequence& Taste = {});

    // Docks the screen (a new one of Klasse when Erzeugen) and shows the toolbar named Toolbar.
    void MaskeAnzeigen(const QString& Klasse, const QString& Toolbar, bool Erzeugen);
    void StartseiteAnzeigen();
    // Reads tarvex.Ini into the shared settings (Einstellungen()) and applies what they switch: the designer
    // warning of the start page and the designer of the print preview, the particulate-sticker button and the
    // stock buttons. Run at creation; the options screen runs it after saving, the backup button after a backup.
    void EinstellungenLaden();
    // Sets the toolbar buttons from the docked screen's state queries (DataSet may be null); the stock buttons
    // follow the settings.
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

    // The pipeline "GlobaleVariablen" that every report may read while the window exists: one record whose
    // values are read at the moment they print.
    report::CallbackPipeline Variablen;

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
    void verbinden();
    void maskeVerbinden(TFo_BasisAU& maske);
    void toolbarZeigen(const QString& Name);
    void navigationAktualisieren();
    // Clicks the button when it is enabled and on the visible toolbar; true when it ran.
    bool ausloesen(const QString& Name);
    bool tasteVerarbeiten(int taste, Qt::KeyboardModifiers modifikatoren);
    // The intake and special-issue buttons of stickers and seals are enabled only while their setting is on.
    // A button its subsystem leaves disabled (its dialog is not there) stays disabled.
    void bestandsschaltflaechenSetzen();
    void SicherungAnbieten();

    QHash<QString, QAction*> m_schaltflaechen;
    QSet<QAction*> m_durchEinstellungGesperrt;
    QHash<QString, QToolBar*> m_toolbars;
    QHash<QString, MaskenFabrik> m_masken;
    QList<Navigation> m_navigation;
    std::function<void()> m_sicherung;
    // The scroll area of MaskenSeite and what it shows: the docked screen.
    QScrollArea* m_maskenBereich = nullptr;
    QWidget* m_maskenInhalt = nullptr;
    TDM& m_dm;
};

#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/DbGrid.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

class QKeyEvent;

// The base of every work screen: a form view (Tab_Bearbeiten) and a list view (Tab_Liste) over the one
// data source DS. The main window docks one screen at a time, calls its record operations from its toolbar
// and enables the toolbar buttons from the state queries. The state queries are cheap and change nothing.
// The screen knows no main window: it tells what happened through its signals, which the window connects
// when it docks the screen; what else a screen needs (the database, the program's values) it gets in its
// constructor.
class TFo_BasisAU : public QWidget
{
    Q_OBJECT

public:
    explicit TFo_BasisAU(QWidget* parent = nullptr);
    ~TFo_BasisAU() override;

    // Run once by the main window right after the screen is created (derived screens call the base first).
    virtual void FormCreate();
    // Whether the screen may close; asks to save pending input. False keeps the screen open as it is.
    virtual bool FormCloseQuery();
    // After a granted close: back to the start page; the screen is freed.
    virtual void FormClose();
    // Close query and close in one; true when the screen closed.
    bool Schliessen();
    // Detaches DS from the screen's data set and frees the screen at the next pass of the event loop. A
    // screen's own data sets die before this base: without the detach their closing would call back into
    // a half-destroyed screen.
    void Freigeben();

    virtual void Zurueck();
    virtual void Vorwaerts();
    virtual void Neu();
    virtual void Loeschen();
    virtual void Aendern();
    virtual void Speichern();
    virtual void Behoben();
    virtual void Abbrechen();
    virtual void Ruecksicherung();
    virtual bool KannLoeschen();
    virtual bool KannVorwaerts();
    virtual bool KannZurueck();
    virtual bool KannAendern();
    virtual bool KannNeu();
    virtual bool KannSpeichern();
    virtual bool KannDrucken();
    virtual bool KannAbschliessen();
    virtual bool KannTabelle();
    virtual bool KannAbbrechen();
    virtual void Drucken();
    virtual void NachBuchung();
    virtual void BearbeitbarSetzen(bool Bearbeitbar);
    virtual void NachSchaltflaechenAktualisieren();

    // The help context of the screen (F1 and the help button).
    int Hilfekontext() const;
    void setHilfekontext(int kontext);
    bool ListeAktiv() const;
    // DS.DataSet is open in edit or insert state.
    bool Bearbeitet() const;

    QStackedWidget* dxPageControl1;
    QWidget* Tab_Bearbeiten;
    QWidget* Tab_Liste;
    QWidget* Panel_Hintergrund;
    QLabel* Panel2;
    QLabel* Panel1;
    ui::DbGrid* dxDBGrid1;
    db::DataSource DS;
    QTimer Timer1;

signals:
    // The screen's state changed: the buttons follow it (DataSet: the data set of DS, may be null).
    void SchaltflaechenAktualisierenAngefordert(db::DataSet* DataSet);
    // The screen has closed and is being freed: back to the start page.
    void Geschlossen();
    // Enter or a double click in the list: switch between list and form view.
    void AnsichtWechselnAngefordert();
    // The hint of the button that switches the view.
    void TabelleHinweisGeaendert(const QString& Hinweis);
    // The status line: the text of a key (Codes, Typ STATUSZEILE), or a text of the screen's own.
    void StatuszeileAngefordert(const QString& Schluessel);
    void StatuszeileTextAngefordert(const QString& Text);

protected:
    virtual void DSStateChange();
    virtual void DSDataChange(db::Field* field);
    virtual void dxPageControl1Change();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The data set of DS when it is open.
    db::DataSet* offeneDaten() const;
    // Binds DS to the data set the screen's rules show: a record being entered in memory, or the table;
    // back on the table DS no longer starts editing by itself.
    void DatenmengeFolgen(db::DataSet& angezeigt, const db::DataSet& tabelle);
    bool imZustand(db::DataSetState zustand) const;

private:
    QString tabelleHinweis() const;
};

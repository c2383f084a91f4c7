#pragma once

#include "platform/report/TemplateEditor.h"

#include <QDialog>

#include <map>

class QLabel;
class QMenu;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TFo_Vorschau;

namespace report {

class DesignCanvas;
class PropertyEditor;
class Report;

// The template designer of designer mode, opened from the print preview on the preview's report:
// the bands and components as a tree, the page to edit them on, the properties of what is selected,
// and a preview of the edited template with the report's data. Saving writes the template file
// (through a temporary file); closing with unsaved changes asks first.
class TemplateDesigner : public QDialog
{
    Q_OBJECT

public:
    TemplateDesigner(Report& report, Template t, const QString& programmverzeichnis, QWidget* parent = nullptr);
    ~TemplateDesigner() override;

    // Reads the report's template file and shows the designer on it modally (through the presenter),
    // with what it could read and a note of the rest. A file that is missing or cannot be read at all gives
    // the error box and no designer. Answers whether the template was saved.
    static bool bearbeiten(Report& report, const QString& programmverzeichnis, QWidget* parent = nullptr);
    // After the box of a preview that failed: the designer on what it could read of the report's template,
    // or on an empty template of that file (without a second box). Answers whether a template was saved.
    static bool nachFehler(Report& report, const QString& programmverzeichnis, QWidget* parent = nullptr);

    TemplateEditor& editor() { return m_editor; }
    bool gespeichert() const { return m_gespeichert; }

    QToolBar* Werkzeuge; // saving, undo, bands, deleting, closing
    QToolBar* Elemente;  // the components to add
    QToolButton* But_Speichern;
    QToolButton* But_Rueckgaengig;
    std::map<NewElement, QToolButton*> But_Neu; // "Text", "Memo", "Feld", ..., "Bild" (But_Bild)
    QToolButton* But_Bereich;                    // menu of the bands that can be added
    QToolButton* But_Loeschen;
    QToolButton* But_Schliessen;
    QLabel* Hinweis; // what of the template file could not be read, and that saving keeps it
    QTabWidget* Register;
    QTreeWidget* Baum;
    QScrollArea* Seite;
    DesignCanvas* Zeichenflaeche;
    PropertyEditor* Eigenschaften;
    TFo_Vorschau* Vorschau;
    QMenu* Kontextmenue;

    // Answers whether the template was written; a failure gives the error box. A save that would drop
    // what the designer could not read says what and asks first.
    bool speichern();

public slots:
    // Closing: with unsaved changes asks whether to save them.
    void reject() override;

private:
    static bool zeigen(Report& report, Template t, const QString& programmverzeichnis, QWidget* parent);
    // After an edit or a new selection: tree, page, properties and buttons show the editor's state.
    void aktualisieren();
    void baumFuellen();
    void baumAuswahlUebernehmen();
    void kontextmenueZeigen(const QPoint& globalPos);
    // The input box of a context-menu entry; answers false when it was cancelled.
    bool eingabe(const QString& caption, const QString& prompt, QString& value);
    void vorschauZeigen();
    // "Bild": a picture file of the template's folder, chosen in the file dialog.
    void bildEinfuegen();
    void hinweisZeigen();

    Report& m_report;
    TemplateEditor m_editor;
    bool m_gespeichert = false;
    bool m_baumWirdGefuellt = false;
};

} // namespace report

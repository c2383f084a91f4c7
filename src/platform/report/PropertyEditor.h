#pragma once

#include "platform/report/TemplateEditor.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace report {

// The properties of what the designer has selected: of a component its text, pipeline and field,
// font, alignment, frame, picture file, position and size in millimetres; of a band its height and, for
// a group's band, the field it groups on. Every change is an edit of the template (typing into one field
// is one undo step). A font name and colours are taken when their typing ends; colours are typed as
// names ("black", "#c0c0c0"), and a text that is no colour changes nothing.
class PropertyEditor : public QWidget
{
    Q_OBJECT

public:
    explicit PropertyEditor(TemplateEditor& editor, QWidget* parent = nullptr);

    // Shows the selection's properties.
    void refresh();

    QLabel* Art;
    QPlainTextEdit* Text;
    QComboBox* Variable;
    QComboBox* Datenquelle;
    QComboBox* Feld;
    QFontComboBox* Schriftart;
    QDoubleSpinBox* Schriftgroesse;
    QCheckBox* Fett;
    QCheckBox* Kursiv;
    QCheckBox* Unterstrichen;
    QLineEdit* Schriftfarbe;
    QComboBox* Ausrichtung;
    QComboBox* AusrichtungVertikal;
    QDoubleSpinBox* Rahmenstaerke;
    QLineEdit* Rahmenfarbe;
    QLineEdit* Fuellung;
    QLineEdit* Hintergrund;
    QCheckBox* Transparent;
    QLineEdit* Bilddatei;          // read-only: the picture's file, relative to the template's folder
    QCheckBox* Seitenverhaeltnis; // the picture keeps its proportions
    QDoubleSpinBox* Links;
    QDoubleSpinBox* Oben;
    QDoubleSpinBox* Breite;
    QDoubleSpinBox* Hoehe;
    QCheckBox* Sichtbar;
    QDoubleSpinBox* Bandhoehe;
    QComboBox* Gruppenfeld;

signals:
    void edited();

private:
    // Applies a change to the selected component as one edit; `merge` joins changes of one field.
    void change(const std::function<void(ComponentProperties&)>& apply, const QString& merge = {});
    void changeRect(const std::function<void(QRectF&)>& apply, const QString& merge);
    void changeColor(QLineEdit* edit, const std::function<void(ComponentProperties&, const QColor&)>& apply);
    void showRows(const ComponentProperties* p, bool band, bool group);
    void fillFields(const QString& pipeline, const QString& field);
    QDoubleSpinBox* millimetres(const QString& name, double maximum);
    QLineEdit* colorEdit(const QString& name);

    TemplateEditor& m_editor;
    QFormLayout* m_form;
    bool m_updating = false;
};

} // namespace report

/*
 * Shows what is selected in a template editor as a form and writes edits back through that editor.
 * One set of widgets serves all kinds of component: refresh() fills it from the selection and
 * showRows() hides the rows that do not apply. In the other direction, signals of the widgets go
 * through change(), changeRect() and changeColor() or straight to a setter of the editor, and
 * edited() follows when the setter answers true. m_updating keeps the two directions apart, so
 * that filling the form does not count as editing.
 */
#include "platform/report/PropertyEditor.h"

#include "platform/report/TemplateNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace report {

namespace {

// Names a widget and hands it back with its own type, so it can be created, named and assigned in
// one expression.
template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

void setText(QLineEdit* edit, const QString& text)
{
    // An equal text is not set again, since QLineEdit::setText() moves the cursor to the end and
    // clears the undo history.
    if (edit->text() != text)
        edit->setText(text);
}

// Shows `text` in a combo box, adding it when it is not among the items (a name the report does not offer).
void showItem(QComboBox* box, const QStringList& items, const QString& text)
{
    box->clear();
    box->addItems(items);
    // MatchFixedString ignores case: "NAME" finds an item "Name", and the box then shows the
    // item's spelling. An empty text that matches no item leaves the index at -1, so nothing is
    // selected.
    int index = box->findText(text, Qt::MatchFixedString);
    if (index < 0 && !text.isEmpty()) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void selectData(QComboBox* box, int value)
{
    // findData() answers -1 for a value that has no item, for example a justified alignment, and
    // the box then shows no choice.
    box->setCurrentIndex(box->findData(value));
}

} // namespace

// Works in four steps: create the widgets, put them into rows, connect their signals, and fill the
// form once. The rows must exist before refresh(), because showRows() looks them up by their
// widgets.
PropertyEditor::PropertyEditor(TemplateEditor& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_form(new QFormLayout)
{
    setObjectName(QStringLiteral("Eigenschaften"));
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(m_form);
    spalte->addStretch(); // the rows stay together at the top
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    Art = named(new QLabel, QStringLiteral("Art"));
    Art->setWordWrap(true);
    Text = named(new QPlainTextEdit, QStringLiteral("Text"));
    // Room for about four lines, measured in this widget's own font.
    Text->setFixedHeight(fontMetrics().height() * 4);
    Variable = named(new QComboBox, QStringLiteral("Variable"));
    // Each kind goes into the item data, so slots and refresh() find it by value and the order of
    // this list can change freely. The texts are read as UTF-8 because of the umlaut in the last
    // one.
    const std::pair<const char*, VariableComponent::Kind> kinds[] = {
        {"Seite", VariableComponent::Kind::Page},          {"Seitenzahl", VariableComponent::Kind::PageCount},
        {"Seite n von m", VariableComponent::Kind::PageOfPages}, {"Datum", VariableComponent::Kind::Date},
        {"Uhrzeit", VariableComponent::Kind::Time},        {"Summe", VariableComponent::Kind::Sum},
        {"Anzahl Datensätze", VariableComponent::Kind::Count}};
    for (const auto& [text, kind] : kinds)
        Variable->addItem(QString::fromUtf8(text), int(kind));
    Datenquelle = named(new QComboBox, QStringLiteral("Datenquelle"));
    Feld = named(new QComboBox, QStringLiteral("Feld"));
    Schriftart = named(new QFontComboBox, QStringLiteral("Schriftart"));
    Schriftgroesse = named(new QDoubleSpinBox, QStringLiteral("Schriftgroesse"));
    Schriftgroesse->setRange(1, 200);
    Schriftgroesse->setDecimals(1);
    Schriftgroesse->setSuffix(QStringLiteral(" pt"));
    // The three style boxes share one row, so they get a widget of their own that serves as the
    // row's field.
    auto* stil = new QWidget;
    stil->setObjectName(QStringLiteral("Schriftstil"));
    auto* stilZeile = new QHBoxLayout(stil);
    stilZeile->setContentsMargins(0, 0, 0, 0);
    Fett = named(new QCheckBox(QStringLiteral("Fett")), QStringLiteral("Fett"));
    Kursiv = named(new QCheckBox(QStringLiteral("Kursiv")), QStringLiteral("Kursiv"));
    Unterstrichen = named(new QCheckBox(QStringLiteral("Unterstrichen")), QStringLiteral("Unterstrichen"));
    stilZeile->addWidget(Fett);
    stilZeile->addWidget(Kursiv);
    stilZeile->addWidget(Unterstrichen);
    stilZeile->addStretch();
    Schriftfarbe = colorEdit(QStringLiteral("Schriftfarbe"));
    Ausrichtung = named(new QComboBox, QStringLiteral("Ausrichtung"));
    Ausrichtung->addItem(QStringLiteral("Links"), int(Qt::AlignLeft));
    Ausrichtung->addItem(QStringLiteral("Zentriert"), int(Qt::AlignHCenter));
    Ausrichtung->addItem(QStringLiteral("Rechts"), int(Qt::AlignRight));
    AusrichtungVertikal = named(new QComboBox, QStringLiteral("AusrichtungVertikal"));
    AusrichtungVertikal->addItem(QStringLiteral("Oben"), int(Qt::AlignTop));
    AusrichtungVertikal->addItem(QStringLiteral("Mitte"), int(Qt::AlignVCenter));
    AusrichtungVertikal->addItem(QStringLiteral("Unten"), int(Qt::AlignBottom));
    Rahmenstaerke = millimetres(QStringLiteral("Rahmenstaerke"), 10);
    Rahmenfarbe = colorEdit(QStringLiteral("Rahmenfarbe"));
    Fuellung = colorEdit(QStringLiteral("Fuellung"));
    // Seen while the field is empty, which is how refresh() shows a component without a fill.
    Fuellung->setPlaceholderText(QStringLiteral("keine"));
    Hintergrund = colorEdit(QStringLiteral("Hintergrund"));
    Transparent = named(new QCheckBox(QStringLiteral("Durchsichtig")), QStringLiteral("Transparent"));
    Bilddatei = named(new QLineEdit, QStringLiteral("Bilddatei"));
    // The file name is for display only: no signal of this field is connected below.
    Bilddatei->setReadOnly(true);
    Seitenverhaeltnis =
        named(new QCheckBox(QStringLiteral("Seitenverhältnis beibehalten")), QStringLiteral("Seitenverhaeltnis"));
    Links = millimetres(QStringLiteral("Links"), 2000);
    Oben = millimetres(QStringLiteral("Oben"), 2000);
    Breite = millimetres(QStringLiteral("Breite"), 2000);
    Hoehe = millimetres(QStringLiteral("Hoehe"), 2000);
    Sichtbar = named(new QCheckBox(QStringLiteral("Sichtbar")), QStringLiteral("Sichtbar"));
    Bandhoehe = millimetres(QStringLiteral("Bandhoehe"), 2000);
    Gruppenfeld = named(new QComboBox, QStringLiteral("Gruppenfeld"));

    // The order of the calls is the order on the screen and nothing else depends on it. Rows with
    // an empty label hold check boxes, which carry their own text.
    m_form->addRow(QStringLiteral("Art"), Art);
    m_form->addRow(QStringLiteral("Text"), Text);
    m_form->addRow(QStringLiteral("Variable"), Variable);
    m_form->addRow(QStringLiteral("Datenquelle"), Datenquelle);
    m_form->addRow(QStringLiteral("Feld"), Feld);
    m_form->addRow(QStringLiteral("Schriftart"), Schriftart);
    m_form->addRow(QStringLiteral("Schriftgröße"), Schriftgroesse);
    m_form->addRow(QString(), stil);
    m_form->addRow(QStringLiteral("Schriftfarbe"), Schriftfarbe);
    m_form->addRow(QStringLiteral("Ausrichtung"), Ausrichtung);
    m_form->addRow(QStringLiteral("Vertikal"), AusrichtungVertikal);
    m_form->addRow(QStringLiteral("Rahmenstärke"), Rahmenstaerke);
    m_form->addRow(QStringLiteral("Rahmenfarbe"), Rahmenfarbe);
    m_form->addRow(QStringLiteral("Füllung"), Fuellung);
    m_form->addRow(QStringLiteral("Hintergrund"), Hintergrund);
    m_form->addRow(QString(), Transparent);
    m_form->addRow(QStringLiteral("Bilddatei"), Bilddatei);
    m_form->addRow(QString(), Seitenverhaeltnis);
    m_form->addRow(QStringLiteral("Links"), Links);
    m_form->addRow(QStringLiteral("Oben"), Oben);
    m_form->addRow(QStringLiteral("Breite"), Breite);
    m_form->addRow(QStringLiteral("Höhe"), Hoehe);
    m_form->addRow(QString(), Sichtbar);
    m_form->addRow(QStringLiteral("Bandhöhe"), Bandhoehe);
    m_form->addRow(QStringLiteral("Gruppenfeld"), Gruppenfeld);

    // Signals that can come many times during one edit, such as each key here or each step of a
    // spin box, pass a merge name to the editor. A click on a check box or a choice from a list
    // passes none.
    connect(Text, &QPlainTextEdit::textChanged, this,
            [this] { change([this](ComponentProperties& p) { p.text = Text->toPlainText(); }, QStringLiteral("Text")); });
    // QComboBox sends activated for a choice by the user, not when refresh() sets the index.
    connect(Variable, &QComboBox::activated, this, [this] {
        const Selection& s = m_editor.selection();
        if (!m_updating &&
            m_editor.setVariableKind(s.band, s.index, VariableComponent::Kind(Variable->currentData().toInt())))
            emit edited();
        // Runs whatever the setter answered, so the form shows the kind the editor really holds.
        // The kind also decides about rows: for a variable with a pipeline, a change from count to
        // sum makes Feld appear.
        refresh();
    });
    connect(Datenquelle, &QComboBox::activated, this, [this] {
        const Selection& s = m_editor.selection();
        if (!m_updating && m_editor.setPipeline(s.band, s.index, Datenquelle->currentText()))
            emit edited();
        // Feld has to offer the fields of the pipeline now set, so its list is built anew.
        refresh();
    });
    connect(Feld, &QComboBox::activated, this,
            [this] { change([this](ComponentProperties& p) { p.ref.field = Feld->currentText(); }); });
    // A font chosen from the list, or typed: taken once the typing ends, as one step. Taking it while it is
    // typed would show the font back into the box at each key and garble the name.
    connect(Schriftart, &QComboBox::activated, this, [this](int index) {
        const QString family = Schriftart->itemText(index);
        change([&](ComponentProperties& p) { p.font.family = family; });
    });
    connect(Schriftart->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const QString family = Schriftart->currentText().trimmed();
        if (!family.isEmpty())
            change([&](ComponentProperties& p) { p.font.family = family; });
        refresh(); // an empty name goes back to the component's font
    });
    // Unlike activated, valueChanged also comes when refresh() calls setValue(); the test of
    // m_updating in change() stops it there.
    connect(Schriftgroesse, &QDoubleSpinBox::valueChanged, this, [this](double size) {
        change([size](ComponentProperties& p) { p.font.size = size; }, QStringLiteral("Schriftgröße"));
    });
    connect(Fett, &QCheckBox::toggled, this, [this](bool on) { change([on](ComponentProperties& p) { p.font.bold = on; }); });
    connect(Kursiv, &QCheckBox::toggled, this,
            [this](bool on) { change([on](ComponentProperties& p) { p.font.italic = on; }); });
    connect(Unterstrichen, &QCheckBox::toggled, this,
            [this](bool on) { change([on](ComponentProperties& p) { p.font.underline = on; }); });
    // An emptied field arrives as an invalid colour. A font needs one, so the old colour stays and
    // the refresh() at the end of changeColor() writes it back into the field.
    connect(Schriftfarbe, &QLineEdit::editingFinished, this, [this] {
        changeColor(Schriftfarbe, [](ComponentProperties& p, const QColor& c) {
            if (c.isValid())
                p.font.color = c;
        });
    });
    connect(Ausrichtung, &QComboBox::activated, this, [this] {
        change([this](ComponentProperties& p) {
            // Replaces the horizontal bits and keeps the vertical ones: bottom left is 0x41, and
            // choosing Rechts gives 0x40 | 0x2 = 0x42.
            p.alignment = (p.alignment & Qt::AlignVertical_Mask) | Qt::Alignment(Ausrichtung->currentData().toInt());
        });
    });
    connect(AusrichtungVertikal, &QComboBox::activated, this, [this] {
        change([this](ComponentProperties& p) {
            // The reverse of the slot above: here the horizontal bits survive and the vertical
            // ones are replaced.
            p.alignment =
                (p.alignment & Qt::AlignHorizontal_Mask) | Qt::Alignment(AusrichtungVertikal->currentData().toInt());
        });
    });
    connect(Rahmenstaerke, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        change([mm](ComponentProperties& p) { p.penWidth = mm; }, QStringLiteral("Rahmenstärke"));
    });
    connect(Rahmenfarbe, &QLineEdit::editingFinished, this, [this] {
        changeColor(Rahmenfarbe, [](ComponentProperties& p, const QColor& c) {
            if (c.isValid())
                p.penColor = c;
        });
    });
    connect(Fuellung, &QLineEdit::editingFinished, this, [this] {
        changeColor(Fuellung, [](ComponentProperties& p, const QColor& c) {
            // A rectangle without a colour is not filled; a grid always has one.
            if (c.isValid())
                p.fill = c;
            else if (p.kind == ComponentKind::Rect)
                p.fill.reset();
        });
    });
    // An emptied field changes nothing here; the present background colour comes back into it.
    connect(Hintergrund, &QLineEdit::editingFinished, this, [this] {
        changeColor(Hintergrund, [](ComponentProperties& p, const QColor& c) {
            if (c.isValid())
                p.color = c;
        });
    });
    connect(Transparent, &QCheckBox::toggled, this,
            [this](bool on) { change([on](ComponentProperties& p) { p.transparent = on; }); });
    connect(Seitenverhaeltnis, &QCheckBox::toggled, this,
            [this](bool on) { change([on](ComponentProperties& p) { p.keepAspect = on; }); });
    // moveLeft() shifts the rectangle and keeps its width, where setLeft() would hold the right
    // edge: left 10 and width 50, moved to 20, still has width 50. moveTop() below does the same
    // for the height.
    connect(Links, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { changeRect([v](QRectF& r) { r.moveLeft(v); }, QStringLiteral("Links")); });
    connect(Oben, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { changeRect([v](QRectF& r) { r.moveTop(v); }, QStringLiteral("Oben")); });
    // setWidth() and setHeight() leave the top left corner in place and move the opposite edge.
    connect(Breite, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { changeRect([v](QRectF& r) { r.setWidth(v); }, QStringLiteral("Breite")); });
    connect(Hoehe, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { changeRect([v](QRectF& r) { r.setHeight(v); }, QStringLiteral("Höhe")); });
    connect(Sichtbar, &QCheckBox::toggled, this,
            [this](bool on) { change([on](ComponentProperties& p) { p.visible = on; }); });
    // A band is no component, so this goes past change() and has to test m_updating itself.
    // showRows() shows this row only while a band is selected.
    connect(Bandhoehe, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        if (!m_updating && m_editor.setBandHeight(m_editor.selection().band, mm, QStringLiteral("Bandhöhe")))
            emit edited();
    });
    connect(Gruppenfeld, &QComboBox::activated, this, [this] {
        if (!m_updating && m_editor.setGroupField(m_editor.selection().band, Gruppenfeld->currentText()))
            emit edited();
    });
    // Until now every row is visible; this hides those that do not fit the current selection.
    refresh();
}

QDoubleSpinBox* PropertyEditor::millimetres(const QString& name, double maximum)
{
    auto* box = named(new QDoubleSpinBox, name);
    box->setRange(0, maximum);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    // The value is reported when the input is finished and not at each key: typing 125 gives one
    // change, not one each for 1, 12 and 125.
    box->setKeyboardTracking(false);
    return box;
}

// A plain text field for what QColor::fromString() reads, such as #ff0000 or red. It accepts any
// text while typing; changeColor() judges it once the editing is finished.
QLineEdit* PropertyEditor::colorEdit(const QString& name)
{
    return named(new QLineEdit, name);
}

// Fetches the properties of the selected component, lets apply alter this copy and hands the whole
// of it to setComponent(), so a caller touches only the property it is about. Nothing happens
// while refresh() fills the widgets or when the selection is not a component.
void PropertyEditor::change(const std::function<void(ComponentProperties&)>& apply, const QString& merge)
{
    const Selection& s = m_editor.selection();
    if (m_updating || s.target != Selection::Target::Component)
        return;
    ComponentProperties p = m_editor.component(s.band, s.index);
    apply(p);
    if (m_editor.setComponent(s.band, s.index, p, merge))
        emit edited();
}

// Works like change(), but on the rectangle alone and through setRect(). The rectangle comes from
// the component and not from the four boxes, so a new left edge does not bring the rounded display
// values of the other boxes into the template.
void PropertyEditor::changeRect(const std::function<void(QRectF&)>& apply, const QString& merge)
{
    const Selection& s = m_editor.selection();
    if (m_updating || s.target != Selection::Target::Component)
        return;
    QRectF r = m_editor.component(s.band, s.index).rect;
    apply(r);
    if (m_editor.setRect(s.band, s.index, r, merge))
        emit edited();
}

// Tells three inputs apart. A readable colour is passed to apply; an empty text is passed as an
// invalid QColor, and apply decides what that means; any other text, such as "blau", is not passed
// on at all.
void PropertyEditor::changeColor(QLineEdit* edit, const std::function<void(ComponentProperties&, const QColor&)>& apply)
{
    const QString text = edit->text().trimmed();
    const QColor color = text.isEmpty() ? QColor() : QColor::fromString(text);
    if (color.isValid() || text.isEmpty())
        change([&](ComponentProperties& p) { apply(p, color); });
    refresh(); // a text that is no colour goes back to the colour the component has
}

// Fills both boxes together, because the list of fields depends on the pipeline. Names the editor
// does not offer are still shown, as showItem() adds them.
void PropertyEditor::fillFields(const QString& pipeline, const QString& field)
{
    showItem(Datenquelle, m_editor.pipelineNames(), pipeline);
    showItem(Feld, m_editor.fieldNames(pipeline), field);
}

// Chooses the visible rows from the kind of component. For a band, a subreport or no selection p
// is null; is() then answers false for each kind, and only band and group can still show a row.
void PropertyEditor::showRows(const ComponentProperties* p, bool band, bool group)
{
    using K = ComponentKind;
    const auto is = [p](std::initializer_list<K> kinds) {
        return p && std::find(kinds.begin(), kinds.end(), p->kind) != kinds.end();
    };
    const bool textual = is({K::Text, K::Field, K::Variable});
    // A variable counts as an aggregate once it names a pipeline. A sum with a pipeline shows
    // Datenquelle and Feld, a count with one shows Datenquelle alone, and a page number without
    // one shows neither.
    const bool aggregate = is({K::Variable}) && !p->ref.pipeline.isEmpty();
    const bool sum = aggregate && p->variable == VariableComponent::Kind::Sum;
    m_form->setRowVisible(Text, is({K::Text, K::RotatedLabel}));
    m_form->setRowVisible(Variable, is({K::Variable}));
    m_form->setRowVisible(Datenquelle, is({K::Field}) || aggregate);
    m_form->setRowVisible(Feld, is({K::Field}) || sum);
    // A rotated label has a font and a horizontal alignment but no vertical one, so
    // AusrichtungVertikal goes by textual instead.
    const bool font = textual || is({K::RotatedLabel});
    m_form->setRowVisible(Schriftart, font);
    m_form->setRowVisible(Schriftgroesse, font);
    // The field of this row is the widget around the style boxes, so the form has to be asked for
    // the parent and not for Fett.
    m_form->setRowVisible(Fett->parentWidget(), font);
    m_form->setRowVisible(Schriftfarbe, font);
    m_form->setRowVisible(Ausrichtung, font);
    m_form->setRowVisible(AusrichtungVertikal, textual);
    const bool pen = is({K::Line, K::Rect, K::SimpleGrid});
    m_form->setRowVisible(Rahmenstaerke, pen);
    m_form->setRowVisible(Rahmenfarbe, pen);
    const bool line = is({K::Line});
    // Lines, rectangles and grids share the same two pen fields, and only the labels differ. The
    // cast holds because addRow() was given a text for both rows, for which QFormLayout creates a
    // QLabel.
    qobject_cast<QLabel*>(m_form->labelForField(Rahmenstaerke))
        ->setText(line ? QStringLiteral("Linienstärke") : QStringLiteral("Rahmenstärke"));
    qobject_cast<QLabel*>(m_form->labelForField(Rahmenfarbe))
        ->setText(line ? QStringLiteral("Linienfarbe") : QStringLiteral("Rahmenfarbe"));
    m_form->setRowVisible(Fuellung, is({K::Rect, K::SimpleGrid}));
    m_form->setRowVisible(Hintergrund, is({K::RotatedLabel}));
    m_form->setRowVisible(Transparent, is({K::RotatedLabel, K::SimpleGrid}));
    m_form->setRowVisible(Bilddatei, is({K::Picture}));
    m_form->setRowVisible(Seitenverhaeltnis, is({K::Picture}));
    // The casts give the list a single element type, which the loop needs to deduce it from
    // widgets of different classes.
    for (QWidget* w : {static_cast<QWidget*>(Links), static_cast<QWidget*>(Oben), static_cast<QWidget*>(Breite),
                       static_cast<QWidget*>(Hoehe), static_cast<QWidget*>(Sichtbar)})
        m_form->setRowVisible(w, p != nullptr);
    m_form->setRowVisible(Bandhoehe, band);
    m_form->setRowVisible(Gruppenfeld, group);
}

// Brings the form in line with the current selection. Setting the widgets sends textChanged,
// valueChanged and toggled, so m_updating is set first; without it, rounded or limited display
// values would go back into the template.
void PropertyEditor::refresh()
{
    m_updating = true;
    const Selection& s = m_editor.selection();
    const std::vector<BandEntry> bands = m_editor.bands();
    // A band index outside the list is treated like no selection, as the cases below use it to
    // index bands.
    const bool inBand = s.band >= 0 && s.band < int(bands.size());
    switch (inBand ? s.target : Selection::Target::None) {
    case Selection::Target::None:
        Art->setText(QStringLiteral("Nichts ausgewählt"));
        showRows(nullptr, false, false);
        break;
    case Selection::Target::Subreport:
        Art->setText(QStringLiteral("Unterbericht %1").arg(bands[s.band].band->subreports[s.index]->pipeline));
        showRows(nullptr, false, false);
        break;
    case Selection::Target::Band: {
        const BandEntry& e = bands[s.band];
        Art->setText(QStringLiteral("Bereich %1").arg(m_editor.bandName(s.band)));
        Bandhoehe->setValue(e.band->height);
        // A negative group index marks a band that belongs to no group; it must not reach
        // groups[], and the row Gruppenfeld stays hidden.
        if (e.group >= 0)
            showItem(Gruppenfeld, m_editor.fieldNames(e.section->pipeline), e.section->groups[e.group].field);
        showRows(nullptr, true, e.group >= 0);
        break;
    }
    case Selection::Target::Component: {
        const ComponentProperties p = m_editor.component(s.band, s.index);
        Art->setText(TemplateEditor::componentName(p));
        // setPlainText() resets the cursor and the undo history, so a text that already matches is
        // left alone, which matters when a refresh comes while the user is typing.
        if (Text->toPlainText() != p.text)
            Text->setPlainText(p.text);
        selectData(Variable, int(p.variable));
        fillFields(p.ref.pipeline, p.ref.field);
        // The name the template says, also for a font this machine does not have.
        if (const int schrift = Schriftart->findText(p.font.family); schrift >= 0)
            Schriftart->setCurrentIndex(schrift);
        // When no item has this name, the index stays on the previous font and only the edit line
        // takes the name. No item is added to the list, unlike in showItem().
        if (Schriftart->currentText() != p.font.family)
            Schriftart->setEditText(p.font.family);
        Schriftgroesse->setValue(p.font.size);
        Fett->setChecked(p.font.bold);
        Kursiv->setChecked(p.font.italic);
        Unterstrichen->setChecked(p.font.underline);
        setText(Schriftfarbe, colorName(p.font.color));
        // The item data holds horizontal bits only, so the others are masked off before the
        // search: 0x42 looks for 0x2, which is Rechts.
        selectData(Ausrichtung, int(p.alignment & Qt::AlignHorizontal_Mask));
        selectData(AusrichtungVertikal, int(p.alignment & Qt::AlignVertical_Mask));
        Rahmenstaerke->setValue(p.penWidth);
        setText(Rahmenfarbe, colorName(p.penColor));
        setText(Fuellung, p.fill ? colorName(*p.fill) : QString());
        setText(Hintergrund, colorName(p.color));
        Transparent->setChecked(p.transparent);
        setText(Bilddatei, p.file);
        Seitenverhaeltnis->setChecked(p.keepAspect);
        Links->setValue(p.rect.left());
        Oben->setValue(p.rect.top());
        Breite->setValue(p.rect.width());
        Hoehe->setValue(p.rect.height());
        Sichtbar->setChecked(p.visible);
        // The rows follow after the values, so a row that appears already holds the data of this
        // component.
        showRows(&p, false, false);
        break;
    }
    }
    // From here on signals count as edits again. The cases above end with break and not return, so
    // that this line is reached; otherwise the form would ignore further input.
    m_updating = false;
}

} // namespace report

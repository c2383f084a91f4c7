#pragma once

#include "platform/report/Template.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TSimpleGrid;

namespace report {

class Pipeline;

enum class BandKind { PageHeader, Title, RowHeader, GroupHeader, GroupFooter, Detail, Summary, PageFooter };

// One band of the template being edited, in the order the designer shows them: the page header, the
// report's bands as they print, each followed by the bands of its subreports, the page footer.
struct BandEntry
{
    Band* band = nullptr;
    Section* section = nullptr; // the section the band belongs to; the report's body for page bands
    BandKind kind = BandKind::Detail;
    int group = -1;     // of a group header or footer, in its section
    int depth = 0;      // 0 in the report, 1 in one of its subreports, ...
    double left = 0;    // mm right of the left margin where the section's bands start
    int parent = -1;    // in a subreport: the band that holds it
    int subreport = -1; // in a subreport: its place among the parent band's subreports
};

// What the designer has selected: a band, a component or a subreport of a band (by place).
struct Selection
{
    enum class Target { None, Band, Component, Subreport };
    Target target = Target::None;
    int band = -1;
    int index = -1; // of the component or subreport within the band

    bool operator==(const Selection&) const = default;
};

// What the designer can add to a band: every kind of component a template holds.
enum class NewElement { Text, Memo, Field, Variable, Line, Rect, Picture, RotatedLabel, SimpleGrid };

// The template designer without its windows: holds the template being edited, the selection, the
// edit operations and their undo, and saves the template to its file. Every edit that changes
// something is one undo step; edits with the same merge key in a row (a drag, typing into one
// property) make one step together.
class TemplateEditor
{
public:
    // `pipelines` are what the report offers; new fields and groups take their names from them.
    TemplateEditor(Template t, QList<const Pipeline*> pipelines);

    const Template& edited() const { return m_template; }
    std::vector<BandEntry> bands() const;
    QString bandName(int band) const;
    static QString componentName(const ComponentProperties& p);
    // What a text, field or variable shows while it is designed: its caption, field name or kind.
    static QString designText(const ComponentProperties& p);

    // The offered pipelines, and the fields of one (empty when it is not offered).
    QStringList pipelineNames() const;
    QStringList fieldNames(const QString& pipeline) const;

    const Selection& selection() const { return m_selection; }
    void select(const Selection& selection);
    ComponentProperties component(int band, int index) const;
    // The band new elements and bands go to: the selected one, else the detail band, else the first.
    int targetBand() const;

    bool setComponent(int band, int index, const ComponentProperties& p, const QString& merge = {});
    // Moves and sizes a component; a line's end points follow its box.
    bool setRect(int band, int index, const QRectF& rect, const QString& merge = {});
    // Another pipeline for a field or a sum or count; the field stays when the pipeline has it, else
    // the pipeline's first field is taken.
    bool setPipeline(int band, int index, const QString& pipeline);
    // Another kind of variable; a sum or count reads the section's pipeline (a sum its first field).
    bool setVariableKind(int band, int index, VariableComponent::Kind kind);
    // Arrow keys: move or size the selected component by millimetres (never left of or above its band).
    bool moveSelected(QPointF mm);
    bool resizeSelected(QSizeF mm);
    // Adds to the band and selects the new component; answers its index, -1 when it cannot be added
    // (a field needs an offered pipeline with fields; a picture is added with its file by addPicture).
    int addComponent(int band, NewElement element);
    // Adds a picture of `file`, relative to the template's folder and below it. Throws ReportError when
    // it cannot be read there.
    int addPicture(int band, const QString& file);
    bool canAdd(NewElement element) const;
    // Removes the selected component, band or subreport. A group goes with its last band.
    bool removeSelected();

    // Adds a band of that kind to the section of the target band (page bands to the report; GroupHeader
    // adds a group with header and footer on the first field); selects it and answers its place, -1
    // when the section has one already or no fields to group on. Row headers are not added here.
    int addBand(BandKind kind);
    bool canAddBand(BandKind kind) const;
    bool setBandHeight(int band, double mm, const QString& merge = {});
    bool setGroupField(int band, const QString& field);

    // The context menu inputs on the selected component. "Angle..." answers false for a text that is
    // no whole number; "ColCount..." and "RowCount..." ignore such a text.
    bool angleInput(const QString& text);
    void colCountInput(const QString& text);
    void rowCountInput(const QString& text);
    // "WordWrap" on a selected text, field or variable.
    void toggleWordWrap();

    bool canUndo() const { return !m_undo.empty(); }
    void undo();
    bool isModified() const { return m_revision != m_savedRevision; }
    // What saving would drop of the file that the designer could not read and show (elements and
    // attributes within what was deleted or changed, or the whole content of a file it could not read),
    // and has not dropped with an earlier save.
    QStringList dropsOnSave() const;
    // What of the file the designer could not read and is still kept there.
    QStringList keptUnread() const;
    // Writes the template to its file (through a temporary file), keeping what did not change since the
    // file was read as it stood then: an undone change brings back the file's own text. Throws ReportError.
    void save();

private:
    struct Step
    {
        Template before;
        Selection selection;
        int revision;
    };

    void beginEdit(const QString& merge);
    // Adds the component to the band and selects it.
    int add(int band, const ComponentProperties& p);
    // The grid's own input rule applied to the selected grid.
    void gridInput(void (TSimpleGrid::*input)(const QString&), const QString& text);
    Component* componentAt(int band, int index) const;
    bool selectedIs(ComponentKind kind) const;
    const Pipeline* pipeline(const QString& name) const;
    Section& targetSection() const;
    // Where a band of that kind hangs: the template's page bands, the section's title, detail and
    // summary; none for group bands.
    std::unique_ptr<Band>* bandSlot(BandKind kind, Section& section) const;

    Template m_template;
    QList<const Pipeline*> m_pipelines;
    Selection m_selection;
    std::vector<Step> m_undo;
    QString m_mergeKey;
    int m_revision = 0;
    int m_savedRevision = 0;
    int m_revisions = 0;
    QStringList m_dropped; // by saves so far
};

} // namespace report

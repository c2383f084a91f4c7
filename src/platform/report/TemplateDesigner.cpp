/*
 * Builds the designer window around one TemplateEditor and keeps its tree, page, property fields
 * and buttons in step with it. Edits change the editor first, and aktualisieren() then redraws the
 * views from its state; a pick in the tree travels the other way, through
 * baumAuswahlUebernehmen(). A flag keeps the tree's own refilling from being taken for such a
 * pick. The preview tab generates a document from the edited template, saved or not. Saving and
 * closing go through speichern() and reject(), which ask before anything is lost, and the static
 * entry points run the window modally and answer whether a save took place.
 */
#include "platform/report/TemplateDesigner.h"

#include "platform/report/BarButton.h"
#include "platform/report/DesignCanvas.h"
#include "platform/report/PropertyEditor.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TFo_Vorschau.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateSource.h"
#include "platform/report/Viewer.h"
#include "platform/core/Meldungen.h"
#include "platform/report/Printing.h"
#include "platform/core/Presenter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

// A tree item carries its Selection as three integers under these roles, written by item() and
// read back by selectionOf(). Both must use the same roles in the same way.
constexpr int kTarget = Qt::UserRole;
constexpr int kBand = Qt::UserRole + 1;
constexpr int kIndex = Qt::UserRole + 2;

// Creates a tree item that remembers which part of the template it stands for. With a null parent
// it belongs to no tree until the caller adds it, as baumFuellen() does with the root.
QTreeWidgetItem* item(QTreeWidgetItem* parent, const QString& text, const Selection& s)
{
    auto* i = new QTreeWidgetItem(parent, {text});
    i->setData(0, kTarget, int(s.target));
    i->setData(0, kBand, s.band);
    i->setData(0, kIndex, s.index);
    return i;
}

Selection selectionOf(const QTreeWidgetItem* i)
{
    // The tree has no current item while it is empty, and that counts as nothing selected.
    if (!i)
        return {};
    return {Selection::Target(i->data(0, kTarget).toInt()), i->data(0, kBand).toInt(), i->data(0, kIndex).toInt()};
}

void fehlerZeigen(const QString& text)
{
    MeldungAnzeigen(text, MeldungsArt::Fehler, Schaltflaeche::Ok);
}

QList<const Pipeline*> angeboten(const Report& report)
{
    // The report hands out mutable pipelines; the editor takes a list of const pointers, so the
    // list is built anew with the order kept.
    QList<const Pipeline*> all;
    for (Pipeline* p : report.pipelines())
        all.append(p);
    return all;
}

} // namespace

// The report is held by reference and has to outlive the window. The template is moved into the
// editor, which from then on holds the only edited state; the widgets below show it and are filled
// by the aktualisieren() at the end.
TemplateDesigner::TemplateDesigner(Report& report, Template t, const QString& programmverzeichnis, QWidget* parent)
    : QDialog(parent), m_report(report), m_editor(std::move(t), angeboten(report))
{
    setObjectName(QStringLiteral("Designer"));
    setWindowTitle(QStringLiteral("ReportBuilder"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    Werkzeuge = new QToolBar(this);
    Werkzeuge->setObjectName(QStringLiteral("Werkzeuge"));
    // The buttons stand in the bar in the order of these calls, so moving a call moves its button.
    const auto bar = [this](const QString& name, const QString& caption) {
        return addBarButton(*Werkzeuge, name, caption);
    };
    But_Speichern = bar(QStringLiteral("But_Speichern"), QStringLiteral("Speichern"));
    But_Rueckgaengig = bar(QStringLiteral("But_Rueckgaengig"), QStringLiteral("Rückgängig"));
    Werkzeuge->addSeparator();
    // The components a template can hold, in a row of their own: beside the rest, they would not fit on a
    // small screen.
    Elemente = new QToolBar(this);
    Elemente->setObjectName(QStringLiteral("Elemente"));
    const std::pair<NewElement, const char*> neu[] = {
        {NewElement::Text, "Text"},         {NewElement::Memo, "Memo"},           {NewElement::Field, "Feld"},
        {NewElement::Variable, "Variable"}, {NewElement::Line, "Linie"},          {NewElement::Rect, "Rechteck"},
        {NewElement::Picture, "Bild"},      {NewElement::RotatedLabel, "RotatedLabel"},
        {NewElement::SimpleGrid, "SimpleGrid"}};
    for (const auto& [element, caption] : neu) {
        const QString text = QString::fromUtf8(caption);
        But_Neu[element] = addBarButton(*Elemente, QStringLiteral("But_") + text, text);
        // A picture needs a file before it can be added, and addComponent() answers -1 for this
        // element. Its button therefore opens the file dialog instead.
        if (element == NewElement::Picture) {
            connect(But_Neu[element], &QToolButton::clicked, this, &TemplateDesigner::bildEinfuegen);
            continue;
        }
        // The new component goes into the band the selection points to at the moment of the click,
        // not when the button was made. An answer of -1 means that nothing was added, and the
        // views stay as they are.
        connect(But_Neu[element], &QToolButton::clicked, this, [this, element] {
            if (m_editor.addComponent(m_editor.targetBand(), element) >= 0)
                aktualisieren();
        });
    }
    But_Bereich = bar(QStringLiteral("But_Bereich"), QStringLiteral("Bereich"));
    auto* bereiche = new QMenu(But_Bereich);
    bereiche->setObjectName(QStringLiteral("Bereiche"));
    const std::pair<BandKind, const char*> arten[] = {
        {BandKind::PageHeader, "Seitenkopf"}, {BandKind::Title, "Titel"},   {BandKind::GroupHeader, "Gruppe"},
        {BandKind::Detail, "Detail"},         {BandKind::Summary, "Zusammenfassung"}, {BandKind::PageFooter, "Seitenfuß"}};
    for (const auto& [kind, caption] : arten) {
        QAction* action = bereiche->addAction(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, [this, kind] {
            if (m_editor.addBand(kind) >= 0)
                aktualisieren();
        });
        // Which bands can be added depends on the selection and on the bands already there, so
        // each action is enabled or disabled anew whenever the menu is about to open.
        connect(bereiche, &QMenu::aboutToShow, action, [this, action, kind] { action->setEnabled(m_editor.canAddBand(kind)); });
    }
    But_Bereich->setMenu(bereiche);
    But_Bereich->setPopupMode(QToolButton::InstantPopup);
    But_Loeschen = bar(QStringLiteral("But_Loeschen"), QStringLiteral("Löschen"));
    Werkzeuge->addSeparator();
    But_Schliessen = bar(QStringLiteral("But_Schliessen"), QStringLiteral("Schließen"));

    Baum = new QTreeWidget;
    Baum->setObjectName(QStringLiteral("Baum"));
    Baum->setHeaderHidden(true);
    // Long names scroll instead of being cut short.
    Baum->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With the last section stretched, the only column would take the width of the view instead of
    // that of its contents, and there would be nothing to scroll.
    Baum->header()->setStretchLastSection(false);
    Zeichenflaeche = new DesignCanvas(m_editor);
    Zeichenflaeche->setObjectName(QStringLiteral("Zeichenflaeche"));
    Seite = new QScrollArea;
    Seite->setObjectName(QStringLiteral("Seite"));
    Seite->setWidget(Zeichenflaeche);
    Seite->setBackgroundRole(QPalette::Dark);
    Eigenschaften = new PropertyEditor(m_editor);
    auto* eigenschaftenRahmen = new QScrollArea;
    eigenschaftenRahmen->setWidgetResizable(true);
    eigenschaftenRahmen->setWidget(Eigenschaften);

    auto* teilung = new QSplitter(Qt::Horizontal);
    teilung->addWidget(Baum);
    teilung->addWidget(Seite);
    teilung->addWidget(eigenschaftenRahmen);
    // Only the page, the widget at index 1, has a stretch factor, so it takes the extra width when
    // the window grows.
    teilung->setStretchFactor(1, 1);

    Vorschau = new TFo_Vorschau(programmverzeichnis);
    Vorschau->imDesigner();
    Vorschau->Viewer->setReport(&m_report);

    Register = new QTabWidget;
    Register->setObjectName(QStringLiteral("Register"));
    Register->addTab(teilung, QStringLiteral("Design"));
    Register->addTab(Vorschau, QStringLiteral("Vorschau"));

    Kontextmenue = new QMenu(this);
    Kontextmenue->setObjectName(QStringLiteral("Kontextmenue"));

    // The note is plain text because it quotes messages about the template file, in which
    // characters such as "<" must not be read as markup.
    Hinweis = new QLabel;
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setWordWrap(true);
    Hinweis->setTextFormat(Qt::PlainText);
    Hinweis->setContentsMargins(8, 4, 8, 4);
    Hinweis->setStyleSheet(QStringLiteral("background-color: #fff4c2; color: black;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Werkzeuge);
    layout->addWidget(Elemente);
    layout->addWidget(Hinweis);
    layout->addWidget(Register, 1);

    connect(But_Speichern, &QToolButton::clicked, this, &TemplateDesigner::speichern);
    connect(But_Rueckgaengig, &QToolButton::clicked, this, [this] {
        // Undo also brings back the selection that belonged to the earlier state, so all views are
        // rebuilt and not just the page.
        m_editor.undo();
        aktualisieren();
    });
    connect(But_Loeschen, &QToolButton::clicked, this, [this] {
        if (m_editor.removeSelected())
            aktualisieren();
    });
    connect(But_Schliessen, &QToolButton::clicked, this, &TemplateDesigner::reject);
    connect(Zeichenflaeche, &DesignCanvas::edited, this, &TemplateDesigner::aktualisieren);
    // A selection made on the page refreshes everything, the tree included. One made in the tree
    // takes the shorter way through baumAuswahlUebernehmen().
    connect(Zeichenflaeche, &DesignCanvas::selectionChanged, this, &TemplateDesigner::aktualisieren);
    connect(Zeichenflaeche, &DesignCanvas::contextMenuWanted, this, &TemplateDesigner::kontextmenueZeigen);
    connect(Eigenschaften, &PropertyEditor::edited, this, &TemplateDesigner::aktualisieren);
    connect(Baum, &QTreeWidget::currentItemChanged, this, &TemplateDesigner::baumAuswahlUebernehmen);
    // The document is generated each time the preview tab comes to the front, so it shows the
    // edits made since the last visit. Returning to the design tab does nothing here.
    connect(Register, &QTabWidget::currentChanged, this, [this](int index) {
        if (Register->widget(index) == Vorschau)
            vorschauZeigen();
    });

    // Centred; large enough for page, tree and properties side by side, never smaller than 600 x 400.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available geometry leaves out task bars and the like. On 1920 x 1040 the window
        // becomes 1728 x 936; on a width of 640, nine tenths would be 576, so 600 is taken.
        const QRect frei = screen->availableGeometry();
        resize(std::max(600, frei.width() * 9 / 10), std::max(400, frei.height() * 9 / 10));
        move(frei.center() - rect().center());
    }
    // Shared out at the window's width, so that the page keeps the most of a small screen too; the properties
    // as wide as their fields need.
    const int baum = width() * 18 / 100;
    // At a width of 1728 the tree gets 311, the properties 483 unless their fields and scroll bar
    // need more, and the page the remaining 934. The window has to have its size before this is
    // worked out.
    const int eigenschaften = std::max(width() * 28 / 100, Eigenschaften->minimumSizeHint().width() +
                                                               eigenschaftenRahmen->verticalScrollBar()->sizeHint().width());
    teilung->setSizes({baum, width() - baum - eigenschaften, eigenschaften});
    // Has to come last: it fills and enables widgets that are created all through the constructor.
    aktualisieren();
}

TemplateDesigner::~TemplateDesigner() = default;

bool TemplateDesigner::bearbeiten(Report& report, const QString& programmverzeichnis, QWidget* parent)
{
    Template t = readTemplateToEdit(report.templateFile());
    // Here the designer opens only on a file that could be read as a whole. Faults in single parts
    // do not stop it; hinweisZeigen() lists them in the window.
    if (!t.source->existed || !t.source->unreadable.isEmpty()) {
        fehlerZeigen(t.source->unreadable);
        return false;
    }
    return zeigen(report, std::move(t), programmverzeichnis, parent);
}

bool TemplateDesigner::nachFehler(Report& report, const QString& programmverzeichnis, QWidget* parent)
{
    // The preview's box has said why; the designer shows what it could read, and the file is replaced by
    // less than it held only once the user has agreed.
    return zeigen(report, readTemplateToEdit(report.templateFile()), programmverzeichnis, parent);
}

bool TemplateDesigner::zeigen(Report& report, Template t, const QString& programmverzeichnis, QWidget* parent)
{
    // The designer lives on the stack for the length of the modal call. The flag is read after the
    // window has closed and tells of any save during the session, even if later changes were
    // discarded.
    TemplateDesigner designer(report, std::move(t), programmverzeichnis, parent);
    ui::Presenter::current().exec(designer);
    return designer.gespeichert();
}

// Shows one of two notes, or hides the label. The first is for a file that exists but could not be
// read to its end, the second for single parts that saving leaves as they are.
void TemplateDesigner::hinweisZeigen()
{
    const TemplateSource* source = m_editor.edited().source.get();
    const QStringList ungelesen = m_editor.keptUnread();
    QStringList zeilen;
    // The source may be null, but keptUnread() is empty then, so testing the list first keeps the
    // pointer from being used.
    if (!ungelesen.isEmpty() && source->existed && !source->unreadable.isEmpty()) {
        zeilen << QStringLiteral("Die Berichtsvorlage kann nicht ganz gelesen werden (%1). Der Designer zeigt, was "
                                 "er lesen konnte; die Datei wird erst nach einer Rückfrage ersetzt.")
                      .arg(ungelesen.constLast());
    } else if (!ungelesen.isEmpty()) {
        // At most six entries are written out, to keep the note short. With nine of them the note
        // shows six and then "und 3 weitere".
        constexpr int kZeilen = 6;
        zeilen << QStringLiteral("Was der Designer in dieser Vorlage nicht lesen kann, bleibt beim Speichern, wie es "
                                 "in der Datei steht:");
        zeilen += ungelesen.mid(0, kZeilen);
        if (ungelesen.size() > kZeilen)
            zeilen << QStringLiteral("und %1 weitere").arg(ungelesen.size() - kZeilen);
    }
    Hinweis->setText(zeilen.join(QLatin1Char('\n')));
    Hinweis->setVisible(!zeilen.isEmpty());
}

// Call this after every change to the editor's state. It reads everything from the editor and
// changes nothing there, so an extra call costs time but does no harm.
void TemplateDesigner::aktualisieren()
{
    hinweisZeigen();
    baumFuellen();
    Zeichenflaeche->refresh();
    Eigenschaften->refresh();
    But_Rueckgaengig->setEnabled(m_editor.canUndo());
    But_Loeschen->setEnabled(m_editor.selection().target != Selection::Target::None);
    for (const auto& [element, button] : But_Neu)
        button->setEnabled(m_editor.canAdd(element));
}

void TemplateDesigner::baumFuellen()
{
    // Clearing the tree and setting its current item both raise currentItemChanged. Without the
    // flag baumAuswahlUebernehmen() would overwrite the editor's selection, and its select() would
    // clear the merge key, so that edits meant to be one undo step would fall apart.
    m_baumWirdGefuellt = true;
    Baum->clear();
    auto* wurzel = item(nullptr, QStringLiteral("Bericht"), {});
    Baum->addTopLevelItem(wurzel);
    const std::vector<BandEntry> bands = m_editor.bands();
    std::vector<QTreeWidgetItem*> bandItems;
    std::map<std::pair<int, int>, QTreeWidgetItem*> unterberichte;
    // The root stays current unless an item below matches the editor's selection.
    QTreeWidgetItem* aktuell = wurzel;
    const Selection& auswahl = m_editor.selection();
    for (size_t b = 0; b < bands.size(); ++b) {
        const BandEntry& e = bands[b];
        const int band = int(b);
        // The editor lists a band before the bands of its subreports. The item of the subreport is
        // therefore already in the map when its first band arrives, and at() finds it.
        QTreeWidgetItem* eltern = e.parent < 0 ? wurzel : unterberichte.at({e.parent, e.subreport});
        QTreeWidgetItem* bandItem = item(eltern, m_editor.bandName(band), {Selection::Target::Band, band, -1});
        bandItems.push_back(bandItem);
        if (auswahl == Selection{Selection::Target::Band, band, -1})
            aktuell = bandItem;
        for (size_t i = 0; i < e.band->components.size(); ++i) {
            const Selection s{Selection::Target::Component, band, int(i)};
            QTreeWidgetItem* c = item(bandItem, TemplateEditor::componentName(e.band->components[i]->properties()), s);
            if (auswahl == s)
                aktuell = c;
        }
        for (size_t i = 0; i < e.band->subreports.size(); ++i) {
            const Selection s{Selection::Target::Subreport, band, int(i)};
            QTreeWidgetItem* sub =
                item(bandItem, QStringLiteral("Unterbericht %1").arg(e.band->subreports[i]->pipeline), s);
            // Keyed by the band's index and the subreport's place in it, the same pair that a
            // nested band carries as parent and subreport.
            unterberichte[{band, int(i)}] = sub;
            if (auswahl == s)
                aktuell = sub;
        }
    }
    Baum->expandAll();
    Baum->setCurrentItem(aktuell);
    m_baumWirdGefuellt = false;
}

void TemplateDesigner::baumAuswahlUebernehmen()
{
    // Only a change made by the user passes; those raised by baumFuellen() end here.
    if (m_baumWirdGefuellt)
        return;
    m_editor.select(selectionOf(Baum->currentItem()));
    // No aktualisieren() here: it would clear the tree, and delete the very item that has just
    // become current, while the tree is still reporting the change.
    Zeichenflaeche->update();
    Eigenschaften->refresh();
    But_Loeschen->setEnabled(m_editor.selection().target != Selection::Target::None);
}

// Asks about losses first, then writes. False means that nothing was recorded as saved, whether
// the user declined or writing failed, and reject() keeps the window open on it.
bool TemplateDesigner::speichern()
{
    const QStringList weg = m_editor.dropsOnSave();
    // Both texts go into one arg() call, which fills the places in a single pass. A "%2" inside a
    // path is thus not taken for a placeholder.
    if (!weg.isEmpty() &&
        MeldungAnzeigen(QStringLiteral("Die Berichtsvorlage \"%1\" enthält, was der Designer nicht lesen kann. Beim "
                                       "Speichern ginge verloren:\r\n\r\n%2\r\n\r\nSoll die Vorlage trotzdem "
                                       "gespeichert werden?")
                            .arg(QDir::toNativeSeparators(m_editor.edited().path), weg.join(QStringLiteral("\r\n"))),
                        MeldungsArt::Frage, Schaltflaeche::JaNein) != ui::Button::Ja)
        return false;
    try {
        m_editor.save();
    } catch (const ReportError& error) {
        fehlerZeigen(error.message());
        return false;
    }
    // Set only after a successful write and never reset. The note is renewed because entries just
    // dropped from the file are no longer kept in it.
    m_gespeichert = true;
    hinweisZeigen();
    return true;
}

void TemplateDesigner::bildEinfuegen()
{
    // Paths are stored relative to the template's folder. For a template in /vorlagen, the picture
    // /vorlagen/bilder/logo.png becomes "bilder/logo.png".
    const QDir ordner = QFileInfo(m_editor.edited().path).absoluteDir();
    QFileDialog auswahl(this, QStringLiteral("Bild einfügen"), ordner.absolutePath(),
                        QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif);;Alle Dateien (*)"));
    auswahl.setObjectName(QStringLiteral("Bildauswahl"));
    auswahl.setFileMode(QFileDialog::ExistingFile);
    auswahl.setOption(QFileDialog::DontUseNativeDialog);
    if (ui::Presenter::current().exec(auswahl) != QDialog::Accepted || auswahl.selectedFiles().isEmpty())
        return;
    try {
        // The picture is read before the template is touched, so after an error there is nothing
        // to take back and no refresh is needed.
        m_editor.addPicture(m_editor.targetBand(), ordner.relativeFilePath(auswahl.selectedFiles().constFirst()));
    } catch (const ReportError& error) {
        fehlerZeigen(error.message());
        return;
    }
    aktualisieren();
}

// The window's close button ends here too, since QDialog turns a close into reject(). The window
// stays open on "Abbrechen", and also when "Ja" was chosen but the save did not go through.
void TemplateDesigner::reject()
{
    if (m_editor.isModified()) {
        const ui::Button antwort =
            MeldungAnzeigen(QStringLiteral("Die Berichtsvorlage wurde geändert.\r\nSollen die Änderungen gespeichert "
                                           "werden?"),
                            MeldungsArt::Frage, Schaltflaeche::JaNeinAbbrechen);
        if (antwort == ui::Button::Abbrechen || (antwort == ui::Button::Ja && !speichern()))
            return;
    }
    QDialog::reject();
}

// The value is both the text offered and the answer. After a cancel it is unchanged.
bool TemplateDesigner::eingabe(const QString& caption, const QString& prompt, QString& value)
{
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("Eingabe"));
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(value);
    if (ui::Presenter::current().exec(box) != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}

void TemplateDesigner::kontextmenueZeigen(const QPoint& globalPos)
{
    // Clearing deletes the actions of the last call along with their connections, so entries do
    // not pile up.
    Kontextmenue->clear();
    const Selection s = m_editor.selection();
    const ComponentProperties p = m_editor.component(s.band, s.index);
    switch (p.kind) {
    case ComponentKind::RotatedLabel: {
        QAction* angle = Kontextmenue->addAction(QStringLiteral("Angle..."));
        angle->setObjectName(QStringLiteral("Angle"));
        // The properties are captured by value because popup() returns at once and the action
        // fires later, when this function's locals are gone.
        connect(angle, &QAction::triggered, this, [this, p] {
            QString text = QString::number(p.angle);
            if (!eingabe(QStringLiteral("Angle"), QStringLiteral("Rotate at:"), text))
                return;
            // False stands for text that is not accepted as an angle. The editor has left the
            // template alone in that case, and the refresh below shows the old state.
            if (!m_editor.angleInput(text))
                fehlerZeigen(QStringLiteral("\"%1\" ist keine gültige ganze Zahl.").arg(text));
            aktualisieren();
        });
        break;
    }
    case ComponentKind::SimpleGrid: {
        const auto add = [this](const QString& name, const QString& prompt, int value,
                                void (TemplateEditor::*input)(const QString&)) {
            QAction* action = Kontextmenue->addAction(name + QStringLiteral("..."));
            action->setObjectName(name);
            // Name, prompt, value and the method pointer are copied into the handler, for the same
            // reason as above. Capturing by reference would leave it with dead references.
            connect(action, &QAction::triggered, this, [=, this] {
                QString text = QString::number(value);
                if (!eingabe(name, prompt, text))
                    return;
                (m_editor.*input)(text);
                aktualisieren();
            });
        };
        add(QStringLiteral("ColCount"), QStringLiteral("Number of cols:"), p.colCount, &TemplateEditor::colCountInput);
        add(QStringLiteral("RowCount"), QStringLiteral("Number of rows:"), p.rowCount, &TemplateEditor::rowCountInput);
        break;
    }
    case ComponentKind::Text:
    case ComponentKind::Field:
    case ComponentKind::Variable: {
        QAction* wrap = Kontextmenue->addAction(QStringLiteral("WordWrap"));
        wrap->setObjectName(QStringLiteral("WordWrap"));
        wrap->setCheckable(true);
        wrap->setChecked(p.wordWrap);
        connect(wrap, &QAction::triggered, this, [this] {
            m_editor.toggleWordWrap();
            aktualisieren();
        });
        break;
    }
    // Lines, rectangles and pictures have no entries, so no empty menu is shown for them.
    default:
        return;
    }
    Kontextmenue->popup(globalPos);
}

void TemplateDesigner::vorschauZeigen()
{
    // Generates from the edited template, not from the file. If that fails or gives no pages, a
    // message is shown and the design tab comes back; the resulting tab change does not lead here
    // again.
    std::shared_ptr<const Document> document;
    try {
        document = m_report.generate(m_editor.edited());
    } catch (const ReportError& error) {
        fehlerZeigen(error.message());
        Register->setCurrentIndex(0);
        return;
    }
    if (document->pageCount() == 0) {
        showNoData();
        Register->setCurrentIndex(0);
        return;
    }
    Vorschau->Viewer->setDocument(std::move(document));
}

} // namespace report

/*
 * Moves a highlight colour along with the keyboard focus. Each focusChanged signal of the
 * application runs AktivesFeldMarkieren, which first gives the previous editor its look back and
 * then colours the new one, if it is an editable field on a marked screen. The editor and its
 * former palette are kept in the object between two calls, so the restoring has to come before the
 * saving.
 */
#include "frame/DataFeldmarkierung.h"

#include "common/Programmkontext.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

constexpr auto ArbeitsmaskeEigenschaft = "Arbeitsmaske";

bool istEditor(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w);
}

bool istNurLesbaresMemo(const QWidget* w)
{
    if (const auto* memo = qobject_cast<const QTextEdit*>(w))
        return memo->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->isReadOnly();
    return false;
}

// The inner edit of a spin box or combo box stands for its editor.
QWidget* editorVon(QWidget* w)
{
    QWidget* eltern = w->parentWidget();
    if (eltern && (qobject_cast<QAbstractSpinBox*>(eltern) || qobject_cast<QComboBox*>(eltern)))
        return eltern;
    return w;
}

QPalette mitFarbe(const QWidget& editor, const QColor& farbe)
{
    QPalette p = editor.palette();
    p.setColor(QPalette::Base, farbe);
    // A combo box that cannot be edited may be painted with the button colour instead of Base, so
    // it gets both.
    const auto* combo = qobject_cast<const QComboBox*>(&editor);
    if (combo && !combo->isEditable())
        p.setColor(QPalette::Button, farbe);
    return p;
}

} // namespace

void AlsArbeitsmaskeKennzeichnen(QWidget& maske)
{
    maske.setProperty(ArbeitsmaskeEigenschaft, true);
}

bool AufArbeitsmaske(const QWidget& widget)
{
    // The mark is tested before the window border, so a marked widget that is itself a window
    // still counts.
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        if (w->property(ArbeitsmaskeEigenschaft).toBool())
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

Feldmarkierung::Feldmarkierung(const Programmkontext& Programm)
    : m_programm(Programm)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) { AktivesFeldMarkieren(neu); });
}

Feldmarkierung::~Feldmarkierung()
{
    Abmelden();
}

void Feldmarkierung::Abmelden()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void Feldmarkierung::AktivesFeldMarkieren(QWidget* neu)
{
    if (m_programm.ProgrammEndet || QCoreApplication::closingDown())
        return;

    // An editor whose Base colour was changed by other code in the meantime keeps that colour.
    // Without a palette of its own it gets an empty QPalette, so that it inherits from its parent
    // again instead of being fixed to a copy.
    if (MarkiertesFeld && MarkierteFelder.removeAll(MarkiertesFeld) > 0
        && MarkiertesFeld->palette().color(QPalette::Active, QPalette::Base) == Markierungsfarbe)
        MarkiertesFeld->setPalette(MarkiertesFeldEigenePalette ? MarkiertesFeldFarbe : QPalette());
    // Entries of editors deleted meanwhile have become null QPointers.
    MarkierteFelder.removeAll(nullptr);

    MarkiertesFeld = nullptr;
    if (!neu || !AufArbeitsmaske(*neu))
        return;
    QWidget* editor = editorVon(neu);
    if (!istEditor(editor) || istNurLesbaresMemo(editor))
        return;
    MarkiertesFeld = editor;
    // Read before setPalette below, which sets this attribute itself.
    MarkiertesFeldEigenePalette = editor->testAttribute(Qt::WA_SetPalette);
    MarkiertesFeldFarbe = editor->palette();
    editor->setPalette(mitFarbe(*editor, Markierungsfarbe));
    MarkierteFelder.append(editor);
}

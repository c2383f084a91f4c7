#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

struct Programmkontext;

// Work screens mark themselves, so that their editors are highlighted while they have the focus.
void AlsArbeitsmaskeKennzeichnen(QWidget& maske);
// The widget lies on a work screen (and not in a window of its own, such as a dialog).
bool AufArbeitsmaske(const QWidget& widget);

// The highlight of the focused editor on work screens: at most one editor at a time takes the light yellow
// background and gets its own colour back when the focus leaves it. Dialogs are never highlighted, nor is a
// read-only memo.
class Feldmarkierung : public QObject
{
public:
    static inline const QColor Markierungsfarbe{255, 255, 128};

    // Follows the application's focus from now on, until the program ends.
    explicit Feldmarkierung(const Programmkontext& Programm);
    ~Feldmarkierung() override;

    // Stops following the focus (the main window does so when it closes).
    void Abmelden();

    // Handles a change of the focused widget (nullptr: none).
    void AktivesFeldMarkieren(QWidget* neu);

    QPointer<QWidget> MarkiertesFeld;
    // The look the highlighted editor had before.
    QPalette MarkiertesFeldFarbe;
    bool MarkiertesFeldEigenePalette = false;
    QList<QPointer<QWidget>> MarkierteFelder;

private:
    const Programmkontext& m_programm;
};

#pragma once

#include "wiedervorlage/core/Wiedervorlage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

class TDM;

// The start page that the main window shows while no work screen is docked: the heading of the reminder
// list, the designer warning, the picture and the read-only reminder list. Each showing fills the list
// anew, one step per tick of Timer1, so that the window stays usable meanwhile; a step that fails shows
// its error and ends the pass with the lines written so far.
class TFo_Startseite : public QWidget, public Wiedervorlageliste
{
    Q_OBJECT

public:
    explicit TFo_Startseite(TDM& dm, QWidget* parent = nullptr);

    // Starts a pass at step 0.
    void FormShow();
    // The number of the next step of the pass; above WiedervorlageLetzterSchritt once the pass has ended.
    int Tag() const { return m_tag; }

    void Leeren() override;
    void BlockTrennen() override;
    void Hinzufuegen(const QString& Eintrag) override;
    // Also called when the background update check has a result.
    void UpdateHinweisAnzeigen() override;

    QLabel* Panel1;
    QLabel* PanelDesigner;
    QLabel* cxImage1;
    QPlainTextEdit* Memo;
    QTimer* Timer1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Timer1Timer();

    TDM& m_dm;
    HaltbarTeiler m_teiler;
    int m_tag = WiedervorlageLetzterSchritt + 1;
};

#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

// The start page that the main window shows while no work screen is docked: the heading of the reminder
// list, the designer warning, the picture and the read-only reminder list.
class TFo_Startseite : public QWidget
{
    Q_OBJECT

public:
    explicit TFo_Startseite(QWidget* parent = nullptr);

    // An empty line before a new block when the list's last line holds text.
    void BlockTrennen();
    // The update step: asks for the background update check once per run; afterwards the reminder of a
    // newer version. Also called when the background check has a result.
    void UpdateHinweisAnzeigen();

    QLabel* Panel1;
    QLabel* PanelDesigner;
    QLabel* cxImage1;
    QPlainTextEdit* Memo;
};

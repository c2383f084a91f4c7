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

    QLabel* Panel1;
    QLabel* PanelDesigner;
    QLabel* cxImage1;
    QPlainTextEdit* Memo;
};

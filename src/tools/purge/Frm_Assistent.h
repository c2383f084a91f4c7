#pragma once

#include "platform/db/Database.h"

#include <QDialog>

class QPushButton;
class QStackedWidget;
class QTextEdit;

// The purge tool's wizard: three pages that ask twice and then delete the inspection records that no longer
// fall under the archiving duty (tools/purge/core), and show how many went.
class TFo_Assistent : public QDialog
{
    Q_OBJECT

public:
    explicit TFo_Assistent(const QString& Programmordner, QWidget* parent = nullptr);

    QStackedWidget* cxPageControl1;
    QWidget* cxTabSheet1;
    QWidget* cxTabSheet2;
    QWidget* cxTabSheet3;
    QTextEdit* cxMemo1;
    QTextEdit* cxMemo2;
    QTextEdit* cxMemo3;
    QPushButton* cxButton1; // page 1 "Ja"
    QPushButton* cxButton2; // page 1 "Nein"
    QPushButton* cxButton3; // page 2 "Ja"
    QPushButton* cxButton4; // page 2 "Nein"
    QPushButton* cxButton7; // page 3 "Schliessen"

    // The database "AUDaten" on the data folder, connected when the deletion runs.
    db::Database AUDaten;

private:
    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cxButton4Click();
    void cxButton7Click();
    void ergebnisZeigen(const QString& Satz);

    QString m_datenordner;
};

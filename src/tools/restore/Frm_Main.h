#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The restore tool's window: notes, the confirmation "OK", then the choice of a backup archive, which the
// restore (tools/restore/core) puts back into the folders beside the program.
class TFo_Main : public QDialog
{
    Q_OBJECT

public:
    explicit TFo_Main(QString Programmordner, QWidget* parent = nullptr);

    QLabel* Image1;
    QLineEdit* cxTextEdit1;
    QPushButton* Button1;
    QPushButton* But_Datei;
    QProgressBar* ProgressBar1;

    void But_DateiClick();

    // The file dialog's filters: data archives, and documents archives (chosen for the second round).
    static const QString DatenFilter;
    static const QString DokumenteFilter;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void cxTextEdit1PropertiesChange();
    void Button1Click();
    void ZipMaster1TotalProgress(int Prozent);
    // Asks for the archive in the file dialog OpenDialog1 (a new one for each round, so that it starts without
    // a file name), starting in the folder of the last choice, at first in the backup folder; empty when
    // cancelled.
    QString archivWaehlen(const QString& Filter);
    void knoepfeFreigeben();
    void zurueckgesichert(bool Dokumente);

    QString m_programmordner;
    QString m_letzterOrdner;
    bool m_vomProgrammGestartet = false;
    bool m_laeuft = false;
};

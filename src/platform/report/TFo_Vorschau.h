#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QDialog;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace report {
class Report;
class Viewer;
} // namespace report

// The shared print preview: pages through a report, zooms, prints it through the print dialog and
// saves it as a PDF file beside the program. A widget, so that it can be docked into a window or
// shown in a window of its own.
class TFo_Vorschau : public QWidget
{
    Q_OBJECT

public:
    explicit TFo_Vorschau(QString programmverzeichnis, QWidget* parent = nullptr);
    ~TFo_Vorschau() override;

    // The usual preview: loads the report's template, produces its pages and shows them maximised and
    // modally. A template that cannot be read or that names what the program does not offer gives an
    // error box and no window; a report without pages gives the no-data information. Answers whether
    // the preview was shown.
    static bool anzeigen(report::Report& report, const QString& programmverzeichnis);

    // Shows this preview maximised and modally in a window of its own (through the presenter).
    void zeigen();

    // Where "PDF" writes: the program folder + the template's file name + ".pdf".
    QString pdfDatei() const;

    // Designer mode: previews created while it is on show "Designer". The main program sets it from
    // its settings; off until then.
    static void setDesignerAktiv(bool aktiv);
    static bool DesignerAktiv();

    // The preview inside the template designer: without "Schließen" and "Designer".
    void imDesigner();

    report::Viewer* Viewer;
    QToolBar* dxBarManager1;
    QToolButton* But_Close;
    QToolButton* But_Designer;
    QToolButton* But_Print;
    QToolButton* dxBarButton1;
    QToolButton* But_First;
    QToolButton* But_Prior;
    QWidget* But_Pages;
    QSpinBox* Edit_Page;
    QToolButton* But_Next;
    QToolButton* But_Last;
    QWidget* PanelZoom;
    QComboBox* PE_Size;
    QToolButton* But_Abbruch;

    void But_CloseClick();
    void But_PrintClick();
    void dxBarButton1Click();
    // Opens the template designer on the report; once the template is saved there, the preview shows
    // the report anew.
    void But_DesignerClick();
    void But_FirstClick();
    void But_PriorClick();
    void But_NextClick();
    void But_LastClick();
    void ViewerPageChange(int page);
    void Edit_PageChange(int page);
    void PE_SizeChange(const QString& text);
    // Once the typing ends, the zoom box shows the zoom that applies (a text that sets none gives way).
    void zoomZeigen();
    void ViewerPrintStateChange(bool busy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setButtonVisible(QToolButton* button, bool visible);

    QString m_programmverzeichnis;
    QDialog* m_fenster = nullptr;
};

#include "platform/report/TFo_Vorschau.h"

#include "platform/core/Meldungen.h"
#include "platform/core/OpenExternally.h"
#include "platform/core/Presenter.h"
#include "platform/report/BarButton.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateDesigner.h"
#include "platform/report/Viewer.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Window.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kMaxZoomPercent = 1000;

bool designerAktiv = false;

void fehlerZeigen(const report::ReportError& error)
{
    MeldungAnzeigen(error.message(), MeldungsArt::Fehler, Schaltflaeche::Ok);
}

// The preview's own window: Escape does not close it, only "Schließen" and the close box do.
class Vorschaufenster final : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            return;
        QDialog::keyPressEvent(event);
    }
};

// The page editor: a number changed by its arrows and the arrow keys, never typed.
class Seitenfeld final : public QSpinBox
{
public:
    Seitenfeld() { lineEdit()->setReadOnly(true); }
};

QWidget* labelled(const QString& name, const QString& caption, QWidget* editor)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(new QLabel(caption));
    row->addWidget(editor);
    return box;
}

} // namespace

TFo_Vorschau::TFo_Vorschau(QString programmverzeichnis, QWidget* parent)
    : QWidget(parent), m_programmverzeichnis(std::move(programmverzeichnis))
{
    const auto bar = [this](const QString& name, const QString& caption) {
        return report::addBarButton(*dxBarManager1, name, caption);
    };
    setObjectName(QStringLiteral("TFo_Vorschau"));
    setWindowTitle(QStringLiteral("Vorschau"));

    dxBarManager1 = new QToolBar(QStringLiteral("Report"), this);
    dxBarManager1->setObjectName(QStringLiteral("dxBarManager1"));
    dxBarManager1->setMovable(false);
    dxBarManager1->setFloatable(false);
    dxBarManager1->setContextMenuPolicy(Qt::PreventContextMenu);

    But_Close = bar(QStringLiteral("But_Close"), QStringLiteral("&Schließen"));
    dxBarManager1->addSeparator();
    But_Designer = bar(QStringLiteral("But_Designer"), QStringLiteral("Designer"));
    setButtonVisible(But_Designer, designerAktiv);
    But_Print = bar(QStringLiteral("But_Print"), QStringLiteral("Drucken"));
    dxBarButton1 = bar(QStringLiteral("dxBarButton1"), QStringLiteral("PDF"));
    dxBarManager1->addSeparator();
    But_First = bar(QStringLiteral("But_First"), QStringLiteral("Erste Seite"));
    But_Prior = bar(QStringLiteral("But_Prior"), QStringLiteral("Vorherige Seite"));

    Edit_Page = new Seitenfeld;
    Edit_Page->setObjectName(QStringLiteral("Edit_Page"));
    Edit_Page->setRange(1, 1000);
    Edit_Page->setValue(1);
    Edit_Page->setAlignment(Qt::AlignRight);
    Edit_Page->installEventFilter(this);
    But_Pages = labelled(QStringLiteral("But_Pages"), QStringLiteral("Seiten"), Edit_Page);
    dxBarManager1->addWidget(But_Pages);

    But_Next = bar(QStringLiteral("But_Next"), QStringLiteral("Nächste Seite"));
    But_Last = bar(QStringLiteral("But_Last"), QStringLiteral("Letzte Seite"));
    dxBarManager1->addSeparator();

    PE_Size = new QComboBox;
    PE_Size->setObjectName(QStringLiteral("PE_Size"));
    PE_Size->setEditable(true);
    PE_Size->setInsertPolicy(QComboBox::NoInsert);
    PE_Size->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("80%"),
                       QStringLiteral("60%"), QStringLiteral("50%"), QStringLiteral("40%"), QStringLiteral("25%"),
                       QStringLiteral("10%"), QStringLiteral("Seitenbreite"), QStringLiteral("Ganze Seite")});
    PE_Size->setCurrentText(QStringLiteral("100%"));
    PE_Size->installEventFilter(this);
    PE_Size->lineEdit()->installEventFilter(this);
    PanelZoom = labelled(QStringLiteral("PanelZoom"), QStringLiteral("Zoom"), PE_Size);
    QAction* But_Size = dxBarManager1->addWidget(PanelZoom);
    But_Size->setObjectName(QStringLiteral("But_Size"));
    But_Size->setText(QStringLiteral("Größe"));
    dxBarManager1->addSeparator();
    But_Abbruch = bar(QStringLiteral("But_Abbruch"), QStringLiteral("&Abbruch"));

    Viewer = new report::Viewer(this);
    Viewer->setObjectName(QStringLiteral("Viewer"));

    // The bar keeps its buttons and boxes on it where it can; on a screen too small for that its overflow button
    // unfolds the rest below it, which a bar does only in a main window's bar area.
    auto* flaeche = new QMainWindow(this);
    flaeche->setWindowFlags(Qt::Widget); // a main window is a window of its own otherwise
    flaeche->setObjectName(QStringLiteral("Leistenflaeche"));
    flaeche->setContextMenuPolicy(Qt::NoContextMenu);
    flaeche->addToolBar(Qt::TopToolBarArea, dxBarManager1);
    flaeche->setCentralWidget(Viewer);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(flaeche);
    new ui::ToolBarFitting(*this);

    connect(But_Close, &QToolButton::clicked, this, &TFo_Vorschau::But_CloseClick);
    connect(But_Print, &QToolButton::clicked, this, &TFo_Vorschau::But_PrintClick);
    connect(dxBarButton1, &QToolButton::clicked, this, &TFo_Vorschau::dxBarButton1Click);
    connect(But_Designer, &QToolButton::clicked, this, &TFo_Vorschau::But_DesignerClick);
    connect(But_First, &QToolButton::clicked, this, &TFo_Vorschau::But_FirstClick);
    connect(But_Prior, &QToolButton::clicked, this, &TFo_Vorschau::But_PriorClick);
    connect(But_Next, &QToolButton::clicked, this, &TFo_Vorschau::But_NextClick);
    connect(But_Last, &QToolButton::clicked, this, &TFo_Vorschau::But_LastClick);
    connect(Viewer, &report::Viewer::pageChanged, this, &TFo_Vorschau::ViewerPageChange);
    connect(Viewer, &report::Viewer::printStateChanged, this, &TFo_Vorschau::ViewerPrintStateChange);
    connect(Edit_Page, &QSpinBox::valueChanged, this, &TFo_Vorschau::Edit_PageChange);
    connect(PE_Size, &QComboBox::currentTextChanged, this, &TFo_Vorschau::PE_SizeChange);
    connect(PE_Size->lineEdit(), &QLineEdit::editingFinished, this, &TFo_Vorschau::zoomZeigen);
    ViewerPrintStateChange(false);
}

TFo_Vorschau::~TFo_Vorschau() = default;

void TFo_Vorschau::setButtonVisible(QToolButton* button, bool visible)
{
    for (QAction* action : dxBarManager1->actions())
        if (dxBarManager1->widgetForAction(action) == button)
            action->setVisible(visible);
}

void TFo_Vorschau::setDesignerAktiv(bool aktiv)
{
    designerAktiv = aktiv;
}

bool TFo_Vorschau::DesignerAktiv()
{
    return designerAktiv;
}

void TFo_Vorschau::imDesigner()
{
    setButtonVisible(But_Close, false);
    setButtonVisible(But_Designer, false);
    for (QAction* action : dxBarManager1->actions())
        if (action->isSeparator()) {
            action->setVisible(false); // the one after "Schließen"
            break;
        }
}

bool TFo_Vorschau::anzeigen(report::Report& report, const QString& programmverzeichnis)
{
    TFo_Vorschau vorschau(programmverzeichnis);
    vorschau.Viewer->setReport(&report);
    try {
        // A long report takes a while to lay out.
        const ui::WaitCursor wait;
        report.loadTemplate();
        vorschau.Viewer->generate();
    } catch (const report::ReportError& error) {
        fehlerZeigen(error);
        // In designer mode the failing template is opened for repair.
        if (DesignerAktiv())
            report::TemplateDesigner::nachFehler(report, programmverzeichnis);
        return false;
    }
    if (vorschau.Viewer->pageCount() == 0) {
        report::showNoData();
        return false;
    }
    vorschau.zeigen();
    return true;
}

void TFo_Vorschau::zeigen()
{
    Vorschaufenster fenster(parentWidget());
    fenster.setObjectName(QStringLiteral("Vorschaufenster"));
    fenster.setWindowTitle(windowTitle());
    fenster.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint);
    QWidget* previousParent = parentWidget();
    auto* layout = new QVBoxLayout(&fenster);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    show();
    // The whole work area also where no window manager maximises.
    if (const QScreen* screen = fenster.screen())
        fenster.setGeometry(screen->availableGeometry());
    fenster.setWindowState(Qt::WindowMaximized);
    m_fenster = &fenster;
    ui::Presenter::current().exec(fenster);
    m_fenster = nullptr;
    layout->removeWidget(this);
    setParent(previousParent);
}

QString TFo_Vorschau::pdfDatei() const
{
    if (!Viewer->report())
        return {};
    return QDir(m_programmverzeichnis).filePath(QFileInfo(Viewer->report()->templateFile()).fileName() +
                                                QStringLiteral(".pdf"));
}

void TFo_Vorschau::But_CloseClick()
{
    if (m_fenster)
        m_fenster->reject();
    else
        close();
}

void TFo_Vorschau::But_PrintClick()
{
    if (Viewer->pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (Viewer->report())
        printer.setDocName(QFileInfo(Viewer->report()->templateFile()).completeBaseName());
    if (!report::choosePrinter(printer, *Viewer->document(), this))
        return;
    try {
        Viewer->print(printer);
    } catch (const report::ReportError& error) {
        fehlerZeigen(error);
    }
}

void TFo_Vorschau::dxBarButton1Click()
{
    const QString datei = pdfDatei();
    if (datei.isEmpty() || Viewer->pageCount() == 0)
        return;
    try {
        Viewer->exportPdf(datei);
    } catch (const report::ReportError& error) {
        fehlerZeigen(error);
        return;
    }
    ui::openWrittenFile(datei);
}

void TFo_Vorschau::But_DesignerClick()
{
    report::Report* report = Viewer->report();
    if (!report || !report::TemplateDesigner::bearbeiten(*report, m_programmverzeichnis, this))
        return;
    try {
        report->loadTemplate();
        Viewer->generate();
    } catch (const report::ReportError& error) {
        fehlerZeigen(error);
    }
}

void TFo_Vorschau::But_FirstClick()
{
    Viewer->firstPage();
}

void TFo_Vorschau::But_PriorClick()
{
    Viewer->priorPage();
}

void TFo_Vorschau::But_NextClick()
{
    Viewer->nextPage();
}

void TFo_Vorschau::But_LastClick()
{
    Viewer->lastPage();
}

void TFo_Vorschau::ViewerPageChange(int page)
{
    Edit_Page->setValue(page);
}

void TFo_Vorschau::Edit_PageChange(int page)
{
    Viewer->gotoPage(page);
    // Beyond the last page the editor falls back to the page shown.
    if (Viewer->currentPage() > 0 && Viewer->currentPage() != page)
        Edit_Page->setValue(Viewer->currentPage());
}

void TFo_Vorschau::PE_SizeChange(const QString& text)
{
    if (text.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        const int percent = text.chopped(1).toInt(&ok);
        // Beyond the largest zoom the largest applies, and the box says so.
        if (ok && percent > kMaxZoomPercent)
            PE_Size->setCurrentText(QString::number(kMaxZoomPercent) + QLatin1Char('%'));
        else if (ok && percent >= 1)
            Viewer->setZoomPercent(percent);
    } else if (text == QLatin1String("Seitenbreite")) {
        Viewer->setZoom(report::Viewer::Zoom::PageWidth);
    } else if (text == QLatin1String("Ganze Seite")) {
        Viewer->setZoom(report::Viewer::Zoom::WholePage);
    }
}

void TFo_Vorschau::zoomZeigen()
{
    switch (Viewer->zoom()) {
    case report::Viewer::Zoom::PageWidth:
        PE_Size->setCurrentText(QStringLiteral("Seitenbreite"));
        break;
    case report::Viewer::Zoom::WholePage:
        PE_Size->setCurrentText(QStringLiteral("Ganze Seite"));
        break;
    case report::Viewer::Zoom::Percent:
        PE_Size->setCurrentText(QString::number(Viewer->zoomPercent()) + QLatin1Char('%'));
        break;
    }
}

void TFo_Vorschau::ViewerPrintStateChange(bool busy)
{
    PE_Size->setEnabled(!busy);
    Edit_Page->setEnabled(!busy);
    But_Abbruch->setEnabled(busy);
}

bool TFo_Vorschau::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((watched == PE_Size || watched == PE_Size->lineEdit()) && key == Qt::Key_Escape)
        return true;
    if (watched == Edit_Page && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Viewer->gotoPage(Edit_Page->value());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Lays out the figures of one category as a report, in the viewer or as a document for printer or
 * file. Four callback pipelines pass each request for a field on to Daten while the layout runs,
 * so the figures must be ready before it starts. The order is therefore: load the template, let
 * Daten compute the category, set the record counts of the row and month pipelines, then generate.
 */
#include "statistics/Frm_BerichtMaengelstatistik.h"

#include "platform/report/ReportError.h"
#include "platform/report/Viewer.h"

#include <QVBoxLayout>

// PipeDaten depends on Pipe_Zeilen: its callback receives only the month and takes the row from
// Pipe_Zeilen.recordNo(), so month values belong to the row that pipeline stands on at that
// moment. Both start with 0 records until a category sets their counts; Jahre and Variablen keep a
// single record and ignore its number.
TFo_BerichtMaengelstatistik::TFo_BerichtMaengelstatistik(db::Database& datenbank, QWidget* parent)
    : QWidget(parent),
      Daten(datenbank),
      ppViewer1(new report::Viewer(this)),
      Pipe_Zeilen(QStringLiteral("Pipe_Zeilen"), MaengelstatistikBerichtsdaten::ZeilenFelder(), 0,
                  [this](int zeile, const QString& feld) { return Daten.Zeilenwert(zeile, feld); }),
      PipeDaten(QStringLiteral("PipeDaten"), MaengelstatistikBerichtsdaten::DatenFelder(), 0,
                [this](int monat, const QString& feld) { return Daten.Datenwert(monat, Pipe_Zeilen.recordNo(), feld); }),
      ppJahre(QStringLiteral("Jahre"), MaengelstatistikBerichtsdaten::JahreFelder(), 1,
              [this](int, const QString& feld) { return Daten.Jahrewert(feld); }),
      Variablen(QStringLiteral("Variablen"), MaengelstatistikBerichtsdaten::VariablenFelder(), 1,
                [this](int, const QString& feld) { return Daten.Variablenwert(feld); })
{
    setObjectName(QStringLiteral("Fo_BerichtMaengelstatistik"));
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setZoomPercent(72);
    ppViewer1->setReport(&ppReport1);
    for (report::Pipeline* pipeline : {static_cast<report::Pipeline*>(&Pipe_Zeilen), static_cast<report::Pipeline*>(&PipeDaten),
                                       static_cast<report::Pipeline*>(&ppJahre), static_cast<report::Pipeline*>(&Variablen)})
        ppReport1.addPipeline(*pipeline);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ppViewer1);
}

TFo_BerichtMaengelstatistik::~TFo_BerichtMaengelstatistik() = default;

void TFo_BerichtMaengelstatistik::VorlageLaden(const QString& programmverzeichnis, const QString& name)
{
    ppReport1.setTemplateFile(report::templatePath(programmverzeichnis, name));
    ppReport1.loadTemplate();
}

void TFo_BerichtMaengelstatistik::KategorieAusgeben(int kategorie)
{
    Daten.KategorieAusgeben(kategorie, MaengelstatistikBerichtsdaten::Ausgabe::Bildschirm, [this] {
        Pipe_Zeilen.setRecordCount(Daten.Zeilenanzahl());
        PipeDaten.setRecordCount(Daten.Monatsanzahl());
        try {
            ppViewer1->generate();
        } catch (const report::ReportError&) {
            // The screen keeps what it showed; printing the category names the fault.
        }
    });
}

std::shared_ptr<const report::Document> TFo_BerichtMaengelstatistik::KategorieErzeugen(int kategorie, Ziel ziel)
{
    std::shared_ptr<const report::Document> dokument;
    // Fills dokument by reference, so the result stays null if Daten.KategorieAusgeben returns
    // without running this callback.
    const auto erzeugen = [this, &dokument] {
        Pipe_Zeilen.setRecordCount(Daten.Zeilenanzahl());
        PipeDaten.setRecordCount(Daten.Monatsanzahl());
        dokument = ppReport1.generate();
    };
    if (ziel == Ziel::Drucker) {
        Daten.KategorieAusgeben(kategorie, MaengelstatistikBerichtsdaten::Ausgabe::Drucker, erzeugen);
    } else {
        // For a file the category is computed and laid out in two direct steps, without an Ausgabe
        // mode.
        Daten.KategorieBerechnen(kategorie);
        erzeugen();
    }
    return dokument;
}

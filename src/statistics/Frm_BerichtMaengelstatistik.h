#pragma once

#include "statistics/core/MaengelstatistikBerichtsdaten.h"

#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <QWidget>

#include <memory>

namespace db {
class Database;
}
namespace report {
class Document;
class Viewer;
} // namespace report

// The statistics of one inspection year as a report: one category at a time through the pipelines
// "Pipe_Zeilen", "PipeDaten", "Jahre" and "Variablen", laid out by the template the caller loads. The
// screen docks it and shows the category in its viewer; the print run lays out category after category.
class TFo_BerichtMaengelstatistik : public QWidget
{
    Q_OBJECT

public:
    explicit TFo_BerichtMaengelstatistik(db::Database& datenbank, QWidget* parent = nullptr);
    ~TFo_BerichtMaengelstatistik() override;

    // The template in the folder Reports of the program; throws report::ReportError when it cannot be read.
    void VorlageLaden(const QString& programmverzeichnis, const QString& name);

    // Computes the category and shows it in the viewer; a layout that fails leaves the viewer as it was.
    // Throws db::Error when the figures cannot be read.
    void KategorieAusgeben(int kategorie);
    // Computes the category and lays it out for the printer (Drucker) or a file (Datei). Throws
    // report::ReportError or db::Error.
    enum class Ziel { Drucker, Datei };
    std::shared_ptr<const report::Document> KategorieErzeugen(int kategorie, Ziel ziel);

    MaengelstatistikBerichtsdaten Daten;
    report::Report ppReport1;
    report::Viewer* ppViewer1;

private:
    report::CallbackPipeline Pipe_Zeilen;
    report::CallbackPipeline PipeDaten;
    report::CallbackPipeline ppJahre;
    report::CallbackPipeline Variablen;
};

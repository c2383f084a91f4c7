// The template designer: the list template, its preview, the grid template with the input box of
// "Angle...".
#include "screens/Gallery.h"

#include "platform/report/DesignCanvas.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateDesigner.h"
#include "platform/report/TemplateReader.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QTabWidget>

namespace {

// Shows the designer on a template with a component selected and saves it.
void aufnehmen(gallery::Studio& studio, report::Report& report, const QString& zustand, int band, int index,
               const std::function<void(report::TemplateDesigner&)>& danach = {})
{
    report::TemplateDesigner designer(report, report::readTemplate(report.templateFile()), studio.programFolder());
    designer.show();
    designer.editor().select({report::Selection::Target::Component, band, index});
    emit designer.Zeichenflaeche->selectionChanged();
    studio.save(designer, zustand);
    if (danach)
        danach(designer);
}

const gallery::Shot designer("Tarvex2", "TemplateDesigner", [](gallery::Studio& studio) {
    report::ValuesPipeline firma(QStringLiteral("Firma"));
    firma.setValue(QStringLiteral("Name"), QStringLiteral("Kfz-Meisterbetrieb Müller"));
    report::ValuesPipeline variablen(QStringLiteral("Variablen"));
    variablen.setValue(QStringLiteral("Jahr"), 2011);
    report::CallbackPipeline daten(QStringLiteral("Daten"),
                                   {QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Datum"),
                                    QStringLiteral("Anzahl")},
                                   30, [](int r, const QString& field) -> QVariant {
                                       if (field == QLatin1String("Art"))
                                           return QStringLiteral("Prüfplakette %1").arg(r / 10 + 2011);
                                       return r + 1;
                                   });
    report::Report liste(QStringLiteral(TARVEX_FIXTURES_DIR "/report/Bestandsliste.rtm"));
    liste.addPipeline(firma);
    liste.addPipeline(variablen);
    liste.addPipeline(daten);
    aufnehmen(studio, liste, {}, 5, 0, [&studio](report::TemplateDesigner& designer) {
        designer.Register->setCurrentIndex(1);
        studio.save(designer, QStringLiteral("Vorschau"));
    });

    // A template that could not be read: after the preview's error the designer starts it anew.
    report::Report neu(QDir(studio.programFolder()).filePath(QStringLiteral("Reports/Fehlt.rtm")));
    neu.addPipeline(firma);
    studio.saveModal([&] { report::TemplateDesigner::nachFehler(neu, studio.programFolder()); },
                     QStringLiteral("NeueVorlage"));

    report::Report gitter(QStringLiteral(TARVEX_FIXTURES_DIR "/report/Gitter.rtm"));
    aufnehmen(studio, gitter, QStringLiteral("Gitter"), 0, 1, [&studio](report::TemplateDesigner& designer) {
        QInputDialog box(&designer);
        box.setWindowTitle(QStringLiteral("Angle"));
        box.setLabelText(QStringLiteral("Rotate at:"));
        box.setTextValue(QStringLiteral("90"));
        studio.save(box, QStringLiteral("Angle"));
    });
});

} // namespace

// Saves pictures of the template designer (the list template, its preview, the grid template with the
// input box of "Angle...") for a look by eye:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/report_screenshots /tmp/tarvex-screenshots
#include "platform/report/DesignCanvas.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateDesigner.h"
#include "platform/report/TemplateReader.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

QString ziel;

void speichern(QWidget& fenster, const QString& name)
{
    const QString datei = QDir(ziel).filePath(name + QStringLiteral(".png"));
    fenster.grab().save(datei);
    std::printf("%s\n", qPrintable(datei));
}

// Shows the designer on a template, selects a component and photographs it once it is painted.
void photograph(report::Report& report, const QString& name, int band, int index,
                const std::function<void(report::TemplateDesigner&)>& then = {})
{
    report::TemplateDesigner designer(report, report::readTemplate(report.templateFile()), ziel);
    designer.show();
    designer.editor().select({report::Selection::Target::Component, band, index});
    emit designer.Zeichenflaeche->selectionChanged();
    QEventLoop loop;
    QTimer::singleShot(400, [&] {
        speichern(designer, name);
        if (then)
            then(designer);
        loop.quit();
    });
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/tarvex-screenshots");
    QDir().mkpath(ziel);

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
    photograph(liste, QStringLiteral("Tarvex2-TemplateDesigner"), 5, 0, [](report::TemplateDesigner& designer) {
        designer.Register->setCurrentIndex(1);
        QApplication::processEvents();
        speichern(designer, QStringLiteral("Tarvex2-TemplateDesigner-Vorschau"));
    });

    report::Report gitter(QStringLiteral(TARVEX_FIXTURES_DIR "/report/Gitter.rtm"));
    photograph(gitter, QStringLiteral("Tarvex2-TemplateDesigner-Gitter"), 0, 1, [](report::TemplateDesigner& designer) {
        QInputDialog box(&designer);
        box.setWindowTitle(QStringLiteral("Angle"));
        box.setLabelText(QStringLiteral("Rotate at:"));
        box.setTextValue(QStringLiteral("90"));
        box.show();
        QApplication::processEvents();
        speichern(box, QStringLiteral("Tarvex2-TemplateDesigner-Angle"));
    });
    return 0;
}

// Saves a picture of the template designer with the list template open, for a look by eye:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/report_screenshots /tmp/tarvex-screenshots
#include "platform/report/Report.h"
#include "platform/report/TemplateDesigner.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/Pipeline.h"
#include "platform/report/DesignCanvas.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupApplication(app);
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/tarvex-screenshots");
    QDir().mkpath(ziel);

    report::ValuesPipeline firma(QStringLiteral("Firma"));
    firma.setValue(QStringLiteral("Name"), QStringLiteral("Kfz-Meisterbetrieb Müller"));
    report::ValuesPipeline variablen(QStringLiteral("Variablen"));
    variablen.setValue(QStringLiteral("Jahr"), 2011);
    report::CallbackPipeline daten(QStringLiteral("Daten"),
                                   {QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Datum"),
                                    QStringLiteral("Anzahl")},
                                   10, [](int r, const QString&) { return QVariant(r); });
    report::Report report(QStringLiteral(TARVEX_FIXTURES_DIR "/report/Bestandsliste.rtm"));
    report.addPipeline(firma);
    report.addPipeline(variablen);
    report.addPipeline(daten);

    report::TemplateDesigner designer(report, report::readTemplate(report.templateFile()), ziel);
    if (argc > 2)
        designer.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
    designer.show();
    designer.editor().select({report::Selection::Target::Component, 5, 0});
    designer.Zeichenflaeche->selectionChanged();
    QTimer::singleShot(500, [&] {
        const QString datei = QDir(ziel).filePath(QStringLiteral("Tarvex2-TemplateDesigner.png"));
        designer.grab().save(datei);
        std::printf("%s\n", qPrintable(datei));
        app.quit();
    });
    return app.exec();
}

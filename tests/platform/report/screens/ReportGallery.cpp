// The print preview on a list of two pages; with "5000%" typed into the zoom box, which shows the largest
// zoom there is; the choice of the printer that "Drucken" shows; and "PDF" where nothing can show the file.
#include "screens/Gallery.h"

#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TFo_Vorschau.h"
#include "platform/report/Viewer.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

const gallery::Shot vorschau("Tarvex2", "TFo_Vorschau", [](gallery::Studio& studio) {
    report::ValuesPipeline firma(QStringLiteral("Firma"));
    firma.setValue(QStringLiteral("Name"), QStringLiteral("Kfz-Meisterbetrieb Müller"));
    report::ValuesPipeline variablen(QStringLiteral("Variablen"));
    variablen.setValue(QStringLiteral("Jahr"), 2011);
    const QStringList arten{QStringLiteral("Prüfplaketten"), QStringLiteral("Nachweis-Siegel")};
    report::CallbackPipeline daten(QStringLiteral("Daten"),
                                   {QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Datum"),
                                    QStringLiteral("Anzahl")},
                                   60, [&arten](int r, const QString& feld) -> QVariant {
                                       if (feld == QLatin1String("Art"))
                                           return arten[r / 30];
                                       if (feld == QLatin1String("Nummer"))
                                           return QStringLiteral("%1").arg(104300 + r * 10, 8, 10, QLatin1Char('0'));
                                       if (feld == QLatin1String("Datum"))
                                           return QDate(2011, 1, 3).addDays(r * 5);
                                       return 10;
                                   });
    report::Report bericht(report::templatePath(studio.programFolder(), QStringLiteral("Bestandsliste.rtm")));
    bericht.addPipeline(firma);
    bericht.addPipeline(variablen);
    bericht.addPipeline(daten);
    studio.saveModal([&] { TFo_Vorschau::anzeigen(bericht, studio.programFolder()); });

    TFo_Vorschau vorschau(studio.programFolder());
    vorschau.Viewer->setReport(&bericht);
    bericht.loadTemplate();
    vorschau.Viewer->generate();
    vorschau.resize(800, 600);
    QLineEdit* zoom = vorschau.PE_Size->lineEdit();
    zoom->selectAll();
    QTest::keyClicks(zoom, QStringLiteral("5000%"));
    QTest::keyClick(zoom, Qt::Key_Return);
    studio.save(vorschau, QStringLiteral("Zoom"));

    // "Drucken": the printer is chosen first.
    studio.saveModal([&] { vorschau.But_Print->click(); }, QStringLiteral("Drucker"));

    // "PDF" where nothing can show the file: the box says where it was written.
    const gallery::NothingOpens nichts(
        QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das Dateien dieser Art anzeigt."));
    studio.saveModal([&] { vorschau.dxBarButton1->click(); }, QStringLiteral("PdfNichtGeoeffnet"));
});

} // namespace

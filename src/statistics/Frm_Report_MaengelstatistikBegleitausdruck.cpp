/*
 * Connects the report template to the totals in Daten. The constructor registers one callback
 * pipeline per entry of Begleitausdruckdaten::Pipelines() and one for "Variablen"; each looks a
 * value up by pipeline and field name. Daten therefore has to be filled before Drucken is called.
 */
#include "statistics/Frm_Report_MaengelstatistikBegleitausdruck.h"

#include "platform/report/Printing.h"
#include "platform/report/TFo_Vorschau.h"

TFo_Report_MaengelstatistikBegleitausdruck::TFo_Report_MaengelstatistikBegleitausdruck()
{
    auto hinzufuegen = [this](const QString& name, const QStringList& felder) {
        // The callback keeps this, so the object must stay at its address; the deleted copy
        // operations see to that.
        m_pipelines.push_back(std::make_unique<report::CallbackPipeline>(
            name, felder, 1, [this, name](int, const QString& feld) { return Daten.Wert(name, feld); }));
        // The report gets a reference to the heap object, which stays valid when the vector grows.
        ppReport1.addPipeline(*m_pipelines.back());
    };
    for (const Begleitausdruckdaten::Pipeline& p : Begleitausdruckdaten::Pipelines()) {
        QStringList felder;
        for (const auto& [feld, zeile] : p.felder)
            felder << feld;
        hinzufuegen(p.name, felder);
    }
    hinzufuegen(QStringLiteral("Variablen"), Begleitausdruckdaten::VariablenFelder());
}

TFo_Report_MaengelstatistikBegleitausdruck::~TFo_Report_MaengelstatistikBegleitausdruck() = default;

void TFo_Report_MaengelstatistikBegleitausdruck::Drucken(const QString& programmverzeichnis, bool designerAktiv,
                                                          QWidget* besitzer)
{
    ppReport1.setTemplateFile(report::templatePath(programmverzeichnis, QStringLiteral("MaengelstatistikBegleitausdruck.rtm")));
    if (designerAktiv) {
        // Only the template path is set by now; loadTemplate is left to the printing path.
        TFo_Vorschau::anzeigen(ppReport1, programmverzeichnis);
        return;
    }
    ppReport1.loadTemplate();
    report::printReport(ppReport1, besitzer);
}

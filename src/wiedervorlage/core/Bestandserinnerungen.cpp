/*
 * Compares stock counts with the warning thresholds of the options and appends German reminder
 * text to the Wiedervorlageliste. Each entry point first leaves when its step does not apply, then
 * gathers its text, and calls BlockTrennen only once there is something to say, so a step without
 * a finding leaves no empty block. The helpers answer with empty text for "nothing to report", and
 * their callers test for that. Nothing is kept between calls.
 */
#include "wiedervorlage/core/Bestandserinnerungen.h"

#include "frame/core/Einstellungen.h"
#include "wiedervorlage/core/Wiedervorlage.h"
#include "records/core/PlakettenArten.h"
#include "records/core/PlakettenBestand.h"

#include <QStringList>

namespace {

// The line of one year's evidence seals, empty when the stock is not below the threshold.
QString siegelZeile(db::Database& AUDaten, int jahr, int schwelle)
{
    const int summe = PlakettenBestandImJahr(AUDaten, PlakettenTyp::NachweisSiegel, jahr);
    // With a threshold of 0 an empty stock stays silent (0 >= 0), while a negative sum still gets
    // the "nur noch" line.
    if (summe >= schwelle)
        return {};
    if (summe == 0)
        return QStringLiteral("Sie haben keine Nachweis-Siegel für das Jahr %1 mehr.").arg(jahr);
    return QStringLiteral("Sie haben nur noch %1 Nachweis-Siegel für das Jahr %2").arg(summe).arg(jahr);
}

struct Farbteil
{
    QString text;
    // True when this part needs the plural noun at the end of the finished sentence.
    bool mehrzahl = false;
};

// What one colour adds, given its stock and threshold; empty text when it adds nothing.
Farbteil farbteil(int summe, int schwelle, const QString& farbe)
{
    // Tested before the threshold, so a colour at 0 or below is reported even with a threshold of
    // 0. The added 'n' makes "keine roten" out of "rote".
    if (summe == 0)
        return {QStringLiteral("keine ") + farbe + u'n', true};
    if (summe < 0)
        return {QString::number(summe) + u' ' + farbe, true};
    // A stock of 1 is reported from a threshold of 2 on; with a threshold of 1 it adds nothing.
    if (summe == 1 && 1 < schwelle)
        return {QStringLiteral("nur noch eine ") + farbe, false};
    if (summe > 1 && summe < schwelle)
        return {QStringLiteral("nur noch %1 ").arg(summe) + farbe, true};
    return {};
}

} // namespace

void NachweisSiegelErinnern(db::Database& AUDaten, const GemeinsameEinstellungen& Einstellungen, const QDate& Heute,
                            Wiedervorlageliste& Liste)
{
    const int jahr = Heute.year();
    if (jahr < 2010)
        return;
    QStringList zeilen;
    for (const int j : {jahr, jahr + 1}) {
        // In November 2024 only 2024 is looked at; in December 2024 both 2024 and 2025 are, each
        // against the same threshold.
        if (j > jahr && Heute.month() != 12)
            break;
        if (const QString zeile = siegelZeile(AUDaten, j, Einstellungen.WarnungSiegelbestand); !zeile.isEmpty())
            zeilen << zeile;
    }
    if (zeilen.isEmpty())
        return;
    Liste.BlockTrennen();
    Liste.Hinzufuegen(QStringLiteral("AU Nachweis-Siegel\r\n") + zeilen.join(QStringLiteral("\r\n")));
}

void KfzSiegelErinnern(db::Database& AUDaten, const GemeinsameEinstellungen& Einstellungen, Wiedervorlageliste& Liste)
{
    if (!Einstellungen.KfzSiegelVerwalten || Einstellungen.WarnungLandessiegelbestand == -1)
        return;
    const int n = PlakettenBestand(AUDaten, PlakettenTyp::KfzSiegel);
    // As with the evidence seals, a threshold of 0 lets an empty stock pass without a line.
    if (n >= Einstellungen.WarnungLandessiegelbestand)
        return;
    Liste.BlockTrennen();
    const QString zeile = n == 0   ? QStringLiteral("Sie haben keine Kfz-Klebesiegel ")
                          : n == 1 ? QStringLiteral("Sie haben nur noch ein Kfz-Klebesiegel ")
                                   : QStringLiteral("Sie haben nur noch %1 Kfz-Klebesiegel").arg(n);
    Liste.Hinzufuegen(QStringLiteral("Kfz-Klebesiegel\r\n") + zeile);
}

void FeinstaubplakettenErinnern(db::Database& AUDaten, const GemeinsameEinstellungen& Einstellungen,
                                Wiedervorlageliste& Liste)
{
    const int rot = Einstellungen.WarnungFeinstaubplakettenRot;
    const int gelb = Einstellungen.WarnungFeinstaubplakettenGelb;
    const int gruen = Einstellungen.WarnungFeinstaubplakettenGruen;
    // With every colour switched off the stock is not read at all.
    if (!Einstellungen.FeinstaubplakettenVerwalten || (rot == -1 && gelb == -1 && gruen == -1))
        return;
    const FeinstaubBestaende bestand = FeinstaubBestand(AUDaten);
    QStringList teile;
    bool mehrzahl = false;
    const std::tuple<int, int, QString> farben[] = {{bestand.rot, rot, QStringLiteral("rote")},
                                                    {bestand.gelb, gelb, QStringLiteral("gelbe")},
                                                    {bestand.gruen, gruen, QStringLiteral("grüne")}};
    for (const auto& [summe, schwelle, farbe] : farben) {
        if (schwelle == -1)
            continue;
        const Farbteil teil = farbteil(summe, schwelle, farbe);
        if (teil.text.isEmpty())
            continue;
        teile << teil.text;
        // One plural part makes the whole sentence plural: 1 red and 0 yellow give "nur noch eine
        // rote und keine gelben Feinstaubplaketten".
        mehrzahl = mehrzahl || teil.mehrzahl;
    }
    if (teile.isEmpty())
        return;
    // takeLast needs a non-empty list, which the return above ensures. Three parts a, b, c become
    // "a, b und c"; a single part stands alone.
    const QString letzter = teile.takeLast();
    const QString ergebnis = teile.isEmpty() ? letzter : teile.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
    Liste.BlockTrennen();
    Liste.Hinzufuegen(QStringLiteral("Feinstaubplaketten\r\nSie haben ") + ergebnis
                      + (mehrzahl ? QStringLiteral(" Feinstaubplaketten") : QStringLiteral(" Feinstaubplakette")));
}

/*
 * Holds the table of defect boxes and the rules between a box, its stored value and the verdict on
 * the record. MaengelAnzeigen fills its box array by position in this table, so moving a row moves
 * the box with it. MangelSicht is stored the other way round, and MangelBoxWert and
 * MangelVorhanden have to agree on that.
 */
#include "records/core/Maengelfelder.h"

#include "records/core/Datensatz.h"

#include <algorithm>

const std::array<Mangelfeld, 19>& Maengelfelder()
{
    using namespace Maengelgruppe;
    // The last number is a sum of type code bits: 20 is 16 + 4, 70 is 64 + 4 + 2, and 63 covers
    // the six lowest bits. A new type code bit reaches a box only when it is added to that box's
    // mask.
    static const std::array<Mangelfeld, 19> felder{{
        {QStringLiteral("Mangel05"), QStringLiteral("kein Kommunikationsaufbau"), FunktionspruefungOBD, 20},
        {QStringLiteral("Mangel02"), QStringLiteral("Prüfbereitschaft (nicht alle Systemtests durchgeführt)"),
         FunktionspruefungOBD, 20},
        {QStringLiteral("Mangel06"), QStringLiteral("Signale Regelsonden"), FunktionspruefungAbgas, 4},
        {QStringLiteral("Mangel03"), QStringLiteral("Fehlerspeicher"), FunktionspruefungOBD, 20},
        {QStringLiteral("MangelFunktionZuendzeitpunkt"), QStringLiteral("Zündzeitpunkt"), FunktionspruefungAbgas, 3},
        {QStringLiteral("MangelFunktionSchliesswinkel"), QStringLiteral("Schließwinkel"), FunktionspruefungAbgas, 1},
        {QStringLiteral("MangelFunktionLeerlaufdrehzahl"), QStringLiteral("Leerlaufdrehzahl"), FunktionspruefungAbgas,
         63},
        {QStringLiteral("MangelFunktionCOLeerlauf"), QStringLiteral("CO-Gehalt bei Leerlauf"), FunktionspruefungAbgas,
         35},
        {QStringLiteral("MangelFunktionErLeerlauf"), QStringLiteral("Erhöhte Leerlaufdrehzahl"),
         FunktionspruefungAbgas, 64},
        {QStringLiteral("MangelFunktionCOErhLeerlauf"), QStringLiteral("CO-Gehalt bei erhöhtem Leerlauf"),
         FunktionspruefungAbgas, 70},
        {QStringLiteral("MangelFunktionLambda"), QStringLiteral("Lambda-Wert bei erhöhtem Leerlauf"),
         FunktionspruefungAbgas, 6},
        {QStringLiteral("MangelFunktionRegelkreis"), QStringLiteral("Regelkreisprüfung"), FunktionspruefungAbgas, 2},
        {QStringLiteral("MangelFunktionAbregeldrehzahl"), QStringLiteral("Abregeldrehzahl"), FunktionspruefungAbgas,
         24},
        {QStringLiteral("MangelFunktionTruebungswert"), QStringLiteral("Trübungswert"), FunktionspruefungAbgas, 24},
        {QStringLiteral("MangelFunktion Beschleunigungs"), QStringLiteral("Beschleunigungszeit"),
         FunktionspruefungAbgas, 24},
        {QStringLiteral("MangelSichtKontrolleuchte"), QStringLiteral("Sichtprüfung Kontrollleuchte"),
         FunktionspruefungOBD, 20},
        {QStringLiteral("Mangel04"), QStringLiteral("Status Kontrollleuchte"), FunktionspruefungOBD, 20},
        {QStringLiteral("MangelSichtKommunikation"), QStringLiteral("Ansteuerung Kontrollleuchte"),
         FunktionspruefungOBD, 20},
        {QStringLiteral("MangelSicht"), QStringLiteral("Bauteile (bis 31.12.2009)"), Sichtpruefung, 11},
    }};
    // The table is built on the first call and lives until the program ends, so callers may keep
    // references to its rows.
    return felder;
}

bool IstMangelfeld(const QString& feld)
{
    const auto& felder = Maengelfelder();
    return std::any_of(felder.begin(), felder.end(), [&](const Mangelfeld& m) { return m.feld == feld; });
}

int MangelBoxWert(const QString& feld, bool angehakt)
{
    // A checked box gives 0 here, which MangelVorhanden reads as a defect because it is not 1; a
    // cleared box gives 1.
    if (feld == Feld::MangelSicht)
        return angehakt ? 0 : 1;
    return angehakt ? 1 : 0;
}

bool MangelVorhanden(const Datensatz& datensatz)
{
    for (const Mangelfeld& m : Maengelfelder()) {
        if (m.feld == Feld::Mangel02)
            continue;
        // The number can be missing, and the comparison below treats that differently by field: an
        // empty MangelSicht is not 1 and counts as a defect, while any other empty field does not
        // equal 1 and counts as none. A 2 behaves the same way as a missing number.
        const std::optional<int> wert = datensatz.zahl(m.feld);
        if (m.feld == Feld::MangelSicht ? wert != 1 : wert == 1)
            return true;
    }
    return false;
}

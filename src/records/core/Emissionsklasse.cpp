/*
 * Turns the emission key of an inspection record into its Euro class and, for OBD types, presets
 * Mangel10 from that class. The table lookup and the question to the user come in as functions, so
 * these rules change nothing but the record. EmissionsklasseErmitteln wraps the lookup, supplies
 * the question text and then evaluates the class, unless the key was merely rewritten and still
 * has to be looked up.
 */
#include "records/core/Emissionsklasse.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Datensatz.h"
#include "records/core/Fahrzeugarten.h"

namespace {
const QString Sterne = QStringLiteral("**");

QString unbekannterSchluesselText(const QString& schluessel)
{
    return QStringLiteral("Die Emissionsschlüsselnummer ") + schluessel
           + QStringLiteral(" ist nicht hinterlegt.\r\nBitte geben Sie bei einem alten Fahrzeugschein '**' und "
                            "die\r\nletzten beiden Zahlen der Schlüsselnummer zu 1 ein.\r\n\r\nSind Sie sicher, "
                            "dass die Schlüsselnummer richtig ist?");
}
}

Emissionsschluessel EmissionsschluesselNachschlagen(Datensatz& datensatz, const EuroklasseSuche& suche,
                                                    const std::function<bool(const QString& schluessel)>& unbekanntBehalten)
{
    const QString schluessel = datensatz.text(Feld::SchluesselNrZu1);
    if (schluessel.isEmpty()) {
        datensatz.setzen(Feld::EuroStufe, 0);
        return Emissionsschluessel::Ermittelt;
    }
    // "74" becomes "**74" and EuroStufe is left alone; the class follows when the new value is
    // looked up.
    if (schluessel.size() == 2) {
        datensatz.setzen(Feld::SchluesselNrZu1, Sterne + schluessel);
        return Emissionsschluessel::Umgeschrieben;
    }
    if (const std::optional<int> klasse = suche(schluessel)) {
        datensatz.setzen(Feld::EuroStufe, *klasse);
        return Emissionsschluessel::Ermittelt;
    }
    // The full key has been tried by now. "0125" without an entry of its own is looked up as
    // "**25", and the record takes that spelling only if it is found.
    if (schluessel.size() == 4
        && (schluessel.startsWith(QLatin1String("01")) || schluessel.startsWith(QLatin1String("02")))) {
        const QString kurzform = Sterne + schluessel.mid(2);
        if (const std::optional<int> klasse = suche(kurzform)) {
            datensatz.setzen(Feld::SchluesselNrZu1, kurzform);
            datensatz.setzen(Feld::EuroStufe, *klasse);
            return Emissionsschluessel::Ermittelt;
        }
    }
    // Nothing has been written on this path yet, so a No leaves key and class as they were.
    if (!unbekanntBehalten(schluessel))
        return Emissionsschluessel::Abgelehnt;
    datensatz.setzen(Feld::EuroStufe, 0);
    return Emissionsschluessel::Ermittelt;
}

Emissionsschluessel EmissionsklasseErmitteln(Datensatz& datensatz, const EuroklasseSuche& suche,
                                             const Frage& frage)
{
    const Emissionsschluessel ergebnis = EmissionsschluesselNachschlagen(
        datensatz, suche, [&frage](const QString& schluessel) { return frage(unbekannterSchluesselText(schluessel)); });
    // After a rewrite EuroStufe still belongs to the previous key, so Mangel10 must not be derived
    // from it.
    if (ergebnis != Emissionsschluessel::Umgeschrieben)
        EuroStufeAuswerten(datensatz);
    return ergebnis;
}

void EuroStufeAuswerten(Datensatz& datensatz)
{
    if (!IstOBDFahrzeugart(datensatz.text(Feld::FahrzeugArt)))
        return;
    const std::optional<int> stufe = datensatz.zahl(Feld::EuroStufe);
    if (!stufe)
        return;
    if (*stufe >= 1 && *stufe <= 3)
        datensatz.setzen(Feld::Mangel10, 0);
    else if (*stufe > 4)
        datensatz.setzen(Feld::Mangel10, 1);
}

#include "records/core/Emissionsklasse.h"

#include "records/core/Datensatz.h"
#include "records/core/Fahrzeugarten.h"

namespace {
const QString SchluesselFeld = QStringLiteral("SchluesselNrZu1");
const QString EuroStufeFeld = QStringLiteral("EuroStufe");
const QString Sterne = QStringLiteral("**");

QString unbekannterSchluesselText(const QString& schluessel)
{
    return QStringLiteral("Die Emissionsschlüsselnummer ") + schluessel
           + QStringLiteral(" ist nicht hinterlegt.\r\nBitte geben Sie bei einem alten Fahrzeugschein '**' und "
                            "die\r\nletzten beiden Zahlen der Schlüsselnummer zu 1 ein.\r\n\r\nSind Sie sicher, "
                            "dass die Schlüsselnummer richtig ist?");
}

Emissionsschluessel ermitteln(Datensatz& datensatz, const EuroklasseSuche& suche, const Frage& frage)
{
    const QString schluessel = datensatz.text(SchluesselFeld);
    if (schluessel.isEmpty()) {
        datensatz.setzen(EuroStufeFeld, 0);
        return Emissionsschluessel::Ermittelt;
    }
    if (schluessel.size() == 2) {
        datensatz.setzen(SchluesselFeld, Sterne + schluessel);
        return Emissionsschluessel::Umgeschrieben;
    }
    if (const std::optional<int> klasse = suche(schluessel)) {
        datensatz.setzen(EuroStufeFeld, *klasse);
        return Emissionsschluessel::Ermittelt;
    }
    if (schluessel.size() == 4
        && (schluessel.startsWith(QLatin1String("01")) || schluessel.startsWith(QLatin1String("02")))) {
        const QString kurzform = Sterne + schluessel.mid(2);
        if (const std::optional<int> klasse = suche(kurzform)) {
            datensatz.setzen(SchluesselFeld, kurzform);
            datensatz.setzen(EuroStufeFeld, *klasse);
            return Emissionsschluessel::Ermittelt;
        }
    }
    if (!frage(unbekannterSchluesselText(schluessel)))
        return Emissionsschluessel::Abgelehnt;
    datensatz.setzen(EuroStufeFeld, 0);
    return Emissionsschluessel::Ermittelt;
}
}

Emissionsschluessel EmissionsklasseErmitteln(Datensatz& datensatz, const EuroklasseSuche& suche,
                                             const Frage& frage)
{
    const Emissionsschluessel ergebnis = ermitteln(datensatz, suche, frage);
    if (ergebnis != Emissionsschluessel::Umgeschrieben)
        EuroStufeAuswerten(datensatz);
    return ergebnis;
}

void EuroStufeAuswerten(Datensatz& datensatz)
{
    if (!IstOBDFahrzeugart(datensatz.text(QStringLiteral("FahrzeugArt"))))
        return;
    const std::optional<int> stufe = datensatz.zahl(EuroStufeFeld);
    if (!stufe)
        return;
    const QString feld = QStringLiteral("Mangel10");
    if (*stufe >= 1 && *stufe <= 3)
        datensatz.setzen(feld, 0);
    else if (*stufe > 4)
        datensatz.setzen(feld, 1);
}

#pragma once

#include <QString>

#include <functional>
#include <optional>

class Datensatz;

// The Euroklasse stored in emissionsklassen for an emission key (exact match), if any.
using EuroklasseSuche = std::function<std::optional<int>(const QString& schluessel)>;
// A Yes/No question; true for Yes.
using Frage = std::function<bool(const QString& text)>;

enum class Emissionsschluessel {
    Ermittelt,     // EuroStufe set (or kept after an unknown key was confirmed)
    Umgeschrieben, // a 2-character key became its "**" form; that new value is looked up as a change of its own
    Abgelehnt      // the user doubts the unknown key: back to the key editor, EuroStufe kept
};

// Normalises SchluesselNrZu1 and sets EuroStufe from emissionsklassen; an unknown key is kept (EuroStufe 0)
// only when unbekanntBehalten answers true for it.
Emissionsschluessel EmissionsschluesselNachschlagen(Datensatz& datensatz, const EuroklasseSuche& suche,
                                                    const std::function<bool(const QString& schluessel)>& unbekanntBehalten);

// Normalises SchluesselNrZu1 and sets EuroStufe from emissionsklassen, then runs EuroStufeAuswerten.
Emissionsschluessel EmissionsklasseErmitteln(Datensatz& datensatz, const EuroklasseSuche& suche,
                                             const Frage& frage);

// For OBD types with an EuroStufe: 1 to 3 mean first registered before 2006 (Mangel10 := 0), above 4 from
// 2006 on (Mangel10 := 1); 4, 0 and below leave the answer to the user.
void EuroStufeAuswerten(Datensatz& datensatz);

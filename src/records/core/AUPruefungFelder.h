/*
 * Holds the AUPruefung column names as shared constants, so that code reaching a field by name
 * spells it in one place. Each text must match its column in the table. The SQL statements in
 * AUPruefungDaten.cpp write their columns out themselves, so a renamed column has to be changed
 * there as well.
 */
#pragma once

#include <QString>

// Field names of AUPruefung that the rules read and write by name.
namespace Feld {
inline const QString ID = QStringLiteral("ID");
// An unset flag counts as not deleted when a seal is booked.
inline const QString PruefungGeloescht = QStringLiteral("PruefungGeloescht");
inline const QString Person = QStringLiteral("Person");
inline const QString FahrzeugKennzeichen = QStringLiteral("FahrzeugKennzeichen");
inline const QString FahrzeugIdentNr = QStringLiteral("FahrzeugIdentNr");
inline const QString SchluesselNrZu1 = QStringLiteral("SchluesselNrZu1");
inline const QString SchluesselNrZu2 = QStringLiteral("SchluesselNrZu2");
inline const QString SchluesselNrZu3 = QStringLiteral("SchluesselNrZu3");
inline const QString FahrzeugArt = QStringLiteral("FahrzeugArt");
inline const QString Erlaeuterung = QStringLiteral("Erlaeuterung");
// Becomes the date of the seal booking.
inline const QString PruefungDatum = QStringLiteral("PruefungDatum");
inline const QString PruefungJahr = QStringLiteral("PruefungJahr");
inline const QString PruefungMonat = QStringLiteral("PruefungMonat");
// Exactly the value 1 makes PruefungAnlegen() book a seal; 0 and an empty field do not.
inline const QString PlaketteZugeteilt = QStringLiteral("PlaketteZugeteilt");
// Passed to the stock journal as the year of the seal used.
inline const QString PlaketteJahr = QStringLiteral("PlaketteJahr");
// Emptied by PruefnachweisEintragen() in each row it stores.
inline const QString PlaketteGueltigMonat = QStringLiteral("PlaketteGueltigMonat");
inline const QString MangelSicht = QStringLiteral("MangelSicht");
inline const QString MangelSichtBauteile = QStringLiteral("MangelSichtBauteile");
inline const QString MangelSichtKontrolleuchte = QStringLiteral("MangelSichtKontrolleuchte");
inline const QString MangelFunktion = QStringLiteral("MangelFunktion");
// Derived from the defects when a record is entered, so a value set beforehand is overwritten.
inline const QString KeinMangel = QStringLiteral("KeinMangel");
inline const QString PruefungBestanden = QStringLiteral("PruefungBestanden");
inline const QString Mangel01 = QStringLiteral("Mangel01");
inline const QString Mangel02 = QStringLiteral("Mangel02");
inline const QString Mangel10 = QStringLiteral("Mangel10");
inline const QString NichtPruefbarOBD = QStringLiteral("NichtPruefbarOBD");
inline const QString EuroStufe = QStringLiteral("EuroStufe");
}

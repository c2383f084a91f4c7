#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The company record's check before it is written.
enum class FirmaFehler { Keiner, Sonderzeichen, Pflichtfeld };

// The five parts of the AU control number, in their order.
inline const QStringList AUNummerFelder{QStringLiteral("AUNummerBundesland"), QStringLiteral("AUNummerHandwerkskammer"),
                                        QStringLiteral("AUNummerKfzInnung"), QStringLiteral("AUNummerBetrieb"),
                                        QStringLiteral("AUNummerKennziffer")};

// The fields that must not be empty (a field of blanks counts as filled).
inline const QStringList FirmaPflichtfelder{QStringLiteral("Name"),
                                            QStringLiteral("Strasse"),
                                            QStringLiteral("PLZ"),
                                            QStringLiteral("Ort"),
                                            QStringLiteral("AUNummerBundesland"),
                                            QStringLiteral("AUNummerHandwerkskammer"),
                                            QStringLiteral("AUNummerKfzInnung"),
                                            QStringLiteral("AUNummerBetrieb")};

inline const QString SonderzeichenMeldung = QStringLiteral("Die Kontrollnummer darf keine Sonderzeichen enthalten.");
inline const QString PflichtfelderMeldung =
    QStringLiteral("Die Felder Name, Strasse, PLZ, Ort und AU-Kontrollnummer müssen eingegeben werden.");

// Whether a part of the AU control number may hold the text. The number becomes part of file names: no
// "*", ":", "?", "\", "/" and no control character.
bool AUNummerTeilGueltig(const QString& Text);

// The special-character test of the control number parts comes before the required fields.
// felder: the record's texts by field name.
FirmaFehler FirmaPruefen(const QHash<QString, QString>& felder);

-- The check points of the internal AU audit: TextKurz orders them and becomes the answer's PruefpunktID,
-- WertTextLang is the number shown, WertTextMemo the question. The numbers sort as text ("1.1" < "1.2").
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0101', '1.1', 'Ist für jede Person, die AU-Prüfungen durchführt, eine gültige Schulung nachgewiesen?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0102', '1.2', 'Ist eine verantwortliche Person für die AU benannt, und ist ihre Schulung gültig?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0103', '1.3', 'Liegen die Schulungsnachweise aller Prüfer vollständig vor?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0201', '2.1', 'Sind alle für die AU verwendeten Prüfgeräte im Geräteverzeichnis erfasst?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0202', '2.2', 'Sind die Eichfristen aller AU-Prüfgeräte eingehalten?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0203', '2.3', 'Sind die Wartungen aller AU-Prüfgeräte fristgerecht durchgeführt und dokumentiert?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0204', '2.4', 'Ist die Software der Prüfgeräte auf dem vorgeschriebenen Stand?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0301', '3.1', 'Werden die Prüfungen nach dem gültigen AU-Leitfaden durchgeführt?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0302', '3.2', 'Wird vor jeder Prüfung die Identität des Fahrzeugs (Kennzeichen und Fahrzeug-Identifizierungsnummer) festgestellt?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0303', '3.3', 'Werden die Prüfbedingungen (Betriebstemperatur, Drehzahlen, Messzeiten) eingehalten?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0304', '3.4', 'Werden die Sollwerte des Fahrzeugherstellers herangezogen?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0401', '4.1', 'Liegt zu jeder durchgeführten AU ein vollständiger Prüfnachweis vor?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0402', '4.2', 'Stimmen die Angaben der Prüfnachweise mit den Messausdrucken der Prüfgeräte überein?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0403', '4.3', 'Werden die Prüfnachweise für die vorgeschriebene Dauer aufbewahrt?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0501', '5.1', 'Werden Prüfplaketten und Nachweissiegel unter Verschluss aufbewahrt?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0502', '5.2', 'Stimmt der vorhandene Bestand an Plaketten und Siegeln mit den Buchungen überein?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0503', '5.3', 'Sind alle Sonderabgänge (Verlust, Beschädigung, Rückgabe) begründet und eingetragen?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0601', '6.1', 'Sind die Betriebsdaten und die AU-Kontrollnummer aktuell?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0602', '6.2', 'Ist der Prüfplatz frei zugänglich, ausreichend beleuchtet und belüftet?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0603', '6.3', 'Ist die Mängelstatistik des Vorjahres fristgerecht bei der Innung abgegeben worden?');
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES ('AURevisionFrage', 'REV0604', '6.4', 'Sind die Abweichungen der letzten Revision behoben und die Maßnahmen wirksam?');

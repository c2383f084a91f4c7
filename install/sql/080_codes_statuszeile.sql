-- The status line of the main window for each work screen.
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'Betrieb', 'Betriebsdaten: Anschrift und AU-Kontrollnummer der Werkstatt');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'Geräte', 'Prüfgeräte und Ausrüstung mit Wartungs- und Eichterminen');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'Personal', 'Personal und Schulungsdaten');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'Revision', 'Interne AU-Revision');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'Abweichung', 'Erkannte Abweichungen der internen AU-Revision');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'Statistik', 'Mängelstatistik');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'Plaketten', 'Plaketten- und Siegelverwaltung');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'AU-Daten', 'AU-Prüfnachweisblätter');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'Feinstaub', 'Vergabe von Feinstaubplaketten');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('STATUSZEILE', 'Optionen', 'Programmeinstellungen');

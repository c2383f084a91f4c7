-- Reasons of intakes (listed by WertZahlInt) and of special issues (listed by TextKurz). WertLogisch 1 marks a
-- reason that needs an explanation.
INSERT INTO Codes (Typ, TextKurz, WertZahlInt, WertLogisch) VALUES ('AUPLZugang', 'Kauf', 1, 0);
INSERT INTO Codes (Typ, TextKurz, WertZahlInt, WertLogisch) VALUES ('AUPLZugang', 'Anfangsbestand', 2, 0);
INSERT INTO Codes (Typ, TextKurz, WertZahlInt, WertLogisch) VALUES ('AUPLZugang', 'Korrektur', 3, 1);
INSERT INTO Codes (Typ, TextKurz, WertZahlInt, WertLogisch) VALUES ('AUPLSonderabgang', 'Verlust', 1, 0);
INSERT INTO Codes (Typ, TextKurz, WertZahlInt, WertLogisch) VALUES ('AUPLSonderabgang', 'Beschädigung', 2, 0);
INSERT INTO Codes (Typ, TextKurz, WertZahlInt, WertLogisch) VALUES ('AUPLSonderabgang', 'Fehleingabe', 3, 0);
INSERT INTO Codes (Typ, TextKurz, WertZahlInt, WertLogisch) VALUES ('AUPLSonderabgang', 'Ersatz', 4, 1);
INSERT INTO Codes (Typ, TextKurz, WertZahlInt, WertLogisch) VALUES ('AUPLSonderabgang', 'Sonstiges', 5, 1);

-- Settings and lists of the workshop register: test equipment and personnel.

-- Salutations offered on the personnel screen (in the order of TextKurz).
INSERT INTO Codes (Typ, TextKurz) VALUES ('PersonalAnrede', 'Frau');
INSERT INTO Codes (Typ, TextKurz) VALUES ('PersonalAnrede', 'Herr');

-- Months a training stays valid, and months before its prescribed repeat from which it is due for booking.
INSERT INTO Codes (Typ, TextKurz, WertZahlInt) VALUES ('SchulungHaltbar', 'AU', 36);
INSERT INTO Codes (Typ, TextKurz, WertZahlInt) VALUES ('SchulungAnmeldung', 'AU', 3);

-- Divisors of the maintenance and calibration intervals: interval / divisor (rounded) is the number of
-- months before the deadline from which a device counts as due shortly (12 months: 3 months ahead).
INSERT INTO Codes (Typ, TextKurz, WertZahlInt) VALUES ('WartungHaltbar', 'AU', 4);
INSERT INTO Codes (Typ, TextKurz, WertZahlInt) VALUES ('EichungHaltbar', 'AU', 4);

-- Where new or renewed measuring instruments are reported to the calibration authority.
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('Eichbehoerde', 'Internet', 'www.eichamt.de');

-- Kinds of device with their default intervals in months (-1: the cycle does not apply).
INSERT INTO codesgeraete (ID, Art, au_geraet, intervall_wartung, intervall_eichung) VALUES
  (1, 'Abgasmessgerät für Ottomotoren', 1, 6, 12),
  (2, 'Rauchgastrübungsmessgerät für Dieselmotoren', 1, 6, 12),
  (3, 'Drehzahlmessgerät', 1, 12, -1),
  (4, 'Temperaturmessgerät', 1, 12, -1),
  (5, 'Diagnosegerät für die On-Board-Diagnose', 1, 12, -1),
  (6, 'Sonstiges Werkstattgerät', 0, 12, -1);

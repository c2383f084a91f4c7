-- Rows of CODESIM that the import tool's data module, its options and its reorganisation read.
-- Whole result files are kept only for files that could not be read.
INSERT INTO CODESIM (Typ, TextKurz, WertLogisch) VALUES ('Log', 'XMLDatei', 0);
-- Months after which the reorganisation offers to delete pass-through log rows (the least it allows).
INSERT INTO CODESIM (Typ, TextKurz, WertZahlInt) VALUES ('Log', 'XMLMonate', 36);
-- The date from which the guideline 4 questions (first registration from 2006) are asked.
INSERT INTO CODESIM (Typ, TextKurz, WertTextLang, WertDatum) VALUES ('Leitfaden4', NULL, NULL, '2010-01-01');
-- The orders in which testers write dates, offered by the options.
INSERT INTO CODESIM (Typ, TextKurz, WertTextLang, Sortierung) VALUES
  ('DATUM', 'dmy', 'Tag.Monat.Jahr (z.B. 24.12.2009)', 1),
  ('DATUM', 'mdy', 'Monat/Tag/Jahr (z.B. 12/24/2009)', 2),
  ('DATUM', 'ymd', 'Jahr-Monat-Tag (z.B. 2009-12-24)', 3);
-- Phrases in the tester's notes that mean the vehicle's control unit could not be reached (compared in
-- lower case without blanks); the import then marks the communication defect.
INSERT INTO CODESIM (Typ, TextKurz, WertTextLang) VALUES
  ('SUCHTEXT', 'FehlerKommunkation', 'Keine Kommunikation'),
  ('SUCHTEXT', 'FehlerKommunkation', 'Kommunikation nicht möglich'),
  ('SUCHTEXT', 'FehlerKommunkation', 'Kommunikationsfehler'),
  ('SUCHTEXT', 'FehlerKommunkation', 'Keine Verbindung zum Steuergerät');
-- The warnings when a result file cannot be deleted or renamed after it was read.
INSERT INTO CODESIM (Typ, TextKurz, WertTextMemo) VALUES
  ('Dialog', 'DeleteFailed',
   'Die eingelesene Prüfdatei konnte nicht gelöscht werden.' || char(13, 10) ||
   'Bitte prüfen Sie, ob Sie im Importverzeichnis Dateien löschen dürfen.' || char(13, 10) || char(13, 10) ||
   'Der Import wurde abgebrochen; die Datei wird beim nächsten Import erneut verarbeitet.'),
  ('Dialog', 'RenameFailed',
   'Die eingelesene Prüfdatei konnte nicht umbenannt werden.' || char(13, 10) ||
   'Bitte prüfen Sie, ob Sie im Importverzeichnis Dateien umbenennen dürfen.' || char(13, 10) || char(13, 10) ||
   'Der Import wurde abgebrochen; die Datei wird beim nächsten Import erneut verarbeitet.');
-- The access key with which the import tool opens its service of the workshop network.
INSERT INTO CODESIM (Typ, TextKurz, WertTextLang) VALUES ('ASA', 'Zugangsschluessel', 'Jk3Xa9Fh2Bn7Rt5Yc1Vm');

-- The note shown after the statistics export has written the archive of the import log; the export button
-- then prints the accompanying printout.
INSERT INTO Codes (Typ, TextKurz, WertTextMemo) VALUES ('Export', 'MIT_IMP',
  'Die Dateien der Mängelstatistik wurden gespeichert.' || char(13, 10) || char(13, 10) ||
  'Bitte senden Sie alle Dateien des gewählten Verzeichnisses zusammen' || char(13, 10) ||
  'mit dem folgenden Begleitausdruck an Ihre Innung.');

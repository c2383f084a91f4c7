-- The note that the database upgrade shows once after it corrected the defect data of 2010's records.
INSERT INTO Codes (Typ, TextKurz, WertTextMemo) VALUES ('Dialog', 'KorrekturMängelstatistik2010fe',
  'Tarvex hat die Prüfnachweise ab dem Jahr 2010 auf vollständige Mängelangaben geprüft und ergänzt:' || char(13, 10) || char(13, 10) ||
  '- Bestandene Prüfungen ohne Angabe zur Sichtprüfung sind jetzt als sichtgeprüft gekennzeichnet.' || char(13, 10) ||
  '- Sichtgeprüfte Prüfungen ohne angekreuzten Mangel sind jetzt mit "kein Mangel" gekennzeichnet.' || char(13, 10) || char(13, 10) ||
  'Bitte kontrollieren Sie Ihre Mängelstatistik 2010, bevor Sie sie an Ihre Innung übermitteln.');

-- The headlines and texts of the stock rebooking wizard's four pages.
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertTextMemo) VALUES
  ('Dialog', 'PlakettenSiegelWizzard1', 'Prüfnachweise ab 2010 mit Prüfplakette statt Nachweis-Siegel',
   'Seit dem 01.01.2010 wird die Abgasuntersuchung mit einem Nachweis-Siegel statt mit einer Prüfplakette ' ||
   'bescheinigt; nur Krafträder erhalten weiterhin Prüfplaketten.' || char(13, 10) || char(13, 10) ||
   'In Ihren Daten gibt es Prüfnachweise ab dem 01.01.2010, die noch mit einer Prüfplakette gebucht sind. ' ||
   'Dieser Assistent bucht sie um: Der Prüfnachweis verliert den Gültigkeitsmonat der Plakette und erhält das ' ||
   'Siegeljahr, und sein Plakettenabgang im Bestand wird zum Abgang eines Nachweis-Siegels dieses Jahres.' ||
   char(13, 10) || char(13, 10) ||
   'Klicken Sie auf "Weiter >", um die betroffenen Prüfnachweise anzuzeigen.'),
  ('Dialog', 'PlakettenSiegelWizzard2', 'Wählen Sie die Prüfnachweise, die umgebucht werden sollen', NULL),
  ('Dialog', 'PlakettenSiegelWizzard3', 'Datensicherung vor der Umbuchung',
   'Bevor Tarvex die gewählten Prüfnachweise umbucht, werden Ihre Daten gesichert. Nach einem Klick auf ' ||
   '"Weiter >" wählen Sie den Ordner für die Sicherung.' || char(13, 10) || char(13, 10) ||
   'Während der Sicherung darf Tarvex an keinem anderen Arbeitsplatz und das Importmodul nicht geöffnet sein.' ||
   char(13, 10) || char(13, 10) ||
   'Die nächste Seite zeigt die gewählten Prüfnachweise; "Umbuchen" bucht sie um. Das Protokoll der Umbuchung ' ||
   'speichert Tarvex als Datei "umbuchungen-....txt" im Programmverzeichnis.'),
  ('Dialog', 'PlakettenSiegelWizzard4', 'Umbuchung der gewählten Prüfnachweise', NULL);

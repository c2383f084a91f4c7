-- Stored queries of the start page and the import tool. Each answers one number; :Datum is the day on
-- which the training must still be valid (a prescribed repeat date on or after it, of any training kind).
INSERT INTO Abfragen (Name, SQL) VALUES
  ('Anzahl geschulte verantwortliche',
   'SELECT COUNT(*) FROM Personal WHERE wahr(FunktionAUVP) = 1 AND (SchulungNaechsteDatum >= :Datum OR SchulungDieselBis75NaechsteD >= :Datum OR SchulungDieselUeber28NaechsteD >= :Datum OR SchulungKradNaechsteD >= :Datum)'),
  ('Anzahl geschulte AU-Beauftragte',
   'SELECT COUNT(*) FROM Personal WHERE wahr(FunktionAUB) = 1 AND (SchulungNaechsteDatum >= :Datum OR SchulungDieselBis75NaechsteD >= :Datum OR SchulungDieselUeber28NaechsteD >= :Datum OR SchulungKradNaechsteD >= :Datum)');

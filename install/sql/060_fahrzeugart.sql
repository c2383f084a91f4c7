-- The training kinds that qualify a responsible person for each vehicle type (WertZahlInt, bits), for the
-- main program (Codes) and the import tool (CODESIM):
-- 1 petrol, 2 diesel up to 7.5 t, 4 diesel over 2.8 t, 8 motorcycles.
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertZahlInt) VALUES
  ('FahrzeugArt', NULL, 'Otto ohne Kat/mit U-Kat', 1),
  ('FahrzeugArt', NULL, 'Otto mit G-Kat', 1),
  ('FahrzeugArt', NULL, 'Otto mit G-Kat und OBD', 1),
  ('FahrzeugArt', NULL, 'Diesel bis 3,5 t. zul.ges.Gew.', 2),
  ('FahrzeugArt', NULL, 'Diesel über 3,5 t. zul.ges.Gew.', 4),
  ('FahrzeugArt', NULL, 'Diesel bis 3,5 t. zul.ges.Gew. mit OBD', 2),
  ('FahrzeugArt', NULL, 'Diesel über 3,5 t. zul.ges.Gew. mit OBD', 4),
  ('FahrzeugArt', NULL, 'Kraftrad ohne Kat/mit U-Kat', 8),
  ('FahrzeugArt', NULL, 'Kraftrad mit G-Kat', 8);
INSERT INTO CODESIM (Typ, TextKurz, WertTextLang, WertZahlInt)
  SELECT Typ, TextKurz, WertTextLang, WertZahlInt FROM Codes WHERE Typ = 'FahrzeugArt' ORDER BY ID;

-- The training kinds that qualify a responsible person for each vehicle type (WertZahlInt, bits), for the
-- main program (Codes) and the import tool (CODESIM):
-- 1 petrol, 2 diesel up to 7.5 t, 4 diesel over 2.8 t, 8 motorcycles. TextKurz names each type for the
-- options screen, which refuses to switch off a vehicle type that inspection records still use.
INSERT INTO Codes (Typ, TextKurz, WertTextLang, WertZahlInt) VALUES
  ('FahrzeugArt', 'OTTO_OHNE_KAT', 'Otto ohne Kat/mit U-Kat', 1),
  ('FahrzeugArt', 'OTTO_MIT_G_KAT', 'Otto mit G-Kat', 1),
  ('FahrzeugArt', 'OTTO_MIT_OBD', 'Otto mit G-Kat und OBD', 1),
  ('FahrzeugArt', 'DIESEL_BIS_35', 'Diesel bis 3,5 t. zul.ges.Gew.', 2),
  ('FahrzeugArt', 'DIESEL_UEBER_35', 'Diesel über 3,5 t. zul.ges.Gew.', 4),
  ('FahrzeugArt', 'DIESEL_BIS_35_MIT_OBD', 'Diesel bis 3,5 t. zul.ges.Gew. mit OBD', 2),
  ('FahrzeugArt', 'DIESEL_UEBER_35_MIT_OBD', 'Diesel über 3,5 t. zul.ges.Gew. mit OBD', 4),
  ('FahrzeugArt', 'KRAD_OHNE_KAT', 'Kraftrad ohne Kat/mit U-Kat', 8),
  ('FahrzeugArt', 'KRAD_MIT_G_KAT', 'Kraftrad mit G-Kat', 8);
INSERT INTO CODESIM (Typ, TextKurz, WertTextLang, WertZahlInt)
  SELECT Typ, TextKurz, WertTextLang, WertZahlInt FROM Codes WHERE Typ = 'FahrzeugArt' ORDER BY ID;

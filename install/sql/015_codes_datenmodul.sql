-- The maker's service area on the web: named in the warning about system files that do not match the
-- program's version.
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('UPDATE', 'URL-SERVICE', 'https://www.tarvex.de/service/');

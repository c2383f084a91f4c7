-- Where the yearly statistics go: the upload service of the guilds' statistics office (the second address
-- is tried when the first does not answer), the office's and the support's mailboxes and the mail server
-- for the mail sent when no upload address answers.
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('SENDMESSAGE', 'URL1', 'https://statistik.tarvex.de/upload/v32.php');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('SENDMESSAGE', 'URL2', 'https://statistik2.tarvex.de/upload/v32.php');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('AUStatistikEMail', 'zielemailadresse', 'statistik@tarvex.de');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('AUStatistikEMail', 'zielsmptserver', 'mail.tarvex.de');
-- The support e-mail is offered from this day on.
INSERT INTO Codes (Typ, TextKurz, WertDatum) VALUES ('AUStatistikEMail', 'startdatum', '2008-01-01');
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('AUSupportEMail', 'zielemailadresse', 'support@tarvex.de');
-- The password of the archives a workshop sends itself or by post; the office opens them with it.
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('Export', 'ArchivKennwort', 'Qd4Tv8Wk2P');
-- Misspellings of mail providers' names; an address that contains one is asked about before sending.
INSERT INTO Codes (Typ, TextKurz) VALUES
  ('ProviderFehler', 'gmx.dee'), ('ProviderFehler', 'gmx.ed'), ('ProviderFehler', 'gmy.de'),
  ('ProviderFehler', 'gmxde'), ('ProviderFehler', 'wep.de'), ('ProviderFehler', 'web.dee'),
  ('ProviderFehler', 'webde'), ('ProviderFehler', 't-onlie.de'), ('ProviderFehler', 't-onlin.de'),
  ('ProviderFehler', 't-onlinde.de'), ('ProviderFehler', 'tonline.de'), ('ProviderFehler', 'hotmial'),
  ('ProviderFehler', 'gmial'), ('ProviderFehler', 'yahooo'), ('ProviderFehler', 'freenet.dee');

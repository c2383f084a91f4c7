-- Rows of Codes that the data module reads at start. Rows are added without ID (the row number is given
-- by the database), so that every file of this folder can add its own rows.
INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('Version', 'Codes', '3.2');
-- The date from which the guideline 4 questions (first registration from 2006) are asked.
INSERT INTO Codes (Typ, TextKurz, WertDatum) VALUES ('Leitfaden4', NULL, '2010-01-01');

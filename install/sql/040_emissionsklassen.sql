-- Emission key numbers of the vehicle registration documents and their Euro class (EuroStufe: 0 for a
-- vehicle that is not low-emission or whose class the key does not tell, otherwise 1 to 6).
--
-- The key numbers are those of the Kraftfahrt-Bundesamt (KBA), "Verzeichnis zur Systematisierung von
-- Kraftfahrzeugen und ihren Anhängern (SV 1)", part A 2 "Emissionsklassen" (https://www.kba.de). The
-- registration certificate part I shows them in field 14.1: "04" followed by the two-digit key for cars, "06"
-- followed by the key for trucks and buses, or the four characters of a Euro 5 or Euro 6 class. Papers issued
-- before October 2005 show the two-digit key as the last two digits of the key number "zu 1"; it is entered as
-- "**" and those two digits, and it is read as a car key.
--
-- Euro class by key, taken from these publications of the list:
-- * cars, two-digit keys: the table of the key numbers and their Euro class published by CHECK24,
--   "Schadstoffklassen & Euronormen" (https://www.check24.de/kfz-versicherung/automagazin/ratgeber/schadstoffklassen-euronormen/),
--   and identically by kfz-auskunft.de, "Schadstoffklassen" (https://www.kfz-auskunft.de/umwelt/schadstoffklassen.php);
--   cross-checked against the KBA/customs grouping for the vehicle tax published by KC Autoteile,
--   "Abgasschlüsselnummern (Pkw)" (https://www.kcautoteile.de/abgasschluesselnummer-pkw/), and the federal
--   announcement of the key numbers for the particulate groups of the 35. BImSchV, VkBl. 2006 S. 867
--   (https://umwelt-online.de/recht/luft/bimschg/vo/schlnr_35bv.htm). Where the first two disagree the class that
--   a third agrees with is taken: 28, 29 Euro 2; 30, 31, 36, 37, 42 and 49 to 52 Euro 3 (the tax grouping treats
--   them as Euro 2); 32, 33, 38, 39, 43 and 67 to 70 Euro 4; 34 and 40 Euro 1; 03, 04 and 09 (Euro 1 only with a
--   regulated catalyst fitted before 1995) class 0. Keys 72 (Euro 3) and 73 to 75 (Euro 4) are those of the tax
--   grouping and the particulate groups.
-- * trucks and buses: DAT Deutsche Automobil Treuhand, "Einstufung der Geräusch und Emissionsklassen, Stand
--   Oktober 2005" (https://dat.de/sphinx/content/de_DE/DE/additionalinfo/shortevaluation/ValuePro_Zusatzinformationen/Emission.htm),
--   cross-checked against the KC Autoteile table, which differs only for 83 and 84 (Euro 4 there, Euro 5 at DAT,
--   followed here) and for 90 and 91 (EEV, between Euro 5 and Euro 6, stored as Euro 5).
-- * Euro 5 (35A0 to 35M0) and Euro 6 (36N0 to 36Y0, 36ZA to 36ZL): CHECK24, kfz-auskunft.de and KC Autoteile
--   (above). The series 36AA to 36BZ: the ADAC's rule, reported by dpa, that every key from 36AA on is a Euro 6
--   class (https://www.volksstimme.de/leben/auto/wo-sich-die-schadstoffklasse-im-fahrzeugschein-finden-lasst-1948872).
--
-- Keys missing here are asked for on entry (the user confirms them with Euro class 0).
-- Papers before October 2005: "**" and the last two digits of the key number "zu 1".
INSERT INTO emissionsklassen (SchluesselNrZu1, Euroklasse) VALUES
  ('**00', 0), ('**03', 0), ('**04', 0), ('**05', 0), ('**06', 0), ('**07', 0), ('**08', 0), ('**09', 0),
  ('**10', 0), ('**15', 0), ('**17', 0), ('**19', 0), ('**20', 0), ('**23', 0), ('**24', 0), ('**88', 0),
  ('**01', 1), ('**02', 1), ('**11', 1), ('**12', 1), ('**13', 1), ('**14', 1), ('**16', 1), ('**18', 1),
  ('**21', 1), ('**22', 1), ('**34', 1), ('**40', 1), ('**77', 1),
  ('**25', 2), ('**26', 2), ('**27', 2), ('**28', 2), ('**29', 2), ('**35', 2), ('**41', 2), ('**71', 2),
  ('**30', 3), ('**31', 3), ('**36', 3), ('**37', 3), ('**42', 3), ('**44', 3), ('**45', 3), ('**46', 3),
  ('**47', 3), ('**48', 3), ('**49', 3), ('**50', 3), ('**51', 3), ('**52', 3), ('**53', 3), ('**54', 3),
  ('**55', 3), ('**56', 3), ('**57', 3), ('**58', 3), ('**59', 3), ('**60', 3), ('**61', 3), ('**72', 3),
  ('**32', 4), ('**33', 4), ('**38', 4), ('**39', 4), ('**43', 4), ('**62', 4), ('**63', 4), ('**64', 4),
  ('**65', 4), ('**66', 4), ('**67', 4), ('**68', 4), ('**69', 4), ('**70', 4), ('**73', 4), ('**74', 4),
  ('**75', 4);
-- Field 14.1, cars: "04" and the same two digits.
INSERT INTO emissionsklassen (SchluesselNrZu1, Euroklasse)
  SELECT '04' || substr(SchluesselNrZu1, 3), Euroklasse FROM emissionsklassen WHERE SchluesselNrZu1 LIKE '**%';
-- Field 14.1, trucks and buses.
INSERT INTO emissionsklassen (SchluesselNrZu1, Euroklasse) VALUES
  ('0600', 0), ('0601', 0), ('0602', 0), ('0688', 0),
  ('0610', 1), ('0611', 1), ('0612', 1), ('0630', 1), ('0631', 1), ('0632', 1), ('0640', 1), ('0641', 1),
  ('0642', 1), ('0643', 1), ('0650', 1), ('0651', 1), ('0652', 1), ('0653', 1),
  ('0620', 2), ('0621', 2), ('0622', 2), ('0633', 2), ('0644', 2), ('0654', 2), ('0660', 2), ('0661', 2),
  ('0634', 3), ('0645', 3), ('0655', 3), ('0670', 3), ('0671', 3),
  ('0635', 4), ('0680', 4), ('0681', 4),
  ('0683', 5), ('0684', 5), ('0690', 5), ('0691', 5);
-- Field 14.1, Euro 5 and Euro 6.
INSERT INTO emissionsklassen (SchluesselNrZu1, Euroklasse) VALUES
  ('35A0', 5), ('35B0', 5), ('35C0', 5), ('35D0', 5), ('35E0', 5), ('35F0', 5), ('35G0', 5), ('35H0', 5),
  ('35I0', 5), ('35J0', 5), ('35K0', 5), ('35L0', 5), ('35M0', 5),
  ('36N0', 6), ('36O0', 6), ('36P0', 6), ('36Q0', 6), ('36R0', 6), ('36S0', 6), ('36T0', 6), ('36U0', 6),
  ('36V0', 6), ('36W0', 6), ('36X0', 6), ('36Y0', 6), ('36ZA', 6), ('36ZB', 6), ('36ZC', 6), ('36ZD', 6),
  ('36ZE', 6), ('36ZF', 6), ('36ZG', 6), ('36ZH', 6), ('36ZI', 6), ('36ZJ', 6), ('36ZK', 6), ('36ZL', 6),
  ('36AA', 6), ('36AB', 6), ('36AC', 6), ('36AD', 6), ('36AE', 6), ('36AF', 6), ('36AG', 6), ('36AH', 6),
  ('36AI', 6), ('36AJ', 6), ('36AK', 6), ('36AL', 6), ('36AM', 6), ('36AN', 6), ('36AO', 6), ('36AP', 6),
  ('36AQ', 6), ('36AR', 6), ('36AS', 6), ('36AT', 6), ('36AU', 6), ('36AV', 6), ('36AW', 6), ('36AX', 6),
  ('36AY', 6), ('36AZ', 6), ('36BA', 6), ('36BB', 6), ('36BC', 6), ('36BD', 6), ('36BE', 6), ('36BF', 6),
  ('36BG', 6), ('36BH', 6), ('36BI', 6), ('36BJ', 6), ('36BK', 6), ('36BL', 6), ('36BM', 6), ('36BN', 6),
  ('36BO', 6), ('36BP', 6), ('36BQ', 6), ('36BR', 6), ('36BS', 6), ('36BT', 6), ('36BU', 6), ('36BV', 6),
  ('36BW', 6), ('36BX', 6), ('36BY', 6), ('36BZ', 6);

-- The message of the online update when the update program it fetched is not as large as the version list
-- says.
INSERT INTO Codes (Typ, TextKurz, WertTextMemo) VALUES ('Dialog', 'OnlineUpdateSize',
  'Das Update wurde nicht vollständig übertragen: Die Größe der geladenen Datei stimmt nicht mit der Angabe ' ||
  'des Updateservers überein.' || char(13, 10) ||
  'Das Update wird nicht installiert. Bitte versuchen Sie es später noch einmal.');

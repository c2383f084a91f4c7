-- The twelve months: the statistics and the stock reports start every query from this table.
INSERT INTO Monate (Monat, Text) VALUES
  (1, 'Januar'), (2, 'Februar'), (3, 'März'), (4, 'April'), (5, 'Mai'), (6, 'Juni'),
  (7, 'Juli'), (8, 'August'), (9, 'September'), (10, 'Oktober'), (11, 'November'), (12, 'Dezember');

#pragma once

#include <QList>
#include <QString>

namespace db {
class Database;
}

// Documents of test equipment: rows of table dokumente and their copies in the folder "Dokumente" beside
// the program, each named after its row: "Dokument-" + ID + the added file's extension. IDs are never
// reused, so a name belongs to one row for good. Nothing is written outside that folder.

QString DokumentenOrdner(const QString& programmverzeichnis);

// The name a document is listed under: the file's name without folder, cut before its first ".".
QString DokumentAnzeigename(const QString& quelle);
// The stored file's name: "Dokument-<ID>" and the extension of the file's own name from its last "."
// (none when the name has no "." or ends with it).
QString DokumentDateiname(int id, const QString& quelle);

// The stored file of a document: exactly "Dokument-<ID>" or "Dokument-<ID>.<extension>" in the folder
// (letter case ignored; the first by name when there are several). Empty when there is none.
QString DokumentdateiSuchen(const QString& ordner, int id);
// The look-up path named in the not-found warning when no file was found.
QString DokumentSuchmuster(const QString& ordner, int id);
// Deletes the stored file of a document; a file that is gone already is no error.
void DokumentdateiLoeschen(const QString& ordner, int id);

// Copies a chosen file into the folder (created when missing) under the document's name, never over an
// existing file. Answers the German text of the failure, empty on success.
QString DokumentKopieren(const QString& quelle, const QString& ordner, int id);

// Deletes the rows of the documents (one statement), then their files.
void DokumenteLoeschen(db::Database& datenbank, const QList<int>& ids, const QString& ordner);
// Gives the documents to a device (ID_Geraet), one statement for all.
void DokumenteZuordnen(db::Database& datenbank, const QList<int>& ids, int geraetId);
// The IDs of a device's documents.
QList<int> DokumenteDesGeraets(db::Database& datenbank, int geraetId);

// The warning when a document's file is missing; pfad is the path looked up.
QString DokumentNichtGefundenMeldung(const QString& pfad);
// The beginning of the warning when a document's file is there but nothing can show it (the reason follows).
QString DokumentNichtAnzeigbarMeldung(const QString& datei);

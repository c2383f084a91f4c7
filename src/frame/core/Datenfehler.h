#pragma once

#include <QString>

namespace db {
class Error;
enum class FileFault;
} // namespace db

// The messages of a data folder the main program cannot work with: which file, what is wrong and what to do.

// A file of the database is missing from a data folder that exists.
QString DatenbankFehltText(const QString& Datei, const QString& Datenordner);

// A fault of the database's files, with its description (db::Error::message, or db::fileFaultMessage).
QString DatenbankfehlerText(db::FileFault Fehler, const QString& Beschreibung, const QString& Datenordner);
QString DatenbankfehlerText(const db::Error& Fehler, const QString& Datenordner);

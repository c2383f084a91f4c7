#pragma once

#include <QString>

#include <zip.h>

namespace archive::detail {

// Where an error of libzip arose; the same code means different things when writing and reading.
enum class Stage { OpenArchive, WriteArchive, ReadEntry };

// The German text a caller shows for an error of libzip.
QString errorText(const zip_error_t* error, Stage stage, const QString& archivePath,
                  const QString& entryName = {});

// The text of a cancelled operation, which callers do not show.
QString cancelledText();

} // namespace archive::detail

#pragma once

#include <QString>

// A typed number plate tidied: trimmed, runs of blanks shrunk to one, no blanks around a "-".
QString KennzeichenNormalisieren(const QString& text);

#pragma once

#include "platform/report/Template.h"

#include <QByteArray>
#include <QString>

namespace report {

// A template in the file format the reader takes (UTF-8 XML, lengths in millimetres). Only what
// differs from the format's defaults is written; reading the text back gives an equal template.
QByteArray templateXml(const Template& t);

// Writes the template to `path` through a temporary file that replaces the old one only once it is
// complete. Throws ReportError naming the file.
void writeTemplate(const Template& t, const QString& path);

} // namespace report

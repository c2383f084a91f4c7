#pragma once

#include "platform/report/Template.h"

#include <QImage>
#include <QString>

namespace report {

// Reads a template file (XML, lengths in millimetres). Throws ReportError naming the file, and for
// a malformed template the line and the fault.
Template readTemplate(const QString& path);

// Reads a template file to edit it in the designer, as far as it can be read, and never throws: an element
// or attribute that cannot be read, a picture that cannot be loaded, a file that is missing or no template
// are noted in the template's source (TemplateSource), which keeps what was not read for saving.
Template readTemplateToEdit(const QString& path);

// A picture for a template: `file` relative to the template's folder and below it. Throws ReportError.
QImage readTemplatePicture(const QString& templatePath, const QString& file);

} // namespace report

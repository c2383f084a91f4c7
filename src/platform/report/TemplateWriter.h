#pragma once

#include "platform/report/Template.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace report {

// One element of a template as it is written: its attributes in the order written, its text (the caption
// of a text or rotated label) and the elements inside it.
struct XmlElement
{
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<XmlElement> children;

    bool operator==(const XmlElement&) const = default;
};

// A template in the file format the reader takes (UTF-8 XML, lengths in millimetres). Only what
// differs from the format's defaults is written; reading the text back gives an equal template.
XmlElement templateElement(const Template& t);
QByteArray templateXml(const Template& t);

// An element as XML: each element inside on a line of its own, two spaces further in than its parent;
// `indent` begins every line but the first.
QString elementXml(const XmlElement& e, const QString& indent = {}, const QString& newline = QStringLiteral("\n"));
// The start tag of an element with elements inside.
QString startTagXml(const XmlElement& e);

// Writes the template to `path` through a temporary file that replaces the old one only once it is
// complete. Into the file it was read from for editing, it keeps what did not change as the file had it
// (see TemplateSource) and leaves a file that would not change untouched. Throws ReportError naming the file.
void writeTemplate(const Template& t, const QString& path);

} // namespace report

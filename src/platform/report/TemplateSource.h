#pragma once

#include "platform/report/Template.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace report {

// Something in a template file that could not be read: its line (0 for the file as a whole) and the fault.
struct TemplateFault
{
    int line = 0;
    QString text;

    // "Zeile 7: unbekanntes Element "barcode"".
    QString toString() const;
};

// What the reader made of one element while reading a template for editing.
struct ElementNote
{
    bool unread = false; // not read at all: it stays in the file as it stands
    QStringList faults;  // of its own attributes, read with their defaults; or why it was not read
};

// One element of a template file as it stands there.
struct SourceElement
{
    QString name;
    qsizetype start = 0;       // of its start tag
    qsizetype startTagEnd = 0; // after its start tag
    qsizetype endTagStart = 0; // of its end tag; "<x/>" has none: startTagEnd, endTagStart and end are equal
    qsizetype end = 0;
    std::vector<SourceElement> children;
    ElementNote note;
    QString ownKey;     // the element as the writer writes it, without the elements inside
    QByteArray treeKey; // the same with the elements inside
};

// A template's new file content, and what of the old content it drops that the designer could not show.
struct MergedTemplate
{
    QByteArray bytes;
    QStringList dropped;
};

// A template file as it was read for editing. Saving an edited template into it keeps each element whose
// content did not change as it stands there, and the comments, spaces and line breaks between elements;
// an element that could not be read stays unchanged in its place as long as the element around it does.
class TemplateSource
{
public:
    QString path;
    bool existed = false;
    // Why the file could not be read at all, as the error a print gives; empty when it could be.
    QString unreadable;
    // What could not be read, in the order of the file; the whole file's fault comes last.
    QList<TemplateFault> faults;

    // The file's text with the template read from it and what the reader noted at each element (keyed
    // by the end of its start tag). Answers whether its elements could be matched to the template;
    // without that, saving writes the template anew.
    bool attach(QString text, bool byteOrderMark, const std::map<qint64, ElementNote>& notes, const Template& read);

    // The file's new content for the edited template.
    MergedTemplate merged(const Template& edited) const;

private:
    QString m_text;
    bool m_byteOrderMark = false;
    bool m_attached = false;
    QString m_newline = QStringLiteral("\n");
    SourceElement m_root;
};

} // namespace report
